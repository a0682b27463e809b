// The script library on disk and the text editor launch: file text, names, listings, read-only,
// delete, and the editor's command.

#include "core/mainsettings.h"
#include "scripts/scriptlibrary.h"
#include "scripts/texteditor.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace tess;

class TestScriptLibrary : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Rows for textFromFileBytes: one trailing line end is dropped, whether CR LF, LF or CR, and
    // every other line end becomes "\n". For example, "A\r\n\r\n" loses only its last CR LF, which
    // leaves "A\n".
    void fileTextDropsOneLineEnd_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("crlf") << QByteArray("ZOOM E\r\n") << "ZOOM E";
        QTest::newRow("no line end") << QByteArray("ZOOM E") << "ZOOM E";
        QTest::newRow("empty") << QByteArray() << "";
        QTest::newRow("one char") << QByteArray("Z") << "Z";
        QTest::newRow("only crlf") << QByteArray("\r\n") << "";
        QTest::newRow("lone lf") << QByteArray("A\nB\n") << "A\nB";
        // A lone CR counts as a line end too, so "A\rB\r" reads the same as "A\nB\n".
        QTest::newRow("lone cr") << QByteArray("A\rB\r") << "A\nB";
        QTest::newRow("two line ends keep one") << QByteArray("A\r\n\r\n") << "A\n";
        // Blanks on the last line are text, not part of the line end. Only the final CR LF of
        // "A\r\n \r\n" goes, so the blank survives.
        QTest::newRow("blank last line") << QByteArray("A\r\n \r\n") << "A\n ";
    }
    void fileTextDropsOneLineEnd()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(textFromFileBytes(bytes), text);
    }

    // Rows for the save and load pair: empty text, trailing blanks and a trailing blank line must
    // all come back unchanged.
    void roundTripIsByteExact_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("one line") << "ZOOM E";
        QTest::newRow("lines") << "_LAYER\nS\n0\n\n(command \"_.ZOOM\" \"E\")";
        QTest::newRow("trailing blank line") << "QSAVE\n";
        QTest::newRow("blanks kept") << "  -LAYER  \n  ";
        QTest::newRow("non-ascii") << QString::fromUtf8("TEXT Ü ÿ € \u00a0end");
        QTest::newRow("empty") << "";
    }
    void roundTripIsByteExact()
    {
        QFETCH(QString, text);
        const QByteArray bytes = fileBytesFromText(text);
        // Saving always ends the last line with CR LF, even for empty text, which still yields
        // bytes ending in "\r\n".
        QVERIFY(bytes.endsWith("\r\n"));
        // Every line end in the saved bytes is a CR LF pair. Once all pairs are removed, no bare
        // LF may remain, and "\n\n" could only appear beside a bare LF.
        QVERIFY(!bytes.contains("\n\n") && !QByteArray(bytes).replace("\r\n", "").contains('\n'));
        // Saving adds one CR LF and loading drops one. So "QSAVE\n" is written as "QSAVE\r\n\r\n"
        // and reads back as "QSAVE\n".
        QCOMPARE(textFromFileBytes(bytes), text);
        // And a file of CR LF lines saves back to the very same bytes.
        QCOMPARE(fileBytesFromText(textFromFileBytes(bytes)), bytes);
    }

    // Each row pairs a name with the ScriptNameProblem that checkScriptName must return. The enum
    // is carried and compared as an int.
    void scriptNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("problem");
        const int ok = int(ScriptNameProblem::None), bad = int(ScriptNameProblem::BadCharacter),
                  dev = int(ScriptNameProblem::DeviceName), dots = int(ScriptNameProblem::DotDot),
                  part = int(ScriptNameProblem::EmptyPart);
        QTest::newRow("plain") << "MYSCRIPT" << ok;
        QTest::newRow("with extension") << "A.scr" << ok;
        QTest::newRow("blanks and dots") << "Title block v2.1" << ok;
        QTest::newRow("empty") << "" << int(ScriptNameProblem::Empty);
        // Each forbidden character gets its own row, named after it and placed inside "a%1b" so it
        // is neither first nor last.
        for (const char *c : {":", "*", "?", "\"", "<", ">", "|", "\t"})
            QTest::newRow(qPrintable(QStringLiteral("char %1").arg(QLatin1String(c))))
                << QStringLiteral("a%1b").arg(QLatin1String(c)) << bad;
        QTest::newRow("parent") << ".." << dots;
        // Only a part that is exactly "." or ".." is refused. Dots inside or around a name, as in
        // "a..b" or "..a..", are ordinary characters.
        QTest::newRow("dots inside") << "a..b" << ok;
        QTest::newRow("dots inside, loaded name") << "R1..final.scr" << ok;
        QTest::newRow("dots around a name") << "..a.." << ok;
        QTest::newRow("current folder") << "." << dots;
        // Backslash and slash both separate parts, and a "." or ".." part is refused wherever it
        // stands in the path.
        QTest::newRow("current folder as a part") << "sub\\.\\a" << dots;
        QTest::newRow("parent as a part") << "sub/../a" << dots;
        QTest::newRow("traversal") << "..\\..\\evil" << dots;
        QTest::newRow("sub-folder") << "Title Blocks\\A1" << ok;
        QTest::newRow("sub-folders with /") << "a/b/c" << ok;
        // A leading separator makes an empty first part, so rooted paths give EmptyPart. A
        // trailing separator or two separators in a row do the same.
        QTest::newRow("rooted") << "\\evil" << part;
        QTest::newRow("rooted with /") << "/tmp/evil" << part;
        QTest::newRow("no file name") << "sub\\" << part;
        QTest::newRow("two separators") << "a\\/b" << part;
        // The drive form is reported as BadCharacter, through its colon.
        QTest::newRow("drive") << "C:\\evil" << bad;
        // Device names are refused in any part and in any case, and "nul.txt" shows an extension
        // doesn't help. Only the exact device word counts, so COM10 and CONSOLE pass.
        QTest::newRow("device as folder") << "aux\\a" << dev;
        QTest::newRow("con") << "CON" << dev;
        QTest::newRow("nul lower with ext") << "nul.txt" << dev;
        QTest::newRow("com1") << "Com1" << dev;
        QTest::newRow("lpt9") << "LPT9" << dev;
        QTest::newRow("com10 is fine") << "COM10" << ok;
        QTest::newRow("console word is fine") << "CONSOLE" << ok;
    }
    void scriptNames()
    {
        QFETCH(QString, name);
        QFETCH(int, problem);
        QCOMPARE(int(checkScriptName(name)), problem);
        // The script list's box indents the eight characters by 23 blanks, one less than the other windows.
        if (problem == int(ScriptNameProblem::BadCharacter))
            QCOMPARE(scriptNameMessage(ScriptNameProblem::BadCharacter, name),
                     QStringLiteral("File names cannot contain the following characters...\r\n\r\n") +
                         QString(23, QLatin1Char(' ')) + QStringLiteral("\\  /  :  *  ?  <  >  |  "));
    }

    // Lists the SCRIPTS folder of a temporary program folder built by the fixture.
    void listingShowsOnlyScriptsMatchingOnePattern()
    {
        test::Fixture fx;
        const test::TempProgramFolder &tmp = fx.programFolder();
        const QString dir = tmp.path() + QStringLiteral("SCRIPTS/");
        // These names test several things: an upper-case ".SCR" ending that must match, a ".txt"
        // and a ".scr.bak" that must not, and a ";" inside a name.
        for (const char *n : {"b-title.scr", "A-Title.SCR", "title.txt", "title.scr.bak", "x;title.scr", "other.scr"})
            tmp.writeFile(QStringLiteral("SCRIPTS/") + QLatin1String(n), "X\r\n");
        // A folder whose name fits the pattern must stay out of the listing, which holds files
        // only.
        QDir(dir).mkdir(QStringLiteral("sub-title.scr"));
        QCOMPARE(listScriptFiles(dir, scriptListPattern(QStringLiteral("title"))),
                 QStringList({"A-Title.SCR", "b-title.scr", "x;title.scr"}));
        // A ";" is an ordinary character, never a list of patterns.
        QCOMPARE(listScriptFiles(dir, scriptListPattern(QStringLiteral("x;t"))), QStringList({"x;title.scr"}));
        QCOMPARE(listScriptFiles(dir, QStringLiteral("*.txt")), QStringList());
        // "**.scr" lists all four .scr files. The folder, the .txt and the .bak stay out.
        QCOMPARE(listScriptFiles(dir, QStringLiteral("**.scr")).size(), 4);
        // "?", ";" and brackets are accepted in a filter, while a path separator or "|" makes the
        // pattern unacceptable.
        QVERIFY(isAcceptableScriptPattern(scriptListPattern(QStringLiteral("a?b;c[x]"))));
        QVERIFY(!isAcceptableScriptPattern(scriptListPattern(QStringLiteral("../x"))));
        QVERIFY(!isAcceptableScriptPattern(scriptListPattern(QStringLiteral("a|b"))));
        // An existing file is found ignoring case and returned with its name as it is on disk. A
        // name with no file is joined to the folder as given.
        QCOMPARE(scriptPathInFolder(dir, QStringLiteral("a-title.scr")), dir + QStringLiteral("A-Title.SCR"));
        QCOMPARE(scriptPathInFolder(dir, QStringLiteral("new.scr")), dir + QStringLiteral("new.scr"));
    }

    // Apart from "?" and "*", a filter's characters match only themselves, so "#" and "[old]" are
    // literal. "fix?2" still finds "Fix#2.scr", which shows that case is ignored.
    void filterCharactersStandForThemselves_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("hash is no digit") << "#" << QStringList{"Fix#2.scr"};
        QTest::newRow("bracket is no list") << "[old]" << QStringList{"[old] a.scr"};
        QTest::newRow("open bracket") << "[o" << QStringList{"[old] a.scr"};
        QTest::newRow("question mark is one character") << "fix?2" << QStringList{"Fix#2.scr", "Fix12.scr"};
        QTest::newRow("star") << "f*2" << QStringList{"Fix#2.scr", "Fix12.scr"};
    }
    void filterCharactersStandForThemselves()
    {
        QFETCH(QString, filter);
        QFETCH(QStringList, listed);
        test::Fixture fx;
        const test::TempProgramFolder &tmp = fx.programFolder();
        for (const char *n : {"Fix#2.scr", "Fix12.scr", "[old] a.scr", "o.scr"})
            tmp.writeFile(QStringLiteral("SCRIPTS/") + QLatin1String(n), "X\r\n");
        QCOMPARE(listScriptFiles(tmp.path() + QStringLiteral("SCRIPTS/"), scriptListPattern(filter)), listed);
    }

    // Read errors come back as numbers: this test expects 53 for a missing file and 76 when the
    // folder itself is missing. A good read drops the final line end.
    void readErrors()
    {
        test::Fixture fx;
        const test::TempProgramFolder &tmp = fx.programFolder();
        const QString dir = tmp.path() + QStringLiteral("SCRIPTS/");
        QCOMPARE(readScriptFile(dir + QStringLiteral("gone.scr")).error, 53);
        QCOMPARE(readScriptFile(tmp.path() + QStringLiteral("NOFOLDER/a.scr")).error, 76);
        const QString p = tmp.writeFile(QStringLiteral("SCRIPTS/a.scr"), "ZOOM E\r\n");
        const ScriptFileResult r = readScriptFile(p);
        QVERIFY(r.ok());
        QCOMPARE(r.text, QStringLiteral("ZOOM E"));
    }

    void writeReplacesWholeAndRefusesReadOnly()
    {
        test::Fixture fx;
        const test::TempProgramFolder &tmp = fx.programFolder();
        const QString p = tmp.writeFile(QStringLiteral("SCRIPTS/a.scr"), "OLD\r\n");
        QVERIFY(writeScriptFile(p, QStringLiteral("NEW\nLINE")).ok());
        // The whole old content is replaced, and each line, the last included, ends in CR LF.
        QCOMPARE(test::fileBytes(p), QByteArray("NEW\r\nLINE\r\n"));

        QVERIFY(setReadOnlyFile(p, true).ok());
        // On a read-only file the write fails with 70. The result keeps the path and a non-empty
        // reason, and the bytes on disk stay as they were.
        const ScriptFileResult r = writeScriptFile(p, QStringLiteral("OTHER"));
        QCOMPARE(r.error, 70);
        QCOMPARE(r.path, p);
        QVERIFY(!r.reason.isEmpty());
        QCOMPARE(test::fileBytes(p), QByteArray("NEW\r\nLINE\r\n"));
        // The failure message built from the result names the file's path.
        QVERIFY(fileFailureMessage(QStringLiteral("Saving"), r).contains(p));

        // A missing folder is not created: writing into it fails with 76.
        QCOMPARE(writeScriptFile(tmp.path() + QStringLiteral("NOFOLDER/a.scr"), QStringLiteral("X")).error, 76);
    }

    // Delete refuses a read-only file with 70 and refuses a file that isn't a script, here
    // notes.txt. A second delete of a file already gone gives 53.
    void deleteRefusesReadOnlyAndOtherFiles()
    {
        test::Fixture fx;
        const test::TempProgramFolder &tmp = fx.programFolder();
        const QString ro = tmp.writeFile(QStringLiteral("SCRIPTS/ro.scr"), "X\r\n");
        const QString txt = tmp.writeFile(QStringLiteral("SCRIPTS/notes.txt"), "X\r\n");
        const QString rw = tmp.writeFile(QStringLiteral("SCRIPTS/rw.scr"), "X\r\n");
        QVERIFY(setReadOnlyFile(ro, true).ok());
        QCOMPARE(deleteScriptFile(ro).error, 70);
        QVERIFY(QFile::exists(ro));
        QVERIFY(!deleteScriptFile(txt).ok());
        QVERIFY(QFile::exists(txt));
        QVERIFY(deleteScriptFile(rw).ok());
        QVERIFY(!QFile::exists(rw));
        QCOMPARE(deleteScriptFile(rw).error, 53);
    }

    // The copy sits in the batch script's folder, named by putting "-" and the given word before
    // ".scr", with the path's case kept. A bare file name or an empty path gives no copy path.
    void copyBesideBatchScriptKeepsCase_data()
    {
        QTest::addColumn<QString>("batch");
        QTest::addColumn<QString>("copy");
        QTest::newRow("windows") << "C:\\Work\\Out\\tessaline.scr"
                                 << "C:\\Work\\Out\\tessaline-tester.scr";
        QTest::newRow("posix") << "/home/Ann/Out/tessaline.scr"
                               << "/home/Ann/Out/tessaline-tester.scr";
        QTest::newRow("no folder") << "tessaline.scr"
                                   << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void copyBesideBatchScriptKeepsCase()
    {
        QFETCH(QString, batch);
        QFETCH(QString, copy);
        QCOMPARE(batchScriptCopyPath(batch, QStringLiteral("tester")), copy);
    }

    // The editor setting is split into program and arguments, and a quoted program path may hold
    // blanks. The script file is appended last as one argument, although its path holds a blank.
    void editorCommand_data()
    {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        const QString file = QStringLiteral("C:\\My Work\\tessaline.scr");
        QTest::newRow("plain") << "notepad.exe"
                               << "notepad.exe" << QStringList{file};
        QTest::newRow("quoted with blanks") << "\"C:\\Program Files\\Ed\\ed.exe\" -n"
                                            << "C:\\Program Files\\Ed\\ed.exe" << QStringList{"-n", file};
        QTest::newRow("own arguments") << "gedit --new-window"
                                       << "gedit" << QStringList{"--new-window", file};
    }
    void editorCommand()
    {
        QFETCH(QString, editor);
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        const EditorCommand cmd = tess::editorCommand(editor, QStringLiteral("C:\\My Work\\tessaline.scr"));
        QCOMPARE(cmd.program, program);
        QCOMPARE(cmd.arguments, arguments);
    }

    // The fixture's recording launcher and scripted prompter stand in for starting programs and
    // showing messages, so every launch and every message can be checked.
    void editorLaunches()
    {
        test::Fixture fx;
        const test::TempProgramFolder &tmp = fx.programFolder();
        test::ScriptedPrompter &prompts = fx.prompter();
        test::RecordingLauncher &launches = fx.launcher();
        int optionsShown = 0;
        // The Options window is replaced by a counter. It is reset to nullptr at the end so later
        // code never calls this lambda, which holds a reference to a local.
        setOptionsOpener([&] { ++optionsShown; });
        // The batch script sits in a folder whose name holds a blank.
        const QString batch = tmp.writeFile(QStringLiteral("Out Folder/tessaline.scr"), "X\r\n");
        mainSettings().SCROutputPath = batch;

        // The file is one argument in the system's form, however many blanks its path holds.
        mainSettings().TextEditor = QStringLiteral("notepad.exe");
        OpenBatchScriptInEditor();
        QCOMPARE(launches.calls.size(), 1);
        QCOMPARE(launches.calls[0].program, QStringLiteral("notepad.exe"));
        QCOMPARE(launches.calls[0].arguments, QStringList{QDir::toNativeSeparators(batch)});
        QVERIFY(prompts.shown().isEmpty());

        // No batch script yet: said so, nothing started.
        mainSettings().SCROutputPath = tmp.path() + QStringLiteral("Out Folder/none.scr");
        // Each expected message is queued on the prompter before the call that shows it.
        prompts.expectMessage();
        OpenBatchScriptInEditor();
        // Still one launch: a missing batch script starts no editor.
        QCOMPARE(launches.calls.size(), 1);
        QVERIFY(prompts.last().text.contains(mainSettings().SCROutputPath));

        // A missing editor program.
        launches.nextResult = LaunchResult{false, true, QStringLiteral("File not found")};
        prompts.expectMessage();
        OpenFileInEditor(batch);
        // The two lines of this message are split by a lone "\r".
        QCOMPARE(
            prompts.last().text,
            QStringLiteral(
                "Sorry the TEXT EDITOR specified does not exist.\rPlease select menu 'Tools -> Options' and edit it."));
        QCOMPARE(prompts.last().title, QStringLiteral("Tessaline"));

        // No editor set: the message, then the Options window; nothing started.
        mainSettings().TextEditor.clear();
        prompts.expectMessage();
        OpenFileInEditor(batch);
        QCOMPARE(prompts.last().text, QStringLiteral("Please select menu 'Tools -> Options' and setup a text editor"));
        QCOMPARE(optionsShown, 1);
        // The count of 2 includes the launch that failed above, so an empty editor setting started
        // nothing.
        QCOMPARE(launches.calls.size(), 2);
        QVERIFY(prompts.allUsed());
        // Both global changes are undone so later tests see neither the opener nor the output
        // path.
        setOptionsOpener(nullptr);
        mainSettings().SCROutputPath.clear();
    }
};

// QTEST_GUILESS_MAIN runs these tests without a GUI application object, since none of them makes a
// widget.
QTEST_GUILESS_MAIN(TestScriptLibrary)
#include "tst_scriptlibrary.moc"
