// Every window of the program, as opened and at its least size: each caption shows whole in its
// own font, and no two visible controls of one parent overlap or stand right against each other.

#include "appwindow.h"
#include "batch/frmFileErrorReport.h"
#include "batch/frmNightRun.h"
#include "batch/frmScrComplete.h"
#include "core/filterlists.h"
#include "fixture.h"
#include "help/frmAbout.h"
#include "help/frmTips.h"
#include "layoutcheck.h"
#include "mainwin/batchflowtab.h"
#include "mainwin/frmDWGFilter.h"
#include "mainwin/frmDirSelector.h"
#include "mainwin/frmDirWideBrowser.h"
#include "mainwin/frmOUTDirSelect.h"
#include "mainwin/frmSettings.h"
#include "modalguard.h"
#include "options/frmAutoCADEXEBrowse.h"
#include "options/frmBrowseSCRIPSDir.h"
#include "options/frmOptions.h"
#include "options/frmSCRDirSelect.h"
#include "options/frmTXTEDITORDirSelect.h"
#include "preview/frmDWGPreview.h"
#include "scripts/frmSCREdit.h"
#include "scripts/frmScrBrowser.h"
#include "scripts/frmcapture.h"
#include "scripts/loadlineselector.h"
#include "scripts/scriptfilterconfigs.h"
#include "scripts/userscriptpane.h"
#include "tags/frmProjectTagManager.h"
#include "tags/frmProjectTagManagerFS.h"
#include "tags/frmVARSetup.h"
#include "tags/tagmanagers.h"
#include "uitest.h"
#include "utilities/frmCombineTextFiles.h"
#include "utilities/frmDWGRevScan.h"
#include "utilities/frmFileListRename.h"
#include "utilities/frmFileLists.h"
#include "utilities/frmFileRenamer.h"
#include "utilities/frmFileRenamerManual.h"
#include "utilities/frmQueueQuickPick.h"
#include "utilities/frmQuickPick.h"
#include "utilities/frmWDPPrompt.h"
#include "widgets/dirlistbox.h"
#include "widgets/frmScanStop.h"
#include "widgets/programfont.h"
#include "wizards/frmLOGTextWiz.h"
#include "wizards/frmLayoutWiz.h"
#include "wizards/frmMtextSNR.h"
#include "wizards/frmPageSetupInWiz.h"
#include "wizards/frmPageSetupWizSelect.h"
#include "wizards/frmPlotWiz.h"
#include "wizards/frmPurgeWiz.h"
#include "wizards/frmRepTextWiz.h"
#include "wizards/frmReportLimitsWiz.h"
#include "wizards/frmResetAcadSysVars.h"
#include "wizards/frmTBWiz.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>

#include <functional>
#include <memory>

using namespace tess;

namespace {

// The tag managers the main window hands to the windows that open them.
TagManagers *tagManagersOf(frmMain &w) { return w.findChild<TagManagers *>(QStringLiteral("tagManagers")); }

// What a window is made of besides its owner: the boxes an options picker writes into.
struct Made {
    // Parent of every box a window is given. It is declared before window, so it is destroyed
    // after it, and the window never outlives the boxes it was handed.
    std::unique_ptr<QWidget> parts = std::make_unique<QWidget>();
    // Holds each window the maker creates. It stays empty for a window the program keeps as a
    // single instance.
    std::unique_ptr<QWidget> window;
};

using Maker = std::function<QWidget *(Made &, frmMain &, const QString &folder)>;

// Takes ownership of a new window and passes the same pointer back. A window with the main window
// as parent is still deleted here first, and Qt takes it out of its parent's children at that
// point.
template <class T> QWidget *own(Made &m, T *window)
{
    m.window.reset(window);
    return window;
}

// Each call makes a separate line edit, so a picker that takes two boxes gets two distinct ones.
QLineEdit *box(Made &m) { return new QLineEdit(m.parts.get()); }

// One row per window: the name of its test row, and a maker that builds the window with what it
// needs from the main window and the fixture's folder.
const QList<std::pair<const char *, Maker>> &windows()
{
    // Built on the first call and shared by the data function and every row after that.
    static const QList<std::pair<const char *, Maker>> table = {
        // Options and its pickers.
        {"frmOptions", [](Made &m, frmMain &, const QString &) { return own(m, new frmOptions(nullptr)); }},
        {"frmAutoCADEXEBrowse",
         [](Made &m, frmMain &, const QString &) { return own(m, new frmAutoCADEXEBrowse(box(m), box(m))); }},
        {"frmSCRDirSelect",
         [](Made &m, frmMain &, const QString &) {
             // The radio button is parented to the same holder as the boxes, so all three go away
             // together.
             return own(m, new frmSCRDirSelect(box(m), box(m), new QRadioButton(m.parts.get())));
         }},
        {"frmBrowseSCRIPSDir",
         [](Made &m, frmMain &, const QString &) { return own(m, new frmBrowseSCRIPSDir(box(m))); }},
        {"frmTXTEDITORDirSelect",
         [](Made &m, frmMain &, const QString &) { return own(m, new frmTXTEDITORDirSelect(box(m))); }},
        // The main window's own windows.
        {"frmDirSelector",
         [](Made &m, frmMain &w, const QString &) { return own(m, new frmDirSelector(w.fileSelector(), &w)); }},
        {"frmDirWideBrowser",
         [](Made &m, frmMain &w, const QString &) {
             // This browser is handed the file selector's child list box named "Dir1".
             return own(m,
                        new frmDirWideBrowser(w.fileSelector()->findChild<DirListBox *>(QStringLiteral("Dir1")), &w));
         }},
        {"frmDWGFilter",
         [](Made &m, frmMain &w, const QString &) {
             // The drawing and script rows build the same window from different filter
             // configurations. The callback does nothing, so choosing in the window has no effect
             // elsewhere.
             return own(m, new frmDWGFilter(
                               drawingFilterConfig(), [](const QString &) {}, &w));
         }},
        {"frmDWGFilter (scripts)",
         [](Made &m, frmMain &w, const QString &) {
             return own(m, new frmDWGFilter(
                               scriptFilterConfig(), [](const QString &) {}, &w));
         }},
        {"frmOUTDirSelect",
         [](Made &m, frmMain &w, const QString &folder) {
             // The folder is captured by value because the maker's parameter is a reference that
             // ends when the maker returns, while the window keeps the lambda.
             return own(m, new frmOUTDirSelect([folder] { return folder; }, &w));
         }},
        {"frmSettings",
         [](Made &m, frmMain &w, const QString &) {
             // The four boxes are taken by name from the main window's batch flow tab and handed
             // over in this order.
             const BatchFlowTab *flow = w.batchFlowTab();
             return own(m, new frmSettings({flow->box("tbPreBatch"), flow->box("tbPreUserScript"),
                                            flow->box("tbPostUserScript"), flow->box("tbPostBatch")},
                                           &w));
         }},
        {"frmDWGPreview", [](Made &, frmMain &, const QString &) { return frmDWGPreview::instance(); }},
        // Scripts.
        {"frmSCREdit",
         [](Made &m, frmMain &w, const QString &) { return own(m, new frmSCREdit(tagManagersOf(w), &w)); }},
        {"frmScrBrowser",
         [](Made &m, frmMain &w, const QString &) {
             // Given the main window's first UserScriptPane child.
             return own(m, new frmScrBrowser(w.findChild<UserScriptPane *>(), &w));
         }},
        {"LoadLineSelector (LISP)",
         [](Made &m, frmMain &, const QString &) {
             // Both load-line rows give the selector a text box of its own under the parts holder
             // and differ only in kind.
             return own(m, new LoadLineSelector(LoadLineKind::Lisp, new QPlainTextEdit(m.parts.get())));
         }},
        {"LoadLineSelector (VBA)",
         [](Made &m, frmMain &, const QString &) {
             // The VBA variant of the row above.
             return own(m, new LoadLineSelector(LoadLineKind::Vba, new QPlainTextEdit(m.parts.get())));
         }},
        {"frmcapture", [](Made &m, frmMain &w,
                          const QString &) { return own(m, new frmcapture([&w] { return w.scriptFacts(); }, &w)); }},
        // Help, the run's windows.
        {"frmAbout", [](Made &m, frmMain &w, const QString &) { return own(m, new frmAbout(&w)); }},
        {"frmTips", [](Made &m, frmMain &, const QString &) { return own(m, new frmTips(nullptr)); }},
        {"frmNightRun", [](Made &m, frmMain &, const QString &) { return own(m, new frmNightRun(nullptr)); }},
        {"frmFileErrorReport", [](Made &m, frmMain &w, const QString &) { return own(m, new frmFileErrorReport(&w)); }},
        {"frmScrComplete", [](Made &m, frmMain &w, const QString &) { return own(m, new frmScrComplete(&w)); }},
        {"frmScanStop", [](Made &, frmMain &, const QString &) { return frmScanStop::instance(); }},
        // Tags.
        {"frmVARSetup", [](Made &m, frmMain &w, const QString &) { return own(m, new frmVARSetup(&w)); }},
        {"frmProjectTagManager",
         [](Made &m, frmMain &w, const QString &folder) {
             // Both tag manager windows get the fixture's folder through a lambda that keeps its
             // own copy of it.
             return own(m, new frmProjectTagManager([folder] { return folder; }, &w));
         }},
        {"frmProjectTagManagerFS",
         [](Made &m, frmMain &w, const QString &folder) {
             // The same as the row above, for the FS variant.
             return own(m, new frmProjectTagManagerFS([folder] { return folder; }, &w));
         }},
        // Utilities.
        {"frmFileLists", [](Made &m, frmMain &w, const QString &) { return own(m, new frmFileLists(*w.queue(), &w)); }},
        {"frmFileRenamer",
         [](Made &m, frmMain &w, const QString &) { return own(m, new frmFileRenamer(*w.queue(), w.files(), 1, &w)); }},
        {"frmFileRenamerManual",
         [](Made &m, frmMain &w, const QString &) { return own(m, new frmFileRenamerManual(&w)); }},
        {"frmFileListRename",
         [](Made &m, frmMain &w, const QString &) {
             // The list name is fixed and the second callback does nothing, so the window can be
             // opened without a list chosen in the main window.
             return own(m, new frmFileListRename([] { return QStringLiteral("A.LST"); }, [] {}, &w));
         }},
        {"frmCombineTextFiles",
         [](Made &m, frmMain &w, const QString &folder) {
             // The window is given a single CSV path inside the fixture's folder, and that folder
             // as well.
             return own(m, new frmCombineTextFiles({folder + QStringLiteral("/a.csv")}, folder, &w));
         }},
        {"frmWDPPrompt",
         [](Made &m, frmMain &w, const QString &) { return own(m, new frmWDPPrompt(*w.queue(), *w.files(), &w)); }},
        {"frmDWGRevScan",
         [](Made &m, frmMain &w, const QString &) { return own(m, new frmDWGRevScan(*w.queue(), *w.files(), &w)); }},
        {"frmQuickPick", [](Made &m, frmMain &w, const QString &) { return own(m, new frmQuickPick(*w.files(), &w)); }},
        {"frmQueueQuickPick",
         [](Made &m, frmMain &w, const QString &) {
             // Takes both the queue and the file list from the main window.
             return own(m, new frmQueueQuickPick(*w.queue(), *w.files(), &w));
         }},
        // Wizards.
        {"frmPurgeWiz",
         [](Made &m, frmMain &w, const QString &) { return own(m, new frmPurgeWiz(w.scriptFacts(), &w)); }},
        {"frmRepTextWiz",
         [](Made &m, frmMain &w, const QString &) { return own(m, new frmRepTextWiz(w.scriptFacts(), &w)); }},
        {"frmMtextSNR",
         [](Made &m, frmMain &w, const QString &) { return own(m, new frmMtextSNR(w.scriptFacts(), &w)); }},
        {"frmLOGTextWiz",
         [](Made &m, frmMain &w, const QString &) { return own(m, new frmLOGTextWiz(w.scriptFacts(), &w)); }},
        {"frmReportLimitsWiz",
         [](Made &m, frmMain &w, const QString &) { return own(m, new frmReportLimitsWiz(w.scriptFacts(), &w)); }},
        {"frmPageSetupInWiz",
         [](Made &m, frmMain &w,
            const QString &) { return own(m, new frmPageSetupInWiz(w.scriptFacts(), nullptr, &w)); }},
        {"frmPageSetupWizSelect",
         [](Made &m, frmMain &w,
            const QString
                &folder) { return own(m, new frmPageSetupWizSelect(MainFileLists{QString(), folder, folder}, &w)); }},
        {"frmResetAcadSysVars",
         [](Made &m, frmMain &w, const QString &) { return own(m, new frmResetAcadSysVars(&w)); }},
        {"frmPlotWiz",
         [](Made &m, frmMain &w, const QString &) { return own(m, new frmPlotWiz(w.scriptFacts(), &w)); }},
        {"frmTBWiz",
         [](Made &m, frmMain &w,
            const QString &) { return own(m, new frmTBWiz(w.scriptFacts(), nullptr, tagManagersOf(w), &w)); }},
        {"frmLayoutWiz",
         [](Made &m, frmMain &w,
            const QString &) { return own(m, new frmLayoutWiz(w.scriptFacts(), tagManagersOf(w), &w)); }},
    };
    return table;
}

} // namespace

// Opens each window in turn over a shown main window and hands it to the layout check.
class TestWindowLayout : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The font the program sets at its start.
    void initTestCase() { applyProgramFont(); }

    // One row for the main window itself, then one per table entry in table order, each named
    // after its entry.
    void captionsShowWholeAndControlsKeepApart_data()
    {
        // Index into the window table.
        QTest::addColumn<int>("row"); // -1: the main window
        QTest::newRow("frmMain") << -1;
        for (int i = 0; i < windows().size(); ++i)
            QTest::newRow(windows()[i].first) << i;
    }
    // Each row builds a new fixture and main window, so no window sees state left by an earlier
    // row.
    void captionsShowWholeAndControlsKeepApart()
    {
        QFETCH(int, row);
        test::Fixture fx;
        test::AppWindow w;
        w->show();
        // Waits until the main window is shown, so the layout check measures it as it appears.
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        // Stays the main window for row -1, and becomes the row's window otherwise.
        QWidget *window = w.get();
        // Controls set on or against each other on purpose: the move buttons over the queue list's
        // upper right corner, the fixed bar under the script pane, the overwrite box on the output
        // frame, the file limit's box within its check box's caption, a counter's box and its arrows.
        const QList<test::MeantOverlap> meant{
            {QStringLiteral("Command3"), QStringLiteral("List1")},
            {QStringLiteral("Command4"), QStringLiteral("List1")},
            {QStringLiteral("Picture1"), QStringLiteral("UserScriptPane")},
            {QStringLiteral("Frame4"), QStringLiteral("chkOverwriteExistingFiles")},
            {QStringLiteral("chkResourcesStarved"), QStringLiteral("tbResourceFileLimit")},
            {QStringLiteral("tbPadCounter"), QStringLiteral("vsPadCounter")}};
        // Declared after the main window, so the row's window and its boxes are destroyed before
        // the main window.
        Made made;
        if (row >= 0) {
            // Builds the row's window from the main window and the fixture's folder, and shows it
            // before it is checked.
            window = windows()[row].second(made, *w, fx.folder());
            QVERIFY(window);
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window));
        }
        // A window the program keeps (the scan window, the preview) goes as it came.
        const auto hideKept = qScopeGuard([&] {
            // Only a window no Made owns is hidden. An owned window is deleted with made instead.
            // The guard also runs when a check below returns early.
            if (row >= 0 && !made.window)
                window->hide();
        });
        // Collects the faults found at the window's opened size and at its least size. The pairs
        // in meant are left out of the overlap check.
        const QStringList faults = test::layoutFaultsAtBothSizes(window, meant);
        // On failure, each fault is printed on its own line.
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

// Creates the application object the widgets need and runs the test slots.
QTEST_MAIN(TestWindowLayout)
#include "tst_windowlayout.moc"
