// Starting programs from command lines, opening targets, copying folder trees, topmost windows.

#include "core/launcher.h"
#include "core/mainsettings.h"
#include "core/processhelpers.h"
#include "scripts/texteditor.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_WIN
#include <windows.h>

#include <shellapi.h>
#endif

using namespace tess;

namespace {

// Creates any missing parent folders before writing. A failing QVERIFY returns only from this
// helper, so the calling test records the failure but goes on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Builds the expected not-found message: a blank, the command line in upper case, a fixed warning,
// then the support address. "a b" begins " A B string is incorrect...\r".
QString oopsText(const QString &commandLine)
{
    return QStringLiteral(" ") + commandLine.toUpper() + QStringLiteral(" string is incorrect...\r") +
           QStringLiteral(" Please check your settings (under the 'Tools -> Options' menu) or contact ") +
           supportEmailAddress() + QStringLiteral(".");
}

} // namespace

class TestProcessHelpers : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each row splits a command line into the program, its argument list, the working folder (the
    // program's folder, or empty when the program has no folder) and a rewritten line.
    void commandLineSplit_data()
    {
        QTest::addColumn<QString>("commandLine");
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("workingFolder");
        // The rewritten line drops the quotes around the program but keeps the rest as written. In
        // the first row acad.exe loses its quotes while the script path keeps them.
        QTest::addColumn<QString>("rewritten");

        QTest::newRow("quoted exe, /b, quoted script")
            << "\"C:\\Program Files\\App\\acad.exe\" /b \"C:\\My Scripts\\tessaline.scr\""
            << "C:\\Program Files\\App\\acad.exe" << QStringList{"/b", "C:\\My Scripts\\tessaline.scr"}
            << "C:\\Program Files\\App"
            << "C:\\Program Files\\App\\acad.exe /b \"C:\\My Scripts\\tessaline.scr\"";
        QTest::newRow("explorer") << "explorer.exe /n,/e, C:\\Data"
                                  << "explorer.exe" << QStringList{"/n,/e,", "C:\\Data"} << ""
                                  << "explorer.exe /n,/e, C:\\Data";
        // A program in a drive root gets the root itself, with its separator, as working folder.
        QTest::newRow("drive root") << "C:\\app.exe"
                                    << "C:\\app.exe" << QStringList{} << "C:\\"
                                    << "C:\\app.exe";
        QTest::newRow("root") << "\\app.exe x"
                              << "\\app.exe" << QStringList{"x"} << "\\"
                              << "\\app.exe x";
        QTest::newRow("posix root") << "/app x"
                                    << "/app" << QStringList{"x"} << "/"
                                    << "/app x";
        // With an unclosed quote the whole line is the program and there are no arguments. The
        // working folder is still cut at the last separator, so it keeps the leading quote.
        QTest::newRow("unclosed quote") << "\"C:\\a b\\app.exe x"
                                        << "\"C:\\a b\\app.exe x" << QStringList{} << "\"C:\\a b"
                                        << "\"C:\\a b\\app.exe x";
        // Text right after the closing quote becomes the first argument. The rewritten line joins
        // it to the unquoted program without a blank.
        QTest::newRow("argument glued to the quote") << "\"C:\\a b\\app.exe\"/x"
                                                     << "C:\\a b\\app.exe" << QStringList{"/x"} << "C:\\a b"
                                                     << "C:\\a b\\app.exe/x";
        QTest::newRow("program ends at the next quote") << "\"C:\\app.exe\"/b \"D:\\x.scr\""
                                                        << "C:\\app.exe" << QStringList{"/b", "D:\\x.scr"} << "C:\\"
                                                        << "C:\\app.exe/b \"D:\\x.scr\"";
        // A run of blanks separates arguments and yields no empty ones, while the rewritten line
        // keeps every blank as written.
        QTest::newRow("several blanks") << "gedit    a   b "
                                        << "gedit" << QStringList{"a", "b"} << ""
                                        << "gedit    a   b ";
        // Inside a quoted argument, a quote followed by a letter does not end it: the argument
        // runs to the final quote and keeps the inner one.
        QTest::newRow("quote inside a quoted path")
            << "/usr/bin/gedit \"/tmp/it\"s here.txt\""
            << "/usr/bin/gedit" << QStringList{"/tmp/it\"s here.txt"} << "/usr/bin"
            << "/usr/bin/gedit \"/tmp/it\"s here.txt\"";
        QTest::newRow("quote inside an unquoted path") << "/usr/bin/gedit /tmp/a\"b.txt"
                                                       << "/usr/bin/gedit" << QStringList{"/tmp/a\"b.txt"} << "/usr/bin"
                                                       << "/usr/bin/gedit /tmp/a\"b.txt";
        // Line breaks, "\r\n" included, are ordinary characters inside paths and arguments; only
        // blanks separate.
        QTest::newRow("line breaks in paths")
            << "\"/opt/my\napp/run\" \"/tmp/two\nlines.scr\" /tmp/x\r\ny"
            << "/opt/my\napp/run" << QStringList{"/tmp/two\nlines.scr", "/tmp/x\r\ny"} << "/opt/my\napp"
            << "/opt/my\napp/run \"/tmp/two\nlines.scr\" /tmp/x\r\ny";
        // A quoted argument with no closing quote runs to the end of the line.
        QTest::newRow("unclosed quoted argument") << "app \"/tmp/a b"
                                                  << "app" << QStringList{"/tmp/a b"} << ""
                                                  << "app \"/tmp/a b";
        // An empty pair of quotes gives one empty argument, unlike a run of blanks.
        QTest::newRow("empty quoted argument") << "app \"\" x"
                                               << "app" << QStringList{"", "x"} << ""
                                               << "app \"\" x";
        QTest::newRow("empty") << ""
                               << "" << QStringList{} << ""
                               << "";
    }
    void commandLineSplit()
    {
        QFETCH(QString, commandLine);
        const CommandLineParts p = splitCommandLine(commandLine);
        // QTEST compares a value with the cell of the named column of the current row.
        QTEST(p.program, "program");
        QTEST(p.arguments, "arguments");
        QTEST(p.workingFolder, "workingFolder");
        QTEST(p.rewritten, "rewritten");
    }

    // An unquoted program path with blanks, as the Options pickers store it: the whole text or
    // the longest part before a blank that names an existing file is the program. "%T" stands for
    // a temporary folder holding "Some Editor/editor.exe", "Some Editor/editor.exe more/x" and
    // "Tools/run".
    void commandLineWithBlanksInProgram_data()
    {
        QTest::addColumn<QString>("commandLine");
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("workingFolder");

        QTest::newRow("whole text") << "%T/Some Editor/editor.exe"
                                    << "%T/Some Editor/editor.exe" << QStringList{} << "%T/Some Editor";
        QTest::newRow("trailing blanks") << "%T/Some Editor/editor.exe  "
                                         << "%T/Some Editor/editor.exe" << QStringList{} << "%T/Some Editor";
        QTest::newRow("with arguments") << "%T/Some Editor/editor.exe /b %T/x.scr"
                                        << "%T/Some Editor/editor.exe" << QStringList{"/b", "%T/x.scr"}
                                        << "%T/Some Editor";
        // Both "editor.exe" and "editor.exe more/x" exist, and the longer one wins. Its folder
        // "editor.exe more" becomes the working folder.
        QTest::newRow("longest existing prefix")
            << "%T/Some Editor/editor.exe more/x -n"
            << "%T/Some Editor/editor.exe more/x" << QStringList{"-n"} << "%T/Some Editor/editor.exe more";
        // A tab ends the program just as a blank does.
        QTest::newRow("tab before the arguments")
            << "%T/Some Editor/editor.exe\t-n"
            << "%T/Some Editor/editor.exe" << QStringList{"-n"} << "%T/Some Editor";
        QTest::newRow("no blank in the program") << "%T/Tools/run a b"
                                                 << "%T/Tools/run" << QStringList{"a", "b"} << "%T/Tools";
        // "%T/Some Editor" exists but is a folder, so it is not a program and the split falls back
        // to the first blank.
        QTest::newRow("a folder is no program") << "%T/Some Editor x"
                                                << "%T/Some" << QStringList{"Editor", "x"} << "%T";
        // No prefix names an existing file, so the line is cut at its first blank.
        QTest::newRow("missing program: first blank") << "%T/Other Editor/editor.exe x"
                                                      << "%T/Other" << QStringList{"Editor/editor.exe", "x"} << "%T";
        QTest::newRow("quoted stays quoted") << "\"%T/Some Editor/editor.exe\" x"
                                             << "%T/Some Editor/editor.exe" << QStringList{"x"} << "%T/Some Editor";
    }
    void commandLineWithBlanksInProgram()
    {
        // A new temporary folder and its three files are made for each row and removed when tmp
        // goes out of scope at the end of that row.
        QTemporaryDir tmp;
        writeFile(tmp.path() + "/Some Editor/editor.exe", "x");
        writeFile(tmp.path() + "/Some Editor/editor.exe more/x", "x");
        writeFile(tmp.path() + "/Tools/run", "x");
        // Replaces every "%T" with the temporary path; it is applied to expected arguments as well
        // as to the line.
        const auto at = [&tmp](QString s) { return s.replace(QStringLiteral("%T"), tmp.path()); };
        QFETCH(QString, commandLine);
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QFETCH(QString, workingFolder);
        const CommandLineParts p = splitCommandLine(at(commandLine));
        QCOMPARE(p.program, at(program));
        QStringList expected;
        for (const QString &a : arguments)
            expected << at(a);
        QCOMPARE(p.arguments, expected);
        QCOMPARE(p.workingFolder, at(workingFolder));
    }

    // The text editor and RunCommandLine start such a program with the rest as its arguments.
    void programWithBlanksIsStarted()
    {
        test::ScriptedPrompter prompter;
        test::RecordingLauncher rec;
        QTemporaryDir tmp;
        const QString editor = tmp.path() + "/Some Editor/editor.exe";
        writeFile(editor, "x");
        const QString script = tmp.path() + "/My Scripts/tessaline.scr";
        writeFile(script, "x");

        // RunCommandLine takes the longest existing file as the program and passes the script path
        // as one argument although it holds a blank.
        QVERIFY(RunCommandLine(editor + " " + script, 1).ok);
        const EditorCommand cmd = editorCommand(editor, script);
        // Only one start is recorded after both calls, so editorCommand builds the command without
        // starting anything.
        QCOMPARE(rec.calls.size(), 1);
        QCOMPARE(rec.calls[0].program, editor);
        QCOMPARE(rec.calls[0].arguments, QStringList{script});
        QCOMPARE(rec.calls[0].workingFolder, tmp.path() + "/Some Editor");
        QCOMPARE(cmd.program, editor);
        // The editor command passes the script in native separators, while RunCommandLine passes
        // the argument as it was written.
        QCOMPARE(cmd.arguments, QStringList{QDir::toNativeSeparators(script)});
        QCOMPARE(cmd.workingFolder, tmp.path() + "/Some Editor");
        QVERIFY(prompter.shown().isEmpty());
    }

    void runPassesProgramAndArgumentsApart()
    {
        test::ScriptedPrompter prompter;
        test::RecordingLauncher rec;
        const QString line = "\"C:\\Program Files\\App\\acad.exe\" /b \"C:\\My Scripts\\tessaline.scr\"";
        QString callers = line;
        // callers is a named QString, so the next check can show that RunCommandLine leaves the
        // caller's text unchanged.
        QVERIFY(RunCommandLine(callers, 1).ok);
        QCOMPARE(callers, line); // the caller's text is not rewritten

        // A given working folder is used unchanged; none and no folder in the program: the current one.
        QVERIFY(RunCommandLine(QStringLiteral("gedit notes.txt"), 1, QStringLiteral("/srv/work")).ok);
        QVERIFY(RunCommandLine(QStringLiteral("gedit"), 1).ok);

        QCOMPARE(rec.calls.size(), 3);
        QCOMPARE(rec.calls[0].program, QStringLiteral("C:\\Program Files\\App\\acad.exe"));
        QCOMPARE(rec.calls[0].arguments, (QStringList{"/b", "C:\\My Scripts\\tessaline.scr"}));
        QCOMPARE(rec.calls[0].workingFolder, QStringLiteral("C:\\Program Files\\App"));
        QVERIFY(!rec.calls[0].isOpen);
        QCOMPARE(rec.calls[1].workingFolder, QStringLiteral("/srv/work"));
        QCOMPARE(rec.calls[1].arguments, QStringList{"notes.txt"});
        // With no folder given and none in the program, the current folder is used, in native
        // separators.
        QCOMPARE(rec.calls[2].workingFolder, QDir::toNativeSeparators(QDir::currentPath()));
        QCOMPARE(rec.calls[2].arguments, QStringList{});
        QVERIFY(prompter.shown().isEmpty());
    }

    // An unquoted argument with blanks stays whole when it names an existing file, and a trailing
    // blank is dropped. A missing file is split at its blanks, as the second start shows.
    void runPassesAnExistingPathWithBlanksWhole()
    {
        test::ScriptedPrompter prompter;
        test::RecordingLauncher rec;
        QTemporaryDir tmp;
        const QString file = tmp.path() + "/My Scripts/batch run.scr";
        writeFile(file, "x");
        const QString missing = tmp.path() + "/My Scripts/gone.scr";
        QVERIFY(RunCommandLine("viewer " + file + " ", 1).ok);
        QVERIFY(RunCommandLine("viewer " + missing, 1).ok);
        QVERIFY(RunCommandLine("viewer \"" + file + "\" -x", 1).ok);
        QCOMPARE(rec.calls.size(), 3);
        QCOMPARE(rec.calls[0].arguments, QStringList{file});
        QCOMPARE(rec.calls[1].arguments, (QStringList{tmp.path() + "/My", "Scripts/gone.scr"}));
        QCOMPARE(rec.calls[2].arguments, (QStringList{file, "-x"}));
    }

    // With nextResult the recorder makes the next start fail. A not-found failure shows the "Oops"
    // box built by oopsText. Any other failure shows a box titled appTitle() that names the line
    // and the error.
    void runReportsEveryFailure()
    {
        test::ScriptedPrompter prompter;
        {
            test::RecordingLauncher rec;
            rec.nextResult = {false, true, QStringLiteral("File not found")};
            prompter.expectMessage();
            const QString line = "\"C:\\Program Files\\Nope\\acad.exe\" /b \"C:\\x.scr\"";
            QVERIFY(!RunCommandLine(line, 1).ok);
            QCOMPARE(prompter.last().title, QStringLiteral("Oops"));
            QCOMPARE(prompter.last().style, int(vbOKOnly));
            // The message holds the rewritten line, with the quotes around the program removed, in
            // upper case.
            QCOMPARE(prompter.last().text, oopsText("C:\\Program Files\\Nope\\acad.exe /b \"C:\\x.scr\""));

            rec.nextResult = {false, false, QStringLiteral("Permission denied")};
            prompter.expectMessage();
            QVERIFY(!RunCommandLine(QStringLiteral("/opt/app/run x"), 1).ok);
            QCOMPARE(prompter.last().title, appTitle());
            QVERIFY2(prompter.last().text.contains(QStringLiteral("/opt/app/run x")), qPrintable(prompter.last().text));
            QVERIFY2(prompter.last().text.contains(QStringLiteral("Permission denied")),
                     qPrintable(prompter.last().text));
        }
        // The real launcher: a program that does not exist, with or without a folder.
        for (const QString &line : {QStringLiteral("/nonexistent/tessaline-nope.exe /b x.scr"),
                                    QStringLiteral("tessaline-no-such-program-on-path x")}) {
            prompter.expectMessage();
            const LaunchResult r = RunCommandLine(line, 1);
            QVERIFY(!r.ok);
            QVERIFY(r.notFound);
            QCOMPARE(prompter.last().text, oopsText(line));
        }
        // Every message the prompter was told to expect must have been shown.
        QVERIFY(prompter.allUsed());
    }

#ifndef Q_OS_WIN
    // A desktop opener as the text editor or on a command line starts, then ends with "no program
    // for this file" (xdg-open's exit status 3): the failure is told once it has ended, by the text
    // editor's box and by RunCommandLine's.
    void desktopOpenerThatEndsWithAnErrorIsReported()
    {
        test::ScriptedPrompter prompter;
        QTemporaryDir tmp;
        const QString opener = tmp.path() + "/bin/xdg-open";
        // The script exits at once with status 3, and makeProgram is applied to it before it is
        // used as the editor.
        writeFile(opener, "#!/bin/sh\nexit 3\n");
        QVERIFY(test::makeProgram(opener));
        const QString file = tmp.path() + "/report.csv";
        writeFile(file, "x");
        const QString editorBefore = mainSettings().TextEditor;
        // The guard puts the saved editor setting back even when a check below returns early.
        const auto restore = qScopeGuard([&editorBefore] { mainSettings().TextEditor = editorBefore; });
        mainSettings().TextEditor = opener;

        prompter.expectMessage();
        OpenFileInEditor(file);
        // The failure is reported only after the process has ended, so the test waits until the
        // box count rises.
        QVERIFY(QTest::qWaitFor([&prompter] { return prompter.shown().size() == 1; }));
        QCOMPARE(prompter.last().text, QStringLiteral("The text editor could not be started:\r\n") + opener +
                                           QStringLiteral("\r\nxdg-open found no program on this desktop to open "
                                                          "the file."));

        prompter.expectMessage();
        // The start itself succeeds, so RunCommandLine returns ok; the exit status arrives later
        // as a second box.
        QVERIFY(RunCommandLine(opener + " " + file, 1).ok);
        QVERIFY(QTest::qWaitFor([&prompter] { return prompter.shown().size() == 2; }));
        // This box separates its lines with "\r\r", while the text editor's box uses "\r\n".
        QCOMPARE(prompter.last().text, QStringLiteral("Unable to run ") + opener + " " + file +
                                           QStringLiteral("\r\rxdg-open found no program on this desktop to open "
                                                          "the file."));
        QVERIFY(prompter.allUsed());
    }

    void runStartsARealProgramFoundOnPath()
    {
        test::ScriptedPrompter prompter;
        // "true" is found on PATH and exits with status 0, so no box appears.
        QVERIFY(RunCommandLine(QStringLiteral("true \"an argument\""), 1).ok);
        QVERIFY(prompter.shown().isEmpty());
    }
#endif

    // Each argument of a start stands whole on the Windows command line: a program reads it back as
    // it was given (CommandLineToArgvW), and cmd, which runs a batch file, meets its own characters
    // only inside quotes.
    void windowsArgumentsReadBackWhole_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("onTheLine");
        // A plain argument with none of the listed characters goes onto the line unquoted.
        QTest::newRow("plain") << "/b"
                               << "/b";
        QTest::newRow("a path without blanks") << "C:\\DWG\\a.scr"
                                               << "C:\\DWG\\a.scr";
        // An empty argument becomes a pair of quotes, so it is not lost between its neighbours.
        QTest::newRow("empty") << ""
                               << "\"\"";
        QTest::newRow("blank") << "C:\\My DWG\\a.scr"
                               << "\"C:\\My DWG\\a.scr\"";
        QTest::newRow("comma") << "a,b"
                               << "\"a,b\"";
        QTest::newRow("ampersand") << "R&D.scr"
                                   << "\"R&D.scr\"";
        QTest::newRow("cmd's others") << "x|y<z>^(1);k=v"
                                      << "\"x|y<z>^(1);k=v\"";
        QTest::newRow("a quote inside") << "say \"hi\""
                                        << "\"say \\\"hi\\\"\"";
        // Two backslashes before a quote are doubled to four, and one more escapes the quote
        // itself, giving a, four backslashes, backslash, quote, b inside quotes.
        QTest::newRow("backslashes before a quote") << "a\\\\\"b"
                                                    << "\"a\\\\\\\\\\\"b\"";
        // The final backslash is doubled so that it does not escape the closing quote.
        QTest::newRow("a folder with a blank ends in a backslash") << "C:\\My DWG\\"
                                                                   << "\"C:\\My DWG\\\\\"";
    }
    void windowsArgumentsReadBackWhole()
    {
        QFETCH(QString, argument);
        QFETCH(QString, onTheLine);
        QCOMPARE(windowsCommandLineArgument(argument), onTheLine);
#ifdef Q_OS_WIN
        // The system's own reading of a command line holding it between two others.
        const QString line = QStringLiteral("prog.exe first ") + onTheLine + QStringLiteral(" last");
        int count = 0;
        // CommandLineToArgvW returns one block that must be released with LocalFree after the
        // strings are copied out.
        wchar_t **read = CommandLineToArgvW(reinterpret_cast<const wchar_t *>(line.utf16()), &count);
        QVERIFY(read);
        QStringList back;
        for (int i = 0; i < count; ++i)
            back << QString::fromWCharArray(read[i]);
        LocalFree(read);
        QCOMPARE(back, (QStringList{"prog.exe", "first", argument, "last"}));
#endif
    }

#ifdef Q_OS_WIN
    // A batch file started with arguments that hold cmd's own characters gets each whole: "a,b" is
    // not two arguments, and "&" starts no second command.
    void batchFileGetsItsArgumentsWhole()
    {
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        const QString batch = QDir::toNativeSeparators(tmp.filePath(QStringLiteral("args.cmd")));
        // The batch file writes to args.tmp and then renames it to args.txt, so the wait below
        // sees the file only once it is complete. Delayed expansion with !name! keeps "&" in a
        // value from being read as a command separator when echoed.
        writeFile(batch, "@echo off\r\n"
                         "setlocal EnableDelayedExpansion\r\n"
                         "set \"first=%~1\"\r\n"
                         "set \"second=%~2\"\r\n"
                         "set \"third=%~3\"\r\n"
                         ">args.tmp echo !first!/!second!/!third!\r\n"
                         "ren args.tmp args.txt\r\n");
        const QString written = tmp.filePath(QStringLiteral("args.txt"));
        const LaunchResult r =
            launcher()->start(batch, {QStringLiteral("a,b"), QStringLiteral("R&D.scr"), QStringLiteral("x y")},
                              QDir::toNativeSeparators(tmp.path()));
        QVERIFY2(r.ok, qPrintable(r.error));
        // The wait allows up to 20 seconds for the started batch file to produce args.txt.
        QVERIFY(QTest::qWaitFor([&written] { return QFileInfo::exists(written); }, 20000));
        QFile f(written);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll().trimmed(), QByteArray("a,b/R&D.scr/x y"));
    }
#endif

    // explorerFolderOf answers only for a program whose file name is explorer.exe, in any case and
    // with or without a folder. It gives the target's folder, or the target itself when it is a
    // folder, with trailing blanks removed.
    void explorerFolder_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("arguments");
        QTest::addColumn<bool>("isExplorer");
        QTest::addColumn<QString>("folder");
        QTest::newRow("folder") << "explorer.exe"
                                << "/n,/e, C:\\Data" << true << "C:\\Data";
        QTest::newRow("select") << "EXPLORER.EXE"
                                << "/n,/e,/select, C:\\Data\\x.dwg" << true << "C:\\Data";
        // With /select, the folder of a file in the root is the root "/".
        QTest::newRow("select at root") << "explorer.exe"
                                        << "/n,/e,/select, /a.dwg" << true << "/";
        QTest::newRow("blanks in folder") << "explorer.exe"
                                          << "/n,/e, /home/u/My Folder " << true << "/home/u/My Folder";
        QTest::newRow("quoted, full path") << "C:\\Windows\\explorer.exe"
                                           << "/e,\"C:\\x y\"" << true << "C:\\x y";
        QTest::newRow("quote in folder") << "explorer.exe"
                                         << "/n,/e, /tmp/a\"b" << true << "/tmp/a\"b";
        // Without a target the current folder, in native separators, is returned.
        QTest::newRow("no target") << "explorer.exe"
                                   << "/n,/e," << true << QDir::toNativeSeparators(QDir::currentPath());
        QTest::newRow("other program") << "notepad.exe"
                                       << "/n,/e, C:\\Data" << false << "";
        // The whole file name must be explorer.exe; a name that merely contains it gives no
        // folder.
        QTest::newRow("explorer in a name") << "myexplorer.exe"
                                            << "x" << false << "";
    }
    void explorerFolder()
    {
        QFETCH(QString, program);
        QFETCH(QString, arguments);
        QFETCH(bool, isExplorer);
        const std::optional<QString> f = explorerFolderOf(program, arguments);
        QCOMPARE(f.has_value(), isExplorer);
        if (f)
            QTEST(*f, "folder");
    }

    // The explorer line is either turned into an open request for the folder "/tmp/My Folder", or
    // passed on unchanged as a start of explorer.exe, depending on
    // showExplorerFoldersWithFileManager().
    void explorerCommandLineShowsTheFolder()
    {
        test::ScriptedPrompter prompter;
        test::RecordingLauncher rec;
        QVERIFY(RunCommandLine(QStringLiteral("explorer.exe /n,/e,/select, /tmp/My Folder/a.dwg"), 1).ok);
        QCOMPARE(rec.calls.size(), 1);
        if (showExplorerFoldersWithFileManager()) {
            QVERIFY(rec.calls[0].isOpen);
            QCOMPARE(rec.calls[0].program, QStringLiteral("/tmp/My Folder"));
        } else {
            QVERIFY(!rec.calls[0].isOpen);
            QCOMPARE(rec.calls[0].program, QStringLiteral("explorer.exe"));
        }
    }

    void openWithAssociatedProgram()
    {
        test::ScriptedPrompter prompter;
        test::RecordingLauncher rec;
        // The target is passed whole, blank included, as an open request rather than a start.
        QVERIFY(OpenWithAssociatedProgram(QStringLiteral("https://example.com/a b")).ok);
        QCOMPARE(rec.calls.size(), 1);
        QVERIFY(rec.calls[0].isOpen);
        QCOMPARE(rec.calls[0].program, QStringLiteral("https://example.com/a b"));
        QVERIFY(prompter.shown().isEmpty());

        rec.nextResult = {false, false, QStringLiteral("No browser")};
        prompter.expectMessage();
        // A failed open returns not ok and shows a box naming both the target and the error.
        QVERIFY(!OpenWithAssociatedProgram(QStringLiteral("mailto:x@y.z")).ok);
        QVERIFY(prompter.last().text.contains(QStringLiteral("mailto:x@y.z")));
        QVERIFY(prompter.last().text.contains(QStringLiteral("No browser")));
        QVERIFY(prompter.allUsed());
    }
};

// This creates a QCoreApplication-based main that runs the class. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestProcessHelpers)
#include "tst_processhelpers.moc"
