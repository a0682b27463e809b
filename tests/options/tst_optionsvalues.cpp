// The Options dialog's rules without its window: the checks of "&OK", the paths the pickers
// compose, the window-position resets and the script backup.

#include "core/appenvironment.h"
#include "core/clock.h"
#include "core/fileio.h"
#include "core/mainsettings.h"
#include "core/settingsstore.h"
#include "options/optionsvalues.h"
#include "options/pickerpaths.h"
#include "options/resetandbackup.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace tess;

// Registering std::optional<OptionsField> as a metatype lets the data table of checks() carry an
// optional refused field; an empty optional there means "&OK" accepts.
Q_DECLARE_METATYPE(std::optional<tess::OptionsField>)

namespace {

QString stored(const char *section, const char *key)
{
    return readSetting(QLatin1String(section), QLatin1String(key), QStringLiteral("<none>"));
}

} // namespace

class TestOptionsValues : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The accepted range is 0 to 32767 in plain ASCII digits only: leading zeros pass ("0002000"),
    // while 32768, a sign, a blank on either side, a fraction, an exponent, a non-ASCII digit and
    // the empty string all fail.
    void boxNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("zero") << "0" << true;
        QTest::newRow("largest") << "32767" << true;
        QTest::newRow("leading zeros") << "0002000" << true;
        QTest::newRow("too large") << "32768" << false;
        QTest::newRow("far too large") << "99999999999999999999" << false;
        QTest::newRow("negative") << "-1" << false;
        QTest::newRow("blank before") << " 5" << false;
        QTest::newRow("blank after") << "5 " << false;
        QTest::newRow("fraction") << "1.5" << false;
        QTest::newRow("exponent") << "1e3" << false;
        // This digit is outside ASCII, so it must be refused even where a Unicode-aware number
        // parse would read it.
        QTest::newRow("other digits") << QString::fromUtf8("\u0663") << false;
        QTest::newRow("empty") << "" << false;
    }
    void boxNumbers()
    {
        QFETCH(QString, text);
        // QTEST compares the result with the "accepted" column of the current row.
        QTEST(isBoxNumber(text), "accepted");
    }

    // "&OK" refuses the first field, in tab order, that it cannot apply; empty number boxes count
    // as their fill values.
    void checks_data()
    {
        QTest::addColumn<QString>("switches");
        QTest::addColumn<bool>("other");
        QTest::addColumn<QString>("scriptDir");
        QTest::addColumn<QString>("limit");
        QTest::addColumn<QString>("delay");
        QTest::addColumn<std::optional<OptionsField>>("refused");
        // Built from the root path so it is absolute on every platform; the "other, relative
        // folder" row shows that the same name without a root is refused.
        const QString dir = QDir::rootPath() + QStringLiteral("Scripts");
        using F = OptionsField;
        const std::optional<F> none;
        QTest::newRow("all good") << "/p x" << true << dir << "5"
                                  << "2000" << none;
        // Empty limit and delay boxes take their fill values instead of being refused, and an
        // empty folder is ignored when "other" is off.
        QTest::newRow("empty boxes are filled") << "" << false << ""
                                                << ""
                                                << "" << none;
        // A switch must start with "/" at its very first character, so a leading blank (next row)
        // is refused as well.
        QTest::newRow("switch without slash") << "p x" << false << ""
                                              << "5"
                                              << "2000" << std::optional(F::Switches);
        QTest::newRow("switch after a blank") << " /p" << false << ""
                                              << "5"
                                              << "2000" << std::optional(F::Switches);
        // Choosing "other" makes the folder box matter: an empty folder or a relative one is
        // refused as ScriptDir.
        QTest::newRow("other without folder") << "" << true << ""
                                              << "5"
                                              << "2000" << std::optional(F::ScriptDir);
        QTest::newRow("other, relative folder") << "" << true << "Scripts"
                                                << "5"
                                                << "2000" << std::optional(F::ScriptDir);
        QTest::newRow("limit not a number") << "" << false << ""
                                            << "ten"
                                            << "2000" << std::optional(F::ResourceFileLimit);
        // 40000 is above 32767, the largest value isBoxNumber accepts, so the limit is refused
        // even though it is all digits.
        QTest::newRow("limit too large") << "" << false << ""
                                         << "40000"
                                         << "2000" << std::optional(F::ResourceFileLimit);
        QTest::newRow("negative delay") << "" << false << ""
                                        << "5"
                                        << "-5" << std::optional(F::Delay);
        QTest::newRow("delay too large") << "" << false << ""
                                         << "5"
                                         << "32768" << std::optional(F::Delay);
        // When the delay cannot be edited, its text is not checked at all, so even "locked"
        // passes.
        QTest::newRow("delay the user cannot edit") << "" << false << ""
                                                    << "5"
                                                    << "locked" << none;
        // Every field is bad here, including the empty folder with "other" on; only Switches is
        // reported because checkOptions stops at the first bad field in tab order.
        QTest::newRow("first in tab order") << "x" << true << ""
                                            << "x"
                                            << "x" << std::optional(F::Switches);
    }
    void checks()
    {
        QFETCH(QString, switches);
        QFETCH(bool, other);
        QFETCH(QString, scriptDir);
        QFETCH(QString, limit);
        QFETCH(QString, delay);
        QFETCH(std::optional<OptionsField>, refused);
        OptionsValues v;
        v.switches = switches;
        v.scriptDirOther = other;
        v.scriptDir = scriptDir;
        v.resourceFileLimit = limit;
        v.delay = delay;
        // The row text "locked" stands for a delay box the user cannot edit; any other text leaves
        // it editable.
        v.delayEditable = delay != QLatin1String("locked");
        const std::optional<OptionsRefusal> r = checkOptions(v);
        // Presence is compared first so that the refusal is only dereferenced when both sides hold
        // one.
        QCOMPARE(r.has_value(), refused.has_value());
        if (r) {
            QCOMPARE(r->field, *refused);
            // A refusal must always carry text to show the user.
            QVERIFY(!r->message.isEmpty());
        }
    }

    // What "&OK" applies: the members, and the script folder choice with its option.
    void applyFollowsTheChoices()
    {
        test::Fixture fx;
        MainSettings s;
        // Non-default values set beforehand show that applyOptions leaves these members alone when
        // no option for them is selected in v.
        s.AutoSortType = 3;
        s.LoadOpen = 1;
        OptionsValues v;
        v.normalOutput = false;
        v.normalOutputFile = QStringLiteral("N.scr");
        v.altOutputFile = QStringLiteral("A.scr");
        v.scriptDirOther = true;
        v.scriptDir = QStringLiteral("/srv/scripts");
        v.lt = true;
        // An empty delay and limit are applied as their fill values, 2000 and 10, as the checks
        // below show.
        v.delay = QString();
        v.resourceFileLimit = QString();
        applyOptions(v, s);
        // With normalOutput off, the alternative file is the one stored, and OutputToDefaultPath
        // becomes 0.
        QCOMPARE(s.SCROutputPath, QStringLiteral("A.scr"));
        QCOMPARE(s.OutputToDefaultPath, qint16(0));
        QCOMPARE(s.SCRIPTSDir, QStringLiteral("/srv/scripts"));
        QVERIFY(s.SCRIPTSPathOption);
        // The boolean lt is stored as the number 1.
        QCOMPARE(s.LT, qint16(1));
        QCOMPARE(s.Delay, QStringLiteral("2000"));
        QCOMPARE(s.ResourceFileLimit, qint16(10));
        // No option selected: the member keeps its value.
        QCOMPARE(s.AutoSortType, qint16(3));
        QCOMPARE(s.LoadOpen, qint16(1));

        // A second apply onto the same settings shows that turning "other" off replaces the stored
        // folder rather than keeping /srv/scripts.
        v.scriptDirOther = false;
        v.normalOutput = true;
        applyOptions(v, s);
        // The default folder is the program path with "SCRIPTS" appended directly, with no
        // separator added in between.
        QCOMPARE(s.SCRIPTSDir, AppEnvironment::programPath() + QStringLiteral("SCRIPTS"));
        QVERIFY(!s.SCRIPTSPathOption);
        QCOMPARE(s.SCROutputPath, QStringLiteral("N.scr"));
    }

    void pickerPaths_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("batchScript");
        QTest::addColumn<QString>("support");
        // A drive root already ends in a backslash, which is not doubled: "D:\\" gives
        // "D:\\tessaline.scr", while "D:\\ACAD\\SUPPORT" gains one before the name.
        QTest::newRow("drive root") << "D:\\"
                                    << "D:\\tessaline.scr"
                                    << "D:\\SUPPORT\\tessaline.scr";
        QTest::newRow("drive folder") << "D:\\ACAD\\SUPPORT"
                                      << "D:\\ACAD\\SUPPORT\\tessaline.scr"
                                      << "D:\\ACAD\\SUPPORT\\SUPPORT\\tessaline.scr";
        // The POSIX root follows the same rule with "/"; each support path puts a SUPPORT
        // sub-folder between the folder and the file name.
        QTest::newRow("posix root") << "/"
                                    << "/tessaline.scr"
                                    << "/SUPPORT/tessaline.scr";
        QTest::newRow("posix folder") << "/opt/acad"
                                      << "/opt/acad/tessaline.scr"
                                      << "/opt/acad/SUPPORT/tessaline.scr";
    }
    void pickerPaths()
    {
        QFETCH(QString, folder);
        // Both pickers compose from the same folder, so each row checks the two paths side by
        // side.
        QTEST(batchScriptInFolder(folder), "batchScript");
        QTEST(supportBatchScript(folder), "support");
    }

    // On Windows a program is a name ending in ".exe"; elsewhere a file this user may run, whatever
    // its name (a file named acad.exe that may not be run is none).
    void programFiles()
    {
        test::Fixture fx;
        const QString text = fx.writeFile(QStringLiteral("bin/notes.txt"), "x");
        // A text file is never a program on any platform.
        QVERIFY(!isProgramFile(text));
        const QString exe = fx.writeFile(QStringLiteral("bin/acad.exe"), "MZ");
#ifdef Q_OS_WIN
        // The extension check ignores case and does not need the file to exist; neither path here
        // was written.
        QVERIFY(isProgramFile(QStringLiteral("C:\\ACAD\\ACAD.EXE")));
        QVERIFY(isProgramFile(QStringLiteral("/x/editor.Exe")));
        QVERIFY(isProgramFile(exe));
#else
        // Off Windows the ".exe" name counts for nothing: the file only becomes a program once
        // test::makeProgram succeeds on it.
        QVERIFY(!isProgramFile(QStringLiteral("/x/editor.Exe")));
        QVERIFY(!isProgramFile(exe));
        QVERIFY(test::makeProgram(exe));
        QVERIFY(isProgramFile(exe));
        // A script with no extension is a program once it may be run.
        const QString run = fx.writeFile(QStringLiteral("bin/run"), "#!/bin/sh\n");
        QVERIFY(test::makeProgram(run));
        QVERIFY(isProgramFile(run));
        // A folder is not a program, even though folders usually carry the execute bit.
        QVERIFY(!isProgramFile(fx.path() + QStringLiteral("bin")));
#endif
    }

    // Each reset writes its window's keys and nothing else.
    void resetsWriteTheirKeys()
    {
        test::Fixture fx;
        // These two keys are set first to prove that each reset leaves untouched any key it does
        // not own.
        QVERIFY(writeSetting(QStringLiteral("Startup"), QStringLiteral("SCREditWidth"), QStringLiteral("7000")));
        QVERIFY(writeSetting(QStringLiteral("Startup"), QStringLiteral("QPLeft"), QStringLiteral("55")));
        // The test expects an empty result from each reset.
        QVERIFY(resetScriptEditorPositionKeys().isEmpty());
        QCOMPARE(stored("Startup", "SCREditLeft"), QStringLiteral("0"));
        QCOMPARE(stored("Startup", "SCREditTop"), QStringLiteral("0"));
        // The script editor reset writes only Left and Top, both as 0: the width keeps 7000 and
        // the height stays unwritten.
        QCOMPARE(stored("Startup", "SCREditWidth"), QStringLiteral("7000"));
        QCOMPARE(stored("Startup", "SCREditHeight"), QStringLiteral("<none>"));
        QCOMPARE(stored("Startup", "QPLeft"), QStringLiteral("55"));

        QVERIFY(resetQuickPickPositionKeys().isEmpty());
        // Each pair is a key and the value the quick-pick reset must leave in it; QPLeft, set to
        // 55 above, must now read 1000.
        const char *const qp[][2] = {{"QPLeft", "1000"},       {"QPTop", "1000"},        {"QPWidth", "1890"},
                                     {"QPHeight", "4110"},     {"QPQueueLeft", "1000"},  {"QPQueueTop", "1000"},
                                     {"QPQueueWidth", "1890"}, {"QPQueueHeight", "4110"}};
        for (const auto &k : qp)
            QCOMPARE(stored("Startup", k[0]), QLatin1String(k[1]));

        // The preview reset writes only its Left and Top, both as 1000.
        QVERIFY(resetPreviewPositionKeys().isEmpty());
        QCOMPARE(stored("Startup", "DWGPreviewLeft"), QStringLiteral("1000"));
        QCOMPARE(stored("Startup", "DWGPreviewTop"), QStringLiteral("1000"));
    }

    // The copy holds every file and folder, hidden ones too, each file whole with its read-only
    // state; two backups in the same second never mix.
    void backupCopiesTheScriptFolder()
    {
        test::Fixture fx;
        const QDateTime moment(QDate(2024, 1, 2), QTime(15, 4, 5));
        // The stamp is year-month-day-hour-minute-second, each part zero-padded and joined by "-":
        // 15:04:05 on 2 January becomes "...-15-04-05".
        QCOMPARE(backupStamp(moment), QStringLiteral("2024-01-02-15-04-05"));
        // The space in the folder name checks that paths with blanks are copied whole.
        const QString scripts = fx.path() + QStringLiteral("My Scripts");
        // The CRLF line ends must arrive byte for byte.
        fx.writeFile(QStringLiteral("My Scripts/A.SCR"), "ZOOM\r\nE\r\n");
        fx.writeFile(QStringLiteral("My Scripts/.hidden"), "h");
        fx.writeFile(QStringLiteral("My Scripts/sub/B C.scr"), "deep");
        QVERIFY(setReadOnlyFile(scripts + QStringLiteral("/A.SCR"), true).ok());
        // An empty folder has no files to carry it, so the backup must create it on its own.
        QDir(scripts).mkpath(QStringLiteral("empty"));
        // A pipe is passed over and named, never opened (opening it would wait for ever).
        const bool fifo = test::makeFifo(scripts + QStringLiteral("/sub/pipe.scr"));

        const BackupPlan plan = planScriptsBackup(scripts, moment);
        const QString backup = QDir::toNativeSeparators(fx.path() + QStringLiteral("BACKUP/"));
        // BACKUP sits beside the script folder, and the target is BACKUP, then the stamp, then
        // SCRIPTS with a trailing separator, all in native separators.
        QCOMPARE(plan.target, backup + QDir::toNativeSeparators(QStringLiteral("2024-01-02-15-04-05/SCRIPTS/")));
        const BackupResult r = runScriptsBackup(plan);
        QVERIFY2(r.ok, qPrintable(r.failedPath + QLatin1Char(' ') + r.reason));
        // Three files: A.SCR, .hidden and "sub/B C.scr"; folders and the skipped pipe are not
        // counted.
        QCOMPARE(r.filesCopied, 3);
        QCOMPARE(r.target, plan.target);
        QCOMPARE(test::fileBytes(r.target + QStringLiteral("A.SCR")), QByteArray("ZOOM\r\nE\r\n"));
        QVERIFY(isReadOnlyFile(r.target + QStringLiteral("A.SCR")));
        QCOMPARE(test::fileBytes(r.target + QStringLiteral(".hidden")), QByteArray("h"));
        QCOMPARE(test::fileBytes(r.target + QStringLiteral("sub/B C.scr")), QByteArray("deep"));
        QVERIFY(QFileInfo(r.target + QStringLiteral("empty")).isDir());
        // makeFifo can fail where named pipes are not available, so the pipe checks only run when
        // one was made.
        if (fifo) {
            QCOMPARE(r.specialSkipped,
                     QStringList{QDir::toNativeSeparators(scripts + QStringLiteral("/sub/pipe.scr"))});
            QVERIFY(!QFileInfo::exists(r.target + QStringLiteral("sub/pipe.scr")));
        }

        // The same second again, planned before and after the first one ran.
        const BackupResult again = runScriptsBackup(plan);
        QVERIFY(again.ok);
        // Running the same plan again does not reuse the taken stamp folder: it moves to the stamp
        // with "-2" appended.
        QCOMPARE(again.target, backup + QDir::toNativeSeparators(QStringLiteral("2024-01-02-15-04-05-2/SCRIPTS/")));
        // A fresh plan for the same second sees both folders and takes "-3".
        QCOMPARE(planScriptsBackup(scripts, moment).stampFolder, backup + QStringLiteral("2024-01-02-15-04-05-3"));
        // The second run must not have touched the first backup's files.
        QCOMPARE(test::fileBytes(r.target + QStringLiteral("sub/B C.scr")), QByteArray("deep"));
        // Only the two finished folders remain, with no unfinished one left beside them.
        QCOMPARE(QDir(backup).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
                 (QStringList{"2024-01-02-15-04-05", "2024-01-02-15-04-05-2"}));
        // Write permission is given back to the source and to both copies of A.SCR before the test
        // ends.
        QVERIFY(setReadOnlyFile(scripts + QStringLiteral("/A.SCR"), false).ok());
        QVERIFY(setReadOnlyFile(r.target + QStringLiteral("A.SCR"), false).ok());
        QVERIFY(setReadOnlyFile(again.target + QStringLiteral("A.SCR"), false).ok());
    }

    // A backup stopped half-way (the program killed) leaves a folder named as unfinished: the next
    // backup of the same second neither mixes with it nor takes it for finished.
    void unfinishedBackupIsNeverTakenForFinished()
    {
        test::Fixture fx;
        const QDateTime moment(QDate(2024, 1, 2), QTime(15, 4, 5));
        fx.writeFile(QStringLiteral("S/a.scr"), "a");
        const QString left = fx.writeFile(QStringLiteral("BACKUP/2024-01-02-15-04-05") + unfinishedBackupSuffix() +
                                              QStringLiteral("/SCRIPTS/x.scr"),
                                          "partial");
        const BackupResult r = runScriptsBackup(planScriptsBackup(fx.path() + QStringLiteral("S"), moment));
        QVERIFY(r.ok);
        // The new backup takes the plain stamp, with no "-2" appended, because an unfinished
        // folder does not count as a taken stamp.
        QCOMPARE(r.target, QDir::toNativeSeparators(fx.path() + QStringLiteral("BACKUP/2024-01-02-15-04-05/SCRIPTS/")));
        // Only a.scr is in the new copy: the partial x.scr is not mixed in.
        QCOMPARE(QDir(r.target).entryList(QDir::Files), QStringList{"a.scr"});
        // The unfinished folder is left as it was.
        QCOMPARE(test::fileBytes(left), QByteArray("partial"));
        QCOMPARE(QDir(fx.path() + QStringLiteral("BACKUP")).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
                 (QStringList{"2024-01-02-15-04-05", "2024-01-02-15-04-05.unfinished"}));
    }

    // A backup that cannot be made says why and leaves nothing that looks like a backup.
    void backupFailuresLeaveNothing()
    {
        test::Fixture fx;
        const QDateTime moment(QDate(2024, 1, 2), QTime(15, 4, 5));
        const QString backup = fx.path() + QStringLiteral("BACKUP");

        // A source folder that does not exist fails, and failedPath names that folder.
        BackupResult r = runScriptsBackup(planScriptsBackup(fx.path() + QStringLiteral("Nowhere"), moment));
        QVERIFY(!r.ok);
        QVERIFY(r.failedPath.endsWith(QStringLiteral("Nowhere")));
        QVERIFY(!r.reason.isEmpty());

        // The program folder itself holds BACKUP: the copy would copy itself.
        r = runScriptsBackup(planScriptsBackup(fx.folder(), moment));
        QVERIFY(!r.ok);
        // Backing up the folder that holds BACKUP is refused before any stamp folder is made.
        QVERIFY(QDir(backup).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());

        // A script that cannot be written half-way through (the disk is full): the failing script is
        // named with the cause, and neither a finished nor an unfinished folder is left.
        fx.writeFile(QStringLiteral("Full/a.scr"), "a");
        // At 8192 bytes this file is over the 4096-byte limit set below, so it is the one whose
        // copy fails.
        fx.writeFile(QStringLiteral("Full/b big.scr"), QByteArray(8192, 'b'));
        fx.writeFile(QStringLiteral("Full/c.scr"), "c");
        {
            const BackupPlan full = planScriptsBackup(fx.path() + QStringLiteral("Full"), moment);
            // The limit only holds inside this block; where it cannot be set, ok() is false and
            // the case is passed over.
            test::FileSizeLimit limit(4096);
            if (limit.ok()) {
                r = runScriptsBackup(full);
                QVERIFY(!r.ok);
                // a.scr is copied before the failure and c.scr never is, so exactly one file
                // counts.
                QCOMPARE(r.filesCopied, 1);
                QVERIFY2(r.failedPath.endsWith(QStringLiteral("b big.scr")), qPrintable(r.failedPath));
                QVERIFY2(r.reason.startsWith(QStringLiteral("Disk full")), qPrintable(r.reason));
                // Even the partial copy is removed, under both its finished and unfinished names.
                QVERIFY(QDir(backup).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
            }
        }

#ifdef Q_OS_LINUX
        // A sub-folder whose copy would have too long a path: the copy fails half-way.
        fx.writeFile(QStringLiteral("S/a.scr"), "a");
        const QString source = fx.path() + QStringLiteral("S");
        const BackupPlan plan = planScriptsBackup(source, moment);
        // longer is how many characters a path gains when rebased from the source into the target,
        // minus the separator that follows the source.
        const qsizetype longer = plan.target.size() - (source.size() + 1);
        QVERIFY(longer > 0);
        QString deep = source;
        // Folders are added until the path would reach 4096 characters in the backup while staying
        // at most 4095 here; for example, with longer 40 and deep at 4000, room is 94, deep grows
        // to 4095, and 4095 + 40 stops the loop.
        while (deep.size() + longer < 4096) {
            const qsizetype room = 4095 - (deep.size() + 1);
            deep +=
                QLatin1Char('/') + QString(std::min<qsizetype>(200, std::max<qsizetype>(1, room)), QLatin1Char('d'));
            // Once deep is 4094 or longer, room drops below 1 and even one more character would
            // pass 4095, so no path fits and the case is skipped.
            if (deep.size() > 4095)
                QSKIP("no room for a path that is short here and too long in the backup");
        }
        QVERIFY(QDir().mkpath(deep));
        r = runScriptsBackup(plan);
        QVERIFY(!r.ok);
        QVERIFY(!r.reason.isEmpty());
        // The failed copy must leave no folder under BACKUP, just as the disk-full case does.
        QVERIFY(QDir(backup).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
        // The deep tree is removed so that it outlives only this case.
        QDir(source).removeRecursively();
#endif
    }
};

// This runs the tests without a GUI application; including the .moc file is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestOptionsValues)
#include "tst_optionsvalues.moc"
