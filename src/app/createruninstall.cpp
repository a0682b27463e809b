#include "app/createruninstall.h"

#include "app/featurehost.h"
#include "batch/batchcomposer.h"
#include "batch/createandrun.h"
#include "batch/frmNightRun.h"
#include "batch/frmWriteScriptToLoc.h"
#include "batch/metacommandtargets.h"
#include "core/fileselection.h"
#include "core/prompts.h"
#include "core/scriptfacts.h"
#include "mainwin/frmMain.h"
#include "mainwin/queuepane.h"
#include "mainwin/saveastab.h"
#include "options/optionsfields.h"
#include "tags/tagmanagers.h"
#include "widgets/keptwindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QPointer>

#include <functional>
#include <memory>

namespace tess {

namespace {

// Asks before the program ends while a night run is armed; No, the default as at every exit
// question, keeps the window open.
class ArmedNightRunGuard final : public QObject
{
public:
    ArmedNightRunGuard(frmMain &w, std::function<frmNightRun *()> window) : QObject(&w), m_window(std::move(window))
    {
        w.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Close)
            return QObject::eventFilter(watched, event);
        frmNightRun *night = m_window();
        if (!night || !night->isArmed())
            return false;
        const int answer = msgBox(QStringLiteral("A Night Run is activated: it will not start when you exit.\r\n\r\n"
                                                 "Exit anyway?"),
                                  vbYesNo | vbQuestion | vbDefaultButton2, appTitle());
        if (answer == vbYes) {
            night->chkActivate_Click(false);
            return false;
        }
        event->ignore();
        return true;
    }

private:
    std::function<frmNightRun *()> m_window;
};

} // namespace

void installCreateRun(FeatureHost &app, frmMain &w, BatchComposer *composer, TagManagers &tags)
{
    // The META commands: the batch options set through the controls, so their own handlers run.
    QObject::connect(&app, &FeatureHost::metaScanRequested, &w, [&w, &tags](bool includeSort) {
        const ScriptFacts *script = w.scriptFacts();
        if (!script)
            return;
        SaveAsTab *saveAs = w.saveAsTab();
        ScanForMetaCommands(script->scriptText(), includeSort, [&w, &tags, saveAs](const MetaAction &a) {
            switch (a.kind) {
            case MetaAction::TestRun: w.setRunSwitch(RunSwitch::TestRun, a.on); break;
            case MetaAction::Delay: w.setRunSwitch(RunSwitch::Delay, a.on); break;
            case MetaAction::SaveAs: w.setRunSwitch(RunSwitch::SaveAs, a.on); break;
            case MetaAction::Prefix: saveAs->setNamePrefix(a.value); break;
            case MetaAction::Suffix: saveAs->setNameSuffix(a.value); break;
            case MetaAction::SameLocation: saveAs->selectOriginalLocation(); break;
            case MetaAction::ThisLocation: saveAs->selectSpecFolder(a.value); break;
            case MetaAction::TagTemplate: tags.applyTemplateCommand(a.value); break;
            case MetaAction::Overwrite: saveAs->setOverwriteExisting(a.on); break;
            case MetaAction::SortAuto: w.sortQueue(QueueOrder::SortOptions); break;
            case MetaAction::SortAscending: w.sortQueue(QueueOrder::Ascending); break;
            case MetaAction::SortDescending: w.sortQueue(QueueOrder::Descending); break;
            case MetaAction::SmartSortAscending: w.sortQueue(QueueOrder::Smart); break;
            case MetaAction::SmartSortDescending:
                w.sortQueue(QueueOrder::Smart);
                w.sortQueue(QueueOrder::Reverse);
                break;
            }
        });
    });
    if (!composer)
        return;
    auto autoCadOptions = [] {
        AutoCadOptions options;
        options.program = [] { return optionsFields()->autoCadExe(); };
        options.switches = [] { return optionsFields()->switches(); };
        options.showOptions = [] { optionsFields()->showModeless(); };
        return options;
    };
    QObject::connect(&w, &frmMain::createAndRunRequested, composer, [composer, autoCadOptions] {
        const AutoCadOptions options = autoCadOptions();
        // One press, one run: a press while a run is under way or right after it does nothing.
        composer->createPress().press([composer, &options] { cmdCreateAndRun_Click(*composer, options); });
    });
    // The night run's press: nothing waits for an answer, the run log gets the entry, the night-run
    // window shows the outcome, and the status line says when the log could not be written.
    auto nightCreateRun = [&w, composer, autoCadOptions](frmNightRun *night) {
        const AutoCadOptions options = autoCadOptions();
        NightRunReport report;
        bool pressed = false;
        if (w.createAndRunEnabled())
            pressed = composer->createPress().press(
                [composer, &options, &report] { report = nightCreateAndRun(*composer, options); });
        if (!pressed)
            report = nightRunNotPressed(QStringLiteral("Create & RUN could not be pressed at the start time (it was "
                                                       "off, or another run was under way)."));
        if (!report.saved.ok())
            w.showStatus(nightRunLogFailureStatus(report.findings, report.saved));
        if (night)
            night->showOutcome(report.findings);
    };

    // "&Create Batch Script in a Different Location": modal, owned by the main window; its buttons
    // hide it, its close box unloads it.
    auto other = std::make_shared<KeptWindow<frmWriteScriptToLoc>>([&w, composer] {
        return new frmWriteScriptToLoc(
            *composer, [&w] { return w.files()->folder(); }, &w);
    });
    QAction *outputOther = w.addMenuItem(MainMenu::Script, QStringLiteral("mnuOutputOther"),
                                         QStringLiteral("&Create Batch Script in a Different Location"),
                                         QStringLiteral("mnuViewBatchScript"));
    QObject::connect(outputOther, &QAction::triggered, &w, [other] {
        other->get()->exec();
        other->releaseIfUnloaded();
    });

    // "&Night Run": one window, made on first use, shown without waiting and without an owner (a
    // window of its own beside the main window); its close box releases it. It goes with the main
    // window.
    auto night = std::make_shared<KeptWindow<frmNightRun>>(
        [&w, nightCreateRun] {
            auto *f = new frmNightRun(nullptr);
            // Shown or not, it never keeps the program running once the main window has closed.
            f->setAttribute(Qt::WA_QuitOnClose, false);
            QObject::connect(f, &frmNightRun::armedChanged, &w, &frmMain::setNightRunArmed);
            QObject::connect(f, &frmNightRun::runCaptionChanged, &w, &frmMain::setCreateAndRunCaption);
            // The button pressed as the user would, as a night run.
            QObject::connect(f, &frmNightRun::createAndRunRequested, &w,
                             [nightCreateRun, window = QPointer<frmNightRun>(f)] { nightCreateRun(window); });
            return f;
        },
        &w);
    auto nightWindow = [night] { return night->get(); };
    QAction *nightRun = w.addMenuItem(MainMenu::Tools, QStringLiteral("mnuNightRun"), QStringLiteral("&Night Run"),
                                      QStringLiteral("mnuResetAcadVars"));
    QObject::connect(nightRun, &QAction::triggered, &w, [nightWindow] {
        frmNightRun *f = nightWindow();
        f->show();
        f->raise();
        f->activateWindow();
    });
    new ArmedNightRunGuard(w, [night] { return night->existing(); });
}

} // namespace tess
