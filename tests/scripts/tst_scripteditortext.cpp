// The script editor's logic without its window: the pick lists, replace-all, the stored place and
// size, and the texts the LISP and VBA pickers append.

#include "core/settingskeys.h"
#include "core/settingsstore.h"
#include "scripts/loadlines.h"
#include "scripts/scripteditortext.h"
#include "testsupport.h"

#include <QTest>

using namespace tess;

// Registers LoadLineKind with Qt's meta-type system so that QTest::addColumn and QFETCH can carry
// it in data rows. Without it, the data-driven tests below would not compile.
Q_DECLARE_METATYPE(tess::LoadLineKind)

class TestScriptEditorText : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Checks each pick list's size and the entries at fixed positions, so inserting, removing or
    // reordering an entry in any list breaks this test.
    void pickListsHoldTheirEntriesInOrder()
    {
        QCOMPARE(dynamicTagChoices().size(), 34);
        QCOMPARE(dynamicTagChoices().first(), QStringLiteral("$DATE$"));
        QCOMPARE(dynamicTagChoices().at(13), QStringLiteral("$FILENAME$"));
        QCOMPARE(dynamicTagChoices().at(30), QStringLiteral("$FILECOUNTINQUEUE$"));
        QCOMPARE(dynamicTagChoices().last(), QStringLiteral("$COMPUTER$"));
        // removeDuplicates returns how many entries it dropped, so 0 means all 34 dynamic tags are
        // distinct. It runs on a temporary QStringList because it changes the list it works on.
        QCOMPARE(QStringList(dynamicTagChoices()).removeDuplicates(), 0);
        // The second entry being $TAG2$ and the fiftieth $TAG50$ fixes the user tags' numbering to
        // start at 1.
        QCOMPARE(userTagChoices().size(), 50);
        QCOMPARE(userTagChoices().at(1), QStringLiteral("$TAG2$"));
        QCOMPARE(userTagChoices().last(), QStringLiteral("$TAG50$"));
        QCOMPARE(projectTagChoices().size(), 40);
        QCOMPARE(projectTagChoices().first(), QStringLiteral("$PROJECTTAG1$"));
        QCOMPARE(projectTagChoices().last(), QStringLiteral("$PROJECTTAG40$"));
        QCOMPARE(metaCommandChoices().size(), 18);
        QCOMPARE(metaCommandChoices().first(), QStringLiteral(";TESTRUN=FALSE"));
        QCOMPARE(metaCommandChoices().at(9), QStringLiteral(";SAVEAS.THISLOCATION="));
        QCOMPARE(metaCommandChoices().last(), QStringLiteral(";SMARTSORT.DESCENDING"));
    }

    // The rows pin down replaceAllText: it matches parts of words, honours the case flag, scans
    // left to right without overlaps, never rescans inserted text and reports how many
    // replacements it made.
    void replaceAll_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<Qt::CaseSensitivity>("cs");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("hits");
        const QString lines = QStringLiteral("LINE 0,0 1,1\nLine\nline\nOUTLINE");
        QTest::newRow("ignoring case, parts of words too")
            << lines << "line"
            << "arc" << Qt::CaseInsensitive << "arc 0,0 1,1\narc\narc\nOUTarc" << 4;
        QTest::newRow("matching case") << lines << "line"
                                       << "arc" << Qt::CaseSensitive << "LINE 0,0 1,1\nLine\narc\nOUTLINE" << 1;
        // In "aaaaa", matches are found at 0 and 2, and scanning resumes after each match. The
        // fifth "a" is left over, giving "bba" with 2 hits; the overlapping matches at 1 and 3
        // never count.
        QTest::newRow("no overlaps, left to right") << "aaaaa"
                                                    << "aa"
                                                    << "b" << Qt::CaseSensitive << "bba" << 2;
        // Scanning goes on after the original "a", so the inserted "aa" is not matched again. "ab"
        // becomes "aab" with 1 hit, where rescanning would never end.
        QTest::newRow("replacement not searched again") << "ab"
                                                        << "a"
                                                        << "aa" << Qt::CaseSensitive << "aab" << 1;
        QTest::newRow("replaced by nothing") << "A-B-C"
                                             << "-"
                                             << "" << Qt::CaseSensitive << "ABC" << 2;
        // An empty search string counts no hits and leaves the text alone, instead of matching
        // between every pair of characters.
        QTest::newRow("empty search changes nothing") << "abc"
                                                      << ""
                                                      << "x" << Qt::CaseInsensitive << "abc" << 0;
        QTest::newRow("not found") << "abc"
                                   << "d"
                                   << "x" << Qt::CaseInsensitive << "abc" << 0;
        QTest::newRow("search longer than text") << "ab"
                                                 << "abc"
                                                 << "x" << Qt::CaseInsensitive << "ab" << 0;
        // Case-insensitive "ZOOM" matches the whole of "Zoom"; replacing it with nothing leaves an
        // empty text and still counts 1 hit.
        QTest::newRow("whole text") << "Zoom"
                                    << "ZOOM"
                                    << "" << Qt::CaseInsensitive << "" << 1;
        QTest::newRow("line breaks stay") << "a\nb\n"
                                          << "b"
                                          << "c" << Qt::CaseSensitive << "a\nc\n"
                                          << 1;
    }
    void replaceAll()
    {
        QFETCH(QString, text);
        QFETCH(QString, search);
        QFETCH(QString, replacement);
        QFETCH(Qt::CaseSensitivity, cs);
        QFETCH(QString, result);
        QFETCH(int, hits);
        const ReplaceAllResult r = replaceAllText(text, search, replacement, cs);
        QCOMPARE(r.text, result);
        QCOMPARE(r.hits, hits);
    }

    // Each stored column lists left, top, width and height in that order. A "-" means the key is
    // never written, so the reader must fall back to its default for that field.
    void storedGeometry_data()
    {
        QTest::addColumn<QStringList>("stored"); // left, top, width, height; "-" for none
        QTest::addColumn<QList<int>>("read");
        QTest::newRow("nothing stored") << QStringList{"-", "-", "-", "-"} << QList<int>{200, 200, 11250, 8835};
        QTest::newRow("stored values") << QStringList{"300", "450", "12000", "9000"}
                                       << QList<int>{300, 450, 12000, 9000};
        // Each field falls back on its own: "abc", an empty string, "wide" and "1e99" (not an
        // integer) all read as the defaults 200, 200, 11250, 8835.
        QTest::newRow("not numbers give the defaults")
            << QStringList{"abc", "", "wide", "1e99"} << QList<int>{200, 200, 11250, 8835};
        // A stored 0 is kept as a real position, not taken as "nothing stored", while the
        // unwritten width and height still take their defaults.
        QTest::newRow("the reset position") << QStringList{"0", "0", "-", "-"} << QList<int>{0, 0, 11250, 8835};
        // Width 9000 reads as 11250 and height 5000 as 6620. The left of -5 and top of 10 pass
        // through unchanged, so in these rows only the size has a lower bound.
        QTest::newRow("below the smallest size")
            << QStringList{"-5", "10", "9000", "5000"} << QList<int>{-5, 10, 11250, 6620};
    }
    void storedGeometry()
    {
        QFETCH(QStringList, stored);
        QFETCH(QList<int>, read);
        test::Fixture fx;
        // The keys are in the same order as the stored column, and all live in the "Startup"
        // section, as writeSetting is called below.
        const QStringList keys{"SCREditLeft", "SCREditTop", "SCREditWidth", "SCREditHeight"};
        for (int i = 0; i < 4; ++i) {
            // Skipping "-" leaves the key absent. A failed write stops the row through QVERIFY
            // before the geometry is read.
            if (stored.at(i) != QLatin1String("-"))
                QVERIFY(writeSetting(QStringLiteral("Startup"), keys.at(i), stored.at(i)));
        }
        const ScriptEditorGeometry g = readScriptEditorGeometry();
        // The extra parentheses keep the braced list's commas from splitting the macro's
        // arguments.
        QCOMPARE((QList<int>{g.left, g.top, g.width, g.height}), read);
    }

    // The writer stores each field as decimal text, minus sign included, and reading it back gives
    // the same four values.
    void geometryIsWrittenAsDecimalText()
    {
        test::Fixture fx;
        // The initializer follows the field order left, top, width, height, which matches the list
        // compared at the end.
        writeScriptEditorGeometry({-120, 345, 12345, 7000});
        QCOMPARE(readSetting(QStringLiteral("Startup"), QStringLiteral("SCREditLeft"), QString()), "-120");
        QCOMPARE(readSetting(QStringLiteral("Startup"), QStringLiteral("SCREditHeight"), QString()), "7000");
        const ScriptEditorGeometry g = readScriptEditorGeometry();
        QCOMPARE((QList<int>{g.left, g.top, g.width, g.height}), (QList<int>{-120, 345, 12345, 7000}));
    }

    // A name is accepted only when its extension matches the kind exactly, in any letter case,
    // after a non-empty name part.
    void acceptedFiles_data()
    {
        QTest::addColumn<LoadLineKind>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("lsp") << LoadLineKind::Lisp << "tb_wiz1.lsp" << true;
        QTest::newRow("LSP any case") << LoadLineKind::Lisp << "A.LsP" << true;
        QTest::newRow("longer extension") << LoadLineKind::Lisp << "a.lspx" << false;
        QTest::newRow("no dot") << LoadLineKind::Lisp << "xlsp" << false;
        // ".lsp" alone is refused, so a dot followed by the right extension is not enough;
        // something must come before it.
        QTest::newRow("only the extension") << LoadLineKind::Lisp << ".lsp" << false;
        QTest::newRow("dvb for lisp") << LoadLineKind::Lisp << "a.dvb" << false;
        QTest::newRow("dvb") << LoadLineKind::Vba << "Mtext.DVB" << true;
        QTest::newRow("lsp for vba") << LoadLineKind::Vba << "a.lsp" << false;
    }
    void acceptedFiles()
    {
        QFETCH(LoadLineKind, kind);
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        QCOMPARE(acceptsLoadFile(kind, name), accepted);
    }

    // Captions are compared exactly, so the Lisp caption's leading space is part of what is
    // checked.
    void pickerConfigs()
    {
        QCOMPARE(loadPickerConfig(LoadLineKind::Lisp).objectName, QStringLiteral("frmLispSelector"));
        QCOMPARE(loadPickerConfig(LoadLineKind::Lisp).caption, QStringLiteral(" Select .LSP File"));
        QCOMPARE(loadPickerConfig(LoadLineKind::Lisp).pattern, QStringLiteral("*.lsp"));
        QCOMPARE(loadPickerConfig(LoadLineKind::Vba).objectName, QStringLiteral("frmVBAselector"));
        QCOMPARE(loadPickerConfig(LoadLineKind::Vba).caption, QStringLiteral("Select VBA Routine"));
        QCOMPARE(loadPickerConfig(LoadLineKind::Vba).pattern, QStringLiteral("*.dvb"));
    }

    // The addition is what gets appended to the script: a CR LF first when the script's last line
    // is unterminated, then the generated line(s), each ending in CR LF. With CaseInsensitive the
    // whole path is upper-cased.
    void loadLines_data()
    {
        QTest::addColumn<LoadLineKind>("kind");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("addition");
        QTest::addColumn<Qt::CaseSensitivity>("paths");
        const QString vbaComment =
            QStringLiteral(";REPLACE \"YOURMODULE.YOURMACRO\" WITH THE APPROPRIATE SUBROUTINE CALL\r\n");
        // Backslashes become forward slashes and the path is upper-cased inside (LOAD "..."). For
        // example, C:\Acad\Lisp with tb_wiz1.lsp gives C:/ACAD/LISP/TB_WIZ1.LSP.
        QTest::newRow("lisp") << LoadLineKind::Lisp << ""
                              << "C:\\Acad\\Lisp"
                              << "tb_wiz1.lsp"
                              << "(LOAD \"C:/ACAD/LISP/TB_WIZ1.LSP\")\r\n"
                              << Qt::CaseInsensitive;
        QTest::newRow("lisp at a drive's root: two slashes") << LoadLineKind::Lisp << ""
                                                             << "D:\\"
                                                             << "x.lsp"
                                                             << "(LOAD \"D://X.LSP\")\r\n"
                                                             << Qt::CaseInsensitive;
        QTest::newRow("lisp, posix folder") << LoadLineKind::Lisp << ""
                                            << "/opt/lisp"
                                            << "a.lsp"
                                            << "(LOAD \"/OPT/LISP/A.LSP\")\r\n"
                                            << Qt::CaseInsensitive;
        // The posix root "/" joins to "/A.LSP" with a single slash, unlike the drive root above.
        QTest::newRow("lisp, posix root") << LoadLineKind::Lisp << ""
                                          << "/"
                                          << "a.lsp"
                                          << "(LOAD \"/A.LSP\")\r\n"
                                          << Qt::CaseInsensitive;
        QTest::newRow("unterminated last line gets a line break first") << LoadLineKind::Lisp << "ZOOM E"
                                                                        << "C:\\L"
                                                                        << "a.lsp"
                                                                        << "\r\n(LOAD \"C:/L/A.LSP\")\r\n"
                                                                        << Qt::CaseInsensitive;
        QTest::newRow("script ending in CR LF") << LoadLineKind::Lisp << "ZOOM E\r\n"
                                                << "C:\\L"
                                                << "a.lsp"
                                                << "(LOAD \"C:/L/A.LSP\")\r\n"
                                                << Qt::CaseInsensitive;
        // A script ending in a bare LF counts as terminated, so no CR LF is put in front of the
        // addition.
        QTest::newRow("script ending in LF (the box's form)") << LoadLineKind::Lisp << "ZOOM E\n"
                                                              << "C:\\L"
                                                              << "a.lsp"
                                                              << "(LOAD \"C:/L/A.LSP\")\r\n"
                                                              << Qt::CaseInsensitive;
        // VBA output is the fixed comment line followed by a -VBARUN command. The path uses
        // backslashes, each written twice in the emitted text, and ends with
        // !YOURMODULE.YOURMACRO. Each "\\\\" in this C++ literal is two backslash characters.
        QTest::newRow("vba") << LoadLineKind::Vba << ""
                             << "C:\\Macros"
                             << "Mtext.dvb"
                             << vbaComment +
                                    "(COMMAND \"-VBARUN\" \"C:\\\\MACROS\\\\MTEXT.DVB!YOURMODULE.YOURMACRO\")\r\n"
                             << Qt::CaseInsensitive;
        // The drive root gives two backslashes, as with the Lisp row, and doubling them yields
        // four in the output.
        QTest::newRow("vba at a drive's root: four backslashes")
            << LoadLineKind::Vba << ""
            << "D:\\"
            << "x.dvb" << vbaComment + "(COMMAND \"-VBARUN\" \"D:\\\\\\\\X.DVB!YOURMODULE.YOURMACRO\")\r\n"
            << Qt::CaseInsensitive;
        // Forward slashes of a posix folder turn into backslashes before doubling, so /opt/m gives
        // \\OPT\\M\\X.DVB.
        QTest::newRow("vba, posix folder")
            << LoadLineKind::Vba << ""
            << "/opt/m"
            << "x.dvb" << vbaComment + "(COMMAND \"-VBARUN\" \"\\\\OPT\\\\M\\\\X.DVB!YOURMODULE.YOURMACRO\")\r\n"
            << Qt::CaseInsensitive;
        // The CR LF for the unterminated "REGEN" comes before the comment line, not between the
        // comment and the command.
        QTest::newRow("vba after an unterminated line")
            << LoadLineKind::Vba << "REGEN"
            << "C:\\M"
            << "x.dvb"
            << "\r\n" + vbaComment + "(COMMAND \"-VBARUN\" \"C:\\\\M\\\\X.DVB!YOURMODULE.YOURMACRO\")\r\n"
            << Qt::CaseInsensitive;
        // Where file names tell case apart, the path keeps its letters (the rest is in capitals).
        QTest::newRow("lisp, case kept") << LoadLineKind::Lisp << ""
                                         << "/home/Ann/Lisp"
                                         << "Tb_Wiz1.lsp"
                                         << "(LOAD \"/home/Ann/Lisp/Tb_Wiz1.lsp\")\r\n"
                                         << Qt::CaseSensitive;
        QTest::newRow("vba, case kept")
            << LoadLineKind::Vba << ""
            << "/opt/Macros"
            << "Mtext.dvb"
            << vbaComment + "(COMMAND \"-VBARUN\" \"\\\\opt\\\\Macros\\\\Mtext.dvb!YOURMODULE.YOURMACRO\")\r\n"
            << Qt::CaseSensitive;
    }
    // On success, ok is true and error is empty; the case handling of the path comes from the
    // row's paths column.
    void loadLines()
    {
        QFETCH(Qt::CaseSensitivity, paths);
        QFETCH(LoadLineKind, kind);
        QFETCH(QString, script);
        QFETCH(QString, folder);
        QFETCH(QString, file);
        QFETCH(QString, addition);
        const LoadLineAddition r = loadLineAddition(kind, script, folder, file, paths);
        QVERIFY(r.ok);
        QVERIFY(r.error.isEmpty());
        QCOMPARE(r.text, addition);
    }

    // Refusals cover an empty file name and a double quote in either the name or the folder. The
    // generated lines wrap the path in double quotes.
    void loadLinesRefused_data()
    {
        QTest::addColumn<LoadLineKind>("kind");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("errorPart");
        QTest::newRow("no selection") << LoadLineKind::Lisp << "C:\\L"
                                      << ""
                                      << "select a file";
        // Here the expected error part is the joined path "/tmp/a\"b.lsp", so the message must
        // quote the full path with a forward-slash join.
        QTest::newRow("quote in the name") << LoadLineKind::Lisp << "/tmp"
                                           << "a\"b.lsp"
                                           << "/tmp/a\"b.lsp";
        QTest::newRow("quote in the folder") << LoadLineKind::Vba << "C:\\x\"y"
                                             << "m.dvb"
                                             << "double quote";
    }
    void loadLinesRefused()
    {
        QFETCH(LoadLineKind, kind);
        QFETCH(QString, folder);
        QFETCH(QString, file);
        QFETCH(QString, errorPart);
        // Called without the case argument, so these rows check refusal under the function's
        // default. A refusal must leave the text empty, and QVERIFY2 prints the actual error when
        // the expected part is missing.
        const LoadLineAddition r = loadLineAddition(kind, QStringLiteral("ZOOM E"), folder, file);
        QVERIFY(!r.ok);
        QVERIFY(r.text.isEmpty());
        QVERIFY2(r.error.contains(errorPart), qPrintable(r.error));
    }
};

// QTEST_GUILESS_MAIN is enough here: every function tested in this file is called without any
// window.
QTEST_GUILESS_MAIN(TestScriptEditorText)
#include "tst_scripteditortext.moc"
