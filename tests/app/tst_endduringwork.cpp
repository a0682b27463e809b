// An end signal while long work runs in the window's thread: the signal comes in at the work's next
// progress step, the work stops there leaving old or whole files and starting nothing, and the
// exit's save runs once it has unwound, holding what the work left.

#include "app/application.h"
#include "app/endsignals.h"
#include "core/endrequest.h"
#include "core/mainsettings.h"
#include "mainwin/frmMain.h"
#include "mainwindowfixture.h"
#include "modalguard.h"
#include "testsupport.h"
#include "uitest.h"
#include "utilities/frmFileRenamer.h"
#include "utilities/renamerplan.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include <csignal>

using namespace tess;

namespace {

struct Window : test::MainWindowFixture {
    test::Fixture &fx;
    EndSignals ends;

    Window(test::Fixture &f, const std::function<void(MainSettings &)> &prepare)
        : MainWindowFixture(f.path(),
                            [&f, &prepare](MainSettings &s) {
                                composingSettings(s, f.path());
                                s.SCROutputPathNorm = s.SCROutputPath;
                                s.OutputToDefaultPath = 1;
                                s.TotalFilesProcessed = 77;
                                prepare(s);
                            }),
          fx(f)
    {
        QObject::connect(&ends, &EndSignals::endRequested, &app->app(), &Application::endWithoutAsking);
    }
    QString drawing(const QString &name) const { return fx.writeFile(QStringLiteral("DWG/") + name, "AC1027"); }
    bool ended() const { return app->app().hasFinished(); }
    QByteArray savedQueue() const { return test::fileBytes(fx.data() + QStringLiteral("tester-list.tmp")); }
    QByteArray settingsFile() const { return test::fileBytes(fx.settingsFile()); }
    // The entries of the program folder that a cut-short writer would leave ("tessaline.scr.<...>").
    QStringList writerLeftovers() const
    {
        return QDir(fx.path()).entryList({QStringLiteral("tessaline.scr.*")}, QDir::Files | QDir::Hidden);
    }
};

#ifndef Q_OS_WIN
QString autoCad(test::Fixture &fx)
{
    const QString exe = fx.writeFile(QStringLiteral("ACAD/acad"), "#!/bin/sh\n");
    if (!test::makeProgram(exe))
        qFatal("no program");
    return exe;
}
#endif

} // namespace

class TestEndDuringWork : public QObject
{
    Q_OBJECT

private Q_SLOTS:
#ifndef Q_OS_WIN
    // SIGTERM comes in at the composition's first step (or the queue check's): the previous batch
    // script stays, no temporary file is left, no run log, favourite or AutoCAD start follows, and
    // the save afterwards keeps the queue and the processed count.
    void endStopsTheComposition_data()
    {
        QTest::addColumn<QByteArray>("button");
        QTest::addColumn<int>("verify");
        QTest::newRow("Create") << QByteArray("Command1_Compile") << 0;
        QTest::newRow("Create and run") << QByteArray("cmdCreateAndRun") << 0;
        QTest::newRow("queue check") << QByteArray("cmdCreateAndRun") << 1;
    }
    void endStopsTheComposition()
    {
        QFETCH(QByteArray, button);
        QFETCH(int, verify);
        test::Fixture fx;
        const QString program = autoCad(fx);
        Window win(fx, [&](MainSettings &s) {
            s.AutoCADEXE = program;
            s.EnableLogging = 1;
            s.AutoADDFavorites = 1;
            s.VerifyFilesBit = qint16(verify);
            s.ShowSCRComplete = 0;
        });
        const QString script = fx.writeFile(QStringLiteral("tessaline.scr"), "OLD\r\n");
        const QStringList queue{win.drawing(QStringLiteral("A.dwg")), win.drawing(QStringLiteral("B.dwg")),
                                win.drawing(QStringLiteral("C.dwg"))};
        win.setQueue(queue, QStringLiteral("_PURGE _ALL _N"));
        auto *press = test::windowControl<QPushButton>(win.w, button.constData());
        QVERIFY(press->isEnabled());
        QCOMPARE(::raise(SIGTERM), 0); // handled at the next events the work lets run
        press->click();

        QVERIFY(win.ended());
        QCOMPARE(test::fileBytes(script), QByteArray("OLD\r\n"));
        QCOMPARE(win.writerLeftovers(), QStringList());
        QVERIFY(!QFileInfo::exists(fx.data() + QStringLiteral("tessaline.log")));
        QVERIFY(!QFileInfo::exists(fx.data() + QStringLiteral("Favorites.dat")));
        QVERIFY(fx.launcher().calls.isEmpty());
        QVERIFY(fx.prompter().shown().isEmpty());
        QVERIFY2(win.settingsFile().contains("Counter=77"), win.settingsFile().constData());
        QCOMPARE(win.savedQueue(), (queue.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLocal8Bit());
    }

    // The end comes in during the close-out, once the script is whole (here while the run log's
    // failure is shown): the drawings count and the save keeps that count, and the close-out stops
    // there: no favourite is added and AutoCAD is not started.
    void endDuringTheCloseOutKeepsTheCount()
    {
        test::Fixture fx;
        const QString program = autoCad(fx);
        Window win(fx, [&](MainSettings &s) {
            s.AutoCADEXE = program;
            s.EnableLogging = 1;
            s.AutoADDFavorites = 1;
            s.ShowSCRComplete = 0;
        });
        QVERIFY(QDir().mkpath(fx.data() + QStringLiteral("tessaline.log"))); // the run log cannot be written
        const QStringList queue{win.drawing(QStringLiteral("A.dwg")), win.drawing(QStringLiteral("B.dwg")),
                                win.drawing(QStringLiteral("C.dwg"))};
        win.setQueue(queue, QStringLiteral("_PURGE _ALL _N"));
        fx.prompter().expectMessage(vbOK, [] { QCOMPARE(::raise(SIGTERM), 0); });
        test::windowControl<QPushButton>(win.w, "cmdCreateAndRun")->click();

        QVERIFY(fx.prompter().allUsed());
        QVERIFY(win.ended());
        QVERIFY(test::fileBytes(mainSettings().SCROutputPath).contains("_PURGE _ALL _N"));
        QVERIFY2(win.settingsFile().contains("Counter=80"), win.settingsFile().constData());
        QVERIFY(!QFileInfo::exists(fx.data() + QStringLiteral("Favorites.dat")));
        QVERIFY(fx.launcher().calls.isEmpty());
    }

    // SIGTERM comes in after the renamer's first rename: the pass stops there, and the queue the end
    // saves names the files as they are on the disk, the renamed one by its new name. (Last: the
    // end ends every event loop, and a later one at once.)
    void endStopsTheRenamerPass()
    {
        test::Fixture fx;
        Window win(fx, [](MainSettings &) {});
        const QStringList queue{win.drawing(QStringLiteral("A.dwg")), win.drawing(QStringLiteral("B.dwg")),
                                win.drawing(QStringLiteral("C.dwg"))};
        win.setQueue(queue, QStringLiteral("_PURGE _ALL _N"));
        const QString folder = QFileInfo(queue.first()).path() + QLatin1Char('/');
        int renames = 0;
        test::ModalGuard modals;
        modals.answerNextModal([&](QWidget *dialog) {
            auto *renamer = qobject_cast<frmFileRenamer *>(dialog);
            QVERIFY(renamer);
            renamer->lstDestination->clear();
            renamer->lstDestination->addItems(
                {QStringLiteral("X.dwg"), QStringLiteral("Y.dwg"), QStringLiteral("Z.dwg")});
            renamer->cmdDoIt->setEnabled(true);
            renamer->setRenameFunction([&](const QString &from, const QString &to) {
                const RenameOutcome r = renameNoReplace(from, to);
                if (++renames == 1)
                    ::raise(SIGTERM);
                return r;
            });
            renamer->cmdDoIt->click();
        });
        fx.prompter().expectMessage();     // no duplicates removed
        fx.prompter().expectMessage();     // every file is there
        fx.prompter().expectMessage(vbOK); // the renamer's warning
        QVERIFY(test::triggerAction(*win.w, "mnuRenamer"));
        QVERIFY(fx.prompter().allUsed());
        QVERIFY(modals.allAnswered());

        QCOMPARE(renames, 1);
        QVERIFY(win.ended());
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("X.dwg")));
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("B.dwg")));
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("C.dwg")));
        QCOMPARE(win.savedQueue(), (folder + QStringLiteral("X.dwg\r\n") + folder + QStringLiteral("B.dwg\r\n") +
                                    folder + QStringLiteral("C.dwg\r\n"))
                                       .toLocal8Bit());
    }
#endif
};

QTEST_MAIN(TestEndDuringWork)
#include "tst_endduringwork.moc"
