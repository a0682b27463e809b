// The script panes inside the real main window: where they sit, how they meet the queue, the
// Create buttons, the run switches, the control-state refresh and the menus.

#include "appwindow.h"
#include "core/mainsettings.h"
#include "core/settingsstore.h"
#include "mainwin/batchflowtab.h"
#include "mainwin/frmMain.h"
#include "mainwin/queuelistview.h"
#include "mainwin/saveastab.h"
#include "mainwindowfixture.h"
#include "modalguard.h"
#include "panecontrols.h"
#include "scripts/scriptfilelist.h"
#include "scripts/scriptlibrary.h"
#include "scripts/userscriptpane.h"
#include "testsupport.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWindow>

using namespace tess;

namespace {

// Checks the script panes as they live in the assembled main window: which page holds each one,
// how the Create buttons follow the script text and the queue, the read-only box, the run switches
// that exclude each other, settings shown by the controls and stored back, pages made on first
// opening, the script list reread on leaving its tab, the settings file the exit writes, and the
// View menu item. Every test builds a Window, which owns a temporary program folder, a prompter
// answering each question with its default, and the main-window fixture. Tests reach controls by
// object name through get, and pass a prepare function when they need other starting settings.
struct Window {
    // Declared before main so it is constructed first: members are built in declaration order, and
    // main's initializer already calls tmp.path().
    test::TempProgramFolder tmp;
    // Also declared before main, because the preparation function handed to main calls prompts
    // while main is being constructed.
    test::ScriptedPrompter prompts;
    test::MainWindowFixture main;
    // Initialized from the fixture's window, so it must stay declared after main for this
    // initializer to see a constructed fixture.
    frmMain *w = nullptr;

    explicit Window(const std::function<void(MainSettings &)> &prepare = {})
        : main(tmp.path(),
               [this, &prepare](MainSettings &s) {
                   // The three character counts are set before the test's own prepare runs, so a
                   // test can still override any of them; an empty prepare is skipped.
                   s.SHEETCHARS = QStringLiteral("3");
                   s.FIRSTFILECHARS = QStringLiteral("4");
                   s.LASTFILECHARS = QStringLiteral("2");
                   if (prepare)
                       prepare(s);
                   // Set inside the preparation step, so any prompt raised from then on takes its
                   // default answer.
                   prompts.answerAllWithDefault();
               }),
          w(main.w)
    {
    }
    // Thin forwarders to the fixture, so tests need not reach through main; control lookups go by
    // object name.
    template <typename T> T *get(const char *name) const { return main.get<T>(name); }
    void type(const QString &text) const { main.type(text); }
    bool createEnabled() const { return main.createEnabled(); }
};

} // namespace

// Each private slot is one test, and QTest runs them in declaration order; every test builds its
// own Window, so no window carries over from one test to the next.
class TestMainPanes : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Ancestry rather than direct parenthood is checked, so frames or layouts between a page and
    // its control do not affect the result.
    void panesSitInTheirPagesAndNamesStayUnique()
    {
        Window win;
        QVERIFY(test::windowControl<QWidget>(win.w, "tabUserScript")->isAncestorOf(win.get<QPlainTextEdit>("Text1")));
        QVERIFY(test::windowControl<QWidget>(win.w, "tabUserScript")->isAncestorOf(win.get<ScriptFileList>("File2")));
        QVERIFY(
            test::windowControl<QWidget>(win.w, "tabSettings")->isAncestorOf(win.get<QPlainTextEdit>("tbPreBatch")));
        QVERIFY(test::windowControl<QWidget>(win.w, "tabSaveAs")->isAncestorOf(win.get<QLineEdit>("tbPrefix")));
        QVERIFY(test::windowControl<QGroupBox>(win.w, "frameSimpleScrSelect")
                    ->isAncestorOf(win.get<ScriptFileList>("fsSimpleScript")));
        // Opening the larger editor adds no second box of the same name under the window.
        win.w->batchFlowTab()->settingsEditor();
        // findChildren searches the whole tree under the window, so a second editor carrying the
        // same object name anywhere below it would make the count two.
        QCOMPARE(win.w->findChildren<QPlainTextEdit *>(QStringLiteral("tbPreBatch")).size(), 1);
        // The list shows the program's SCRIPTS folder.
        QCOMPARE(win.w->findChild<UserScriptPane *>()->scriptListFolder(),
                 win.tmp.path() + QStringLiteral("SCRIPTS") + QDir::separator());
    }

    // "Larger Editor" opens a modal window that the main window owns (it stands above the main window
    // and is centred on it), without becoming one of the main window's children.
    void largerEditorIsOwnedByTheMainWindow()
    {
        Window win;
        win.w->show();
        QVERIFY(QTest::qWaitForWindowExposed(win.w));
        // The guard answers modal windows as they open: the handler registered next runs on the
        // next modal, checks its owner and modality, then presses Cancel so the modal loop ends
        // and the click below can return.
        test::ModalGuard modals;
        modals.answerNextModal([&win](QWidget *d) {
            QCOMPARE(d->objectName(), QStringLiteral("frmSettings"));
            QVERIFY(d->windowHandle());
            // The owner shows as the native window's transient parent, which can only be read once
            // the dialog has a native window, as the line above checks.
            QCOMPARE(d->windowHandle()->transientParent(), win.w->windowHandle());
            QVERIFY(d->isModal());
            // isAncestorOf is false, so the dialog is outside the main window's widget tree even
            // though the main window owns it.
            QVERIFY(!win.w->isAncestorOf(d));
            test::child<QPushButton>(d, "cmdCancel")->click();
        });
        // The Settings page makes its controls on first opening, so it is built here; without this
        // step cmdSettingsEditor would not exist to click.
        win.w->batchFlowTab()->build();
        test::windowControl<QPushButton>(win.w, "cmdSettingsEditor")->click();
        // Fails if no modal appeared, so the handler's checks cannot pass by never running.
        QVERIFY(modals.allAnswered());
    }

    void createButtonsFollowScriptAndQueue()
    {
        Window win;
        // A fresh window has an empty script and an empty queue, so both Create buttons start off.
        QVERIFY(!win.createEnabled());
        win.type(QStringLiteral("Z"));
        QVERIFY(!win.createEnabled()); // the queue is empty
        // The queued path lies inside the temporary folder, but no file of that name is written.
        win.w->queuePane()->addToQueue({win.tmp.path() + QStringLiteral("A-101.dwg")}, false);
        win.w->enableCreateButtonsForScript(); // the after-add step
        // Both conditions now hold, a non-empty script and a non-empty queue, so the buttons turn
        // on.
        QVERIFY(win.createEnabled());
        // One backspace removes the single typed Z; the script is empty again, which turns the
        // buttons off although the queue is still filled, with no explicit refresh call.
        QTest::keyClick(win.get<QPlainTextEdit>("Text1"), Qt::Key_Backspace);
        QVERIFY(!win.createEnabled());
        win.type(QStringLiteral("ZOOM E"));
        QVERIFY(win.createEnabled());
        // The clear button empties the editor, which switches the buttons off just as deleting the
        // text did.
        win.get<QPushButton>("cmdClearSCREditor")->click();
        QVERIFY(!win.createEnabled());
    }

    void readOnlyBoxAndTheWindowsRefreshAgree()
    {
        Window win;
        // The file goes into the program's SCRIPTS folder, the folder the script list shows, and
        // is then marked read-only on disk.
        const QString p = win.tmp.writeFile(QStringLiteral("SCRIPTS/Locked.scr"), "X\r\n");
        QVERIFY(setReadOnlyFile(p, true).ok());
        // The name is given without its .scr ending; the refresh finds the file from this name and
        // copies its read-only state into the check box.
        win.get<QLineEdit>("Text2")->setText(QStringLiteral("Locked"));
        win.w->RefreshQueueControls();
        QVERIFY(win.get<QCheckBox>("chkReadOnly")->isChecked());
        // A read-only script can be neither saved nor deleted, so both buttons go off along with
        // the tick.
        QVERIFY(!win.get<QPushButton>("cmdSAVESCR")->isEnabled());
        QVERIFY(!win.get<QPushButton>("cmdDeleteSCR")->isEnabled());
        // Unticking acts at once, with no further refresh: it clears the attribute on disk and
        // turns saving back on.
        win.get<QCheckBox>("chkReadOnly")->setChecked(false);
        QVERIFY(!isReadOnlyFile(p));
        QVERIFY(win.get<QPushButton>("cmdSAVESCR")->isEnabled());
    }

    void runSwitchesOfTheOptionsFrame()
    {
        Window win;
        test::queueControl<QCheckBox>(win.w, "chkTestRun")->setChecked(true);
        // Ticking SAVEAS unticks Test Run, and the lines below show the reverse, so the two
        // switches exclude each other in both directions.
        test::queueControl<QCheckBox>(win.w, "chkSaveAS")->setChecked(true);
        QVERIFY(!test::queueControl<QCheckBox>(win.w, "chkTestRun")->isChecked());
        test::queueControl<QCheckBox>(win.w, "chkTestRun")->setChecked(true);
        QVERIFY(!test::queueControl<QCheckBox>(win.w, "chkSaveAS")->isChecked());
        test::queueControl<QCheckBox>(win.w, "chkDelay")->setChecked(true);
        // Ticking the delay box writes straight into the live settings, and writes -1 rather than
        // 1.
        QCOMPARE(mainSettings().UseDelay, qint16(-1));
    }

    void settingsShowAndStoreBack()
    {
        // The prepare sets values that belong to both pages and to the options frame before the
        // window is built.
        Window win([](MainSettings &s) {
            s.PreBatch = QStringLiteral("_SDI 1\r\n_FILEDIA 0");
            s.PostUserScript = QStringLiteral("_CLOSE");
            s.DebugComments = 1;
            s.UseDelay = 1;
            s.TestRun = 1;
            s.NamePrefix = QStringLiteral("NEW-");
            s.DWGOutFolder = QStringLiteral("C:\\Out\\");
            s.SaveAsOriginalLocation = 0;
            s.SaveAsType = QStringLiteral("2004");
            s.OverWriteFiles = 1;
            s.SCRPattern = QStringLiteral("title");
        });
        // The stored CRLF line ends show as plain LF in the editor; the store step below turns
        // them back into CRLF.
        QCOMPARE(win.get<QPlainTextEdit>("tbPreBatch")->toPlainText(), QStringLiteral("_SDI 1\n_FILEDIA 0"));
        QVERIFY(win.get<QCheckBox>("cbIncludeDebugComments")->isChecked());
        QVERIFY(test::queueControl<QCheckBox>(win.w, "chkDelay")->isChecked() &&
                test::queueControl<QCheckBox>(win.w, "chkTestRun")->isChecked());
        // Loading ticks the delay box, and the tick rewrites the live value to -1, as in the
        // run-switch test.
        QCOMPARE(mainSettings().UseDelay, qint16(-1));
        // SaveAsOriginalLocation 0 selects the specific-folder option.
        QVERIFY(win.get<QRadioButton>("optSpecFolder")->isChecked());
        QCOMPARE(win.get<QComboBox>("cmbOutFormat")->currentText(), QStringLiteral("2004"));
        // The stored pattern word reaches the script list wrapped as *title*.scr.
        QCOMPARE(win.get<ScriptFileList>("File2")->pattern(), QStringLiteral("*title*.scr"));

        // Resetting the settings before storing means every value compared below must come from
        // the controls, not from what was loaded.
        mainSettings() = MainSettings();
        win.w->store(mainSettings());
        const MainSettings &s = mainSettings();
        QCOMPARE(s.PreBatch, QStringLiteral("_SDI 1\r\n_FILEDIA 0"));
        QCOMPARE(s.PostUserScript, QStringLiteral("_CLOSE"));
        QCOMPARE(s.DebugComments, qint16(1));
        // store writes 1 for the ticked delay box, unlike the -1 that the box's own handler
        // writes.
        QCOMPARE(s.UseDelay, qint16(1));
        QCOMPARE(s.TestRun, qint16(1));
        QCOMPARE(s.SAVEAS, qint16(0));
        QCOMPARE(s.NamePrefix, QStringLiteral("NEW-"));
        QCOMPARE(s.DWGOutFolder, QStringLiteral("C:\\Out\\"));
        QCOMPARE(s.SaveAsOriginalLocation, qint16(0));
        QCOMPARE(s.SaveAsType, QStringLiteral("2004"));
        QCOMPARE(s.OverWriteFiles, qint16(1));
    }

    // The "Settings" and SAVEAS pages make their controls when first opened; until then nothing
    // of them is looked up by name. Made later, they show the loaded values and take the page's
    // place in the focus order.
    void pagesAreMadeWhenFirstOpened()
    {
        // One value for each lazy page, so the controls each page makes later can be checked
        // against what was loaded.
        Window win([](MainSettings &s) {
            s.PreBatch = QStringLiteral("_SDI 1\r\n_FILEDIA 0");
            s.NamePrefix = QStringLiteral("NEW-");
        });
        BatchFlowTab *flow = win.w->batchFlowTab();
        // Neither lazy page has made its controls yet.
        QVERIFY(!flow->isBuilt() && !win.w->saveAsTab()->isBuilt());
        // Before building, a lookup by name reports the Settings page's editor as missing.
        QCOMPARE(win.w->missingControlNames({QStringLiteral("tbPreBatch")}), QStringList{"tbPreBatch"});
        // Returns the first widget after from in the focus chain that takes Tab focus and lies
        // outside from; the chain is circular, so the loop ends as long as such a widget exists.
        auto nextFocusable = [](QWidget *from) {
            QWidget *w = from->nextInFocusChain();
            while (!(w->focusPolicy() & Qt::TabFocus) || from->isAncestorOf(w))
                w = w->nextInFocusChain();
            return w;
        };
        // Taken before the page is built, so the check after building shows that the new controls
        // were spliced in between the page and this widget.
        QWidget *afterPage = nextFocusable(flow);

        win.w->show();
        QVERIFY(QTest::qWaitForWindowExposed(win.w));
        // Showing the Settings tab builds that page only, as the next check confirms.
        test::windowControl<QTabWidget>(win.w, "SSTab1")
            ->setCurrentWidget(test::windowControl<QWidget>(win.w, "tabSettings"));
        QVERIFY(flow->isBuilt() && !win.w->saveAsTab()->isBuilt());
        auto *preBatch = test::child<QPlainTextEdit>(flow, "tbPreBatch");
        QVERIFY(preBatch->isVisible());
        // Although built late, the editor shows the value loaded at start, with CRLF shown as LF.
        QCOMPARE(preBatch->toPlainText(), QStringLiteral("_SDI 1\n_FILEDIA 0"));
        QVERIFY(test::child<QPushButton>(flow, "cmdClear")->isVisible());
        QVERIFY(win.w->missingControlNames({QStringLiteral("tbPreBatch")}).isEmpty());
        // Tab goes through the page's controls right after the page, then on as before.
        QWidget *w = flow;
        int own = 0;
        // Walks on from the page while widgets belong to the page or take no Tab focus, counting
        // the page's own tab stops; it stops at the first tab stop outside the page.
        for (w = flow->nextInFocusChain(); flow->isAncestorOf(w) || !(w->focusPolicy() & Qt::TabFocus);
             w = w->nextInFocusChain())
            own += flow->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) ? 1 : 0;
        // That stop must be the one found before building, so no built control landed elsewhere in
        // the chain.
        QCOMPARE(w, afterPage);
        QVERIFY(own >= 9); // four boxes, four buttons, two check boxes

        test::windowControl<QTabWidget>(win.w, "SSTab1")
            ->setCurrentWidget(test::windowControl<QWidget>(win.w, "tabSaveAs"));
        // Opening the SAVEAS tab builds that page, and its prefix box shows the prefix loaded at
        // start.
        auto *prefix = test::child<QLineEdit>(win.w->saveAsTab(), "tbPrefix");
        QVERIFY(prefix->isVisible());
        QCOMPARE(prefix->text(), QStringLiteral("NEW-"));
    }

    // Leaving the "User Script" tab reads the script list again; a change between the other tabs,
    // or back onto it, does not.
    void leavingTheScriptTabRereadsTheScriptList()
    {
        Window win;
        auto *tabs = test::windowControl<QTabWidget>(win.w, "SSTab1");
        auto *list = win.get<ScriptFileList>("File2");
        // Qt::MatchFixedString compares whole item texts, ignoring case.
        const auto listed = [list](const QString &name) {
            return !list->findItems(name, Qt::MatchFixedString).isEmpty();
        };
        // Creates an empty file in the list's folder; QFile closes it when the lambda returns.
        const auto addScript = [list](const QString &name) {
            QFile f(QDir(list->path()).filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
        };
        // Starts on the script tab, so only leaving it should reread.
        tabs->setCurrentWidget(test::windowControl<QWidget>(win.w, "tabUserScript"));
        addScript(QStringLiteral("Late.scr"));
        // A file created while the tab is shown stays out of the list until the tab is left.
        QVERIFY(!listed(QStringLiteral("Late.scr")));
        tabs->setCurrentWidget(test::windowControl<QWidget>(win.w, "tabSettings"));
        // Leaving the script tab rereads the folder, so Late.scr now appears.
        QVERIFY(listed(QStringLiteral("Late.scr")));
        addScript(QStringLiteral("Later.scr"));
        tabs->setCurrentWidget(test::windowControl<QWidget>(win.w, "tabSaveAs"));
        // Settings to SAVEAS, then back onto the script tab: neither change leaves the script tab,
        // so Later.scr stays unlisted.
        tabs->setCurrentWidget(test::windowControl<QWidget>(win.w, "tabUserScript"));
        QVERIFY(!listed(QStringLiteral("Later.scr")));
        tabs->setCurrentWidget(test::windowControl<QWidget>(win.w, "tabSaveAs"));
        // Leaving the script tab a second time picks it up.
        QVERIFY(listed(QStringLiteral("Later.scr")));
    }

    // What the exit writes does not depend on whether the pages were ever opened.
    void exitWritesTheSameWhetherThePagesWereOpened()
    {
        // Values chosen to test how text is converted: mixed lone line ends, a non-breaking space,
        // a counter tag in the prefix, an empty SAVEAS type and -1 for overwrite.
        const auto prepare = [](MainSettings &s) {
            s.PreBatch = QStringLiteral("_SDI 1\n_FILEDIA 0\r"); // lone line ends
            s.PostUserScript = QString::fromUtf8("_CLOSE\u00a0Y");
            s.IncludeStatus = 3;
            s.UseDelay = 1;
            s.NamePrefix = QStringLiteral("$COUNTER$-");
            s.DWGOutFolder = QStringLiteral("C:\\Out\\");
            s.SaveAsOriginalLocation = 0;
            s.SaveAsType = QString();
            s.OverWriteFiles = -1;
        };
        // written[0] holds the file from the round that never opened the pages, written[1] the
        // file from the round that built both.
        QByteArray written[2];
        // The INI file's line end (the system's) and its form of a path (every "\\" doubled).
#ifdef Q_OS_WIN
        const QByteArray lineEnd = "\r\n";
#else
        const QByteArray lineEnd = "\n";
#endif
        // Doubles each backslash, the form a path takes inside the INI file.
        const auto iniPath = [](const QString &path) { return path.toUtf8().replace("\\", "\\\\"); };
        for (int opened = 0; opened < 2; ++opened) {
            // A fresh window each round, so the two rounds share nothing but the prepare function.
            Window win(prepare);
            if (opened) {
                win.w->batchFlowTab()->build();
                win.w->saveAsTab()->build();
            }
            // finish writes the settings file that usedFile names; its bytes are read straight
            // afterwards.
            win.main.app->app().finish();
            // Both spellings of the temporary folder, INI-escaped and clean, become <tmp>, because
            // each round has its own temporary folder and the two files would otherwise differ.
            written[opened] = test::fileBytes(SettingsStore::usedFile())
                                  .replace(iniPath(win.tmp.folder()), "<tmp>")
                                  .replace(QDir::cleanPath(win.tmp.path()).toUtf8(), "<tmp>");
        }
        QCOMPARE(written[0], written[1]);
        // The lone LF and the lone CR each come out as CRLF, written escaped as the characters
        // \r\n, and the entry ends with the file's real line end.
        QVERIFY2(written[0].contains("Initialize=_SDI 1\\r\\n_FILEDIA 0\\r\\n" + lineEnd), written[0].constData());
    }

    void saveAsExampleFollowsTheQueueClick()
    {
        // Two entries are queued; the example uses the first one until the queue list's selection
        // changes.
        Window win;
        win.w->queuePane()->addToQueue({QStringLiteral("C:\\DWG\\A-101.dwg"), QStringLiteral("C:\\DWG\\B-7.dwg")},
                                       false);
        win.get<QLineEdit>("tbSuffix")->setText(QStringLiteral("-$COUNTER$"));
        // A-101.dwg with the suffix -$COUNTER$ gives A-101-1.DWG: the counter starts at 1 and the
        // extension is shown in capitals.
        QCOMPARE(win.get<QLineEdit>("tbSAVEASExOutput")->text(), QStringLiteral("A-101-1.DWG"));
        // The list's items are replaced and then selected directly; selecting them moves the
        // example to the new entry, taking only its base name from the POSIX path.
        test::queueList(win.w)->setItems({QStringLiteral("/srv/Z-9.dwg")});
        test::queueList(win.w)->selectAll();
        QCOMPARE(win.get<QLineEdit>("tbSAVEASExOutput")->text(), QStringLiteral("Z-9-1.DWG"));
    }

    void viewBatchScriptMenuItem()
    {
        Window win;
        // Records launches instead of starting programs, so triggering the item opens nothing.
        test::RecordingLauncher launches;
        QMenu *script = win.w->menuByName(QStringLiteral("mnuScript"));
        QVERIFY(script);
        QAction *view = script->findChild<QAction *>(QStringLiteral("mnuViewBatchScript"));
        QVERIFY(view);
        // The item's caption names the batch script file.
        QCOMPARE(view->text(), QStringLiteral("&View \"tessaline.scr\""));
        // The item is the last one in the Script menu.
        QCOMPARE(script->actions().last(), view);
        mainSettings().TextEditor = QStringLiteral("notepad.exe");
        // The script sits in a folder whose name holds a space; the check below expects the whole
        // path as one argument.
        mainSettings().SCROutputPath = win.tmp.writeFile(QStringLiteral("Out Dir/tessaline.scr"), "OPEN\r\n");
        view->trigger();
        QCOMPARE(launches.calls.size(), 1);
        // Exactly one launch, with the script's path as its only argument; the editor program is
        // set just above.
        QCOMPARE(launches.calls[0].arguments, QStringList{mainSettings().SCROutputPath});
    }
};

// Creates the application object the widgets need, then runs every test slot in turn.
QTEST_MAIN(TestMainPanes)
#include "tst_mainpanes.moc"
