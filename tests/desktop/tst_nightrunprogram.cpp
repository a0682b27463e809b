// The built program, end to end: a night run armed through its window a few seconds ahead, on a
// queue with a drawing that is gone, fires with nobody there. A stand-in AutoCAD program in the
// test's folder records the command line it was started with; the run log holds the night's entry;
// no window of the program waits for an answer. Everything the program reads and writes (its
// program folder with DATA, its settings, its home) lies in the test's temporary folder.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTime>
#include <cstdio>

#include <unistd.h>

namespace {

// xdotool with these arguments: its standard output, or nothing when it failed.
QString xdotool(const QStringList &arguments)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), arguments);
    if (!p.waitForFinished(10000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QString();
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

bool windowManagerRunning()
{
    QProcess p;
    p.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
    return p.waitForFinished(5000) && p.readAllStandardOutput().contains("window id");
}

// The first visible window of the process whose name matches the pattern; "" while there is none.
QString windowOf(qint64 pid, const QString &pattern)
{
    // --all: every condition must hold (xdotool's default is any of them).
    return xdotool({QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                    QStringLiteral("--pid"), QString::number(pid), QStringLiteral("--name"), pattern})
        .section(QLatin1Char('\n'), 0, 0);
}

// The names of the process's visible windows.
QStringList windowNames(qint64 pid)
{
    QStringList names;
    const QString ids = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                                 QString::number(pid), QStringLiteral("--name"), QStringLiteral(".")});
    for (const QString &id : ids.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        names << xdotool({QStringLiteral("getwindowname"), id}); // without its leading blanks
    return names;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

} // namespace

class TestNightRunProgram : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void firesUnattendedAndLogsWhatItLeftOut();
};

void TestNightRunProgram::firesUnattendedAndLogsWhatItLeftOut()
{
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString dir = tmp.path() + QLatin1Char('/');
    const QString prog = dir + QStringLiteral("prog/");
    QVERIFY(QDir().mkpath(prog + QStringLiteral("DATA")));
    // The program's folder is the one its binary lies in: a link of its own (a copy across file
    // systems), so that DATA is the test's.
    const QString binary = prog + QStringLiteral("tessaline");
    if (::link(QFile::encodeName(QStringLiteral(TESSALINE_PROGRAM)).constData(),
               QFile::encodeName(binary).constData()) != 0)
        QVERIFY(QFile::copy(QStringLiteral(TESSALINE_PROGRAM), binary));

    // The stand-in AutoCAD: records its arguments, one a line.
    const QString acad = dir + QStringLiteral("acad");
    const QString recorded = dir + QStringLiteral("acad-args.txt");
    QVERIFY(writeFile(acad, "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + QFile::encodeName(recorded) + "'\n"));
    QVERIFY(QFile::setPermissions(acad, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QString a = dir + QStringLiteral("DWG/A.dwg"), gone = dir + QStringLiteral("DWG/Gone.dwg"),
                  b = dir + QStringLiteral("DWG/B.dwg");
    QVERIFY(writeFile(a, "AC1027"));
    QVERIFY(writeFile(b, "AC1027"));
    const QString script = dir + QStringLiteral("tessaline.scr");
    QVERIFY(writeFile(dir + QStringLiteral("config/TessalinePowerTool.ini"),
                      "[Startup]\nTipsShow=0\nOutputToDefaultPath=1\n[Paths]\nAutoCADEXE=" + QFile::encodeName(acad) +
                          "\nOutputNorm=" + QFile::encodeName(script) + "\n"));
    // The queue and the user script as the last run left them.
    QProcess who;
    who.start(QStringLiteral("id"), {QStringLiteral("-un")});
    QVERIFY(who.waitForFinished(5000));
    const QString login = QString::fromLocal8Bit(who.readAllStandardOutput()).trimmed();
    QVERIFY(!login.isEmpty());
    QVERIFY(writeFile(
        prog + QStringLiteral("DATA/") + login + QStringLiteral("-list.tmp"),
        QFile::encodeName(a + QStringLiteral("\r\n") + gone + QStringLiteral("\r\n") + b + QStringLiteral("\r\n"))));
    QVERIFY(writeFile(prog + QStringLiteral("DATA/") + login + QStringLiteral("-scr.tmp"), "_PURGE _ALL _N\r\n"));

    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), dir);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir + QStringLiteral("config"));
    QVERIFY(QDir().mkpath(dir + QStringLiteral("runtime")));
    QVERIFY(
        QFile::setPermissions(dir + QStringLiteral("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir + QStringLiteral("runtime"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(dir);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(binary, {});
    QVERIFY(program.waitForStarted(10000));
    const qint64 pid = program.processId();
    auto end = qScopeGuard([&program] {
        program.terminate();
        if (!program.waitForFinished(15000))
            program.kill();
        program.waitForFinished(5000);
    });

    // "&Night Run" of "&Tools", by the keys a user presses, once the main window has the focus (the
    // keys are pressed again while the window is still being set up and the menu does not open).
    QString main;
    QVERIFY(QTest::qWaitFor([&] { return !(main = windowOf(pid, QStringLiteral("^Tessaline v"))).isEmpty(); }, 60000));
    QString night;
    for (int attempt = 0; attempt < 10 && night.isEmpty(); ++attempt) {
        xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), main});
        if (xdotool({QStringLiteral("getactivewindow")}) != main) {
            QTest::qWait(500);
            continue;
        }
        xdotool({QStringLiteral("key"), QStringLiteral("alt+t")});
        QTest::qWait(300);
        xdotool({QStringLiteral("key"), QStringLiteral("n")});
        (void)QTest::qWaitFor([&] { return !(night = windowOf(pid, QStringLiteral("Night Run"))).isEmpty(); }, 2000);
        if (night.isEmpty())
            xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
    }
    QVERIFY(!night.isEmpty());
    QVERIFY(QTest::qWaitFor(
        [&] {
            xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), night});
            return xdotool({QStringLiteral("getactivewindow")}) == night;
        },
        10000));
    // A start time a few seconds ahead, typed over the default, then "Activate".
    const QString at = QLocale::c().toString(QTime::currentTime().addSecs(8), QStringLiteral("h:mm:ss AP"));
    xdotool({QStringLiteral("key"), QStringLiteral("ctrl+a")});
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), at});
    xdotool({QStringLiteral("key"), QStringLiteral("Tab"), QStringLiteral("space")});
    QVERIFY(QTest::qWaitFor([&] { return !windowOf(pid, QStringLiteral("ACTIVATED")).isEmpty(); }, 5000));

    // Fired: AutoCAD started on the script, the missing drawing left out and named.
    QVERIFY(QTest::qWaitFor([&] { return QFileInfo(recorded).size() > 0; }, 40000));
    QFile args(recorded);
    QVERIFY(args.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromLocal8Bit(args.readAll()), QStringLiteral("/b\n") + script + QStringLiteral("\n"));
    QFile composed(script);
    QVERIFY(composed.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(composed.readAll());
    QVERIFY(text.contains(QLatin1Char('"') + a + QLatin1Char('"')));
    QVERIFY(text.contains(QLatin1Char('"') + b + QLatin1Char('"')));
    QVERIFY(!text.contains(gone));
    const QString logPath = prog + QStringLiteral("DATA/tessaline.log");
    QVERIFY(QTest::qWaitFor([&] { return QFileInfo(logPath).size() > 0; }, 10000));
    QFile log(logPath);
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(log.readAll()).split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 5);
    QVERIFY2(lines.at(0).startsWith(QStringLiteral("NIGHT RUN ")) &&
                 lines.at(0).endsWith(QStringLiteral(", batch script ") + script + QLatin1Char(':')),
             qPrintable(lines.at(0)));
    QCOMPARE(lines.at(1), QStringLiteral("Drawings left out of the batch script (the queue is unchanged):"));
    QCOMPARE(lines.at(2), QStringLiteral("    ") + gone + QStringLiteral(" - missing"));
    QCOMPARE(lines.at(3),
             QStringLiteral("AutoCAD was started: \"") + acad + QStringLiteral("\" /b \"") + script + QLatin1Char('"'));

    // Nothing waits: the program's windows are the main window, the preview and the night run
    // showing the outcome.
    QVERIFY(QTest::qWaitFor([&] { return !windowOf(pid, QStringLiteral("Night Run")).isEmpty(); }, 10000));
    for (const QString &name : windowNames(pid))
        QVERIFY2(name.startsWith(QStringLiteral("Tessaline v")) || name == QStringLiteral("Preview") ||
                     name == QStringLiteral("Tessaline - Night Run"),
                 qPrintable(name));
    QVERIFY(program.state() == QProcess::Running);
}

int main(int argc, char **argv)
{
    // Needs a display, a window manager and xdotool (tools/test starts the first two); else it skips.
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::puts("SKIP: no X display (tools/test runs this test on Xvfb under openbox)");
        return 77;
    }
    QCoreApplication app(argc, argv);
    if (!windowManagerRunning() || QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("version")}) != 0) {
        std::puts("SKIP: no window manager or no xdotool on the display");
        return 77;
    }
    TestNightRunProgram test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_nightrunprogram.moc"
