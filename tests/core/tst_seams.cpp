// The seams every window relies on: scripted boxes and pickers, default answers, root refusal,
// version text, and the test fixture that puts every global back.

#include "core/appenvironment.h"
#include "core/clock.h"
#include "core/launcher.h"
#include "core/mainsettings.h"
#include "core/prompts.h"
#include "core/settingsstore.h"
#include "core/startup.h"
#include "testsupport.h"

#include <QDir>
#include <QRegularExpression>
#include <QTest>

using namespace tess;

// Pins down the seams shared by every window through the results they must give. defaultAnswer
// must give a box style's default button, and a test::ScriptedPrompter must hand out queued
// answers in order while recording every box shown. isRootFolder must tell drive, UNC and POSIX
// roots from folders inside them. The last test snapshots each global, nests two fixtures, changes
// globals inside the inner one and leaves it through an aborted check, so restoring is proved on
// an early exit as well as at normal scope end.
class TestSeams : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void defaultAnswers_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("answer");
        QTest::newRow("ok") << int(vbOKOnly) << int(vbOK);
        QTest::newRow("yesno") << int(vbYesNo | vbQuestion) << int(vbYes);
        // With vbDefaultButton2 the second button (No) is expected; with no such flag, the first
        // button (Yes or OK) is.
        QTest::newRow("yesno default no") << int(vbYesNo | vbDefaultButton2) << int(vbNo);
        QTest::newRow("yesnocancel third") << int(vbYesNoCancel | vbDefaultButton3) << int(vbCancel);
        QTest::newRow("okcancel second") << int(vbOKCancel | vbDefaultButton2) << int(vbCancel);
    }
    void defaultAnswers()
    {
        QFETCH(int, style);
        QFETCH(int, answer);
        QCOMPARE(defaultAnswer(style), answer);
    }

    void scriptedBoxesAnswerInOrderAndRecord()
    {
        // Answers are queued in the order the boxes are expected, and each msgBox call takes the
        // next one.
        test::ScriptedPrompter p;
        p.expectMessage(vbNo);
        p.expectMessage(vbOK);
        QCOMPARE(msgBox(QStringLiteral("Sure?"), vbYesNo), int(vbNo));
        // With no title passed, the recorded box carries appTitle().
        QCOMPARE(p.last().title, appTitle());

        // What is left is named, with the boxes that were shown by title.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
                                               "unused: message box answer 1 \\| shown: message box .*Sure\\?")));
        // With one answer still queued, allUsed is false and logs a warning naming it and the
        // boxes shown; the ignoreMessage above makes that warning expected rather than a failure.
        QVERIFY(!p.allUsed());
        QCOMPARE(msgBox(QStringLiteral("Done"), vbOKOnly, QStringLiteral("Own title")), int(vbOK));
        QCOMPARE(p.last().title, QStringLiteral("Own title"));
        // The second box took the last answer, so nothing is left and no warning is logged.
        QVERIFY(p.allUsed());
    }

    // An answer's action that shows a box of its own takes the next answer, never the outer box's.
    void aBoxShownByAnAnswersActionTakesTheNextAnswer()
    {
        test::ScriptedPrompter p;
        int nested = -1;
        // The action runs while the outer box is being answered, so its inner msgBox takes the
        // second queued answer, vbNo.
        p.expectMessage(vbYes, [&nested] { nested = msgBox(QStringLiteral("Inner?"), vbYesNo); });
        p.expectMessage(vbNo);
        p.expectMessage(vbCancel, [] {});
        QCOMPARE(msgBox(QStringLiteral("Outer?"), vbYesNo), int(vbYes));
        QCOMPARE(nested, int(vbNo));
        QCOMPARE(msgBox(QStringLiteral("Last?"), vbOKCancel), int(vbCancel));
        QVERIFY(p.allUsed());
        // All three boxes are recorded in the order shown, with the inner one between the outer
        // and the last.
        QCOMPARE(p.shown().size(), 3);
        QCOMPARE(p.shown().at(1).text, QStringLiteral("Inner?"));
    }

    void rootFolders_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("root");
        QTest::newRow("drive") << "C:\\" << true;
        // A drive letter is a root with or without a trailing separator, and so is a UNC
        // server\share pair.
        QTest::newRow("drive bare") << "D:" << true;
        QTest::newRow("unc") << "\\\\server\\share\\" << true;
        QTest::newRow("unc bare") << "\\\\server\\share" << true;
        QTest::newRow("posix") << "/" << true;
        QTest::newRow("folder") << "C:\\Tessaline" << false;
        QTest::newRow("unc folder") << "\\\\server\\share\\tess" << false;
        QTest::newRow("posix folder") << "/opt/tessaline" << false;
        // "C:tess" is relative to drive C, not its root; a server with no share and an empty
        // string are not roots either.
        QTest::newRow("drive-relative") << "C:tess" << false;
        QTest::newRow("server without share") << "\\\\server\\" << false;
        QTest::newRow("empty") << "" << false;
    }
    void rootFolders()
    {
        QFETCH(QString, folder);
        QFETCH(bool, root);
        QCOMPARE(isRootFolder(folder), root);
    }

    // Each part is written as a plain number, so 10, 0, 3 gives "10.0.3".
    void versionTextHasNoLeadingZeros() { QCOMPARE(makeVersionString(10, 0, 3), QStringLiteral("10.0.3")); }

    void programFolderIsOverriddenAndLoginNeverEmpty()
    {
        test::Fixture fx;
        // Inside a fixture the program path is the fixture's own folder, with DATA under it.
        QCOMPARE(AppEnvironment::programPath(), fx.path());
        QVERIFY(AppEnvironment::dataFolder().endsWith(QStringLiteral("DATA") + AppEnvironment::separator()));
        AppEnvironment::overrideLoginName(QString());
        QVERIFY(!AppEnvironment::loginName().isEmpty());
    }

    // Every global is back as it was when a fixture ends, with fixtures nested, with the seams
    // replaced by hand inside them, and when a failed check leaves the test early.
    void fixturePutsEveryGlobalBack()
    {
        // Each global is snapshotted before any fixture, to compare against once both fixtures are
        // gone.
        const QString folderBefore = AppEnvironment::programFolder();
        const QString loginBefore = AppEnvironment::loginName();
        const QString computerBefore = AppEnvironment::computerName();
        const QString storeBefore = SettingsStore::instance().fileName();
        Prompter *const prompterBefore = prompter();
        Launcher *const launcherBefore = launcher();
        const QLocale localeBefore;
        const qint32 widthBefore = mainSettings().FormWidth;
        // Outside any fixture the process has a settings file of its own, never the user's.
        QVERIFY2(storeBefore.startsWith(QDir::tempPath()), qPrintable(storeBefore));

        const QDateTime outerMoment(QDate(2026, 12, 31), QTime(23, 59, 59));
        {
            test::Fixture outer;
            outer.setClock(outerMoment);
            QCOMPARE(SettingsStore::instance().fileName(), outer.settingsFile());
            QCOMPARE(prompter(), &outer.prompter());
            QCOMPARE(launcher(), &outer.launcher());
            QCOMPARE(AppEnvironment::computerName(), QStringLiteral("TESTPC"));
            QString innerFolder, innerStore;
            // The inner fixture lives in a lambda, so the aborting check below leaves only the
            // lambda and runs the inner fixture's destructor while this test goes on.
            [&] {
                test::Fixture inner(QStringLiteral("other"));
                innerFolder = inner.path();
                innerStore = inner.settingsFile();
                inner.setClock(QDateTime(QDate(2030, 1, 1), QTime(8, 0)));
                inner.setLocale(QLocale(QLocale::German, QLocale::Germany));
                // These changes are made by hand behind the inner fixture's back, yet its teardown
                // must still undo them.
                mainSettings().FormWidth = widthBefore + 1;
                AppEnvironment::overrideComputerName(QStringLiteral("ELSEWHERE"));
                setPrompter(nullptr);
                setLauncher(nullptr);
                QVERIFY(writeSetting(QStringLiteral("Startup"), QStringLiteral("Width"), QStringLiteral("1")));
                // Abort ends the lambda at this expected failure, so the inner fixture is torn
                // down on an early exit.
                QEXPECT_FAIL("", "a failed check leaves the test early", Abort);
                QVERIFY(false);
            }();
            // A fixture given a name gets a folder and a settings file apart from the outer one's.
            QVERIFY(innerFolder != outer.path());
            QVERIFY(innerStore != outer.settingsFile());
            QCOMPARE(Clock::now(), outerMoment);
            QCOMPARE(AppEnvironment::programPath(), outer.path());
            QCOMPARE(AppEnvironment::loginName(), QStringLiteral("tester"));
            QCOMPARE(AppEnvironment::computerName(), QStringLiteral("TESTPC"));
            QCOMPARE(prompter(), &outer.prompter());
            QCOMPARE(launcher(), &outer.launcher());
            QCOMPARE(SettingsStore::instance().fileName(), outer.settingsFile());
            // The value written inside the inner fixture went to its own file, so the outer store
            // gives the default.
            QCOMPARE(readSetting(QStringLiteral("Startup"), QStringLiteral("Width"), QStringLiteral("none")),
                     QStringLiteral("none"));
            QCOMPARE(mainSettings().FormWidth, widthBefore);
            QCOMPARE(QLocale(), localeBefore);
        }
        // After the outer fixture ends, the clock is no longer fixed and every snapshot matches
        // again, including an empty program-folder override.
        QVERIFY(!Clock::isFixed());
        QCOMPARE(AppEnvironment::programFolder(), folderBefore);
        QCOMPARE(AppEnvironment::loginName(), loginBefore);
        QCOMPARE(AppEnvironment::computerName(), computerBefore);
        QCOMPARE(AppEnvironment::programFolderOverride(), QString());
        QCOMPARE(SettingsStore::instance().fileName(), storeBefore);
        QCOMPARE(prompter(), prompterBefore);
        QCOMPARE(launcher(), launcherBefore);
        QCOMPARE(QLocale(), localeBefore);
    }
};

QTEST_GUILESS_MAIN(TestSeams)
#include "tst_seams.moc"
