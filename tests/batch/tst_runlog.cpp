/*
 * Checks the run log. runLogBlock turns a RunLogInput into one block of labelled CRLF lines
 * between two rows of 91 asterisks. appendRunLog adds a block to the file that runLogPath names,
 * or to a path it is given. The tests pin the block's exact wording, show that each append adds
 * its bytes after the earlier ones, show that a block the code page cannot hold goes in as UTF-8
 * without touching earlier bytes, and check that a failed append gives a message naming the log.
 */
#include "batch/runlog.h"
#include "core/textfiles.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace tess;

namespace {

// Fills every field so each one maps onto a line of the expected block in block(). The user script
// mixes a bare LF and a CRLF, so the test shows both become separate CRLF lines.
RunLogInput sampleInput()
{
    RunLogInput in;
    in.moment = QDateTime(QDate(2026, 12, 9), QTime(8, 5, 3));
    in.locale = QLocale(QLocale::English, QLocale::UnitedStates);
    in.user = QStringLiteral("tester");
    in.computer = QStringLiteral("TESTPC");
    in.osPlatform = QStringLiteral("Windows NT/2K");
    in.os = QStringLiteral("Windows XP");
    in.appTitle = QStringLiteral("Tessaline for AutoCAD");
    in.version = QStringLiteral("1.0.0");
    // LT set to 1 shows as 1 on the LT compatibility line, while the R14 line, with nothing set
    // for it here, reads 0.
    in.LT = 1;
    in.autoCadExe = QStringLiteral("C:\\ACAD\\acad.exe");
    in.switches = QStringLiteral("/nologo");
    // With this false, the expected block reads False for the standard path and True for the
    // alternate path.
    in.normalOutputSelected = false;
    in.normalOutput = QStringLiteral("C:\\ACAD\\SUPPORT\\tessaline.scr");
    in.alternateOutput = QStringLiteral("N:\\SCRIPTS\\tessaline.scr");
    in.textEditor = QStringLiteral("notepad.exe");
    in.preBatch = QStringLiteral("_SDI 1");
    in.userScript = QStringLiteral("ZOOM E\n_PURGE A * N\r\n_AUDIT Y");
    in.delay = 1;
    in.saveAs = 1;
    in.outFormat = QStringLiteral("2013");
    in.prefix = QStringLiteral("N-");
    in.queue = {QStringLiteral("C:\\DWG\\A.dwg"), QStringLiteral("C:\\DWG\\B.dwg")};
    return in;
}

} // namespace

class TestRunLog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void block();
    void appendsOneBlockPerRun();
    void aBlockTheCodePageCannotHoldLeavesTheLogAsItWas();
    void failureNamesTheLog();
};

void TestRunLog::block()
{
    // The block opens and closes with this same row of 91 asterisks.
    const QString stars(91, QLatin1Char('*'));
    // Inputs left unset here (PRE and POST user script, POST batch, suffix, test run) still print
    // their label, with an empty value or 0. The queue's paths follow, one per line and without a
    // label.
    const QStringList expected = {stars,
                                  "DATE: 12/9/26",
                                  "TIME: 08:05:03",
                                  "USER: tester",
                                  "PC: TESTPC",
                                  "Operating Platform: Windows NT/2K",
                                  "Operating System: Windows XP",
                                  "Tessaline Title: Tessaline for AutoCAD",
                                  "Tessaline Version: 1.0.0",
                                  "AutoCAD R14 Compatibility : 0",
                                  "AutoCAD LT Compatibility: 1",
                                  "AutoCAD Executable: C:\\ACAD\\acad.exe",
                                  "AutoCAD Switches: /nologo",
                                  "Standard Output Path Selected: False",
                                  "Tessaline Batch Output Path: C:\\ACAD\\SUPPORT\\tessaline.scr",
                                  "Standard Alternate Output Path Selected: True",
                                  "Tessaline Altername Output Path: N:\\SCRIPTS\\tessaline.scr",
                                  "Text Editor: notepad.exe",
                                  "PRE Batch: _SDI 1",
                                  "PRE UserScript: ",
                                  "User Script: ZOOM E",
                                  "_PURGE A * N",
                                  "_AUDIT Y",
                                  "POST User Script: ",
                                  "POST Batch: ",
                                  "Delay Checkbox: 1",
                                  "TestRun Checkbox: 0",
                                  "SaveAS Checkbox: 1",
                                  "SaveAS Output Format: 2013",
                                  "SaveAS Output Prefix: N-",
                                  "SaveAS Output Suffix: ",
                                  "C:\\DWG\\A.dwg",
                                  "C:\\DWG\\B.dwg",
                                  stars};
    // Every line, the closing asterisks included, ends in CRLF.
    QCOMPARE(runLogBlock(sampleInput()), expected.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));

    // An empty queue: the suffix line is followed by the closing asterisks.
    RunLogInput empty = sampleInput();
    empty.queue.clear();
    QVERIFY(runLogBlock(empty).endsWith(QStringLiteral("SaveAS Output Suffix: \r\n") + stars + QStringLiteral("\r\n")));
}

void TestRunLog::appendsOneBlockPerRun()
{
    // runLogPath is expected to be tessaline.log in the fixture's data folder, so the appends
    // below land in that file.
    test::Fixture fx;
    const QString log = fx.data() + QStringLiteral("tessaline.log");
    QCOMPARE(runLogPath(), log);
    const QString one = runLogBlock(sampleInput());
    // Two appends of one block must leave exactly the two copies in order, with no header,
    // separator or byte-order mark added and nothing earlier replaced.
    QVERIFY(appendRunLog(one).ok());
    QVERIFY(appendRunLog(one).ok());
    QCOMPARE(test::fileBytes(log), (one + one).toUtf8());
}

// The log is shared by every user of the program folder, who append to it at the same time: a block
// the log's code page cannot hold goes in UTF-8 by itself, and the blocks before it keep their bytes
// (a rewrite of the whole log would lose a block another user appended meanwhile).
void TestRunLog::aBlockTheCodePageCannotHoldLeavesTheLogAsItWas()
{
    test::Fixture fx;
    // Fixes the code page for this test so the outcome does not hang on the machine's setting. The
    // earlier block holds a byte outside ASCII in that code page.
    const ScopedWindows1252CodePage codePage;
    const QString log = fx.data() + QStringLiteral("tessaline.log");
    const QByteArray earlier("W\xE4nde, another user's block\r\n");
    fx.writeFile(QStringLiteral("DATA/tessaline.log"), earlier);
    const QString block = QStringLiteral(u"C:\\Plze\u0148\\A-101.dwg\r\n");
    QVERIFY(appendRunLog(block).ok());
    QCOMPARE(test::fileBytes(log), earlier + block.toUtf8());
    QVERIFY(appendRunLog(QStringLiteral(u"W\u00E4nde\r\n")).ok());
    QCOMPARE(test::fileBytes(log), earlier + block.toUtf8() + "W\xE4nde\r\n");
}

void TestRunLog::failureNamesTheLog()
{
    test::Fixture fx;
    // NODATA is never created, so the explicit path given to appendRunLog points into a folder
    // that does not exist.
    const QString log = fx.path() + QStringLiteral("NODATA/tessaline.log");
    const FileResult r = appendRunLog(QStringLiteral("x\r\n"), log);
    // The error is the path-not-found code, and the user's message shows the log path with native
    // separators.
    QCOMPARE(r.error, kPathNotFound);
    QVERIFY(runLogFailureMessage(r).contains(QDir::toNativeSeparators(log)));
}

QTEST_GUILESS_MAIN(TestRunLog)
#include "tst_runlog.moc"
