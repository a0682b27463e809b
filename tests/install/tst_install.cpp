// The program folder an install lays out, and what an update keeps: a shipped file is written where
// none is or where the file there is a version that was shipped; a shipped file the user edited
// stays as it is with the new version beside it ("<name>.new"); files the user and the program made
// are never touched; a write that fails leaves the old file and fails the install. The installed
// program starts from its folder.

#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

namespace {

const QString kBuildDir = QStringLiteral(TESSALINE_BUILD_DIR);
const QString kDistDir = QStringLiteral(TESSALINE_DIST_DIR);
#ifdef Q_OS_WIN
// The program with the libraries it loads, which a Windows program folder holds beside it.
const QString kProgram = QStringLiteral("tessaline.exe");
const QStringList kLibraries = {QStringLiteral("Qt6Core.dll"), QStringLiteral("Qt6Gui.dll"),
                                QStringLiteral("Qt6Widgets.dll"), QStringLiteral("platforms/qwindows.dll"),
                                QStringLiteral("platforms/qoffscreen.dll")};
const QString kPackageSuffix = QStringLiteral(".zip");
#else
const QString kProgram = QStringLiteral("tessaline");
const QStringList kLibraries;
const QString kPackageSuffix = QStringLiteral(".tar.gz");
#endif

struct Run {
    int code = -1;
    QString output; // stdout and stderr together
};

Run runCMake(const QStringList &arguments)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(TESSALINE_CMAKE), arguments);
    Run run;
    if (!p.waitForFinished(300000) || p.exitStatus() != QProcess::NormalExit) {
        p.kill();
        p.waitForFinished();
        return run;
    }
    run.code = p.exitCode();
    run.output = QString::fromLocal8Bit(p.readAll());
    return run;
}

// cmake --install of this build into `prefix`.
Run install(const QString &prefix)
{
    return runCMake({QStringLiteral("--install"), kBuildDir, QStringLiteral("--prefix"), prefix});
}

// The shipped files of `dist` laid down in `folder` by the rule an install uses.
Run layDown(const QString &dist, const QString &folder)
{
    return runCMake({QStringLiteral("-DSRC=") + dist, QStringLiteral("-DDST=") + folder, QStringLiteral("-P"),
                     QStringLiteral(TESSALINE_STAGE_SCRIPT)});
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

QByteArray shipped(const QString &relative) { return tess::test::fileBytes(kDistDir + QLatin1Char('/') + relative); }

// Files the program and the user make in a program folder, with their contents.
QList<std::pair<QString, QByteArray>> userFiles()
{
    return {
        {QStringLiteral("DATA/tessaline.log"), "2026-12-01 run of 3 drawings\r\n"},
        {QStringLiteral("DATA/SCRFilter.DAT"), "\"*plot*\"\r\n"},
        {QStringLiteral("DATA/tester.que"), "C:\\dwg\\A.dwg\r\n"},
        {QStringLiteral("DATA/reset.scr.bak"), "an old copy\r\n"},
        {QStringLiteral("SCRIPTS/reset.scr"), "my own reset\r\n"},
        {QStringLiteral("SCRIPTS/Plot all.scr"), "-PLOT\r\n"},
        {QStringLiteral("SCRIPTS-SIMPLE/zoom.scr"), "ZOOM\r\nE\r\n"},
        {QStringLiteral("LISP/MINE.LSP"), "(princ)\r\n"},
        {QStringLiteral("LISP/Mtext.dvb"), QByteArray("VBA\0project", 11)},
        {QStringLiteral("BACKUP/tessaline.scr"), "_SDI 1\r\n"},
        {QStringLiteral("settings.ini"), "[Startup]\r\n"},
    };
}

} // namespace

class TestInstall : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // cmake --install and cpack write their manifests into the build folder: a user who may not
        // write there (the unprivileged pass over root's build) cannot install from it.
        if (!QFileInfo(QStringLiteral(TESSALINE_BUILD_DIR)).isWritable())
            QSKIP("the build folder is not writable by this user");
    }

    // A fresh install: the program, its README and the five folders, every shipped file as
    // shipped, nothing beside them.
    void freshInstallLaysOutTheProgramFolder()
    {
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        const QString prefix = tmp.filePath(QStringLiteral("Tessaline"));
        const Run run = install(prefix);
        QVERIFY2(run.code == 0, qPrintable(run.output));
        const QFileInfo program(prefix + QLatin1Char('/') + kProgram);
        QVERIFY(program.isFile() && program.isExecutable());
        for (const QString &library : kLibraries)
            QVERIFY2(QFileInfo(prefix + QLatin1Char('/') + library).isFile(), qPrintable(library));
        QVERIFY(QFileInfo(prefix + QStringLiteral("/README.md")).isFile());
        for (const char *sub : {"DATA", "SCRIPTS", "SCRIPTS-SIMPLE", "LISP", "BACKUP"})
            QVERIFY2(QFileInfo(prefix + QLatin1Char('/') + QLatin1String(sub)).isDir(), sub);
        for (const char *file : {"DATA/reset.scr", "DATA/tips.txt", "LISP/TB_WIZ1.LSP", "LISP/Mtext.bas"}) {
            QVERIFY2(tess::test::fileBytes(prefix + QLatin1Char('/') + QLatin1String(file)) ==
                         shipped(QLatin1String(file)),
                     file);
            QVERIFY2(!QFileInfo::exists(prefix + QLatin1Char('/') + QLatin1String(file) + QStringLiteral(".new")),
                     file);
        }
        QVERIFY(!run.output.contains(QStringLiteral("Kept")));
    }

    // An update over a folder in use: the user's edit of DATA/reset.scr and every file the user and
    // the program made stay byte for byte; the edited file's new version stands beside it and the
    // install says so; a shipped file as an earlier version shipped it is updated in place; an
    // unchanged current one stays. A second update changes nothing of it.
    void updateKeepsTheUsersEditsAndFiles()
    {
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        const QString prefix = tmp.filePath(QStringLiteral("Tessaline"));
        const QByteArray edit = shipped(QStringLiteral("DATA/reset.scr")) + "; my line\r\n_ZOOM _E\r\n";
        QVERIFY(writeFile(prefix + QStringLiteral("/DATA/reset.scr"), edit));
        const QByteArray earlier =
            tess::test::fileBytes(tess::test::dataPath(QStringLiteral("install/tips-first.txt")));
        QVERIFY(!earlier.isEmpty() && earlier != shipped(QStringLiteral("DATA/tips.txt")));
        QVERIFY(writeFile(prefix + QStringLiteral("/DATA/tips.txt"), earlier));
        QVERIFY(writeFile(prefix + QStringLiteral("/LISP/TB_WIZ1.LSP"), shipped(QStringLiteral("LISP/TB_WIZ1.LSP"))));
        for (const auto &[name, bytes] : userFiles())
            QVERIFY(writeFile(prefix + QLatin1Char('/') + name, bytes));

        for (int pass = 0; pass < 2; ++pass) {
            const Run run = install(prefix);
            QVERIFY2(run.code == 0, qPrintable(run.output));
            QCOMPARE(tess::test::fileBytes(prefix + QStringLiteral("/DATA/reset.scr")), edit);
            QCOMPARE(tess::test::fileBytes(prefix + QStringLiteral("/DATA/reset.scr.new")),
                     shipped(QStringLiteral("DATA/reset.scr")));
            QVERIFY2(
                run.output.contains(QStringLiteral("Kept your edited ") + prefix + QStringLiteral("/DATA/reset.scr;")),
                qPrintable(run.output));
            QCOMPARE(tess::test::fileBytes(prefix + QStringLiteral("/DATA/tips.txt")),
                     shipped(QStringLiteral("DATA/tips.txt")));
            QVERIFY(!QFileInfo::exists(prefix + QStringLiteral("/DATA/tips.txt.new")));
            QCOMPARE(tess::test::fileBytes(prefix + QStringLiteral("/LISP/TB_WIZ1.LSP")),
                     shipped(QStringLiteral("LISP/TB_WIZ1.LSP")));
            QVERIFY(!QFileInfo::exists(prefix + QStringLiteral("/LISP/TB_WIZ1.LSP.new")));
            for (const auto &[name, bytes] : userFiles())
                QVERIFY2(tess::test::fileBytes(prefix + QLatin1Char('/') + name) == bytes, qPrintable(name));
            QVERIFY(QFileInfo(prefix + QLatin1Char('/') + kProgram).isExecutable());
        }
    }

    // What lies at a shipped file's name when version 2 is laid down over a folder that version 1
    // was laid down in.
    void updateDecidesByWhatIsThere_data()
    {
        QTest::addColumn<QString>("there");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("nothing") << "nothing" << true;
        QTest::newRow("version 1 as laid down") << "v1" << true;
        QTest::newRow("version 2 already") << "v2" << true;
        QTest::newRow("an edit") << "edit" << false;
        QTest::newRow("version 1, folder without its record") << "v1 unrecorded" << false;
        QTest::newRow("a link to a user's copy of version 1") << "link" << false;
        QTest::newRow("a folder") << "folder" << false;
#ifndef Q_OS_WIN
        QTest::newRow("a pipe") << "fifo" << false;
#endif
    }
    void updateDecidesByWhatIsThere()
    {
        QFETCH(QString, there);
        QFETCH(bool, replaced);
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        const QString v1 = tmp.filePath(QStringLiteral("v1")), v2 = tmp.filePath(QStringLiteral("v2"));
        const QString folder = tmp.filePath(QStringLiteral("program"));
        QVERIFY(writeFile(v1 + QStringLiteral("/DATA/job.scr"), "version 1\r\n"));
        QVERIFY(writeFile(v2 + QStringLiteral("/DATA/job.scr"), "version 2\r\n"));
        const QString target = folder + QStringLiteral("/DATA/job.scr");
        // A file of the user's elsewhere, the same bytes as version 1.
        const QString mine = tmp.filePath(QStringLiteral("mine.scr"));
        QVERIFY(writeFile(mine, "version 1\r\n"));

        Run run = layDown(v1, folder);
        QVERIFY2(run.code == 0, qPrintable(run.output));
        QCOMPARE(tess::test::fileBytes(target), QByteArray("version 1\r\n"));
        QVERIFY(QFile::remove(target));
        if (there == QLatin1String("v1"))
            QVERIFY(writeFile(target, "version 1\r\n"));
        else if (there == QLatin1String("v2"))
            QVERIFY(writeFile(target, "version 2\r\n"));
        else if (there == QLatin1String("edit"))
            QVERIFY(writeFile(target, "version 1\r\nmy line\r\n"));
        else if (there == QLatin1String("v1 unrecorded")) {
            QVERIFY(writeFile(target, "version 1\r\n"));
            QVERIFY(QFile::remove(folder + QStringLiteral("/.tessaline-shipped")));
        } else if (there == QLatin1String("link"))
            QVERIFY(QFile::link(mine, target));
        else if (there == QLatin1String("folder"))
            QVERIFY(writeFile(target + QStringLiteral("/inside.txt"), "kept"));
#ifndef Q_OS_WIN
        else if (there == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
#endif

        run = layDown(v2, folder);
        QVERIFY2(run.code == 0, qPrintable(run.output));
        if (replaced) {
            QCOMPARE(tess::test::fileBytes(target), QByteArray("version 2\r\n"));
            QVERIFY(!QFileInfo::exists(target + QStringLiteral(".new")));
            QVERIFY(!run.output.contains(QStringLiteral("Kept")));
        } else {
            QCOMPARE(tess::test::fileBytes(target + QStringLiteral(".new")), QByteArray("version 2\r\n"));
            QVERIFY2(run.output.contains(QStringLiteral("Kept your edited ") + target + QLatin1Char(';')),
                     qPrintable(run.output));
            if (there == QLatin1String("edit"))
                QCOMPARE(tess::test::fileBytes(target), QByteArray("version 1\r\nmy line\r\n"));
            if (there == QLatin1String("v1 unrecorded"))
                QCOMPARE(tess::test::fileBytes(target), QByteArray("version 1\r\n"));
            if (there == QLatin1String("link")) {
                QCOMPARE(QFileInfo(target).symLinkTarget(), QFileInfo(mine).absoluteFilePath());
                QCOMPARE(tess::test::fileBytes(mine), QByteArray("version 1\r\n"));
            }
            if (there == QLatin1String("folder"))
                QCOMPARE(tess::test::fileBytes(target + QStringLiteral("/inside.txt")), QByteArray("kept"));
#ifndef Q_OS_WIN
            if (there == QLatin1String("fifo")) {
                struct stat st {
                };
                QCOMPARE(::lstat(QFile::encodeName(target).constData(), &st), 0);
                QVERIFY(S_ISFIFO(st.st_mode));
            }
#endif
        }
        // The record keeps the versions it named before: version 1 is still known as shipped.
        if (there != QLatin1String("v1 unrecorded")) {
            const QByteArray record = tess::test::fileBytes(folder + QStringLiteral("/.tessaline-shipped"));
            QCOMPARE(record.count("  DATA/job.scr\n"), 2);
        }
    }

    // A write that fails leaves the file that was there and fails the install, naming the file:
    // the new version of an edited file cannot be put beside it, or an outdated shipped file cannot
    // be replaced (its temporary name is taken by a folder, which no write goes through, as root
    // neither).
    void failedWriteKeepsTheOldFileAndFails_data()
    {
        QTest::addColumn<QByteArray>("there");
        QTest::addColumn<QString>("blocked");
        QTest::newRow("the new version beside an edit") << QByteArray("version 1\r\nmy line\r\n") << ".new";
        QTest::newRow("the update of version 1") << QByteArray("version 1\r\n") << ".tessaline-install";
    }
    void failedWriteKeepsTheOldFileAndFails()
    {
        QFETCH(QByteArray, there);
        QFETCH(QString, blocked);
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        const QString v1 = tmp.filePath(QStringLiteral("v1")), v2 = tmp.filePath(QStringLiteral("v2"));
        const QString folder = tmp.filePath(QStringLiteral("program"));
        QVERIFY(writeFile(v1 + QStringLiteral("/DATA/job.scr"), "version 1\r\n"));
        QVERIFY(writeFile(v2 + QStringLiteral("/DATA/job.scr"), "version 2\r\n"));
        QVERIFY(writeFile(v2 + QStringLiteral("/LISP/other.lsp"), "(other)\r\n"));
        const QString target = folder + QStringLiteral("/DATA/job.scr");
        QCOMPARE(layDown(v1, folder).code, 0);
        QVERIFY(writeFile(target, there));
        QVERIFY(writeFile(target + blocked + QStringLiteral("/inside.txt"), "in the way"));

        const Run run = layDown(v2, folder);
        QVERIFY2(run.code != 0, qPrintable(run.output));
        QVERIFY2(run.output.contains(target), qPrintable(run.output));
        QCOMPARE(tess::test::fileBytes(target), there);
        QCOMPARE(tess::test::fileBytes(target + blocked + QStringLiteral("/inside.txt")), QByteArray("in the way"));
        // The other files are laid down all the same.
        QCOMPARE(tess::test::fileBytes(folder + QStringLiteral("/LISP/other.lsp")), QByteArray("(other)\r\n"));
    }

    // The package: one archive holding one folder, the program folder as an install lays it out.
    void packageHoldsTheProgramFolder()
    {
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        QProcess cpack;
        cpack.setProcessChannelMode(QProcess::MergedChannels);
        cpack.start(QStringLiteral(TESSALINE_CPACK),
                    {QStringLiteral("--config"), kBuildDir + QStringLiteral("/CPackConfig.cmake"), QStringLiteral("-B"),
                     tmp.path()});
        QVERIFY(cpack.waitForFinished(300000));
        QVERIFY2(cpack.exitCode() == 0, cpack.readAll().constData());
        const QString name = QStringLiteral(TESSALINE_PACKAGE_NAME);
        const QString archive = tmp.filePath(name + kPackageSuffix);
        QVERIFY(QFileInfo(archive).isFile());
        const Run listing = runCMake({QStringLiteral("-E"), QStringLiteral("tar"), QStringLiteral("tf"), archive});
        QVERIFY2(listing.code == 0, qPrintable(listing.output));
        const QStringList entries = listing.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QStringList expected = kLibraries;
        expected << kProgram;
        for (const char *entry : {"README.md", ".tessaline-shipped", "DATA/reset.scr", "DATA/tips.txt",
                                  "LISP/TB_WIZ1.LSP", "SCRIPTS/", "SCRIPTS-SIMPLE/", "BACKUP/"})
            expected << QLatin1String(entry);
        for (const QString &entry : std::as_const(expected))
            QVERIFY2(entries.contains(name + QLatin1Char('/') + entry), qPrintable(entry));
        for (const QString &entry : entries)
            QVERIFY2(entry.startsWith(name + QLatin1Char('/')), qPrintable(entry));
    }

    // The installed program starts from its folder: it takes that folder as its own (the path it
    // notes in the settings), runs until it is asked to end, saves into the folder's DATA and ends
    // cleanly.
    void installedProgramStarts()
    {
#ifdef Q_OS_WIN
        QSKIP("ended by SIGTERM, which Windows does not have");
#else
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        const QString prefix = tmp.filePath(QStringLiteral("Tessaline"));
        const Run run = install(prefix);
        QVERIFY2(run.code == 0, qPrintable(run.output));
        const QStringList shippedData = QDir(prefix + QStringLiteral("/DATA")).entryList(QDir::Files);

        const QString config = tmp.filePath(QStringLiteral("config"));
        const QString ini = config + QStringLiteral("/TessalinePowerTool.ini");
        {
            QSettings settings(ini, QSettings::IniFormat);
            settings.setValue(QStringLiteral("Startup/TipsShow"), QStringLiteral("0"));
            settings.sync();
            QCOMPARE(settings.status(), QSettings::NoError);
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), tmp.filePath(QStringLiteral("home")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QVERIFY(QDir().mkpath(tmp.filePath(QStringLiteral("home"))));
        QProcess program;
        program.setProcessEnvironment(env);
        program.setWorkingDirectory(tmp.path());
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(prefix + QLatin1Char('/') + kProgram, {});
        QVERIFY(program.waitForStarted(30000));
        const auto notedPath = [&] {
            return QSettings(ini, QSettings::IniFormat).value(QStringLiteral("Paths/Application Path")).toString();
        };
        const bool started = QTest::qWaitFor(
            [&] { return program.state() != QProcess::Running || notedPath() == prefix + QLatin1Char('/'); }, 120000);
        if (!started || program.state() != QProcess::Running) {
            program.kill();
            program.waitForFinished();
            QFAIL(qPrintable(QStringLiteral("not started: ") + QString::fromLocal8Bit(program.readAll())));
        }
        program.terminate(); // SIGTERM: the program saves and ends
        QVERIFY(program.waitForFinished(60000));
        QVERIFY2(program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0,
                 qPrintable(QString::fromLocal8Bit(program.readAll())));
        QVERIFY(QDir(prefix + QStringLiteral("/DATA")).entryList(QDir::Files).size() > shippedData.size());
#endif
    }
};

QTEST_GUILESS_MAIN(TestInstall)
#include "tst_install.moc"
