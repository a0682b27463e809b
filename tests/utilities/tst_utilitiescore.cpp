// The logic of the file utilities: the pick windows' geometry, rows and resource warning, the
// combine's line rule, refusals and failures, and the electrical project file's lines.

#include "core/endrequest.h"
#include "core/messages.h"
#include "core/settingskeys.h"
#include "core/settingsstore.h"
#include "core/textfiles.h"
#include "testsupport.h"
#include "utilities/combinetext.h"
#include "utilities/pickwindows.h"
#include "utilities/wdpproject.h"

#include <QFile>
#include <QRandomGenerator>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

using namespace tess;

namespace {

// Reads the whole file; when it cannot be opened it returns the marker bytes "<missing>", so a
// comparison against expected contents fails instead of matching an empty result.
QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Writes the bytes and hands back the path, or an empty string when the open fails or fewer bytes
// than given were written. Callers put the result straight into their input lists, so a failed
// write shows up as an empty input path.
QString writeTo(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return QString();
    return path;
}

// The line rule byte by byte: a CR, with the LF after it if there is one, becomes CR LF; every
// other byte is copied; a file whose last line is open gets CR LF.
QByteArray byTheLineRule(const QList<QByteArray> &files)
{
    // All files' bytes go here in order; nothing separates one file from the next except the CR LF
    // added to an open last line.
    QByteArray out;
    for (const QByteArray &f : files) {
        // open is true while the bytes since the last CR form a line not yet ended. It starts
        // false for each file, so a CR ending one file and an LF starting the next are not joined:
        // {"a\r", "\nb"} gives "a\r\n" then "\nb\r\n".
        bool open = false;
        for (qsizetype i = 0; i < f.size(); ++i) {
            if (f.at(i) == '\r') {
                out += "\r\n";
                // The extra ++i skips the LF of a CR LF pair, so "a\r\n" yields one CR LF, not CR
                // LF plus a copied LF.
                if (i + 1 < f.size() && f.at(i + 1) == '\n')
                    ++i;
                open = false;
            } else {
                // A lone LF lands here too: it is copied and leaves the line open, so "a\nb\n"
                // becomes "a\nb\n\r\n".
                out += f.at(i);
                open = true;
            }
        }
        // Only a file whose last byte is not a CR gets the closing CR LF; an empty file keeps open
        // false and adds nothing.
        if (open)
            out += "\r\n";
    }
    return out;
}

} // namespace

// Checks the utilities' logic without windows, through their free functions and CombineLineWriter,
// with real temporary files for the combine and the project file.
class TestUtilitiesCore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each geometry key falls back on its own: QPLeft holds "abc" and reads as its default 1000,
    // while QPTop's "2000" is used, and the unwritten width and height give 1890 and 4110. The
    // queue window's values then round-trip unchanged.
    void pickGeometryFallsBackPerKeyAndRoundTrips()
    {
        test::Fixture fx;
        QVERIFY(writeSetting(QStringLiteral("Startup"), QStringLiteral("QPLeft"), QStringLiteral("abc")));
        QVERIFY(writeSetting(QStringLiteral("Startup"), QStringLiteral("QPTop"), QStringLiteral("2000")));
        const PickGeometry g = readPickGeometry(PickWindow::QuickPick);
        QCOMPARE(g.left, 1000); // not a number: the key's default
        QCOMPARE(g.top, 2000);
        QCOMPARE(g.width, 1890);
        QCOMPARE(g.height, 4110);

        // An empty result from writePickGeometry is what the test takes as success.
        QVERIFY(writePickGeometry(PickWindow::QueueQuickPick, {11, 22, 3333, 4444}).isEmpty());
        const PickGeometry q = readPickGeometry(PickWindow::QueueQuickPick);
        QCOMPARE(QList<int>({q.left, q.top, q.width, q.height}), QList<int>({11, 22, 3333, 4444}));
        QCOMPARE(readPickGeometry(PickWindow::QuickPick).top, 2000); // the other window's keys are apart
    }

    // The pattern is the typed text wrapped in asterisks, so "A12" matches anywhere in a name and
    // an empty text gives "**". Queue rows keep only the part after the last backslash or slash,
    // and an empty path keeps an empty row, so the five rows stay in step with the five entries.
    void filterAndRows()
    {
        QCOMPARE(quickPickPattern(QStringLiteral("A12")), QStringLiteral("*A12*"));
        QCOMPARE(quickPickPattern(QString()), QStringLiteral("**"));
        QCOMPARE(queuePickNames({QStringLiteral("C:\\A\\x.dwg"), QStringLiteral("D:\\B\\x.dwg"), QString(),
                                 QStringLiteral("/home/u/y.dwg"), QStringLiteral("bare.dwg")}),
                 QStringList({QStringLiteral("x.dwg"), QStringLiteral("x.dwg"), QString(), QStringLiteral("y.dwg"),
                              QStringLiteral("bare.dwg")}));
    }

    // Each row: whether warnings are on, the limit, the answers given in turn, and how many of the
    // twelve files open and how many questions are asked. With a limit of 5, Yes twice means
    // questions after the 5th and 10th and all 12 open; No at the first question stops at 5; with
    // a limit of 12 the question is still asked once.
    void resourceWarning_data()
    {
        QTest::addColumn<bool>("warn");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<int>("opened");
        QTest::addColumn<int>("asked");
        QTest::newRow("yes twice") << true << 5 << QList<bool>{true, true} << 12 << 2;
        QTest::newRow("no after the fifth") << true << 5 << QList<bool>{false} << 5 << 1;
        QTest::newRow("warnings off") << false << 5 << QList<bool>{} << 12 << 0;
        QTest::newRow("limit reached at the last file") << true << 12 << QList<bool>{true} << 12 << 1;
    }
    void resourceWarning()
    {
        QFETCH(bool, warn);
        QFETCH(int, limit);
        QFETCH(QList<bool>, answers);
        QStringList paths;
        for (int i = 1; i <= 12; ++i)
            paths.append(QStringLiteral("f%1.dwg").arg(i));
        QStringList opened;
        int asked = 0;
        // The opener records each path. The asker checks it is given the limit, returns the
        // scripted answers in order and, once they run out, still counts the call but answers No,
        // so an unexpected extra question shows in asked and stops the run.
        const OpenRun run = openWithResourceWarning(
            paths, warn, limit, [&](const QString &p) { opened.append(p); },
            [&](int l) {
                // QCOMPARE returns from the function it sits in; wrapping it in a void lambda
                // keeps that return out of the asker, which has to return a bool.
                [&] { QCOMPARE(l, limit); }();
                return asked < answers.size() ? answers.at(asked++) : (++asked, false);
            });
        QTEST(int(opened.size()), "opened");
        QTEST(asked, "asked");
        // Files open in list order, so what was opened is a leading slice of the paths.
        QCOMPARE(opened, paths.mid(0, opened.size()));
        // stopped is set exactly when the run ended before all twelve were opened.
        QCOMPARE(run.stopped, opened.size() < 12);
        // The warning text quotes the limit, and its first line is followed by a blank line, both
        // ended with CR LF.
        QVERIFY(resourceWarningText(5).startsWith(
            QStringLiteral("You have attempted to open more than 5 files at a time.\r\n\r\n")));
    }

    // Rows of input files and the one output the combine writes. A lone CR ends a line and becomes
    // CR LF, a lone LF stays inside a line, repeated header rows are kept, Windows-1252 bytes
    // joined only with ASCII are copied as they are, and a CR ending one file does not pair with
    // an LF starting the next: {"a\r", "\nb"} gives "a\r\n\nb\r\n".
    void combineLineRule_data()
    {
        QTest::addColumn<QList<QByteArray>>("files");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("two and three lines")
            << QList<QByteArray>{"a\r\nb\r\n", "c\r\nd\r\ne\r\n"} << QByteArray("a\r\nb\r\nc\r\nd\r\ne\r\n");
        QTest::newRow("missing last line end") << QList<QByteArray>{"a\r\nb", "c"} << QByteArray("a\r\nb\r\nc\r\n");
        QTest::newRow("lone CR ends a line") << QList<QByteArray>{"a\rb\r"} << QByteArray("a\r\nb\r\n");
        QTest::newRow("lone LF stays inside") << QList<QByteArray>{"a\nb\n"} << QByteArray("a\nb\n\r\n");
        QTest::newRow("empty lines kept, empty file adds nothing")
            << QList<QByteArray>{"\r\n\r\nx\r\n", "", "\r"} << QByteArray("\r\n\r\nx\r\n\r\n");
        QTest::newRow("header rows twice") << QList<QByteArray>{"h1,h2\r\n1,2\r\n", "h1,h2\r\n3,4\r\n"}
                                           << QByteArray("h1,h2\r\n1,2\r\nh1,h2\r\n3,4\r\n");
        QTest::newRow("Windows-1252 copied as its bytes")
            << QList<QByteArray>{QByteArray("\xe9\xff z"), "a\r\n"} << QByteArray("\xe9\xff z\r\na\r\n");
        QTest::newRow("CR then LF in the next file") << QList<QByteArray>{"a\r", "\nb"} << QByteArray("a\r\n\nb\r\n");
    }
    void combineLineRule()
    {
        QFETCH(QList<QByteArray>, files);
        QFETCH(QByteArray, expected);
        // Through files, with a CR LF split across the writer's pieces.
        QTemporaryDir dir;
        QStringList inputs;
        // Each row goes through real files named in0.csv, in1.csv and so on, in the order the
        // combine joins them.
        for (qsizetype i = 0; i < files.size(); ++i)
            inputs.append(writeTo(dir.filePath(QStringLiteral("in%1.csv").arg(i)), files.at(i)));
        const QString out = dir.filePath(QStringLiteral("out.csv"));
        // An empty optional means the combine succeeded; any value is an error.
        QVERIFY(!combineTextFiles(inputs, out).has_value());
        QCOMPARE(contents(out), expected);

        // CombineLineWriter takes bytes in pieces through feed(data, length, out) and appends to
        // out. A CR ending one piece and an LF starting the next piece of the same file make one
        // CR LF, and finish closes the open line "b".
        QByteArray pieces;
        CombineLineWriter w;
        w.feed("a\r", 2, pieces);
        w.feed("\nb", 2, pieces);
        w.finish(pieces);
        QCOMPARE(pieces, QByteArray("a\r\nb\r\n"));
    }

    // Files longer than the combine's read blocks (1 MB), with line ends cut by a block's end:
    // CR | LF, a lone CR | other byte, other byte | LF, a file ending in CR exactly at a block's end.
    void combineAcrossBlocks()
    {
        // 1 << 20 is 1048576 bytes. The cut pairs go at indices kBlock - 1 and kBlock, so each
        // pair straddles the end of the first block.
        constexpr qsizetype kBlock = 1 << 20;
        // A fixed seed keeps the random contents, and so any failure, the same on every run.
        QRandomGenerator rng(99);
        const auto randomBytes = [&rng](qsizetype size) {
            QByteArray b(size, 'x');
            for (char &c : b) {
                // Of the 64 values, 0 gives a CR and 1 an LF, so line ends are sparse but present;
                // the other 62 give letters 'a' + r % 26.
                const quint32 r = rng.bounded(64);
                c = r == 0 ? '\r' : r == 1 ? '\n' : char('a' + r % 26);
            }
            return b;
        };
        QList<QByteArray> files;
        // Three files of kBlock + 1000 bytes, one per cut: CR LF, a lone CR then 'x', and 'x' then
        // LF.
        for (const char *cut : {"\r\n", "\rx", "x\n"}) {
            QByteArray f = randomBytes(kBlock + 1000);
            f[kBlock - 1] = cut[0];
            f[kBlock] = cut[1];
            files.append(f);
        }
        // The third file then ends in a CR, which is followed by the next file rather than by an
        // LF.
        files.last().append('\r');
        // Exactly kBlock bytes with a CR as the last byte, so the CR is both the end of a full
        // block and the end of the file.
        QByteArray endsInCr = randomBytes(kBlock);
        endsInCr[kBlock - 1] = '\r';
        files.append(endsInCr);
        // Begins with an LF after the file that ended in a CR; by the rule it stays a plain byte
        // and does not join that CR.
        files.append("\nafter a CR that ended the file before");

        // byTheLineRule walks each file whole, with no blocks, so any difference in the output
        // comes from how the combine handles block edges.
        const QByteArray expected = byTheLineRule(files);
        QTemporaryDir dir;
        QStringList inputs;
        for (qsizetype i = 0; i < files.size(); ++i)
            inputs.append(writeTo(dir.filePath(QStringLiteral("in%1.csv").arg(i)), files.at(i)));
        const QString out = dir.filePath(QStringLiteral("out.csv"));
        QVERIFY(!combineTextFiles(inputs, out).has_value());
        QVERIFY(contents(out) == expected);
    }

    // Each file read by the reading rule; the output in the inputs' shared encoding (ASCII files fit
    // any), else UTF-8 with its mark; one mark, at the start.
    void combineEncodings_data()
    {
        QTest::addColumn<QList<QByteArray>>("files");
        QTest::addColumn<QByteArray>("expected");
        // Encodes the text as UTF-16 in the chosen byte order and, unless mark is false, puts the
        // matching mark in front: FF FE for little-endian, FE FF for big-endian.
        const auto utf16 = [](const QString &text, bool le, bool mark = true) {
            QStringEncoder encode(le ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
            const QByteArray bytes = encode(text);
            return mark ? (le ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF")) + bytes : bytes;
        };
        const QByteArray bom("\xEF\xBB\xBF");
        const QString e = QStringLiteral(u"\u00E9");
        // The lone CR becomes CR LF in UTF-16 units too, and the open last line gets its CR LF,
        // all in UTF-16 LE.
        QTest::newRow("UTF-16 LE, a lone CR")
            << QList<QByteArray>{utf16(QStringLiteral("a\rb"), true)} << utf16(QStringLiteral("a\r\nb\r\n"), true);
        QTest::newRow("UTF-16 BE twice, one mark")
            << QList<QByteArray>{utf16(QStringLiteral("a\r\n"), false), utf16(e, false)}
            << utf16(QStringLiteral("a\r\n") + e + QStringLiteral("\r\n"), false);
        QTest::newRow("ASCII and UTF-16") << QList<QByteArray>{"x\r\n", utf16(QStringLiteral("y"), true)}
                                          << utf16(QStringLiteral("x\r\ny\r\n"), true);
        // Only the first mark is kept: the third file's mark is dropped and its "b" follows
        // directly.
        QTest::newRow("UTF-8 with marks, one kept") << QList<QByteArray>{bom + e.toUtf8() + "\r\n", "a", bom + "b"}
                                                    << bom + e.toUtf8() + QByteArray("\r\na\r\nb\r\n");
        QTest::newRow("UTF-8 without a mark stays so")
            << QList<QByteArray>{e.toUtf8(), "a"} << e.toUtf8() + "\r\na\r\n";
        // The byte E9 without a mark is read as Windows-1252 é and written as UTF-8 with a mark,
        // since the other file is UTF-8.
        QTest::newRow("Windows-1252 and UTF-8")
            << QList<QByteArray>{"\xe9\r\n", e.toUtf8()} << bom + e.toUtf8() + "\r\n" + e.toUtf8() + "\r\n";
        QTest::newRow("UTF-16 and UTF-8 with its mark")
            << QList<QByteArray>{utf16(e + QStringLiteral("\r\n"), true), bom + "b\rc"}
            << bom + e.toUtf8() + "\r\nb\r\nc\r\n";
        QTest::newRow("UTF-16 LE and BE") << QList<QByteArray>{utf16(QStringLiteral("a"), true), utf16(e, false)}
                                          << bom + "a\r\n" + e.toUtf8() + "\r\n";
    }
    // Runs each row through real files and compares the output bytes exactly.
    void combineEncodings()
    {
        QFETCH(QList<QByteArray>, files);
        QFETCH(QByteArray, expected);
        QTemporaryDir dir;
        QStringList inputs;
        for (qsizetype i = 0; i < files.size(); ++i)
            inputs.append(writeTo(dir.filePath(QStringLiteral("in%1.csv").arg(i)), files.at(i)));
        const QString out = dir.filePath(QStringLiteral("out.csv"));
        QVERIFY(!combineTextFiles(inputs, out).has_value());
        QCOMPARE(contents(out), expected);
    }

    // A file that is no text by the reading rule is named with why; the previous output stays.
    void combineRefusesWhatIsNoText_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        // The explicit length keeps the NUL inside the array; a plain literal would stop at it.
        QTest::newRow("NULs without a mark") << QByteArray("a\0b\r\n", 5) << notTextReason();
        QTest::newRow("UTF-16 cut short") << QByteArray("\xFF\xFE"
                                                        "a\0b",
                                                        5)
                                          << notTextReason(QByteArrayView("\xFF\xFE\0", 3));
        QTest::newRow("UTF-8 mark, then no UTF-8") << QByteArray("\xEF\xBB\xBF"
                                                                 "a\xFF")
                                                   << notTextReason(QByteArrayView("\xEF\xBB\xBF\xFF"));
    }
    // The bad file comes second, after a good one. The error is step 108 and its description names
    // the bad path, a CR LF and the reason; out.csv keeps "previous", and the folder still holds
    // exactly a.txt, bad.txt and out.csv.
    void combineRefusesWhatIsNoText()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString a = writeTo(dir.filePath(QStringLiteral("a.txt")), "one\r\n");
        const QString bad = writeTo(dir.filePath(QStringLiteral("bad.txt")), bytes);
        const QString out = writeTo(dir.filePath(QStringLiteral("out.csv")), "previous\r\n");
        const auto error = combineTextFiles({a, bad}, out);
        QVERIFY(error.has_value());
        QCOMPARE(error->step, 108);
        QCOMPARE(error->description,
                 QStringLiteral("Path/File access error: ") + bad + QStringLiteral("\r\n") + reason);
        QCOMPARE(contents(out), QByteArray("previous\r\n"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 3); // no temporary file left
    }

    // A missing file between two good ones: the error is step 104, begins with "File not found"
    // and names the path. out.csv keeps "previous", only a.txt and out.csv remain, and the event
    // callback ran just once before the failure ended the run.
    void combineFailureKeepsThePreviousOutput()
    {
        QTemporaryDir dir;
        const QString a = writeTo(dir.filePath(QStringLiteral("a.txt")), "one\r\n");
        const QString gone = dir.filePath(QStringLiteral("gone.txt"));
        const QString out = writeTo(dir.filePath(QStringLiteral("out.csv")), "previous\r\n");
        int calls = 0;
        const auto error = combineTextFiles({a, gone, a}, out, [&] { ++calls; });
        QVERIFY(error.has_value());
        QCOMPARE(error->step, 104);
        QVERIFY2(error->description.contains(gone), qPrintable(error->description));
        QVERIFY(error->description.startsWith(QStringLiteral("File not found")));
        QCOMPARE(contents(out), QByteArray("previous\r\n"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2); // no temporary file left
        QCOMPARE(calls, 1);
    }

    // The program's end asked for while the combine lets events run stops it after that block: the
    // previous output stays whole, no temporary file is left, and nothing is reported as a failure.
    void combineStoppedByTheEndKeepsThePreviousOutput()
    {
        QTemporaryDir dir;
        const QString a = writeTo(dir.filePath(QStringLiteral("a.txt")), "one\r\n");
        const QString out = writeTo(dir.filePath(QStringLiteral("out.csv")), "previous\r\n");
        int calls = 0;
        const auto error = combineTextFiles({a, a, a}, out, [&] {
            if (++calls == 1)
                requestEnd({});
        });
        // The request is read and cleared before any check, because a failing QVERIFY returns at
        // once and would leave the end request set for the tests that follow.
        const bool requested = endRequested();
        clearEndRequest();
        QVERIFY(requested);
        // A stop comes back as an error value with stopped set; calls staying at 1 shows no
        // further block was taken after the request.
        QVERIFY(error.has_value());
        QVERIFY(error->stopped);
        QCOMPARE(calls, 1);
        QCOMPARE(contents(out), QByteArray("previous\r\n"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2); // no temporary file left
    }

    // checkCombineOutput(folder, name, inputs) refuses an empty or blank name, a name that is a
    // folder, and a name that resolves to one of the inputs, here also through sub/../a.txt; any
    // other name gives None.
    void combineOutputRefusals()
    {
        QTemporaryDir dir;
        const QString a = writeTo(dir.filePath(QStringLiteral("a.txt")), "x\r\n");
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
        const QString folder = dir.path();
        QCOMPARE(checkCombineOutput(folder, QString(), {a}), CombineOutputProblem::EmptyName);
        QCOMPARE(checkCombineOutput(folder, QStringLiteral("   "), {a}), CombineOutputProblem::EmptyName);
        QCOMPARE(checkCombineOutput(folder, QStringLiteral("sub"), {a}), CombineOutputProblem::IsFolder);
        QCOMPARE(checkCombineOutput(folder, QStringLiteral("a.txt"), {a}), CombineOutputProblem::IsInput);
        // The same file through another path.
        QCOMPARE(checkCombineOutput(folder + QStringLiteral("/sub"), QStringLiteral("../a.txt"), {a}),
                 CombineOutputProblem::IsInput);
        QCOMPARE(checkCombineOutput(folder, QStringLiteral("output"), {a}), CombineOutputProblem::None);
        // combineOutputPath adds a separator only when the folder does not already end in one,
        // uses a backslash after C:\Out and a slash after /tmp/x, and adds no extension, so "o"
        // stays "o".
        QCOMPARE(combineOutputPath(QStringLiteral("C:\\"), QStringLiteral("o.csv")), QStringLiteral("C:\\o.csv"));
        QCOMPARE(combineOutputPath(QStringLiteral("C:\\Out"), QStringLiteral("o")), QStringLiteral("C:\\Out\\o"));
        QCOMPARE(combineOutputPath(QStringLiteral("/tmp/x"), QStringLiteral("o.csv")), QStringLiteral("/tmp/x/o.csv"));
    }

    // Lines starting with +, ? or * and empty lines are skipped; other lines are kept as written,
    // leading blank and case included. CR LF, a lone CR and a lone LF each end a line, and the
    // unterminated last line "D.dwg" is still read.
    void wdpLines()
    {
        QTemporaryDir dir;
        const QString wdp = writeTo(dir.filePath(QStringLiteral("p.wdp")),
                                    "+[1]Title\r\n?x\r\n*opt\r\nA.dwg\r\n\r\n sub\\B.DWG\r\n\rC.dwg\nD.dwg");
        const WdpDrawings d = readWdpDrawingLines(wdp);
        QVERIFY(d.file.ok());
        QCOMPARE(d.lines, QStringList({QStringLiteral("A.dwg"), QStringLiteral(" sub\\B.DWG"), QStringLiteral("C.dwg"),
                                       QStringLiteral("D.dwg")}));
        // The project folder is the path without its last backslash and file name; queue paths
        // join that folder and each line with a backslash and keep the line's leading blank.
        QCOMPARE(wdpProjectFolder(QStringLiteral("C:\\P\\p.wdp")), QStringLiteral("C:\\P"));
        QCOMPARE(wdpQueuePaths(QStringLiteral("C:\\P"), {QStringLiteral(" A.dwg")}),
                 QStringList({QStringLiteral("C:\\P\\ A.dwg")}));
        // In a drive's root: one separator after the drive.
        QCOMPARE(wdpQueuePaths(wdpProjectFolder(QStringLiteral("C:\\p.wdp")), {QStringLiteral("A.dwg")}),
                 QStringList({QStringLiteral("C:\\A.dwg")}));

        // A project file that does not exist gives a failed file status and no lines.
        const WdpDrawings missing = readWdpDrawingLines(dir.filePath(QStringLiteral("gone.wdp")));
        QVERIFY(!missing.file.ok());
        QVERIFY(missing.lines.isEmpty());

        // Saved as UTF-16 with its mark: read as text. NULs without a mark: no text, refused.
        const WdpDrawings utf16 = readWdpDrawingLines(
            writeTo(dir.filePath(QStringLiteral("u.wdp")), QByteArray("\xFF\xFE+\0\r\0\n\0W\0\xE4\0.\0d\0w\0g\0", 20)));
        // The UTF-16 LE mark makes the bytes text: the + line is skipped and "Wä.dwg" is decoded
        // from its two-byte units; the explicit length 20 keeps the NULs.
        QVERIFY(utf16.file.ok());
        QCOMPARE(utf16.lines, QStringList{QStringLiteral(u"W\u00e4.dwg")});
        // A NUL without a mark makes the whole file no text: kPathFileAccessError and no lines,
        // not even the valid "A.dwg" before it.
        const WdpDrawings binary =
            readWdpDrawingLines(writeTo(dir.filePath(QStringLiteral("b.wdp")), QByteArray("A.dwg\r\n\0", 8)));
        QCOMPARE(binary.file.error, kPathFileAccessError);
        QVERIFY(binary.lines.isEmpty());
    }

    // wdpNotInProjectPaths(folder, names, lines) lists the names no project line matches, joined
    // to the folder with a slash. "a.dwg" matches "A.DWG" whatever the case, but "b.dwg" does not
    // match "sub\b.dwg" and is listed; the empty name gives no path.
    void wdpNotInProjectIgnoresCase()
    {
        const QStringList lines{QStringLiteral("A.DWG"), QStringLiteral("sub\\b.dwg")};
        QCOMPARE(wdpNotInProjectPaths(
                     QStringLiteral("/p"),
                     {QStringLiteral("a.dwg"), QStringLiteral("b.dwg"), QString(), QStringLiteral("c.dwg")}, lines),
                 QStringList({QStringLiteral("/p/b.dwg"), QStringLiteral("/p/c.dwg")}));
        // When every name is in the project the result is empty.
        QVERIFY(wdpNotInProjectPaths(QStringLiteral("/p"), {QStringLiteral("a.dwg")}, lines).isEmpty());
    }
};

// No GUI application object is made, as nothing here shows a window.
QTEST_GUILESS_MAIN(TestUtilitiesCore)
#include "tst_utilitiescore.moc"
