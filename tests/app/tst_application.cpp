// The program from start to exit through the application object: what it refuses, what it
// restores, and what it writes back.

#include "app/application.h"
#include "app/endsignals.h"
#include "core/appenvironment.h"
#include "core/mainsettings.h"
#include "core/prompts.h"
#include "core/scriptfacts.h"
#include "core/settingskeys.h"
#include "core/settingsstore.h"
#include "core/startup.h"
#include "core/textfiles.h"
#include "mainwin/batchflowtab.h"
#include "mainwin/fileselectorpane.h"
#include "mainwin/frmMain.h"
#include "mainwin/queuepane.h"
#include "modalguard.h"
#include "options/optionsfields.h"
#include "panecontrols.h"
#include "tags/frmVARSetup.h"
#include "tags/tagmanagers.h"
#include "testsupport.h"
#include "uitest.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLockFile>
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <vector>
#ifdef Q_OS_WIN
#include <windows.h>
#endif
#ifndef Q_OS_WIN
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace tess;

namespace {

#ifdef Q_OS_WIN
// Files another program holds open, letting others only read them (an editor, a virus scanner):
// Windows writes, replaces and removes none of them until they are let go.
class HeldOpen
{
public:
    explicit HeldOpen(const QStringList &paths)
    {
        for (const QString &path : paths) {
            const HANDLE h =
                ::CreateFileW(reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(path).utf16()), GENERIC_READ,
                              FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
            if (h == INVALID_HANDLE_VALUE)
                m_ok = false;
            else
                m_handles.push_back(h);
        }
    }
    ~HeldOpen()
    {
        for (const HANDLE h : m_handles)
            ::CloseHandle(h);
    }
    HeldOpen(const HeldOpen &) = delete;
    HeldOpen &operator=(const HeldOpen &) = delete;
    bool ok() const { return m_ok; }

private:
    std::vector<HANDLE> m_handles;
    bool m_ok = true;
};
#endif

QString stored(const char *section, const char *key)
{
    return readSetting(QLatin1String(section), QLatin1String(key), QStringLiteral("<none>"));
}

// A value as the INI file writes it (escaped and quoted as QSettings does on this platform).
QByteArray iniText(const QString &value)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("value.ini"));
    {
        QSettings ini(file, QSettings::IniFormat);
        ini.setValue(QStringLiteral("v"), value);
    }
    for (const QByteArray &line : test::fileBytes(file).split('\n'))
        if (line.startsWith("v="))
            return line.mid(2).trimmed();
    return QByteArray();
}

// A settings file as the golden file holds it: LF line ends; sections, and keys within a section, in
// alphabetical order ignoring case (the INI writer's own order differs between platforms); and the
// values that depend on the machine replaced by names: $VERSION$ the program's version,
// $DEFAULTSOURCE$ the platform's default drawing folder, $PROGRAMPATH$ the program folder.
QByteArray canonicalIni(QByteArray bytes)
{
    const QByteArray version = iniText(ProgramVersionString());
    const QByteArray source = iniText(defaultSourcePath());
    const QByteArray programPath = iniText(AppEnvironment::programPath());
    bytes.replace("\r\n", "\n");
    QMap<QByteArray, QList<QByteArray>> sections; // by the section's name in lower case
    QMap<QByteArray, QByteArray> headers;
    QByteArray current;
    for (const QByteArray &line : bytes.split('\n')) {
        if (line.trimmed().isEmpty())
            continue;
        if (line.startsWith('[')) {
            current = line.toLower();
            headers[current] = line;
            continue;
        }
        const qsizetype eq = line.indexOf('=');
        QByteArray value = line.mid(eq + 1);
        if (value == version)
            value = "$VERSION$";
        else if (value == source)
            value = "$DEFAULTSOURCE$";
        else
            value.replace(programPath, "$PROGRAMPATH$");
        sections[current] << line.left(eq + 1) + value;
    }
    QByteArray out;
    for (auto it = sections.begin(); it != sections.end(); ++it) {
        std::sort(it->begin(), it->end(),
                  [](const QByteArray &a, const QByteArray &b) { return a.toLower() < b.toLower(); });
        out += (out.isEmpty() ? "" : "\n") + headers.value(it.key()) + '\n' + it->join('\n') + '\n';
    }
    return out;
}

// The tip of the day shows modally at every start while TipsShow is 1 (the default): pressed
// "&Close" on as soon as it shows, counting the showings.
class TipsCloser
{
public:
    TipsCloser()
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || modal->objectName() != QLatin1String("frmTips"))
                return;
            if (auto *close = modal->findChild<QPushButton *>(QStringLiteral("cmdClose"))) {
                ++closed;
                close->click();
            }
        });
        m_timer.start();
    }
    int closed = 0;

private:
    QTimer m_timer;
};

#ifndef Q_OS_WIN
// While it lives, the standard error goes to a file (of the test's own folder).
class StderrToFile
{
public:
    explicit StderrToFile(const QString &path)
    {
        std::fflush(stderr);
        m_saved = ::dup(2);
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, 2);
        ::close(fd);
    }
    ~StderrToFile()
    {
        std::fflush(stderr);
        ::dup2(m_saved, 2);
        ::close(m_saved);
    }
    StderrToFile(const StderrToFile &) = delete;
    StderrToFile &operator=(const StderrToFile &) = delete;

private:
    int m_saved = -1;
};
#endif

} // namespace

class TestApplication : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        mainSettings() = MainSettings();
        m_tips = std::make_unique<TipsCloser>();
    }
    void cleanup() { m_tips.reset(); }

    // The settings file after a first start and exit on an empty store, byte for byte but for the
    // order of its lines and the values that depend on the machine.
    void firstStartAndExitWriteTheGoldenFile()
    {
        test::Fixture fx;
        {
            Application app;
            QVERIFY(app.start());
            app.finish();
        }
        QVERIFY(fx.prompter().shown().isEmpty());
        const QString diff = test::goldenMismatch(canonicalIni(test::fileBytes(fx.settingsFile())),
                                                  QStringLiteral("golden/first-start.ini"));
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
    }

    // A start with nothing new to note (the same version, the same program folder) leaves the
    // settings file as the last exit wrote it.
    void repeatedStartLeavesTheSettingsFileAlone()
    {
        test::Fixture fx;
        {
            Application app;
            QVERIFY(app.start());
            app.finish();
        }
        // The tip of the day (which stores its own switch) stays away.
        QVERIFY(writeSetting(QStringLiteral("Startup"), QStringLiteral("TipsShow"), QStringLiteral("0")));
        const QByteArray written = test::fileBytes(fx.settingsFile());
        const QDateTime modified = QFileInfo(fx.settingsFile()).lastModified();
        mainSettings() = MainSettings();
        SettingsStore::useFile(fx.settingsFile());
        QTest::qWait(20); // a rewrite would now show in the time of the file
        {
            Application app;
            QVERIFY(app.start());
            QCOMPARE(test::fileBytes(fx.settingsFile()), written);
            QCOMPARE(QFileInfo(fx.settingsFile()).lastModified(), modified);
        }
        QVERIFY(fx.prompter().shown().isEmpty());
    }

    // A window nobody moved keeps its stored place and size exactly, run after run, and never
    // stores a size below the window's minimum.
    void unchangedRunsKeepPlaceAndSize_data()
    {
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("height");
        QTest::addColumn<QString>("heightAfter");
        QTest::newRow("defaults") << QString() << QString() << QStringLiteral("10130");
        QTest::newRow("odd twips") << QStringLiteral("527") << QStringLiteral("11111") << QStringLiteral("11111");
        QTest::newRow("below minimum") << QStringLiteral("0") << QStringLiteral("9000") << QStringLiteral("10130");
    }
    void unchangedRunsKeepPlaceAndSize()
    {
        QFETCH(QString, left);
        QFETCH(QString, height);
        QFETCH(QString, heightAfter);
        test::TempProgramFolder program;
        test::ScriptedPrompter prompts;
        if (!left.isEmpty())
            QVERIFY(writeSetting(QStringLiteral("Startup"), QStringLiteral("Left"), left));
        if (!height.isEmpty())
            QVERIFY(writeSetting(QStringLiteral("Startup"), QStringLiteral("Height"), height));
        const QString expectedLeft = left.isEmpty() ? QStringLiteral("520") : left;
        for (int run = 0; run < 2; ++run) {
            mainSettings() = MainSettings();
            Application app;
            QVERIFY(app.start());
            QVERIFY(QTest::qWaitForWindowExposed(app.mainWindow()));
            app.finish();
            QCOMPARE(stored("Startup", "Left"), expectedLeft);
            QCOMPARE(stored("Startup", "Top"), QStringLiteral("520"));
            QCOMPARE(stored("Startup", "Width"), QStringLiteral("13084"));
            QCOMPARE(stored("Startup", "Height"), heightAfter);
            QCOMPARE(stored("Startup", "HDividerTop"), QStringLiteral("3600"));
        }
        QVERIFY(prompts.shown().isEmpty());
    }

    // Values applied elsewhere reach the window at the one notification.
    void settingsAppliedRefreshesTheWindow()
    {
        test::TempProgramFolder program;
        test::ScriptedPrompter prompts;
        Application app;
        QVERIFY(app.start());
        frmMain *w = app.mainWindow();
        QVERIFY(test::windowControl<QTabWidget>(w, "SSTab1")->isVisible());
        mainSettings().SimpleMode = 1;
        mainSettings().TotalFilesProcessed = 12;
        Q_EMIT app.settingsApplied();
        QVERIFY(!test::windowControl<QTabWidget>(w, "SSTab1")->isVisible());
        QVERIFY(test::windowControl<QGroupBox>(w, "frameSimpleScrSelect")->isVisible());
        QCOMPARE(test::windowControl<QLabel>(w, "lblFilesProcessed")->text(), QStringLiteral("Processed =  12"));
    }

    void rootFolderIsRefusedBeforeAnythingElse()
    {
        test::TempProgramFolder program;
        test::ScriptedPrompter prompts;
        prompts.expectMessage(vbOK);
        AppEnvironment::overrideProgramFolder(QStringLiteral("/"));
        Application app;
        QVERIFY(!app.start());
        QCOMPARE(prompts.last().title, QStringLiteral("Ooops"));
        QVERIFY(!app.mainWindow());
    }

    // The queue, the script and its name survive an exit and a new start; "Save Settings Now"
    // writes them at once.
    void stateSurvivesARestart()
    {
        test::TempProgramFolder program;
        test::ScriptedPrompter prompts;
        const QStringList queue{QStringLiteral("/d/a.dwg"), QStringLiteral("/d/b.dwg")};
        {
            Application app;
            QVERIFY(app.start());
            app.mainWindow()->queuePane()->setQueueEntries(queue);
            app.mainWindow()->scriptFacts()->restoreScript(QStringLiteral("ZOOM\nE"), QStringLiteral("zoom"));
            app.mainWindow()->findChild<QAction *>(QStringLiteral("mnuSaveSettings"))->trigger();
            QCOMPARE(test::fileBytes(program.data() + QStringLiteral("tester-list.tmp")),
                     QByteArray("/d/a.dwg\r\n/d/b.dwg\r\n"));
            app.mainWindow()->queuePane()->setQueueEntries({queue.first()});
            app.finish();
        }
        mainSettings() = MainSettings();
        Application again;
        QVERIFY(again.start());
        QCOMPARE(again.mainWindow()->queuePane()->queueEntries(), QStringList{queue.first()});
        QCOMPARE(again.mainWindow()->scriptFacts()->scriptText(), QStringLiteral("ZOOM\nE"));
        QCOMPARE(again.mainWindow()->scriptFacts()->scriptName(), QStringLiteral("zoom"));
        QVERIFY(prompts.shown().isEmpty());
    }

    // A restored script counts as changed unless the file of its name in the script list holds it,
    // so the first click in the list asks before it replaces an edit made before the restart.
    void restoredScriptIsChangedUnlessItsFileHoldsIt_data()
    {
        QTest::addColumn<QByteArray>("script"); // the state file's bytes
        QTest::addColumn<QByteArray>("file");   // SCRIPTS/Zoom.scr; none when null
        QTest::addColumn<bool>("changed");
        QTest::newRow("the file holds it") << QByteArray("ZOOM\r\nE  \r\n") << QByteArray("ZOOM\r\nE  \r\n") << false;
        QTest::newRow("edited since") << QByteArray("ZOOM\r\nE\r\nREGEN\r\n") << QByteArray("ZOOM\r\nE\r\n") << true;
        QTest::newRow("no file") << QByteArray("ZOOM\r\nE\r\n") << QByteArray() << true;
        QTest::newRow("empty script") << QByteArray("\r\n") << QByteArray("ZOOM\r\n") << false;
    }
    void restoredScriptIsChangedUnlessItsFileHoldsIt()
    {
        QFETCH(QByteArray, script);
        QFETCH(QByteArray, file);
        QFETCH(bool, changed);
        test::TempProgramFolder program;
        test::ScriptedPrompter prompts;
        program.writeFile(QStringLiteral("DATA/tester-scr.tmp"), script);
        program.writeFile(QStringLiteral("DATA/tester-s.tmp"), "zoom\r\n"); // names compare ignoring case
        QVERIFY(QDir().mkpath(program.path() + QStringLiteral("SCRIPTS")));
        if (!file.isNull())
            program.writeFile(QStringLiteral("SCRIPTS/Zoom.scr"), file);
        Application app;
        QVERIFY(app.start());
        QCOMPARE(app.mainWindow()->scriptFacts()->scriptName(), QStringLiteral("zoom"));
        QCOMPARE(mainSettings().SCRChanged, changed);
        app.finish();
        QVERIFY(prompts.shown().isEmpty());
    }

    // The output location and the batch switches as stored, whatever the restored script's META
    // commands select: the exit stores them again.
    void storedOutputLocationOutlastsTheRestoredScript_data()
    {
        QTest::addColumn<QString>("location"); // SaveAsOriginalLocation
        QTest::addColumn<QByteArray>("meta");
        QTest::addColumn<QString>("folder"); // DWGOutFolder at the exit
        // The option stays as stored; the folder box takes a META command's folder, as the prefix does.
        QTest::newRow("same location") << "-1" << QByteArray("; saveas.thislocation=\"/script/out\"") << "/script/out/";
        QTest::newRow("this location") << "0" << QByteArray("; saveas.samelocation=true") << "/stored/out/";
        QTest::newRow("this location, another folder")
            << "0" << QByteArray("; saveas.thislocation=\"/script/out\"") << "/script/out/";
    }
    void storedOutputLocationOutlastsTheRestoredScript()
    {
        QFETCH(QString, location);
        QFETCH(QByteArray, meta);
        QFETCH(QString, folder);
        test::TempProgramFolder program;
        test::ScriptedPrompter prompts;
        QVERIFY(writeSetting(QStringLiteral("Startup"), QStringLiteral("METAEnabled"), QStringLiteral("1")));
        QVERIFY(writeSetting(QStringLiteral("Startup"), QStringLiteral("METAImmediate"), QStringLiteral("1")));
        QVERIFY(writeSetting(QStringLiteral("Startup"), QStringLiteral("SaveAsOriginalLocation"), location));
        QVERIFY(writeSetting(QStringLiteral("Paths"), QStringLiteral("DWGOutFolder"), QStringLiteral("/stored/out/")));
        program.writeFile(QStringLiteral("DATA/tester-scr.tmp"), meta + "\r\n; testrun=true\r\n\r\n");
        {
            Application app;
            QVERIFY(app.start());
            QCOMPARE(app.mainWindow()->scriptFacts()->scriptText(), QString::fromLatin1(meta + "\n; testrun=true\n"));
            app.finish();
        }
        QCOMPARE(stored("Startup", "SaveAsOriginalLocation"), location);
        QCOMPARE(stored("Paths", "DWGOutFolder"), folder);
        QCOMPARE(stored("Startup", "TestRun"), QStringLiteral("0"));
        QVERIFY(prompts.shown().isEmpty());
    }

    // A state file the start could not take whole is named and kept beside itself as a copy, so the
    // exit's new file destroys nothing. A saved queue with entries the queue refuses is loaded
    // without them, and the one box says so and names them.
    void stateFilesTheStartCannotTakeAreKept_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("start");  // the box's first line
        QTest::addColumn<QString>("reason"); // what follows the line of the copy
        QTest::addColumn<QStringList>("queue");
        const QString notLoaded =
            QStringLiteral("These saved files could not be loaded; what they hold was not loaded:");
        const QString notText = QStringLiteral("\r\n    (it is not valid text in the system's encoding)");
        QTest::newRow("list in UTF-16") << "tester-list.tmp"
                                        << QByteArray("\xff\xfe/\x00"
                                                      "a\x00\r\x00\n\x00",
                                                      10)
                                        << notLoaded << notText << QStringList();
        QTest::newRow("list with an empty line")
            << "tester-list.tmp" << QByteArray("/d/a.dwg\r\n\r\n/d/b.dwg\r\n")
            << QStringLiteral("The saved queue was loaded without the entries below; the rest of it is in the queue:")
            << QStringLiteral("\r\n\r\n1 entry was not added to the queue because it is empty, longer than the "
                              "longest path the system can open, or holds a double quote, a control character or a "
                              "name that is not valid text:\n(empty)")
            << QStringList({"/d/a.dwg", "/d/b.dwg"});
        QTest::newRow("script in another encoding")
            << "tester-scr.tmp" << QByteArray("ZOOM \xc4\r\n") << notLoaded << notText << QStringList();
        QTest::newRow("name with bytes not in the encoding")
            << "tester-s.tmp" << QByteArray("na\xe9me\r\n") << notLoaded << notText << QStringList();
    }
    void stateFilesTheStartCannotTakeAreKept()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, start);
        QFETCH(QString, reason);
        QFETCH(QStringList, queue);
        test::TempProgramFolder program;
        test::ScriptedPrompter prompts;
        // A code page that reads every byte (Windows' 1252) takes the bytes of a row of no text as
        // text: there, the same bytes behind a UTF-8 mark, which they do not continue as UTF-8,
        // are the file no encoding reads.
        if (reason.contains(QLatin1String("not valid text in the system's encoding"))) {
            bool text = true;
            decodeAs(bytes, TextEncoding::System, &text);
            if (text)
                bytes.prepend("\xEF\xBB\xBF");
        }
        const QString path = program.writeFile(QStringLiteral("DATA/") + file, bytes);
        prompts.expectMessage();
        {
            Application app;
            QVERIFY(app.start());
            QCOMPARE(prompts.shown().size(), 1);
            const QString text = prompts.last().text;
            QVERIFY2(text.startsWith(start + QStringLiteral("\r\n")), qPrintable(text));
            QVERIFY2(text.endsWith(path + QStringLiteral("\r\n    kept as ") + path + QStringLiteral(".kept") + reason),
                     qPrintable(text));
            QCOMPARE(app.mainWindow()->queuePane()->queueEntries(), queue);
            app.finish();
        }
        QCOMPARE(test::fileBytes(path + QStringLiteral(".kept")), bytes);
        QVERIFY(QFileInfo::exists(path));
    }

    // "Save Settings Now" says "Saving" while it writes and "Ready" when done; a write that fails
    // at the exit is reported as it is there.
    void saveSettingsNowAndTheExitReportTheirWork()
    {
        test::TempProgramFolder program;
        test::ScriptedPrompter prompts;
        Application app;
        QVERIFY(app.start());
        frmMain *w = app.mainWindow();
        QCOMPARE(test::windowControl<QLabel>(w, "lblUpdate")->text(), QStringLiteral("Ready"));
        QString during;
        connect(w, &frmMain::storingSettings, this,
                [&] { during = test::windowControl<QLabel>(w, "lblUpdate")->text(); });
        test::windowControl<QLabel>(w, "lblUpdate")->setText(QStringLiteral("Sorting"));
        w->findChild<QAction *>(QStringLiteral("mnuSaveSettings"))->trigger();
        QCOMPARE(during, QStringLiteral("Saving"));
        QCOMPARE(test::windowControl<QLabel>(w, "lblUpdate")->text(), QStringLiteral("Ready"));
        QVERIFY(prompts.shown().isEmpty());

        // The DATA folder gone before the exit: the state files' failure is named, and the user
        // ends without them. Windows removes no folder while a file in it is open, and the running
        // copy holds its lock open in DATA: there a folder takes the place of every state file
        // instead.
#ifdef Q_OS_WIN
        QDir data(program.data());
        const QStringList written = data.entryList({QStringLiteral("tester-*.tmp")}, QDir::Files);
        QVERIFY(!written.isEmpty());
        for (const QString &name : written)
            QVERIFY(data.remove(name) && data.mkdir(name));
        const int error = 75;
#else
        QVERIFY(QDir(program.data()).removeRecursively());
        const int error = 76;
#endif
        prompts.expectMessage(vbYes);
        app.finish();
        QCOMPARE(prompts.shown().size(), 1);
        QCOMPARE(prompts.last().title, QStringLiteral(" Error # %1 was generated by Tessaline.").arg(error));
        QVERIFY(app.hasFinished());
    }

    // The exit save runs while the window is still there. When a write fails, one box names every
    // failure and asks; No keeps the program running with the queue and the script as they were
    // (the old files untouched), and the next exit, once the writes go through, saves them. Yes
    // ends without saving. Every way out goes through it: File "E&xit", the close box and the end
    // of the event loop.
    void failedExitSaveAsksWhileTheWindowIsThere_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<int>("answer");
        QTest::newRow("File Exit, stay") << "File Exit" << int(vbNo);
        QTest::newRow("close box, stay") << "close box" << int(vbNo);
        QTest::newRow("event loop's end, stay") << "quit" << int(vbNo);
        QTest::newRow("File Exit, end") << "File Exit" << int(vbYes);
        QTest::newRow("event loop's end, end") << "quit" << int(vbYes);
    }
    void failedExitSaveAsksWhileTheWindowIsThere()
    {
        QFETCH(QString, way);
        QFETCH(int, answer);
        test::Fixture fx;
        Application app;
        QVERIFY(app.start());
        frmMain *w = app.mainWindow();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const QString list = fx.data() + QStringLiteral("tester-list.tmp");
        w->queuePane()->setQueueEntries({QStringLiteral("/d/old.dwg")});
        QVERIFY(test::triggerAction(*w, "mnuSaveSettings"));
        const QByteArray oldList = test::fileBytes(list);
        const QByteArray oldSettings = test::fileBytes(fx.settingsFile());
        const QStringList queue{QStringLiteral("/d/a.dwg"), QStringLiteral("/d/b.dwg")};
        w->queuePane()->setQueueEntries(queue);
        w->scriptFacts()->editScriptText(QStringLiteral("ZOOM\nE"));
        mainSettings().TotalFilesProcessed = 77;

        const auto leave = [&] {
            if (way == QLatin1String("File Exit")) {
                QVERIFY(test::triggerAction(*w, "mnuFileExit"));
            } else if (way == QLatin1String("close box")) {
                test::pressCloseBox(w);
            } else {
                // The loop's end asks the windows to close; one the user keeps ends the loop later.
                QTimer quit, stop;
                quit.setSingleShot(true);
                stop.setSingleShot(true);
                connect(&quit, &QTimer::timeout, this, [] { QCoreApplication::quit(); });
                connect(&stop, &QTimer::timeout, this, [] { QCoreApplication::exit(2); });
                quit.start(0);
                stop.start(200);
                QApplication::exec();
            }
        };
        {
#ifdef Q_OS_WIN
            // Windows' form of a write that fails: another program holds the files.
            const HeldOpen limit({list, fx.data() + QStringLiteral("tester-scr.tmp"), fx.settingsFile()});
            QVERIFY(limit.ok());
#else
            test::FileSizeLimit limit(1);
            if (!limit.ok())
                QSKIP("no file-size limit on this system");
#endif
            bool shownWithTheWindow = false;
            fx.prompter().expectMessage(answer, [&] { shownWithTheWindow = w->isVisible(); });
            leave();
            QVERIFY(shownWithTheWindow);
        }
        QCOMPARE(fx.prompter().shown().size(), 1);
        const test::ShownMessage box = fx.prompter().last();
        QCOMPARE(box.style, int(vbYesNo | vbExclamation | vbDefaultButton2));
        QCOMPARE(box.title, QStringLiteral(" Error # 75 was generated by Tessaline."));
        // The store's file and the cause come first, as for every other file, then the settings.
        const QString head = QStringLiteral("These settings could not be written:\r\n") +
                             QDir::toNativeSeparators(fx.settingsFile()) + QStringLiteral("\r\n");
        QVERIFY2(box.text.startsWith(head), qPrintable(box.text));
        QVERIFY2(!box.text.mid(head.size()).section(QStringLiteral("\r\n"), 0, 0).isEmpty(), qPrintable(box.text));
        QVERIFY2(box.text.contains(QStringLiteral("\r\nStartup\\Counter\r\n")), qPrintable(box.text));
        QVERIFY2(box.text.contains(list), qPrintable(box.text));
        QVERIFY2(box.text.endsWith(QStringLiteral("End Tessaline without saving it?\r\n\r\nNo keeps Tessaline "
                                                  "running with your queue and script: free some space or repair "
                                                  "the folder, then exit again.")),
                 qPrintable(box.text));
        QCOMPARE(test::fileBytes(list), oldList);
        QCOMPARE(test::fileBytes(fx.settingsFile()), oldSettings);
        if (answer == vbYes) {
            QVERIFY(app.hasFinished());
            app.finish(); // nothing more is written or asked
            QCOMPARE(test::fileBytes(list), oldList);
            QCOMPARE(fx.prompter().shown().size(), 1);
            return;
        }
        QVERIFY(!app.hasFinished());
        QVERIFY(w->isVisible());
        QCOMPARE(w->queuePane()->queueEntries(), queue);
        QCOMPARE(w->scriptFacts()->scriptText(), QStringLiteral("ZOOM\nE"));

        // Room again: the same way out saves everything and ends.
        leave();
        QVERIFY(app.hasFinished());
        QCOMPARE(fx.prompter().shown().size(), 1);
        QCOMPARE(test::fileBytes(list), QByteArray("/d/a.dwg\r\n/d/b.dwg\r\n"));
        QCOMPARE(test::fileBytes(fx.data() + QStringLiteral("tester-scr.tmp")), QByteArray("ZOOM\r\nE\r\n"));
        QVERIFY(test::fileBytes(fx.settingsFile()).contains("Counter=77"));
    }

    // A saved queue holding an entry longer than any path starts as any other: the entry is refused
    // and named by its start and length, the file kept beside itself, the rest of the queue restored;
    // the exit writes the queue without it.
    void savedQueueWithAnEntryLongerThanAPath()
    {
        test::Fixture fx;
        const QByteArray longEntry = "/d/" + QByteArray(20 * 1024 * 1024, 'x') + ".dwg";
        const QByteArray bytes = "/d/a.dwg\r\n" + longEntry + "\r\n/d/b.dwg\r\n";
        const QString list = fx.writeFile(QStringLiteral("DATA/tester-list.tmp"), bytes);
        fx.prompter().expectMessage();
        Application app;
        QVERIFY(app.start());
        QVERIFY(QTest::qWaitForWindowExposed(app.mainWindow()));
        QCOMPARE(app.mainWindow()->queuePane()->queueEntries(),
                 (QStringList{QStringLiteral("/d/a.dwg"), QStringLiteral("/d/b.dwg")}));
        QCOMPARE(fx.prompter().shown().size(), 1);
        const QString refused = fx.prompter().last().text;
        QVERIFY2(refused.size() < 1000, qPrintable(refused.left(1000)));
        QVERIFY(refused.contains(list + QStringLiteral("\r\n    kept as ") + list +
                                 QStringLiteral(".kept\r\n\r\n1 entry was not added to the queue")));
        QVERIFY(refused.contains(QStringLiteral("(%1 characters)").arg(longEntry.size())));
        app.finish();
        QCOMPARE(test::fileBytes(list + QStringLiteral(".kept")), bytes);
        QCOMPARE(test::fileBytes(list), QByteArray("/d/a.dwg\r\n/d/b.dwg\r\n"));
    }

    // One copy per user and program folder: a second start while the first holds the lock says so
    // and ends before it writes anything; the first copy's lock stays. Once the first copy has
    // ended, the next start runs.
    void secondStartForTheSameUserWritesNothing()
    {
        test::Fixture fx;
        const QString lockPath = fx.data() + QStringLiteral("tester-running.lock");
        QLockFile first(lockPath);
        QVERIFY(first.tryLock(0));
        const QByteArray lockBytes = test::fileBytes(lockPath);
        const QByteArray settings = test::fileBytes(fx.settingsFile());
        const QStringList files = QDir(fx.data()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        fx.prompter().expectMessage();
        {
            Application second;
            QVERIFY(!second.start());
            QVERIFY(!second.mainWindow());
        }
        QCOMPARE(fx.prompter().shown().size(), 1);
        QCOMPARE(fx.prompter().last().title, appTitle());
        QVERIFY2(fx.prompter().last().text.startsWith(QStringLiteral("Tessaline is already running for tester ")),
                 qPrintable(fx.prompter().last().text));
        QVERIFY(fx.prompter().last().text.contains(QDir::toNativeSeparators(lockPath)));
        QCOMPARE(test::fileBytes(fx.settingsFile()), settings);
        QCOMPARE(QDir(fx.data()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), files);
        QCOMPARE(test::fileBytes(lockPath), lockBytes);
        QVERIFY(first.isLocked());

        first.unlock();
        Application next;
        QVERIFY(next.start());
        QVERIFY(QFileInfo::exists(lockPath));
        next.finish();
        QCOMPARE(fx.prompter().shown().size(), 1);
    }

#ifndef Q_OS_WIN
    // SIGTERM, SIGHUP and SIGINT close the program as an exit would, without asking: the queue, the
    // script and the settings are written, the lock released and the settings store's work folder
    // removed.
    void endSignalsSaveEverythingAndEnd_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGHUP") << SIGHUP;
        QTest::newRow("SIGINT") << SIGINT;
    }
    void endSignalsSaveEverythingAndEnd()
    {
        QFETCH(int, signalNumber);
        test::Fixture fx;
        Application app;
        QVERIFY(app.start());
        EndSignals ends;
        QVERIFY(ends.isWatching());
        connect(&ends, &EndSignals::endRequested, &app, &Application::endWithoutAsking);
        QSignalSpy requested(&ends, &EndSignals::endRequested);
        frmMain *w = app.mainWindow();
        w->queuePane()->setQueueEntries({QStringLiteral("/d/a.dwg")});
        w->scriptFacts()->editScriptText(QStringLiteral("ZOOM\nE"));
        mainSettings().TotalFilesProcessed = 77;
        const QString lock = fx.data() + QStringLiteral("tester-running.lock");
        QVERIFY(QFileInfo::exists(lock));
        const QString work = SettingsStore::instance().workFolder();
        QVERIFY(QFileInfo(work).isDir());

        QCOMPARE(::raise(signalNumber), 0);
        QVERIFY(QTest::qWaitFor([&app] { return app.hasFinished(); }));
        QCOMPARE(requested.size(), 1);
        QCOMPARE(requested.at(0).at(0).toString(), QString::fromLatin1(QTest::currentDataTag()));
        QCOMPARE(test::fileBytes(fx.data() + QStringLiteral("tester-list.tmp")), QByteArray("/d/a.dwg\r\n"));
        QCOMPARE(test::fileBytes(fx.data() + QStringLiteral("tester-scr.tmp")), QByteArray("ZOOM\r\nE\r\n"));
        QVERIFY(test::fileBytes(fx.settingsFile()).contains("Counter=77"));
        QVERIFY(!QFileInfo::exists(lock));
        QVERIFY(!QFileInfo::exists(work));
        QVERIFY(!w->isVisible());
        QVERIFY(!QFileInfo::exists(fx.data() + QStringLiteral("tessaline.log")));
        app.finish(); // nothing more is written or asked
        QVERIFY(fx.prompter().shown().isEmpty());
    }

    // Such an end keeps what is typed in an open script editor or larger editor: the text goes to its
    // box in the main window, and is saved with the rest.
    void endSignalKeepsWhatAnOpenEditorHolds_data()
    {
        QTest::addColumn<bool>("larger");
        QTest::newRow("script editor") << false;
        QTest::newRow("larger editor") << true;
    }
    void endSignalKeepsWhatAnOpenEditorHolds()
    {
        QFETCH(bool, larger);
        // The end tells every event loop to end, later ones too; an application loop run to its end
        // takes that back for the tests after this one, however this one ends.
        struct LoopsRunAgain {
            ~LoopsRunAgain()
            {
                QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
                QCoreApplication::exec();
            }
        } loopsRunAgain;
        test::Fixture fx;
        Application app;
        QVERIFY(app.start());
        EndSignals ends;
        connect(&ends, &EndSignals::endRequested, &app, &Application::endWithoutAsking);
        frmMain *w = app.mainWindow();
        w->scriptFacts()->editScriptText(QStringLiteral("OLD"));
        test::ModalGuard modals;
        modals.answerNextModal([&](QWidget *d) {
            test::child<QPlainTextEdit>(d, larger ? "tbPreBatch" : "txtSCREdit")->setPlainText(QStringLiteral("TYPED"));
            QCOMPARE(::raise(SIGTERM), 0);
            QVERIFY(QTest::qWaitFor([&app] { return app.hasFinished(); }));
            // The program would end now; the test goes on without the window.
            d->hide();
        });
        if (larger) {
            w->batchFlowTab()->build();
            test::child<QPushButton>(w, "cmdSettingsEditor")->click();
        } else {
            QVERIFY(test::triggerAction(*w, "mnuScriptEditor"));
        }
        QVERIFY(modals.allAnswered());
        if (larger) {
            QVERIFY(test::fileBytes(fx.settingsFile()).contains("Initialize=TYPED"));
            QCOMPARE(test::fileBytes(fx.data() + QStringLiteral("tester-scr.tmp")), QByteArray("OLD\r\n"));
        } else {
            QCOMPARE(test::fileBytes(fx.data() + QStringLiteral("tester-scr.tmp")), QByteArray("TYPED\r\n"));
        }
        QVERIFY(fx.prompter().shown().isEmpty());
    }

    // A write that fails at such an end keeps the old file, and with nobody to ask, the standard
    // error and the run log name the failure; the lock is released all the same.
    void failedWriteAtAnEndSignalIsLoggedNotAsked()
    {
        test::Fixture fx;
        QTemporaryDir scratch;
        Application app;
        QVERIFY(app.start());
        EndSignals ends;
        connect(&ends, &EndSignals::endRequested, &app, &Application::endWithoutAsking);
        frmMain *w = app.mainWindow();
        const QString list = fx.data() + QStringLiteral("tester-list.tmp");
        w->queuePane()->setQueueEntries({QStringLiteral("/d/old.dwg")});
        QVERIFY(test::triggerAction(*w, "mnuSaveSettings"));
        const QByteArray oldList = test::fileBytes(list);
        w->queuePane()->setQueueEntries({QStringLiteral("/d/a.dwg")});
        const QString errors = scratch.filePath(QStringLiteral("stderr.txt"));
        {
            test::FailingDiskCall failing(test::FailingDiskCall::Sync, test::kDiskError,
                                          QStringLiteral("tester-list.tmp"));
            StderrToFile capture(errors);
            QCOMPARE(::raise(SIGTERM), 0);
            QVERIFY(QTest::qWaitFor([&app] { return app.hasFinished(); }));
        }
        QCOMPARE(test::fileBytes(list), oldList);
        QVERIFY(fx.prompter().shown().isEmpty());
        const QByteArray log = test::fileBytes(fx.data() + QStringLiteral("tessaline.log"));
        QVERIFY2(log.startsWith("ENDED WITHOUT ASKING "), log.constData());
        QVERIFY2(log.contains(" on SIGTERM, not saved:\r\n"), log.constData());
        QVERIFY2(log.contains(list.toLocal8Bit()), log.constData());
        QCOMPARE(test::fileBytes(errors), log);
        QVERIFY(!QFileInfo::exists(fx.data() + QStringLiteral("tester-running.lock")));
    }
#endif

    // A settings file found damaged at the start was named then, with what it means: nothing saved
    // during the run unless the file is removed. An exit on it saves the state files and ends without
    // a box, and leaves a repaired file as the user made it; a removed one is written anew.
    void exitOnAStoreRefusedAtTheStart_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::newRow("still damaged") << "";
        QTest::newRow("repaired") << "[Startup]\nTipsShow=0\nWidth=12000\n";
        QTest::newRow("removed") << "<removed>";
    }
    void exitOnAStoreRefusedAtTheStart()
    {
        QFETCH(QString, meanwhile);
        test::Fixture fx;
        const QByteArray damaged = "[Startup]\r\nTipsShow=0\r\n[Paths\r\nthis line has no equals sign\r\n";
        fx.writeFile(QStringLiteral("settings.ini"), damaged);
        SettingsStore::useFile(fx.settingsFile());
        fx.prompter().expectMessage();
        Application app;
        QVERIFY(app.start());
        QVERIFY(fx.prompter().last().text.contains(QStringLiteral("damaged")));
        app.mainWindow()->queuePane()->setQueueEntries({QStringLiteral("/d/a.dwg")});
        mainSettings().TotalFilesProcessed = 77;
        if (meanwhile == QLatin1String("<removed>"))
            QVERIFY(QFile::remove(fx.settingsFile()));
        else if (!meanwhile.isEmpty())
            fx.writeFile(QStringLiteral("settings.ini"), meanwhile.toUtf8());
        const QByteArray before = test::fileBytes(fx.settingsFile());

        app.finish();
        QVERIFY(app.hasFinished());
        QCOMPARE(fx.prompter().shown().size(), 1);
        QCOMPARE(test::fileBytes(fx.data() + QStringLiteral("tester-list.tmp")), QByteArray("/d/a.dwg\r\n"));
        const QByteArray after = test::fileBytes(fx.settingsFile());
        if (meanwhile != QLatin1String("<removed>")) {
            QCOMPARE(after, before);
            return;
        }
        QVERIFY2(after.contains("Counter=77"), after.constData());
    }

    // DATA refuses the lock file (here: DATA is not the user's to write in): the start goes on,
    // once saying that a second copy would not be noticed.
    void lockRefusedByDataIsNamedOnce()
    {
        test::Fixture fx;
        // The program folder (and the settings file in it) is everyone's, DATA only its owner's.
        QVERIFY(test::openToEveryone(fx.folder()));
        const QString lockPath = fx.data() + QStringLiteral("tester-running.lock");
        fx.prompter().expectMessage();
        Application app;
        {
            test::OtherUser other;
            if (!other.ok())
                QSKIP("only root can act as another user");
            QVERIFY(app.start());
        }
        QCOMPARE(fx.prompter().shown().size(), 1);
        const test::ShownMessage box = fx.prompter().last();
        QCOMPARE(box.title, appTitle());
        QCOMPARE(box.style, int(vbOKOnly | vbExclamation));
        QVERIFY2(box.text.startsWith(QStringLiteral("Tessaline could not create its lock file ") +
                                     QDir::toNativeSeparators(lockPath) +
                                     QStringLiteral(" (the folder does not allow it), so it cannot tell")),
                 qPrintable(box.text));
        QVERIFY(!QFileInfo::exists(lockPath));
        app.finish();
        QVERIFY(app.hasFinished());
        QCOMPARE(fx.prompter().shown().size(), 1);
    }

#ifndef Q_OS_WIN
    // A pipe at a lock's name never holds the program: at the run lock's (this user's, or another
    // copy's) the start names it and goes on; at the settings file's lock the save goes on without it.
    void aPipeAtALocksNameHoldsNothing()
    {
        test::Fixture fx;
        const QString lockPath = fx.data() + QStringLiteral("tester-running.lock");
        QVERIFY(test::makeFifo(lockPath));
        QVERIFY(test::makeFifo(fx.data() + QStringLiteral("other-running.lock")));
        QVERIFY(test::makeFifo(fx.settingsFile() + QStringLiteral(".lock")));
        const test::HangWatchdog watchdog(30, "a pipe at a lock's name");
        fx.prompter().expectMessage();
        Application app;
        QVERIFY(app.start());
        QCOMPARE(fx.prompter().shown().size(), 1);
        QVERIFY2(fx.prompter().last().text.startsWith(QStringLiteral("Tessaline could not create its lock file ") +
                                                      QDir::toNativeSeparators(lockPath) +
                                                      QStringLiteral(" (it is a pipe (FIFO), not a regular file)")),
                 qPrintable(fx.prompter().last().text));
        mainSettings().TotalFilesProcessed = 77;
        app.finish();
        QVERIFY(app.hasFinished());
        QVERIFY(test::fileBytes(fx.settingsFile()).contains("Counter=77"));
        QCOMPARE(fx.prompter().shown().size(), 1);
    }
#endif

#ifndef Q_OS_WIN
    // An end signal ends the program also while it is held by a call that never comes back (an open
    // of a pipe nobody writes): the event loop cannot take the end, and the process ends on its own.
    void anEndSignalEndsAProgramHeldOutsideTheEventLoop()
    {
        QTemporaryDir tmp;
        const QByteArray fifo = QFile::encodeName(tmp.filePath(QStringLiteral("pipe")));
        QVERIFY(test::makeFifo(tmp.filePath(QStringLiteral("pipe"))));
        int ready[2];
        QCOMPARE(::pipe(ready), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            EndSignals ends;
            EndSignals::setAnswerTime(1);
            const char byte = ends.isWatching() ? 'y' : 'n';
            [[maybe_unused]] const ssize_t told = ::write(ready[1], &byte, 1);
            ::open(fifo.constData(), O_RDONLY); // held until a writer comes: none does
            ::_exit(3);
        }
        QVERIFY(child > 0);
        ::close(ready[1]);
        char byte = 0;
        QCOMPARE(::read(ready[0], &byte, 1), ssize_t(1));
        ::close(ready[0]);
        QCOMPARE(byte, 'y');
        QCOMPARE(::kill(child, SIGTERM), 0);
        // Not ended within 20 s: ended here, so that no process is left waiting on the pipe.
        int status = 0;
        pid_t ended = 0;
        for (int waited = 0; ended == 0 && waited < 200; ++waited) {
            ended = ::waitpid(child, &status, WNOHANG);
            if (ended == 0)
                QTest::qSleep(100);
        }
        if (ended == 0) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            QFAIL("a process held outside its event loop is still there 20 s after SIGTERM");
        }
        QCOMPARE(ended, child);
        QVERIFY(WIFSIGNALED(status));
        QCOMPARE(WTERMSIG(status), SIGALRM);
    }
#endif

    // A lock left behind by a copy whose process is gone (it did not end normally) is taken over, and
    // what its saves cut short left behind is removed: a writer's temporary file in DATA and the
    // settings work folder in the temporary folder.
    void lockOfAnEndedCopyIsTakenOver()
    {
        test::Fixture fx;
        const QString lockPath = fx.data() + QStringLiteral("tester-running.lock");
        QByteArray bytes;
        {
            QLockFile crashed(lockPath);
            QVERIFY(crashed.tryLock(0));
            bytes = test::fileBytes(lockPath);
        }
        // The same lock, of a process number no process has.
        bytes = "2147483646" + bytes.mid(bytes.indexOf('\n'));
        fx.writeFile(QStringLiteral("DATA/tester-running.lock"), bytes);
        fx.writeFile(QStringLiteral("DATA/tester-list.tmp"), "/d/a.dwg\r\n");
        const QString leftover = fx.writeFile(QStringLiteral("DATA/tester-list.tmp.tessaline-Ab3xY9"), "/d/a.dwg\r\n");
        const QString workFolder = QDir::tempPath() + QStringLiteral("/tessaline-settings-2147483646-AbCdEf");
        QVERIFY(QDir().mkpath(workFolder));
        Application app;
        QVERIFY(app.start());
        QVERIFY(test::fileBytes(lockPath) != bytes);
        QVERIFY(!QFileInfo::exists(leftover));
        QVERIFY(!QFileInfo::exists(workFolder));
        QCOMPARE(test::fileBytes(fx.data() + QStringLiteral("tester-list.tmp")), QByteArray("/d/a.dwg\r\n"));
        app.finish();
        QVERIFY(fx.prompter().shown().isEmpty());
    }

    // DATA missing at start is made then, so the exit can keep the day's work.
    void missingDataFolderIsMadeAtStart()
    {
        test::TempProgramFolder program;
        test::ScriptedPrompter prompts;
        QVERIFY(QDir(program.data()).removeRecursively());
        Application app;
        QVERIFY(app.start());
        QVERIFY(QFileInfo(program.data()).isDir());
        app.mainWindow()->queuePane()->setQueueEntries({QStringLiteral("/d/a.dwg")});
        app.finish();
        QCOMPARE(test::fileBytes(program.data() + QStringLiteral("tester-list.tmp")), QByteArray("/d/a.dwg\r\n"));
        QVERIFY(prompts.shown().isEmpty());
    }

    // The Options dialog and the user tag manager are made at their first use, each once; what
    // their loading does elsewhere (the Wizards menu as LT has it, the pad digits within 2 to 9) is
    // done at start without them, and the made manager reports to the main window's status label.
    void hiddenWindowsAreMadeAtFirstUse()
    {
        test::TempProgramFolder program;
        test::ScriptedPrompter prompts;
        QVERIFY(writeSetting(QStringLiteral("Startup"), QStringLiteral("LT"), QStringLiteral("1")));
        QVERIFY(writeSetting(QStringLiteral("UserTags"), QStringLiteral("PadDigits"), QStringLiteral("15")));
        const auto made = [](const char *name) {
            const QWidgetList all = QApplication::allWidgets();
            return std::count_if(all.cbegin(), all.cend(),
                                 [name](const QWidget *w) { return w->objectName() == QLatin1String(name); });
        };
        Application app;
        QVERIFY(app.start());
        frmMain *w = app.mainWindow();
        QCOMPARE(made("frmOptions"), 0);
        QCOMPARE(made("frmVARSetup"), 0);
        QVERIFY(!test::findAction(*w, "mnuRepTextWiz")->isEnabled());
        QCOMPARE(mainSettings().PADDIGITS, qint16(9));

        OptionsFields *options = optionsFields();
        QCOMPARE(made("frmOptions"), 1);
        QCOMPARE(optionsFields(), options);
        QVERIFY(!test::findAction(*w, "mnuRepTextWiz")->isEnabled());
        auto *tags = w->findChild<TagManagers *>(QStringLiteral("tagManagers"));
        QVERIFY(tags);
        tags->applyTemplateCommand(QStringLiteral("NONE"));
        QCOMPARE(made("frmVARSetup"), 1);
        QCOMPARE(test::windowControl<QLabel>(w, "lblUpdate")->text(), QStringLiteral(".TAG File Not Found"));
        QCOMPARE(tags->userTagManager()->padDigits(), 9);
        QCOMPARE(made("frmVARSetup"), 1);
        app.finish();
        QVERIFY(prompts.shown().isEmpty());
    }

    // The load as the store holds it: a drawing folder that is gone is said once and the selector
    // starts in the current folder; LT disables Test Run; the queue is still restored.
    void loadTakesTheStoreAsItIs()
    {
        test::TempProgramFolder program;
        test::ScriptedPrompter prompts;
        const QString gone = program.path() + QStringLiteral("gone");
        QVERIFY(writeSetting(QStringLiteral("Paths"), QStringLiteral("Source"), gone));
        QVERIFY(writeSetting(QStringLiteral("Startup"), QStringLiteral("LT"), QStringLiteral("1")));
        program.writeFile(QStringLiteral("DATA/tester-list.tmp"), "/d/a.dwg\r\n");
        prompts.expectMessage();
        Application app;
        QVERIFY(app.start());
        QCOMPARE(prompts.shown().size(), 1);
        QCOMPARE(prompts.last().title, QStringLiteral(" No big deal..."));
        QCOMPARE(prompts.last().text, QStringLiteral(" The previously saved working-path is unavailable (possibly "
                                                     "renamed)...") +
                                          gone + QStringLiteral("\r Defaulting to current path."));
        frmMain *w = app.mainWindow();
        QCOMPARE(QDir(w->fileSelector()->folder()), QDir(QDir::currentPath()));
        QCOMPARE(w->queuePane()->queueEntries(), QStringList{QStringLiteral("/d/a.dwg")});
        QVERIFY(!test::queueControl<QCheckBox>(w, "chkTestRun")->isEnabled());
        QCOMPARE(test::windowControl<QLabel>(w, "lblUpdate")->text(), QStringLiteral("Ready"));
    }

    // A place and size beyond every screen open the window on screen at a size that fits, and the
    // exit stores what was shown.
    void farPlaceAndSizeComeOnScreen()
    {
        test::TempProgramFolder program;
        test::ScriptedPrompter prompts;
        QVERIFY(writeSetting(QStringLiteral("Startup"), QStringLiteral("Left"), QStringLiteral("60000")));
        QVERIFY(writeSetting(QStringLiteral("Startup"), QStringLiteral("Height"), QStringLiteral("2147483647")));
        Application app;
        QVERIFY(app.start());
        QVERIFY(QTest::qWaitForWindowExposed(app.mainWindow()));
        const QRect shown = app.mainWindow()->frameGeometry();
        const QRect screen = app.mainWindow()->screen()->availableGeometry();
        QVERIFY(screen.contains(shown.topLeft()));
        QVERIFY(shown.height() <= std::max(screen.height(), 10130 / 15 + 1));
        app.finish();
        QCOMPARE(stored("Startup", "Left").toInt(), shown.left() * 15);
        QCOMPARE(stored("Startup", "Height").toInt(), shown.height() * 15);
    }

    // The tip window is asked for only when TipsShow is exactly 1, before "Application Path" is
    // written.
    void tipsOnlyWhenTipsShowIsOne_data()
    {
        QTest::addColumn<QString>("tipsShow");
        QTest::addColumn<bool>("shown");
        QTest::newRow("1") << "1" << true;
        QTest::newRow("0") << "0" << false;
        QTest::newRow("2") << "2" << false;
        QTest::newRow("-1") << "-1" << false;
    }
    void tipsOnlyWhenTipsShowIsOne()
    {
        QFETCH(QString, tipsShow);
        QFETCH(bool, shown);
        test::TempProgramFolder program;
        test::ScriptedPrompter prompts;
        QVERIFY(writeSetting(QStringLiteral("Startup"), QStringLiteral("TipsShow"), tipsShow));
        Application app;
        int asked = 0;
        QString pathWhenAsked;
        connect(&app, &Application::tipsRequested, this, [&] {
            ++asked;
            pathWhenAsked = stored("Paths", "Application Path");
        });
        QVERIFY(app.start());
        QCOMPARE(asked, shown ? 1 : 0);
        QCOMPARE(m_tips->closed, asked);
        if (shown)
            QCOMPARE(pathWhenAsked, QStringLiteral("<none>"));
        app.finish();
        QCOMPARE(stored("Startup", "TipsShow"), tipsShow);
        QVERIFY(prompts.shown().isEmpty());
    }

    // A window closed maximised stores the place and size it comes back to.
    void maximisedWindowStoresItsNormalPlace()
    {
        test::TempProgramFolder program;
        test::ScriptedPrompter prompts;
        QVERIFY(writeSetting(QStringLiteral("Startup"), QStringLiteral("Left"), QStringLiteral("1500")));
        QVERIFY(writeSetting(QStringLiteral("Startup"), QStringLiteral("Top"), QStringLiteral("750")));
        Application app;
        QVERIFY(app.start());
        QVERIFY(QTest::qWaitForWindowExposed(app.mainWindow()));
        // Moved by the user, then maximised.
        app.mainWindow()->move(200, 100);
        QTRY_COMPARE(app.mainWindow()->frameGeometry().topLeft(), QPoint(200, 100));
        app.mainWindow()->showMaximized();
        QTRY_VERIFY(app.mainWindow()->isMaximized());
        app.finish();
        QCOMPARE(stored("Startup", "Left"), QStringLiteral("3000"));
        QCOMPARE(stored("Startup", "Top"), QStringLiteral("1500"));
        QCOMPARE(stored("Startup", "Width"), QStringLiteral("13084"));
    }

private:
    std::unique_ptr<TipsCloser> m_tips;
};

QTEST_MAIN(TestApplication)
#include "tst_application.moc"
