/*
 * Checks reading back a written batch script. folderPathsInLine picks the folder part of each
 * drive, UNC or POSIX path on one line. readBackBatchScript scans a script file for folders that
 * do not exist and for the first line holding a leftover project tag. offerToCreateMissingFolders
 * asks once whether to create every missing folder and shows an error box for each one it cannot
 * make. The fixture's prompter answers the message boxes in the order the answers were queued and
 * records each box shown, so those tests queue an answer before each call.
 */
#include "batch/scriptreadback.h"
#include "core/textfiles.h"
#include "testsupport.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>

using namespace tess;

class TestScriptReadBack : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void folderPaths_data();
    void folderPaths();
    void scansReadTheWrittenScript();
    void readsTheSystemCodePageWholeOrSaysSo();
    void createsEveryMissingFolderOnYes();
};

// Each row gives a line, which path forms to read and the folders expected in order of appearance.
// Each folder keeps its trailing separator, and the file name after it is dropped.
void TestScriptReadBack::folderPaths_data()
{
    QTest::addColumn<bool>("posix");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("expected");

    // A quoted path ends at its closing quote, so blanks inside it are kept and text after the
    // quote is ignored.
    QTest::newRow("quoted drawing path") << false << "\"C:\\DWG\\A-101.dwg\"" << QStringList{"C:\\DWG\\"};
    QTest::newRow("quoted path with blanks, answer after it")
        << false << "\"C:\\My Drawings\\Plan A.dwg\" Y" << QStringList{"C:\\My Drawings\\"};
    QTest::newRow("SAVEAS line") << false << "_SAVEAS 2013 \"D:\\OUT\\x.dwg\" Y" << QStringList{"D:\\OUT\\"};
    // Both paths on the line are found, each reduced to its own folder, in the order they appear.
    QTest::newRow("two paths on one line")
        << false << "(command \"copy\" \"C:\\a\\b.txt\" \"E:\\c\\d\\e.txt\")" << QStringList{"C:\\a\\", "E:\\c\\d\\"};
    QTest::newRow("unquoted ends at a blank")
        << false << "-INSERT C:\\Blocks\\Title Block.dwg 0,0" << QStringList{"C:\\Blocks\\"};
    QTest::newRow("UNC") << false << "\"\\\\server\\share\\dwg\\a.dwg\"" << QStringList{"\\\\server\\share\\dwg\\"};
    // A UNC path needs a server and a share before anything counts as a folder.
    QTest::newRow("UNC without a share is no path") << false << "\"\\\\server\\a.dwg\"" << QStringList();
    QTest::newRow("drive root") << false << "\"C:\\a.dwg\"" << QStringList{"C:\\"};
    QTest::newRow("lisp, no path") << false << "(if (/= (getvar \"DBMOD\") 0)(command \"_.OPEN\" \"_Y\"))"
                                   << QStringList();
    // A drive letter counts only at the start of a word, so neither the scheme of an address nor
    // ABC: gives a path.
    QTest::newRow("an address is no drive") << false << "; see http://x.org/a\\b" << QStringList();
    QTest::newRow("inside a word is no path") << false << "ABC:\\x\\y" << QStringList();
    // An unclosed quote drops that path entirely rather than reading on to the end of the line.
    QTest::newRow("quote never closed: skipped") << false << "\"C:\\DWG\\A.dwg" << QStringList();
    // A path with a wildcard is skipped, but a later path on the same line is still read.
    QTest::newRow("wildcard is no path") << false << "\"C:\\DWG\\*.dwg\" \"D:\\x\\y.dwg\"" << QStringList{"D:\\x\\"};
    QTest::newRow("POSIX quoted") << true << "\"/home/u/dwg/a.dwg\" Y" << QStringList{"/home/u/dwg/"};
    // In POSIX form the lisp /= operator gives no folder and drive forms are not read at all,
    // while /next.scr gives the root /.
    QTest::newRow("POSIX lisp operator is no path") << true << "(if (/= (getvar \"DBMOD\") 0)" << QStringList();
    QTest::newRow("POSIX: drive forms are not read") << true << "\"C:\\DWG\\a.dwg\"" << QStringList();
    QTest::newRow("POSIX name at the root") << true << "_SCRIPT /next.scr" << QStringList{"/"};
}

void TestScriptReadBack::folderPaths()
{
    QFETCH(bool, posix);
    QFETCH(QString, line);
    QFETCH(QStringList, expected);
    // The posix column picks the path forms to read, apart from the platform running the test.
    QCOMPARE(folderPathsInLine(line, posix ? ScriptPathForms::Posix : ScriptPathForms::Windows), expected);
}

// One read gives the missing folders (each once, in order) and the first line with a leftover
// project tag, in any case. The folders are named in the platform's own form, as a script written
// here names them.
void TestScriptReadBack::scansReadTheWrittenScript()
{
    test::Fixture fx;
    // This folder exists, so its path is read but is never reported as missing.
    const QString have = QDir::toNativeSeparators(fx.path() + QStringLiteral("DWG/"));
    QVERIFY(QDir().mkpath(have));
    const QString gone1 = QDir::toNativeSeparators(fx.path() + QStringLiteral("OUT/A/")),
                  gone2 = QDir::toNativeSeparators(fx.path() + QStringLiteral("OUT/B/"));
    const QByteArray script = "; header\r\n\"" + have.toUtf8() + "a.dwg\"\r\n_SAVEAS  \"" + gone1.toUtf8() +
                              "a.dwg\"\r\nPRE $projecttag3$\r\n_SAVEAS  \"" + gone2.toUtf8() + "b.dwg\"\r\n\"" +
                              gone1.toUtf8() + "c.dwg\"\r\n$PROJECTTAG1$\r\n";
    const QString path = fx.writeFile(QStringLiteral("tessaline.scr"), script);
    // The two flags turn the two scans on, and the last argument reads the file as UTF-8 rather
    // than in the system code page.
    const ScriptReadBack both = readBackBatchScript(path, true, true, QStringConverter::Utf8);
    QVERIFY(both.error.ok());
    QCOMPARE(both.missingFolders, QStringList({gone1, gone2}));
    QCOMPARE(both.projectTagLine, qint64(4));
    // With both scans off nothing is reported, and projectTagLine 0 stands for no tag line.
    const ScriptReadBack none = readBackBatchScript(path, false, false);
    QVERIFY(none.missingFolders.isEmpty());
    QCOMPARE(none.projectTagLine, qint64(0));
    // A missing script is reported as kFileNotFound in the error, not as an empty result.
    QCOMPARE(readBackBatchScript(fx.path() + QStringLiteral("none.scr"), true, false).error.error, kFileNotFound);
}

// In the system's code page the script is read through the one checked decoding step: a line of
// bytes the code page cannot read is reported, never read with those bytes dropped (the system's
// own decoder on code page 932 reads "caf\xE9 au lait" as "cafau lait", a folder the script never
// named), and the lines after it are still scanned.
void TestScriptReadBack::readsTheSystemCodePageWholeOrSaysSo()
{
    test::Fixture fx;
    const QByteArray base = QDir::toNativeSeparators(fx.path()).toLatin1();
    const QByteArray name = "caf\xE9 au lait";
    const QByteArray separator = QDir::separator() == QLatin1Char('/') ? "/" : "\\";
    const QString gone = QDir::toNativeSeparators(fx.path() + QStringLiteral("OUT/"));
    const QString path =
        fx.writeFile(QStringLiteral("tessaline.scr"), "\"" + base + name + separator + "a.dwg\"\r\n\"" +
                                                          gone.toLatin1() + "b.dwg\"\r\n$PROJECTTAG1$\r\n");
    // decodeAs tells whether this machine's code page reads the name whole, and so which of the
    // two outcomes below is expected.
    bool readable = true;
    const QString decoded = decodeAs(name, TextEncoding::System, &readable);
    const ScriptReadBack back = readBackBatchScript(path, true, true);
    QCOMPARE(back.projectTagLine, qint64(3));
    if (readable) {
        QVERIFY2(back.error.ok(), qPrintable(back.error.reason));
        QCOMPARE(back.missingFolders,
                 QStringList({QString::fromLatin1(base) + decoded + QString::fromLatin1(separator), gone}));
    } else {
        QCOMPARE(back.error.error, kPathFileAccessError);
        QCOMPARE(back.error.reason, QStringLiteral("Line 1 is not text in the system's code page"));
        QCOMPARE(back.missingFolders, QStringList{gone});
    }
}

void TestScriptReadBack::createsEveryMissingFolderOnYes()
{
    test::Fixture fx;
    // b lies two levels below OUT, so a Yes must create its parents too.
    const QString a = fx.path() + QStringLiteral("OUT/A/"), b = fx.path() + QStringLiteral("OUT/B/C/");
    // No: nothing is created.
    fx.prompter().expectMessage(vbNo);
    offerToCreateMissingFolders({a, b});
    QVERIFY(!QFileInfo(a).exists());
    // The question names only the first folder in the list, however many there are.
    const test::ShownMessage asked = fx.prompter().last();
    QCOMPARE(asked.title, QStringLiteral("Tessaline Directory Scan"));
    QCOMPARE(asked.style, int(vbYesNo | vbExclamation));
    QCOMPARE(asked.text, QStringLiteral("There ONE OR MORE directories referenced in your output script, that do not "
                                        "exist.\r\n(This is the FIRST one found)\r\n") +
                             a + QStringLiteral("\r\nWould you like to create them ALL?"));
    // Yes: every one, with its parents.
    fx.prompter().expectMessage(vbYes);
    // One Yes creates every folder in the list, not just the one named in the question.
    offerToCreateMissingFolders({a, b});
    QVERIFY(QFileInfo(a).isDir());
    QVERIFY(QFileInfo(b).isDir());
    // Each one that cannot be made (a file stands in its way) has its box, naming it; the others are made.
    fx.writeFile(QStringLiteral("FILE"), "x");
    const QString blocked1 = fx.path() + QStringLiteral("FILE/sub/"),
                  blocked2 = fx.path() + QStringLiteral("FILE/two/");
    const QString made = fx.path() + QStringLiteral("OUT/D/");
    // One Yes for the question, then one queued answer for each of the two error boxes. allUsed
    // then checks that all three queued answers were taken.
    fx.prompter().expectMessage(vbYes);
    fx.prompter().expectMessage();
    fx.prompter().expectMessage();
    offerToCreateMissingFolders({blocked1, made, blocked2});
    QVERIFY(fx.prompter().allUsed());
    QVERIFY(QFileInfo(made).isDir());
    // The last two boxes are the errors, in list order, so blocked1 comes before blocked2 although
    // made lies between them.
    const QList<test::ShownMessage> shown = fx.prompter().shown().mid(fx.prompter().shown().size() - 2);
    const QStringList blocked = {blocked1, blocked2};
    for (qsizetype i = 0; i < 2; ++i) {
        QCOMPARE(shown.at(i).title, QStringLiteral("Error"));
        QCOMPARE(shown.at(i).style, int(vbOKOnly | vbCritical));
        QCOMPARE(shown.at(i).text,
                 QStringLiteral("Directory could not be created.\r\n(Possibly due to bad characters)..."
                                "\r\n\r\nPlease do not use reserved characters such as\r\n"
                                "/ : * ? \" < > |\r\n\r\n") +
                     blocked.at(i));
    }
}

QTEST_GUILESS_MAIN(TestScriptReadBack)
#include "tst_scriptreadback.moc"
