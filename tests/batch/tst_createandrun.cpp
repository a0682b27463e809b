// "Create && &RUN Batch Script" and the META commands in the real main window: the checks around the
// composition, the exact AutoCAD program and arguments handed to the launcher, and the batch options
// a user script's keywords set.

#include "appwindow.h"
#include "batch/batchcomposer.h"
#include "batch/frmNightRun.h"
#include "batch/frmScrComplete.h"
#include "batch/frmWriteScriptToLoc.h"
#include "core/autocadprogram.h"
#include "core/fileio.h"
#include "core/mainsettings.h"
#include "core/messages.h"
#include "core/scriptfacts.h"
#include "mainwin/fileselectorpane.h"
#include "mainwin/frmMain.h"
#include "mainwin/queuepane.h"
#include "mainwin/saveastab.h"
#include "mainwindowfixture.h"
#include "modalguard.h"
#include "options/frmOptions.h"
#include "options/optionsfields.h"
#include "panecontrols.h"
#include "testsupport.h"
#include "widgets/filelistbox.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>
#include <cerrno>
#include <optional>

using namespace tess;

namespace {

struct Window : test::MainWindowFixture {
    test::Fixture &fx;

    explicit Window(test::Fixture &f, const std::function<void(MainSettings &)> &prepare = {})
        : MainWindowFixture(f.path(),
                            [&f, &prepare](MainSettings &s) {
                                composingSettings(s, f.path());
                                s.SCROutputPathNorm = s.SCROutputPath;
                                s.OutputToDefaultPath = 1;
                                if (prepare)
                                    prepare(s);
                            }),
          fx(f)
    {
    }
    QString drawing(const QString &name) const { return fx.writeFile(QStringLiteral("DWG/") + name, "AC1027"); }
    void setQueue(const QStringList &queue, const QString &script = QStringLiteral("_PURGE _ALL _N")) const
    {
        MainWindowFixture::setQueue(queue, script);
    }
    BatchComposer *composer() const { return w->findChild<BatchComposer *>(); }
    void run() const
    {
        QVERIFY(test::windowControl<QPushButton>(w, "cmdCreateAndRun")->isEnabled());
        // A press of its own, not the second of a double click (which would be ignored).
        QVERIFY(QTest::qWaitFor([this] { return !composer()->createPress().tooSoon(); }));
        test::windowControl<QPushButton>(w, "cmdCreateAndRun")->click();
    }
};

QString notStartedLine() { return QStringLiteral("AutoCAD was not started."); }

const QString kSetupIssue = QStringLiteral("You don't have a valid AutoCAD Executable specified...\r\n\r\n"
                                           "Please select it now, and then press 'CREATE' again...");

} // namespace

class TestCreateAndRun : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startsAutoCadOnTheScript();
    void setupIssue_data();
    void setupIssue();
    void missingOutputFolderShowsItsSetting();
    void stoppedComposerStartsNothing();
    void fullDiskStartsNothing_data();
    void fullDiskStartsNothing();
    void metaCommandsSetTheControls();
    void metaMessagesOnlyOnFullScans();
    void secondPressRightAfterARunIsIgnored();
    void pressWhileARunIsUnderWayIsIgnored();
    void nightRunFiresOnce();
    void nightRunEndsWithoutWaiting_data();
    void nightRunEndsWithoutWaiting();
    void nightRunOutcomeKeepsItsPointerToTheLog_data();
    void nightRunOutcomeKeepsItsPointerToTheLog();
    void nightRunDisarms();
    void otherLocation();
    void otherLocationCloseBoxStartsAfresh();
};

// The composition with its run variant of the completion window, then AutoCAD, with the switches,
// "/b" and the script just written, apart. The program is the one the AutoCAD picker accepts: on
// Windows a configured acad.bin starts the ACAD.EXE beside it; elsewhere the configured program
// itself, with no ".EXE" to its name. Paths the settings hold with "/" reach AutoCAD in the system's
// separators.
void TestCreateAndRun::startsAutoCadOnTheScript()
{
    test::Fixture fx;
#ifdef Q_OS_WIN
    const QString exe = fx.writeFile(QStringLiteral("ACAD/ACAD.EXE"), "MZ");
    const QString configured = QFileInfo(exe).path() + QStringLiteral("/acad.bin");
#else
    const QString exe = fx.writeFile(QStringLiteral("ACAD/acad"), "#!/bin/sh\n");
    QVERIFY(test::makeProgram(exe));
    const QString configured = exe;
    QVERIFY(isProgramFile(configured));
#endif
    Window win(fx, [&](MainSettings &s) {
        s.AutoCADEXE = configured;
        s.Switches = QStringLiteral("/p \"My Profile\"");
        s.ShowSCRComplete = 1;
        s.SCROutputPath = s.SCROutputPathNorm = QDir::fromNativeSeparators(s.SCROutputPath);
    });
    win.setQueue({win.drawing(QStringLiteral("A.dwg"))});
    test::ModalGuard modals;
    QString variant;
    modals.answerNextModal([&](QWidget *dialog) {
        auto *done = qobject_cast<frmScrComplete *>(dialog);
        QVERIFY(done);
        QVERIFY(fx.launcher().calls.isEmpty()); // AutoCAD only after the window is closed
        variant = done->Label3->text().left(8);
        done->Command1->click();
    });
    win.run();
    QVERIFY(modals.allAnswered());
    QCOMPARE(variant, QStringLiteral("After yo"));
    const QString script = mainSettings().SCROutputPath;
    QVERIFY(QFileInfo(script).isFile());
    QCOMPARE(fx.launcher().calls.size(), 1);
    const test::LaunchCall call = fx.launcher().calls.first();
    QCOMPARE(call.program, exe);
    QCOMPARE(call.arguments, QStringList({"/p", "My Profile", "/b", QDir::toNativeSeparators(script)}));
    // AutoCAD starts in its own folder.
    QCOMPARE(QDir::cleanPath(call.workingFolder), QFileInfo(exe).path());
    QVERIFY(fx.prompter().shown().isEmpty());
}

// A second press of Create && RUN or of Create Batch Script that comes while a
// run is under way or right after it (the second press of a double click, handled only once the
// first run is over) starts nothing; a press after the double-click interval runs again.
void TestCreateAndRun::secondPressRightAfterARunIsIgnored()
{
    test::Fixture fx;
    const QString exe = fx.writeFile(QStringLiteral("ACAD/acad.exe"), "MZ");
    QVERIFY(test::makeProgram(exe));
    Window win(fx, [&](MainSettings &s) {
        s.AutoCADEXE = exe;
        s.ShowSCRComplete = 0;
    });
    win.setQueue({win.drawing(QStringLiteral("A.dwg"))});
    const QString script = mainSettings().SCROutputPath;

    win.run();
    test::windowControl<QPushButton>(win.w, "cmdCreateAndRun")->click();
    QCOMPARE(fx.launcher().calls.size(), 1);
    // Create Batch Script right after a run writes nothing more.
    QVERIFY(QFile::remove(script));
    test::windowControl<QPushButton>(win.w, "Command1_Compile")->click();
    QVERIFY(!QFileInfo::exists(script));

    // A press of its own runs as before.
    win.run();
    QCOMPARE(fx.launcher().calls.size(), 2);
    QVERIFY(QFileInfo(script).isFile());
    QVERIFY(fx.prompter().shown().isEmpty());
}

// The disk fills up while the script is written: the cause is named, the previous script stays and
// AutoCAD is not started on anything.
// The disk fills up while the script is written, or takes every byte and then fails to bring them to
// the disk: the cause is named, the previous script stays, no completion window is shown and AutoCAD
// is not started on anything.
void TestCreateAndRun::fullDiskStartsNothing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("named");
    QTest::newRow("a write is refused") << "write"
                                        << "Disk full";
    QTest::newRow("the sync is refused") << "sync"
                                         << "Disk full";
    QTest::newRow("the sync fails") << "eio"
                                    << "Disk error";
}

void TestCreateAndRun::fullDiskStartsNothing()
{
    QFETCH(QString, kind);
    QFETCH(QString, named);
    if (kind == QLatin1String("write") && !test::FileSizeLimit(qint64(1) << 40).ok())
        QSKIP("no file-size limit to stand in for a full disk");
    test::Fixture fx;
    const QString exe = fx.writeFile(QStringLiteral("ACAD/ACAD.EXE"), "MZ");
    QVERIFY(test::makeProgram(exe));
    Window win(fx, [&](MainSettings &s) {
        s.AutoCADEXE = exe;
        s.ShowSCRComplete = 1;
    });
    const QString script = fx.writeFile(QStringLiteral("tessaline.scr"), "PREVIOUS\r\n");
    win.setQueue({win.drawing(QStringLiteral("A.dwg"))}, QStringLiteral("_PURGE _ALL _N\n").repeated(600));
    fx.prompter().expectMessage();
    // A save taken for whole would show the completion window: the guard fails the test and closes
    // it, instead of the window waiting for a person.
    test::ModalGuard modals;
    if (kind == QLatin1String("write")) {
        const test::FileSizeLimit limit(4096);
        win.run();
    } else {
        const test::FailingDiskCall failing(test::FailingDiskCall::Sync,
                                            kind == QLatin1String("sync") ? test::kDiskFull : test::kDiskError,
                                            QStringLiteral("tessaline.scr"));
        win.run();
    }
    QVERIFY(fx.prompter().allUsed());
    QVERIFY2(fx.prompter().last().text.contains(named), qPrintable(fx.prompter().last().text));
    QVERIFY(fx.launcher().calls.isEmpty());
    QCOMPARE(test::fileBytes(script), QByteArray("PREVIOUS\r\n"));
    QCOMPARE(modals.opened(), 0);
}

// No AutoCAD program set: "Setup Issue" and the Options dialog, no batch script. A program that is
// not there, or (where files carry the permission) a file named acad.exe that may not be run: the
// script is written, then the same message; nothing is started.
void TestCreateAndRun::setupIssue_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<bool>("written");
    QTest::newRow("empty") << "" << false;
    QTest::newRow("blank") << "   " << false;
    QTest::newRow("missing") << "ACAD/acad.exe" << true;
    QTest::newRow("not a program") << "DATA" << true; // a folder
#ifndef Q_OS_WIN
    QTest::newRow("acad.exe that may not be run") << "ACAD/ACAD.EXE" << true; // written below, mode 0644
#endif
}

void TestCreateAndRun::setupIssue()
{
    QFETCH(QString, program);
    QFETCH(bool, written);
    test::Fixture fx;
    if (program == QLatin1String("ACAD/ACAD.EXE"))
        fx.writeFile(program, "MZ");
    Window win(fx,
               [&](MainSettings &s) { s.AutoCADEXE = program.trimmed().isEmpty() ? program : fx.path() + program; });
    win.setQueue({win.drawing(QStringLiteral("A.dwg"))});
    fx.prompter().expectMessage();
    win.run();
    QCOMPARE(fx.prompter().shown().size(), 1);
    QCOMPARE(fx.prompter().last().text, kSetupIssue);
    QCOMPARE(fx.prompter().last().title, QStringLiteral("Setup Issue"));
    QVERIFY(optionsFields()->isOnScreen());
    QCOMPARE(QFileInfo(mainSettings().SCROutputPath).isFile(), written);
    QVERIFY(fx.launcher().calls.isEmpty());
}

// A batch script whose folder is missing: the message names the file, and the Options come up on
// the tab that holds it (not the tab last viewed), its box ready for the correction.
void TestCreateAndRun::missingOutputFolderShowsItsSetting()
{
    test::Fixture fx;
    const QString exe = fx.writeFile(QStringLiteral("ACAD/acad.exe"), "MZ");
    QVERIFY(test::makeProgram(exe));
    const QString script = fx.path() + QStringLiteral("SUPPORT/tessaline.scr");
    Window win(fx, [&](MainSettings &s) {
        s.AutoCADEXE = exe;
        s.SCROutputPath = script;
        s.SCROutputPathNorm = script;
    });
    win.setQueue({win.drawing(QStringLiteral("A.dwg"))});
    auto *options = dynamic_cast<frmOptions *>(optionsFields());
    QVERIFY(options);
    options->SSTab1->setCurrentIndex(3);
    fx.prompter().expectMessage();
    win.run();
    QCOMPARE(fx.prompter().shown().size(), 1);
    QCOMPARE(fx.prompter().last().title, QStringLiteral("Tessaline Setup Alert"));
    QVERIFY(fx.prompter().last().text.startsWith(
        QStringLiteral("Tessaline script output path not found, please confirm this location.")));
    QVERIFY(fx.prompter().last().text.endsWith(script));
    QVERIFY(options->isOnScreen());
    QCOMPARE(options->SSTab1->currentIndex(), 0);
    QVERIFY(options->SSTab1->currentWidget()->isAncestorOf(options->Text1));
    QVERIFY(fx.launcher().calls.isEmpty());
    QVERIFY(mainSettings().StopBatch);
    options->hide();
}

// A composition that wrote nothing (an empty user script) starts nothing and adds no message.
void TestCreateAndRun::stoppedComposerStartsNothing()
{
    test::Fixture fx;
    const QString exe = fx.writeFile(QStringLiteral("ACAD/acad.exe"), "MZ");
    QVERIFY(test::makeProgram(exe));
    Window win(fx, [&](MainSettings &s) { s.AutoCADEXE = exe; });
    win.setQueue({win.drawing(QStringLiteral("A.dwg"))}, QStringLiteral("_PURGE"));
    win.w->scriptFacts()->editScriptText(QString());
    win.w->RefreshQueueControls();
    if (!test::windowControl<QPushButton>(win.w, "cmdCreateAndRun")->isEnabled())
        win.w->setCreateButtonsEnabled(true);
    fx.prompter().expectMessage();
    win.run();
    QCOMPARE(fx.prompter().shown().size(), 1);
    QVERIFY(fx.prompter().last().title != QStringLiteral("Setup Issue"));
    QVERIFY(fx.launcher().calls.isEmpty());
    QVERIFY(mainSettings().StopBatch);
}

// The scan through the window: the check boxes' own handlers run (SAVEAS ticked clears Test Run), the
// SAVEAS values and the location follow, and the sorts run only on a full scan.
void TestCreateAndRun::metaCommandsSetTheControls()
{
    test::Fixture fx;
    Window win(fx);
    const QString a = win.drawing(QStringLiteral("A.dwg")), b = win.drawing(QStringLiteral("B.dwg"));
    win.setQueue({a, b}, QStringLiteral("; testrun=true saveas=true\r\n; saveas.prefix=\"A-\" "
                                        "saveas.thislocation=\"") +
                             fx.path() + QStringLiteral("OUT\" sort.descending"));
    QueuePane *q = win.w->queuePane();
    SaveAsTab *t = win.w->saveAsTab();
    t->build();
    auto *prefix = t->findChild<QLineEdit *>(QStringLiteral("tbPrefix"));
    auto *folder = t->findChild<QLineEdit *>(QStringLiteral("tbSpecFolder"));
    auto *example = t->findChild<QLineEdit *>(QStringLiteral("tbSAVEASExOutput"));
    auto *thisLocation = t->findChild<QRadioButton *>(QStringLiteral("optSpecFolder"));
    QVERIFY(prefix && folder && example && thisLocation);
    Q_EMIT win.app->app().metaScanRequested(false);
    QVERIFY(test::child<QCheckBox>(q, "chkSaveAS")->isChecked());
    QVERIFY(!test::child<QCheckBox>(q, "chkTestRun")->isChecked());
    QCOMPARE(prefix->text(), QStringLiteral("A-"));
    QVERIFY(thisLocation->isChecked());
    // The folder as the script names it, and one separator of the system's.
    QCOMPARE(folder->text(), fx.path() + QStringLiteral("OUT") + QDir::separator());
    QVERIFY(example->text().contains(QLatin1String("A-")));
    QCOMPARE(q->queueEntries(), QStringList({a, b}));
    Q_EMIT win.app->app().metaScanRequested(true);
    QCOMPARE(q->queueEntries(), QStringList({b, a}));
    QVERIFY(fx.prompter().shown().isEmpty());
}

// An unclosed or refused value changes nothing; its message comes only on a full scan, never while
// the script is typed.
void TestCreateAndRun::metaMessagesOnlyOnFullScans()
{
    test::Fixture fx;
    Window win(fx);
    win.setQueue({win.drawing(QStringLiteral("A.dwg"))}, QStringLiteral("tags.template=\"..\\x\" saveas.suffix=\"_r"));
    win.w->saveAsTab()->build();
    auto *suffixBox = win.w->saveAsTab()->findChild<QLineEdit *>(QStringLiteral("tbSuffix"));
    QVERIFY(suffixBox);
    const QString suffix = suffixBox->text();
    Q_EMIT win.app->app().metaScanRequested(false);
    QVERIFY(fx.prompter().shown().isEmpty());
    fx.prompter().expectMessage();
    fx.prompter().expectMessage();
    Q_EMIT win.app->app().metaScanRequested(true);
    QCOMPARE(fx.prompter().shown().size(), 2);
    QCOMPARE(fx.prompter().shown().at(0).text, QStringLiteral("There is an error in saveas.suffix=\""));
    QVERIFY(fx.prompter().shown().at(1).text.contains(QLatin1String("tags.template=")));
    QCOMPARE(suffixBox->text(), suffix);
}

namespace {

frmNightRun *openNightRun(const Window &win)
{
    QMenu *tools = win.w->menuByName(QStringLiteral("mnuTools"));
    QAction *item = tools ? tools->findChild<QAction *>(QStringLiteral("mnuNightRun")) : nullptr;
    if (!item)
        return nullptr;
    item->trigger();
    // A window of its own, without an owner.
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *night = qobject_cast<frmNightRun *>(top); night && night->isVisible())
            return night;
    return nullptr;
}

} // namespace

// Armed at 20:00:00 for the default 8:30:00 PM: the countdown in the window and on the button; the
// tick that reads 0:00:01 disarms, hides the window and runs Create && RUN once, as a night run
// (no completion window, missing folders made without asking); later ticks start nothing.
void TestCreateAndRun::nightRunFiresOnce()
{
    test::Fixture fx;
    const QString exe = fx.writeFile(QStringLiteral("ACAD/acad.exe"), "MZ");
    QVERIFY(test::makeProgram(exe));
    const QString out = fx.path() + QStringLiteral("OUT/PLOTS/");
    Window win(fx, [&](MainSettings &s) {
        s.AutoCADEXE = exe;
        s.ShowSCRComplete = 1;
        s.WarnFoldersNotExist = 1;
        s.PostUserScript = QStringLiteral("-EXPORT \"") + out + QStringLiteral("$FILENAME$.wmf\"");
    });
    win.setQueue({win.drawing(QStringLiteral("A.dwg"))});
    const QDate day(2026, 12, 31);
    fx.setClock(QDateTime(day, QTime(20, 0)));
    frmNightRun *night = openNightRun(win);
    QVERIFY(night);
    QVERIFY(night->isVisible());
    night->tbRunTime->setText(QStringLiteral("8:30:00 PM"));
    night->chkActivate->setChecked(true);
    QVERIFY(!test::windowControl<QPushButton>(win.w, "Command1_Compile")->isEnabled());
    QVERIFY(!test::windowControl<QPushButton>(win.w, "cmdCreateAndRun")->isEnabled());
    QVERIFY(!night->cmdClose->isEnabled());
    // Changes of the queue while armed bring neither Create button back: a press would run the
    // drawings the armed run is going to run.
    QCOMPARE(win.w->queue()->add({win.drawing(QStringLiteral("B.dwg"))}), qsizetype(1));
    QVERIFY(!test::windowControl<QPushButton>(win.w, "Command1_Compile")->isEnabled());
    QVERIFY(!test::windowControl<QPushButton>(win.w, "cmdCreateAndRun")->isEnabled());
    win.w->enableCreateButtonsForScript();
    QVERIFY(!test::windowControl<QPushButton>(win.w, "Command1_Compile")->isEnabled());
    QVERIFY(!test::windowControl<QPushButton>(win.w, "cmdCreateAndRun")->isEnabled());
    night->Timer1_Timer();
    QCOMPARE(night->lblCountDown->text(), QStringLiteral(" Batch will Start in 0:30:00"));
    QCOMPARE(test::windowControl<QPushButton>(win.w, "cmdCreateAndRun")->text(),
             QStringLiteral(" Batch Starts in 0:30:00"));
    fx.setClock(QDateTime(day, QTime(20, 29, 58)));
    night->Timer1_Timer();
    QVERIFY(fx.launcher().calls.isEmpty());
    fx.setClock(QDateTime(day, QTime(20, 29, 59)));
    night->Timer1_Timer();
    QCOMPARE(fx.launcher().calls.size(), 1);
    QCOMPARE(fx.launcher().calls.first().program, exe);
    QVERIFY(QFileInfo(out).isDir()); // made without asking
    QVERIFY(!night->isArmed());
    QCOMPARE(test::windowControl<QPushButton>(win.w, "cmdCreateAndRun")->text(),
             QStringLiteral("Create && &RUN Batch Script"));
    QVERIFY(test::windowControl<QPushButton>(win.w, "Command1_Compile")->isEnabled());
    // The window comes back with the outcome, and the run log holds the night's entry.
    QVERIFY(night->isVisible());
    QCOMPARE(night->lblCountDown->text(), QStringLiteral(" AutoCAD started at 8:29:59 PM"));
    QCOMPARE(QString::fromUtf8(test::fileBytes(fx.data() + QStringLiteral("tessaline.log"))),
             QStringLiteral("NIGHT RUN 2026-12-31 20:29:59, batch script ") + mainSettings().SCROutputPath +
                 QStringLiteral(":\r\nFolders named in the batch script that did not exist, created:\r\n    ") + out +
                 QStringLiteral("\r\nAutoCAD was started: \"") + exe + QStringLiteral("\" /b \"") +
                 mainSettings().SCROutputPath + QStringLiteral("\"\r\n"));
    night->Timer1_Timer();
    QCOMPARE(fx.launcher().calls.size(), 1);
    QVERIFY(fx.prompter().shown().isEmpty());
    // Armed again, the last outcome goes.
    night->chkActivate->setChecked(true);
    QVERIFY(night->lblOutcome->text().isEmpty());
    night->chkActivate->setChecked(false);
}

namespace {

// The lines of the night's entries in the run log after their headings; a line of `expected` that
// ends in "*" matches any line that starts with the rest.
bool entryLinesMatch(const QStringList &actual, const QStringList &expected)
{
    if (actual.size() != expected.size())
        return false;
    for (qsizetype i = 0; i < actual.size(); ++i) {
        const QString &want = expected.at(i);
        if (want.endsWith(QLatin1Char('*')) ? !actual.at(i).startsWith(want.chopped(1)) : actual.at(i) != want)
            return false;
    }
    return true;
}

} // namespace

// Every way a night run's Create && RUN can end, fired by the window's timer with no box and no modal
// window allowed: the run log's entry (what happened, the file or setting, whether AutoCAD was
// started), the drawings the script holds, the outcome in the night-run window, and the main window's
// status line when the log itself cannot be written. "{dir}" stands for the test's folder, "{dwg}" for
// the folder of the drawings written (in the system's separators), "{script}" for the batch script
// and "{exe}" for the AutoCAD program.
void TestCreateAndRun::nightRunEndsWithoutWaiting_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("blocks"); // the drawings opened in the script; {"-"}: no script written
    QTest::addColumn<int>("starts");         // program starts asked of the launcher
    const QString notStarted = QStringLiteral("AutoCAD was not started.");
    const QString started = QStringLiteral("AutoCAD was started: \"{exe}\" /b \"{script}\"");
    const QString outputSetting = QStringLiteral(" (Tools -> Options, the batch script output path): {script}");
    const QString unanswered = QStringLiteral(
        ": it gets no save line, and the open method leaves AutoCAD's question about the unsaved changes unanswered");
    QTest::newRow("no AutoCAD program") << "noprogram"
                                        << QStringList{"No AutoCAD program is set (Tools -> Options, AutoCAD "
                                                       "Executable): the batch script was not written.",
                                                       notStarted}
                                        << QStringList{"-"} << 0;
    QTest::newRow("AutoCAD program missing")
        << "gone"
        << QStringList{"The AutoCAD program set in Tools -> Options (AutoCAD Executable) is missing or may not be "
                       "run: {dir}ACAD/gone.exe",
                       notStarted}
        << QStringList{"A.dwg"} << 0;
#ifndef Q_OS_WIN
    QTest::newRow("AutoCAD program may not be run")
        << "noexec"
        << QStringList{"The AutoCAD program set in Tools -> Options (AutoCAD Executable) is missing or may not be "
                       "run: {exe}",
                       notStarted}
        << QStringList{"A.dwg"} << 0;
#endif
    QTest::newRow("AutoCAD fails to start")
        << "startfails"
        << QStringList{"AutoCAD could not be started (Exec format error): \"{exe}\" /b \"{script}\"", notStarted}
        << QStringList{"A.dwg"} << 1;
    QTest::newRow("output folder missing")
        << "nofolder"
        << QStringList{"The batch script was not written: its folder does not exist" + outputSetting, notStarted}
        << QStringList{"-"} << 0;
    QTest::newRow("output file read-only")
        << "readonly"
        << QStringList{"The batch script was not written: it or its folder is read-only or may not be written" +
                           outputSetting,
                       notStarted}
        << QStringList{"-"} << 0;
    QTest::newRow("disk full while writing")
        << "full" << QStringList{"The batch script could not be written:", "{script}", "Disk full*", notStarted}
        << QStringList{"-"} << 0;
    QTest::newRow("empty user script") << "empty"
                                       << QStringList{"The user script is empty: the batch script was not written.",
                                                      notStarted}
                                       << QStringList{"-"} << 0;
    QTest::newRow("project file short of its tags")
        << "project"
        << QStringList{"The batch script was not written: Error 62 (Input past end of file) in procedure "
                       "SubstituteProjectTAGS of Form frmMain",
                       "S.PRJ", notStarted}
        << QStringList{"-"} << 0;
    QTest::newRow("stored count that is no number")
        << "badcount"
        << QStringList{"The batch script was not written: The user tag setting \"LastFileChars = 1A\" is not a "
                       "whole number: no batch script was written.",
                       "Set the count in Tools, \"User Tag Manager\".", notStarted}
        << QStringList{"-"} << 0;
    QTest::newRow("missing, read-only and hidden drawings, open method without DBMOD")
        << "drawings"
        << QStringList{"Drawings left out of the batch script (the queue is unchanged):",
                       "    {dir}DWG/Gone.dwg - missing", "    {dwg}RO.dwg - read-only" + unanswered,
                       "    {dwg}.H.dwg - hidden" + unanswered, started}
        << QStringList{"A.dwg", "B.dwg"} << 1;
    // No drawing gets a save line in a test run: leaving the blocks out would leave the queue out.
    QTest::newRow("test run, open method without DBMOD")
        << "testrun"
        << QStringList{"Test Run is ticked and the open method leaves AutoCAD's question about the unsaved "
                       "changes unanswered: no drawing is saved, so the batch stops at the second drawing if "
                       "the user script changes the first. Every drawing was kept in the batch script.",
                       "Drawings left out of the batch script (the queue is unchanged):",
                       "    {dir}DWG/Gone.dwg - missing", started}
        << QStringList{"A.dwg", "RO.dwg", "B.dwg"} << 1;
    QTest::newRow("read-only drawing, open method with DBMOD")
        << "dbmod" << QStringList{started} << QStringList{"A.dwg", "RO.dwg"} << 1;
    QTest::newRow("SAVEAS folders made, or the drawing left out")
        << "saveas"
        << QStringList{"Folders named in the batch script that did not exist, created:", "    {dir}OUT/A/",
                       "Drawings left out of the batch script (the queue is unchanged):",
                       "    {dwg}B.dwg - its SAVEAS folder could not be made: {dir}OUT/B/", started}
        << QStringList{"A.dwg"} << 1;
    QTest::newRow("run log cannot be written") << "nolog" << QStringList{} << QStringList{"A.dwg"} << 1;
}

void TestCreateAndRun::nightRunEndsWithoutWaiting()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, blocks);
    QFETCH(int, starts);
    if (kind == QLatin1String("full") && !test::FileSizeLimit(qint64(1) << 40).ok())
        QSKIP("no file-size limit to stand in for a full disk");
    test::Fixture fx;
    const QString exe = fx.writeFile(QStringLiteral("ACAD/acad.exe"), "MZ");
    if (kind != QLatin1String("noexec"))
        QVERIFY(test::makeProgram(exe));
    Window win(fx, [&](MainSettings &s) {
        s.AutoCADEXE = kind == QLatin1String("noprogram") ? QString()
                       : kind == QLatin1String("gone")    ? fx.path() + QStringLiteral("ACAD/gone.exe")
                                                          : exe;
        s.ShowSCRComplete = 1; // a window that would wait, were it shown
        s.AutoLaunchEditor = 1;
        s.TextEditor = fx.path() + QStringLiteral("no-editor");
        s.LoadOpen = 2;
        s.OpenOther = QStringLiteral("_OPEN");
        if (kind == QLatin1String("nofolder"))
            s.SCROutputPath = fx.path() + QStringLiteral("NOFOLDER/tessaline.scr");
        if (kind == QLatin1String("badcount"))
            s.LASTFILECHARS = QStringLiteral("1A");
        if (kind == QLatin1String("dbmod")) {
            s.LT = 0;
            s.LoadOpen = 0;
        }
        if (kind == QLatin1String("testrun"))
            s.LT = 0;
        if (kind == QLatin1String("saveas")) {
            s.SaveAsOriginalLocation = 0;
            s.DWGOutFolder = fx.path() + QStringLiteral("OUT/$FILENAME$/"); // the name without its extension
        }
    });
    const QString script = mainSettings().SCROutputPath;
    QStringList queue = {win.drawing(QStringLiteral("A.dwg"))};
    QString userScript = QStringLiteral("_PURGE _ALL _N");
    if (kind == QLatin1String("drawings")) {
        const QString hidden = win.drawing(QStringLiteral(".H.dwg"));
        QVERIFY(test::markHidden(hidden));
        if (QTest::currentTestFailed())
            return;
        queue << fx.path() + QStringLiteral("DWG/Gone.dwg") << win.drawing(QStringLiteral("RO.dwg")) << hidden
              << win.drawing(QStringLiteral("B.dwg"));
    }
    if (kind == QLatin1String("dbmod"))
        queue << win.drawing(QStringLiteral("RO.dwg"));
    if (kind == QLatin1String("testrun"))
        queue << fx.path() + QStringLiteral("DWG/Gone.dwg") << win.drawing(QStringLiteral("RO.dwg"))
              << win.drawing(QStringLiteral("B.dwg"));
    if (kind == QLatin1String("drawings") || kind == QLatin1String("dbmod") || kind == QLatin1String("testrun"))
        QVERIFY(setReadOnlyFile(fx.path() + QStringLiteral("DWG/RO.dwg"), true).ok());
    if (kind == QLatin1String("saveas")) {
        queue << win.drawing(QStringLiteral("B.dwg"));
        fx.writeFile(QStringLiteral("OUT/B"), "a file where the folder would be");
    }
    if (kind == QLatin1String("readonly")) {
        fx.writeFile(QStringLiteral("tessaline.scr"), "PREVIOUS\r\n");
        QVERIFY(setReadOnlyFile(script, true).ok());
    }
    if (kind == QLatin1String("project")) {
        fx.writeFile(QStringLiteral("DATA/S.PRJ"), "\r\nVALUE 1\r\n");
        fx.writeFile(QStringLiteral("DATA/PTAGMAN.DAT"), "S.PRJ\r\n");
        userScript = QStringLiteral("-ATTEDIT $PROJECTTAG1$");
    }
    if (kind == QLatin1String("full"))
        userScript = QStringLiteral("_PURGE _ALL _N\n").repeated(600);
    if (kind == QLatin1String("nolog"))
        QVERIFY(QDir().mkpath(fx.data() + QStringLiteral("tessaline.log")));
    if (kind == QLatin1String("startfails"))
        fx.launcher().nextResult = LaunchResult{false, false, QStringLiteral("Exec format error")};
    win.setQueue(queue, userScript);
    if (kind == QLatin1String("empty")) {
        win.w->scriptFacts()->editScriptText(QString());
        win.w->setCreateButtonsEnabled(true);
    }
    if (kind == QLatin1String("saveas"))
        test::queueControl<QCheckBox>(win.w, "chkSaveAS")->setChecked(true);
    if (kind == QLatin1String("testrun"))
        test::queueControl<QCheckBox>(win.w, "chkTestRun")->setChecked(true);

    // Fired by the window's timer, as at night; any box fails the test, and so does any modal window.
    test::ModalGuard modals;
    const QDate day(2026, 12, 31);
    fx.setClock(QDateTime(day, QTime(20, 0)));
    frmNightRun *night = openNightRun(win);
    QVERIFY(night);
    night->chkActivate->setChecked(true);
    fx.setClock(QDateTime(day, QTime(20, 29, 59)));
    {
        std::optional<test::FileSizeLimit> limit;
        if (kind == QLatin1String("full"))
            limit.emplace(4096);
        night->Timer1_Timer();
    }
    QVERIFY(fx.prompter().shown().isEmpty());
    QCOMPARE(modals.opened(), 0);
    QVERIFY(!optionsFields()->isOnScreen());
    QVERIFY(!night->isArmed());
    QCOMPARE(fx.launcher().calls.size(), starts);

    const auto expand = [&](QString text) {
        return text.replace(QLatin1String("{dir}"), fx.path())
            .replace(QLatin1String("{dwg}"), QDir::toNativeSeparators(fx.path() + QStringLiteral("DWG/")))
            .replace(QLatin1String("{script}"), script)
            .replace(QLatin1String("{exe}"), exe);
    };
    const bool autoCadStarted =
        kind == QLatin1String("nolog") || (!lines.isEmpty() && lines.last() != notStartedLine());
    const QString headline = autoCadStarted ? QStringLiteral(" AutoCAD started at 8:29:59 PM")
                                            : QStringLiteral(" NOT started at 8:29:59 PM");
    QVERIFY(night->isVisible());
    QCOMPARE(night->lblCountDown->text(), headline);
    if (kind == QLatin1String("nolog")) {
        // The status line, which stays on screen, says what the log could not.
        const QString status = test::windowControl<QLabel>(win.w, "lblUpdate")->text();
        QVERIFY2(status.startsWith(QStringLiteral("Night run 20:29:59: AutoCAD started, and the run log ") + fx.data() +
                                   QStringLiteral("tessaline.log could not be written")),
                 qPrintable(status));
    } else {
        QStringList expected;
        for (const QString &line : std::as_const(lines))
            expected << expand(line);
        QStringList entry = QString::fromUtf8(test::fileBytes(fx.data() + QStringLiteral("tessaline.log")))
                                .split(QStringLiteral("\r\n"));
        QCOMPARE(entry.takeLast(), QString());
        QCOMPARE(entry.takeFirst(),
                 QStringLiteral("NIGHT RUN 2026-12-31 20:29:59, batch script ") + script + QStringLiteral(":"));
        QVERIFY2(entryLinesMatch(entry, expected),
                 qPrintable(entry.join(QLatin1Char('\n')) + QStringLiteral("\n---- expected:\n") +
                            expected.join(QLatin1Char('\n'))));
        // Why not, in a few words, under the outcome.
        if (!autoCadStarted)
            QVERIFY2(night->lblOutcome->text().endsWith(QStringLiteral(": see the run log.")),
                     qPrintable(night->lblOutcome->text()));
    }
    if (kind == QLatin1String("readonly"))
        QVERIFY(setReadOnlyFile(script, false).ok());
    if (blocks == QStringList{QStringLiteral("-")}) {
        QVERIFY(!QFileInfo(script).isFile() || test::fileBytes(script) == QByteArray("PREVIOUS\r\n"));
    } else {
        const QString text = QString::fromUtf8(test::fileBytes(script));
        QStringList opened;
        for (const QString &path : std::as_const(queue))
            if (text.contains(QLatin1Char('"') + path + QLatin1Char('"')))
                opened << QFileInfo(path).fileName();
        QCOMPARE(opened, blocks);
    }
    // The queue is never changed by the night run.
    QCOMPARE(win.w->queue()->entries(), queue);
}

// A press that comes while a run is under way is ignored: here the night run comes due while the
// run's "Setup Issue" box (the script written, the program not found) waits for its answer. A
// second run would write the script again and show a second box.
void TestCreateAndRun::pressWhileARunIsUnderWayIsIgnored()
{
    test::Fixture fx;
    Window win(fx, [&](MainSettings &s) {
        s.AutoCADEXE = fx.path() + QStringLiteral("ACAD/gone.exe");
        s.ShowSCRComplete = 0;
    });
    win.setQueue({win.drawing(QStringLiteral("A.dwg"))});
    const QString script = mainSettings().SCROutputPath;
    const QDate day(2026, 12, 31);
    fx.setClock(QDateTime(day, QTime(20, 0)));
    frmNightRun *night = openNightRun(win);
    QVERIFY(night);
    bool fired = false;
    fx.prompter().expectMessage(vbOK, [&] {
        QVERIFY(QFile::remove(script));
        night->tbRunTime->setText(QStringLiteral("8:00:01 PM"));
        night->chkActivate->setChecked(true);
        QSignalSpy requested(night, &frmNightRun::createAndRunRequested);
        night->Timer1_Timer();
        fired = requested.count() == 1;
        QVERIFY(test::windowControl<QPushButton>(win.w, "cmdCreateAndRun")->isEnabled());
    });
    win.run();
    QVERIFY(fired);
    QVERIFY(fx.prompter().allUsed());
    QCOMPARE(fx.prompter().shown().size(), 1);
    QCOMPARE(fx.prompter().last().text, kSetupIssue);
    QVERIFY(!QFileInfo::exists(script));
    QVERIFY(fx.launcher().calls.isEmpty());
}

// The outcome beside Close is read in the morning whatever the font: it is shown whole inside its
// box when it fits, otherwise its reason is cut short and ": see the run log." stays; the tip holds it
// all.
void TestCreateAndRun::nightRunOutcomeKeepsItsPointerToTheLog_data()
{
    QTest::addColumn<int>("spacing"); // pixels added after each letter: a wider font of the same height
    QTest::addColumn<QString>("why");
    QTest::addColumn<bool>("whole");
    QTest::newRow("a short reason") << 0 << "Stopped" << true;
    QTest::newRow("a wide font") << 4 << "The batch script's folder is missing" << false;
    QTest::newRow("a reason longer than the box")
        << 0 << QString(QStringLiteral("The batch script ").repeated(12)) << false;
}

void TestCreateAndRun::nightRunOutcomeKeepsItsPointerToTheLog()
{
    QFETCH(int, spacing);
    QFETCH(QString, why);
    QFETCH(bool, whole);
    test::Fixture fx;
    frmNightRun night;
    if (spacing > 0) {
        QFont wide = night.lblOutcome->font();
        wide.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
        night.lblOutcome->setFont(wide);
    }
    NightRunFindings found;
    found.moment = QDateTime(QDate(2026, 12, 31), QTime(20, 29, 59));
    found.stop(QStringLiteral("in the log"), why);
    night.showOutcome(found);
    const QString full = why + QStringLiteral(": see the run log.");
    const QString shown = night.lblOutcome->text();
    QVERIFY2(shown.endsWith(QStringLiteral(": see the run log.")), qPrintable(shown));
    QCOMPARE(shown == full, whole);
    QCOMPARE(night.lblOutcome->toolTip(), full);
    // Wrapped as the label wraps it, the text stays inside the label.
    const QRect box = night.lblOutcome->contentsRect();
    const QRect needed = QFontMetrics(night.lblOutcome->font())
                             .boundingRect(QRect(0, 0, box.width(), QWIDGETSIZE_MAX),
                                           int(Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap), shown);
    QVERIFY2(needed.width() <= box.width() && needed.height() <= box.height(),
             qPrintable(QStringLiteral("%1 x %2 in %3 x %4")
                            .arg(needed.width())
                            .arg(needed.height())
                            .arg(box.width())
                            .arg(box.height())));
    night.hide();
}

// A start text that is no time asks for a correction and starts nothing; closing the window with its
// close box disarms it and gives both Create buttons their caption and state back, and the next
// opening starts again from 8:30:00 PM; exiting while armed asks first, staying by default. The window has no
// owner.
void TestCreateAndRun::nightRunDisarms()
{
    test::Fixture fx;
    Window win(fx);
    win.w->show();
    fx.setClock(QDateTime(QDate(2026, 12, 31), QTime(20, 0)));
    frmNightRun *night = openNightRun(win);
    QVERIFY(night);
    QVERIFY(!night->parentWidget());
    QVERIFY(!night->testAttribute(Qt::WA_QuitOnClose)); // the main window's close ends the program
    night->tbRunTime->setText(QStringLiteral("soon"));
    night->chkActivate->setChecked(true);
    night->Timer1_Timer();
    QCOMPARE(night->lblCountDown->text(), QStringLiteral(" Please Correct your Start-Time"));
    fx.prompter().expectMessage(vbNo);
    win.w->close();
    QVERIFY(win.w->isVisible());
    QVERIFY(night->isArmed());
    // Enter stays, as at every exit question.
    QCOMPARE(defaultAnswer(fx.prompter().last().style), int(vbNo));
    // Armed, the window's Close is disabled, and so is Escape: the window stays up.
    QVERIFY(night->isVisible());
    QTest::keyClick(night, Qt::Key_Escape);
    QVERIFY(night->isVisible());
    QVERIFY(night->isArmed());
    const QPointer<frmNightRun> closed(night);
    test::pressCloseBox(night);
    QVERIFY(!night->isArmed());
    QVERIFY(test::windowControl<QPushButton>(win.w, "Command1_Compile")->isEnabled());
    QVERIFY(test::windowControl<QPushButton>(win.w, "cmdCreateAndRun")->isEnabled());
    QCOMPARE(test::windowControl<QPushButton>(win.w, "cmdCreateAndRun")->text(),
             QStringLiteral("Create && &RUN Batch Script"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!closed);
    night = openNightRun(win);
    QVERIFY(night);
    QCOMPARE(night->tbRunTime->text(), QStringLiteral("8:30:00 PM"));
    QVERIFY(!night->isArmed());
    // Unarmed, Escape is Close: it hides the window.
    QTest::keyClick(night, Qt::Key_Escape);
    QVERIFY(!night->isVisible());
    QVERIFY(fx.launcher().calls.isEmpty());
    QCOMPARE(fx.prompter().shown().size(), 1);
}

// The script written into a file named in the dialog for one run: ".SCR" appended, the configured
// output unchanged, no queue check, " Script Written" after it; an existing file is replaced only
// after a Yes; a name reaching elsewhere or naming a folder is refused, one holding two dots is
// not; a deleted script leaves the list.
void TestCreateAndRun::otherLocation()
{
    test::Fixture fx;
    Window win(fx, [](MainSettings &s) { s.VerifyFilesBit = 1; });
    const QString missing = fx.path() + QStringLiteral("DWG/Gone.dwg");
    win.setQueue({win.drawing(QStringLiteral("A.dwg")), missing});
    QVERIFY(QDir(fx.path()).mkpath(QStringLiteral("OUT")));
    const QString folder = QDir::toNativeSeparators(fx.path() + QStringLiteral("OUT"));
    QVERIFY(win.w->fileSelector()->setDirPath(folder));
    const QString configured = mainSettings().SCROutputPath;
    QMenu *script = win.w->menuByName(QStringLiteral("mnuScript"));
    QAction *item = script ? script->findChild<QAction *>(QStringLiteral("mnuOutputOther")) : nullptr;
    QVERIFY(item);

    test::ModalGuard modals;
    auto create = [&](const QString &name) {
        modals.answerNextModal([name](QWidget *dialog) {
            auto *f = qobject_cast<frmWriteScriptToLoc *>(dialog);
            QVERIFY(f);
            f->tbFileName->clear();
            QVERIFY(!f->cmdCreate->isEnabled());
            f->tbFileName->setText(name);
            QVERIFY(f->cmdCreate->isEnabled());
            if (!f->cmdCreate_Click())
                f->cmdCancel->click();
        });
        item->trigger();
    };
    const QString path = folder + QDir::separator() + QStringLiteral("night.SCR");
    fx.prompter().expectMessage();
    create(QStringLiteral("night"));
    QCOMPARE(fx.prompter().last().title, QStringLiteral(" Script Written"));
    QCOMPARE(fx.prompter().last().text,
             QStringLiteral("A batch script has been created in the following location:\r\n") + path);
    QVERIFY(QFileInfo(path).isFile());
    QVERIFY(QString::fromUtf8(test::fileBytes(path)).contains(QLatin1String("Gone.dwg")));
    QCOMPARE(mainSettings().SCROutputPath, configured);
    QVERIFY(!QFileInfo::exists(configured));
    QCOMPARE(win.w->queuePane()->queueEntries().size(), 2);

    QVERIFY(writeWholeFile(path, "old").ok());
    fx.prompter().expectMessage(vbNo);
    create(QStringLiteral("night.SCR"));
    QCOMPARE(fx.prompter().last().title, QStringLiteral("Confirm Overwrite"));
    QCOMPARE(test::fileBytes(path), QByteArray("old"));

    fx.prompter().expectMessage();
    create(QStringLiteral("..") + QDir::separator() + QStringLiteral("x"));
    QVERIFY(!QFileInfo::exists(fx.path() + QStringLiteral("x.SCR")));
    QCOMPARE(fx.prompter().shown().size(), 3);
    QCOMPARE(fx.prompter().last().text,
             QStringLiteral("Please type a file name only: the batch script is written into the folder shown."));

    // Two dots inside a name keep the script in the folder.
    fx.prompter().expectMessage();
    create(QStringLiteral("R1..final"));
    QCOMPARE(fx.prompter().last().title, QStringLiteral(" Script Written"));
    const QString dotted = folder + QDir::separator() + QStringLiteral("R1..final.SCR");
    QVERIFY(QFileInfo(dotted).isFile());
    QVERIFY(QFile::remove(dotted));

    // A folder of that name is no file to replace: refused, and left as it was.
    QVERIFY(QDir(fx.path()).mkpath(QStringLiteral("OUT/plans.SCR/keep")));
    fx.prompter().expectMessage();
    create(QStringLiteral("plans"));
    QCOMPARE(fx.prompter().last().text, QStringLiteral("There is a folder named ") + folder + QDir::separator() +
                                            QStringLiteral("plans.SCR:\r\n\r\nPlease type another name for the "
                                                           "batch script."));
    QVERIFY(QFileInfo(folder + QStringLiteral("/plans.SCR/keep")).isDir());
    QCOMPARE(fx.prompter().shown().size(), 5);

    // Names that name no file of their own are refused with a message that fits, and nothing is
    // written: blanks, a wildcard, "." (a hidden "..SCR").
    const QList<QPair<QString, QString>> refused = {
        {QStringLiteral("   "), QStringLiteral("Please type a name for the batch script.")},
        {QStringLiteral("*.scr"), fileNameCharactersMessage()},
        {QStringLiteral("."),
         QStringLiteral("Please type a file name only: the batch script is written into the folder shown.")}};
    for (const auto &[name, message] : refused) {
        fx.prompter().expectMessage();
        create(name);
        QCOMPARE(fx.prompter().last().text, message);
    }
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList({QStringLiteral("night.SCR")}));

    modals.answerNextModal([](QWidget *dialog) {
        auto *f = qobject_cast<frmWriteScriptToLoc *>(dialog);
        QVERIFY(f);
        QCOMPARE(f->File1->count(), 1);
        f->File1->setCurrentRow(0);
        f->File1->currentItem()->setSelected(true);
        f->cmdDeleteSCR_Click();
        QCOMPARE(f->File1->count(), 0);
        f->cmdCancel->click();
    });
    fx.prompter().expectMessage(vbYes);
    item->trigger();
    QCOMPARE(fx.prompter().last().title, QStringLiteral("Confirm Delete"));
    QVERIFY(!QFileInfo::exists(path));
    QVERIFY(modals.allAnswered());
}

// Cancel keeps the name and the filter for the next opening; the close box unloads the window, so
// the next opening starts from the texts a new window shows.
void TestCreateAndRun::otherLocationCloseBoxStartsAfresh()
{
    test::Fixture fx;
    Window win(fx);
    QMenu *script = win.w->menuByName(QStringLiteral("mnuScript"));
    QAction *item = script ? script->findChild<QAction *>(QStringLiteral("mnuOutputOther")) : nullptr;
    QVERIFY(item);
    test::ModalGuard modals;
    QStringList seen;
    auto open = [&](const std::function<void(frmWriteScriptToLoc *)> &leave) {
        modals.answerNextModal([&seen, leave](QWidget *dialog) {
            auto *f = qobject_cast<frmWriteScriptToLoc *>(dialog);
            QVERIFY(f);
            seen << f->tbFilter->text() << f->tbFileName->text()
                 << (f->cmdCreate->isEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled"));
            f->tbFilter->setText(QStringLiteral("*.txt"));
            f->tbFileName->setText(QStringLiteral("night"));
            leave(f);
        });
        item->trigger();
    };
    open([](frmWriteScriptToLoc *f) { f->cmdCancel->click(); });
    open([](frmWriteScriptToLoc *f) { test::pressCloseBox(f); });
    open([](frmWriteScriptToLoc *f) { f->cmdCancel->click(); });
    QVERIFY(modals.allAnswered());
    QCOMPARE(seen, QStringList({"*.scr", "", "disabled", "*.txt", "night", "enabled", "*.scr", "", "disabled"}));
    QVERIFY(fx.prompter().shown().isEmpty());
}

QTEST_MAIN(TestCreateAndRun)
#include "tst_createandrun.moc"
