// The windows as a user's desktop shows them: on an X display under a window manager that frames,
// stacks and activates them (tools/test starts Xvfb and openbox for this test). Stored places and
// sizes come back exactly and read right the moment the frame is known, windows that fit the
// screen open wholly on it, centred windows are centred by their frame, the preview stays above
// the main window and below Quick Pick, and a double press of Create && RUN starts AutoCAD once.

#include "app/application.h"
#include "core/mainsettings.h"
#include "core/prompts.h"
#include "core/settingskeys.h"
#include "core/settingsstore.h"
#include "mainwin/fileselectorpane.h"
#include "mainwin/frmMain.h"
#include "mainwin/queuepane.h"
#include "mainwindowfixture.h"
#include "modalguard.h"
#include "panecontrols.h"
#include "preview/frmDWGPreview.h"
#include "scriptedprompter.h"
#include "scripts/scripteditortext.h"
#include "tempprogramfolder.h"
#include "testsupport.h"
#include "uitest.h"
#include "utilities/frmQuickPick.h"
#include "utilities/pickwindows.h"
#include "widgets/placement.h"
#include "widgets/programfont.h"
#include "widgets/screenplacement.h"
#include "widgets/twips.h"
#include "widgets/uiprompter.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QDrag>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyleHints>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWindow>
#include <cstdio>
#include <functional>

using namespace tess;

namespace {

QString stored(const char *key)
{
    return readSetting(QStringLiteral("Startup"), QLatin1String(key), QStringLiteral("<none>"));
}

QByteArray xprop(const QStringList &arguments)
{
    QProcess p;
    p.start(QStringLiteral("xprop"), arguments);
    if (!p.waitForFinished(5000) || p.exitCode() != 0)
        return QByteArray();
    return p.readAllStandardOutput();
}

bool windowManagerRunning()
{
    return xprop({QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")}).contains("window id");
}

// The managed windows, bottom first, as the window manager stacks them.
QList<WId> stacking()
{
    const QByteArray out = xprop({QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
    QList<WId> ids;
    const QRegularExpression hex(QStringLiteral("0x([0-9a-fA-F]+)"));
    for (auto it = hex.globalMatch(QString::fromLatin1(out)); it.hasNext();)
        ids << WId(it.next().captured(1).toULongLong(nullptr, 16));
    return ids;
}

// Whether the window manager stacks `upper` above `lower` (both managed).
bool stackedAbove(const QWidget *upper, const QWidget *lower)
{
    const QList<WId> ids = stacking();
    const qsizetype u = ids.indexOf(upper->winId());
    const qsizetype l = ids.indexOf(lower->winId());
    return u >= 0 && l >= 0 && u > l;
}

// Whether the window manager has made the window its active one (it raises and restacks in the same
// handling of the click or request that activated it).
bool activeForTheWindowManager(const QWidget *window)
{
    const QByteArray out = xprop({QStringLiteral("-root"), QStringLiteral("_NET_ACTIVE_WINDOW")});
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("0x([0-9a-fA-F]+)")).match(QString::fromLatin1(out));
    return m.hasMatch() && WId(m.captured(1).toULongLong(nullptr, 16)) == window->winId();
}

// The window's frame as the window system has it (the widget's own copy may lag behind).
QRect frameOf(const QWidget *w) { return w->geometry().marginsAdded(w->windowHandle()->frameMargins()); }

// Waits until the window manager has framed the window and the window has stopped moving.
bool waitFramed(QWidget *window)
{
    if (!QTest::qWaitFor(
            [window] {
                return window->isVisible() && window->windowHandle() && window->windowHandle()->isExposed() &&
                       !window->windowHandle()->frameMargins().isNull();
            },
            5000))
        return false;
    QRect last;
    int still = 0;
    return QTest::qWaitFor(
        [&] {
            const QRect now = frameOf(window);
            still = now == last ? still + 1 : 0;
            last = now;
            return still >= 5;
        },
        5000);
}

// The visible top-level window of that name.
QWidget *topLevel(const char *name)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == QLatin1String(name))
            return w;
    return nullptr;
}

QRect pixels(int left, int top, int width, int height)
{
    return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height)};
}

// A real click of the left button at a point of the screen, as the user's hand makes it: through
// the X server, so the window manager sees it too.
bool clickAt(const QPoint &global, int clicks = 1)
{
    return QProcess::execute(QStringLiteral("xdotool"),
                             {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(global.x()),
                              QString::number(global.y()), QStringLiteral("click"), QStringLiteral("--repeat"),
                              QString::number(clicks), QStringLiteral("--delay"), QStringLiteral("60"),
                              QStringLiteral("1")}) == 0;
}

QPoint centreOf(const QWidget *w) { return w->mapToGlobal(w->rect().center()); }

// Keys typed on the keyboard, through the X server ("alt+f", "Escape"), to the active window.
bool typeKeys(const char *keys)
{
    return QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QLatin1String(keys)}) == 0;
}

// A double click on the window's title bar: the window manager maximizes the window (or restores
// it), as the user's hand does.
bool doubleClickTitleBar(const QWidget *window)
{
    const QRect frame = frameOf(window);
    const int titleHeight = window->windowHandle()->frameMargins().top();
    return clickAt(QPoint(frame.center().x(), frame.top() + titleHeight / 2), 2);
}

// Waits until the window is framed and its frame is `expected`: a window whose frame turned out other
// than the one it was placed by is placed again once the window manager tells, which on a busy
// machine comes after the frame has stood still for a while. The frame as it then stands.
QRect frameOnceAt(QWidget *window, const QRect &expected)
{
    if (!waitFramed(window))
        return QRect();
    (void)QTest::qWaitFor([&] { return frameOf(window) == expected; }, 5000);
    return frameOf(window);
}

// Opens the script editor through its menu item, reads its frame once it is framed (and stands at
// expected, when given), and cancels it.
void openScriptEditor(frmMain *w, QRect &frame, const QRect &expected = QRect())
{
    test::ModalGuard modals;
    modals.answerNextModal([&frame, &expected](QWidget *dialog) {
        if (expected.isValid())
            frame = frameOnceAt(dialog, expected);
        else if (waitFramed(dialog))
            frame = frameOf(dialog);
        test::child<QPushButton>(dialog, "cmdSCRCancel")->click();
    });
    QVERIFY(test::triggerAction(w, "mnuScriptEditor"));
    QVERIFY(modals.allAnswered());
}

// Runs an action before each event the application delivers, whatever its receiver.
class BeforeEveryEvent final : public QObject
{
public:
    explicit BeforeEveryEvent(std::function<void()> act) : m_act(std::move(act)) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *) override
    {
        m_act();
        return false;
    }

private:
    std::function<void()> m_act;
};

} // namespace

class TestDesktop : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The font the program sets at its start: the main window's least size follows its rows.
    void initTestCase() { applyProgramFont(); }
    void placeReadAsSoonAsTheFrameIsKnown(); // first: no window of the process framed before
    void mainWindowComesBackAsItWasClosed();
    void pickWindowsAndEditorComeBackAsTheyWereClosed();
    void centredWindowsAreCentredByTheirFrame();
    void previewStaysAboveTheMainWindow();
    void doublePressStartsAutoCadOnce();
    void scriptEditorOpensByItsFrameFromTheFirstOpening();
    void windowsThatFitComeWhollyOnTheScreen();
    void dialogsWithoutAPlaceAreCentredOnTheirOwner();
    void captionsShowWhole();
    void moveOnlyDragIsRefused();
    void windowsClosedMaximizedOrMinimizedComeBackAsTheyWere();
    void previewComesBackAboveTheMainWindowAfterThePickWindows();
    void messageBoxesAreCentredOnTheirWindow();
    void altLettersOpenTheirMenuOnEveryPress();
};

// Start, exit and start again: the stored place and size stay as written, and the frame stands
// exactly there.
void TestDesktop::mainWindowComesBackAsItWasClosed()
{
    test::TempProgramFolder program;
    test::ScriptedPrompter prompts;
    QVERIFY(writeSetting(QStringLiteral("Startup"), QStringLiteral("TipsShow"), QStringLiteral("0")));
    QVERIFY(writeSetting(QStringLiteral("Startup"), QStringLiteral("Left"), QStringLiteral("1500")));
    QVERIFY(writeSetting(QStringLiteral("Startup"), QStringLiteral("Top"), QStringLiteral("1200")));
    QVERIFY(writeSetting(QStringLiteral("Startup"), QStringLiteral("Width"), QStringLiteral("13500")));
    QVERIFY(writeSetting(QStringLiteral("Startup"), QStringLiteral("Height"), QStringLiteral("10800")));
    for (int run = 0; run < 3; ++run) {
        mainSettings() = MainSettings();
        Application app;
        QVERIFY(app.start());
        QVERIFY(waitFramed(app.mainWindow()));
        QCOMPARE(frameOf(app.mainWindow()), pixels(1500, 1200, 13500, 10800));
        app.finish();
        QCOMPARE(stored("Left"), QStringLiteral("1500"));
        QCOMPARE(stored("Top"), QStringLiteral("1200"));
        QCOMPARE(stored("Width"), QStringLiteral("13500"));
        QCOMPARE(stored("Height"), QStringLiteral("10800"));
    }
    QVERIFY(prompts.shown().isEmpty());
}

// Quick Pick, Quick Pick - Queue and the script editor opened and closed again and again, the
// editor also after a restart: each frame opens where and as large as stored, and stores that back.
void TestDesktop::pickWindowsAndEditorComeBackAsTheyWereClosed()
{
    test::Fixture fx;
    const QString drawing = fx.writeFile(QStringLiteral("A.dwg"), "AC1027");
    const PickGeometry pick{990, 705, 2700, 5400};
    const PickGeometry queuePick{6000, 1500, 3000, 4500};
    QVERIFY(writePickGeometry(PickWindow::QuickPick, pick).isEmpty());
    QVERIFY(writePickGeometry(PickWindow::QueueQuickPick, queuePick).isEmpty());
    const ScriptEditorGeometry editor{3000, 2250, 11400, 9000};
    writeScriptEditorGeometry(editor);

    auto samePick = [](PickWindow which, const PickGeometry &g) {
        const PickGeometry now = readPickGeometry(which);
        return now.left == g.left && now.top == g.top && now.width == g.width && now.height == g.height;
    };
    auto sameEditor = [&editor] {
        const ScriptEditorGeometry now = readScriptEditorGeometry();
        return now.left == editor.left && now.top == editor.top && now.width == editor.width &&
               now.height == editor.height;
    };
    auto openEditor = [](frmMain *w) {
        QRect frame;
        openScriptEditor(w, frame, pixels(3000, 2250, 11400, 9000));
        QCOMPARE(frame, pixels(3000, 2250, 11400, 9000));
    };

    for (int run = 0; run < 2; ++run) {
        test::MainWindowFixture main(fx.path());
        main.setQueue({drawing}, QStringLiteral("ZOOM E"));
        main.w->show();
        QVERIFY(waitFramed(main.w));
        for (int round = 0; round < (run == 0 ? 3 : 1); ++round) {
            openEditor(main.w);
            QVERIFY(sameEditor());
            if (run > 0)
                continue;

            Q_EMIT main.w->fileSelector()->quickPickRequested();
            QWidget *quick = topLevel("frmQuickPick");
            QVERIFY(quick);
            QCOMPARE(frameOnceAt(quick, pixels(pick.left, pick.top, pick.width, pick.height)),
                     pixels(pick.left, pick.top, pick.width, pick.height));
            quick->close();
            QVERIFY(samePick(PickWindow::QuickPick, pick));
            QVERIFY(waitFramed(main.w));

            test::windowControl<QPushButton>(main.w, "cmdQueueQuickPick")->click();
            QWidget *queue = topLevel("frmQueueQuickPick");
            QVERIFY(queue);
            QCOMPARE(frameOnceAt(queue, pixels(queuePick.left, queuePick.top, queuePick.width, queuePick.height)),
                     pixels(queuePick.left, queuePick.top, queuePick.width, queuePick.height));
            queue->close();
            QVERIFY(samePick(PickWindow::QueueQuickPick, queuePick));
            QVERIFY(waitFramed(main.w));
        }
    }
}

// The night run, the Options and the stored drawing filters open with the middle of their frame
// within a pixel of the middle of the screen's free area.
void TestDesktop::centredWindowsAreCentredByTheirFrame()
{
    test::Fixture fx;
    test::MainWindowFixture main(fx.path());
    // At its default place, near the top left corner: a window centred on it would show.
    main.w->show();
    QVERIFY(waitFramed(main.w));
    const QPoint middle = main.w->screen()->availableGeometry().center();
    auto centred = [&middle](const QWidget *window) {
        const QPoint off = frameOf(window).center() - middle;
        return std::abs(off.x()) <= 1 && std::abs(off.y()) <= 1;
    };

    QVERIFY(test::triggerAction(main.w, "mnuNightRun"));
    QWidget *night = topLevel("frmNightRun");
    QVERIFY(night);
    QVERIFY(waitFramed(night));
    QVERIFY2(centred(night), qPrintable(QStringLiteral("frame %1,%2 %3x%4")
                                            .arg(frameOf(night).x())
                                            .arg(frameOf(night).y())
                                            .arg(frameOf(night).width())
                                            .arg(frameOf(night).height())));
    night->close();

    // "&OK" asks about the settings the fixture made; any answer will do.
    fx.prompter().answerAllWithDefault();
    test::ModalGuard modals;
    bool optionsCentred = false;
    modals.answerNextModal([&](QWidget *dialog) {
        optionsCentred = waitFramed(dialog) && centred(dialog);
        test::child<QPushButton>(dialog, "Command2")->click();
    });
    QVERIFY(test::triggerAction(main.w, "mnuViewOptions"));
    QVERIFY(modals.allAnswered());
    QVERIFY(optionsCentred);

    // " Manage Filters" too: centred on the screen, not on the main window.
    bool filtersCentred = false;
    modals.answerNextModal([&](QWidget *dialog) {
        filtersCentred = waitFramed(dialog) && centred(dialog);
        dialog->close();
    });
    test::child<QPushButton>(main.w, "cmdFilterFormShow")->click();
    QVERIFY(modals.allAnswered());
    QVERIFY(filtersCentred);
}

// The preview opened at start lies above the main window and stays there when the main window is
// clicked. Quick Pick stands above the main window's preview, which comes to the front again when a
// drawing is clicked after another window covered it; only Quick Pick's own "&Preview" makes the
// preview its own, above it; closed, Quick Pick hands the preview back open and above the main
// window.
void TestDesktop::previewStaysAboveTheMainWindow()
{
    test::Fixture fx;
    const QString drawing = fx.writeFile(QStringLiteral("A.dwg"), "AC1027");
    test::MainWindowFixture main(fx.path(), [&fx](MainSettings &s) {
        s.SourcePath = fx.path();
        s.DWGPreviewShow = 1;
    });
    main.w->show();
    QVERIFY(waitFramed(main.w));
    QTRY_VERIFY(frmDWGPreview::loadedInstance() && frmDWGPreview::loadedInstance()->isVisible());
    frmDWGPreview *preview = frmDWGPreview::loadedInstance();
    QVERIFY(waitFramed(preview));
    QTRY_VERIFY(stackedAbove(preview, main.w));

    // A click in the main window, away from the preview.
    const QPoint at = main.w->mapToGlobal(QPoint(main.w->width() - 20, main.w->height() - 10));
    QVERIFY(!frameOf(preview).contains(at));
    QVERIFY(clickAt(at));
    QTRY_VERIFY(main.w->isActiveWindow());
    QTRY_VERIFY(activeForTheWindowManager(main.w));
    QVERIFY(stackedAbove(preview, main.w));

    Q_EMIT main.w->fileSelector()->quickPickRequested();
    auto *quick = qobject_cast<frmQuickPick *>(topLevel("frmQuickPick"));
    QVERIFY(quick);
    QVERIFY(waitFramed(quick));
    QVERIFY(preview->isVisible());
    QCOMPARE(preview->parentWidget(), main.w);
    QTRY_VERIFY(stackedAbove(quick, preview));
    // Another program's window covers the preview; a drawing clicked in Quick Pick brings the
    // preview to the front again.
    QWidget other;
    other.setWindowTitle(QStringLiteral("other"));
    other.setGeometry(frameOf(preview).adjusted(-20, -20, 20, 20));
    other.show();
    QVERIFY(waitFramed(&other));
    QTRY_VERIFY(stackedAbove(&other, preview));
    quick->activateWindow();
    QTRY_VERIFY(quick->isActiveWindow());
    ShowDrawingPreview(drawing);
    QTRY_VERIFY(stackedAbove(preview, &other));
    QVERIFY(stackedAbove(quick, preview));
    other.hide();
    // Its "&Preview" closes the preview, and opens it again as its own.
    quick->cmdQuickPickOnOff->click();
    QVERIFY(!preview->isVisible());
    quick->cmdQuickPickOnOff->click();
    QTRY_VERIFY(preview->isVisible());
    QCOMPARE(preview->parentWidget(), quick);
    QVERIFY(waitFramed(preview));
    QTRY_VERIFY(stackedAbove(preview, quick));
    quick->close();
    QVERIFY(waitFramed(main.w));
    QTRY_VERIFY(preview->isVisible());
    QCOMPARE(preview->parentWidget(), main.w);
    QVERIFY(waitFramed(preview));
    QTRY_VERIFY(stackedAbove(preview, main.w));
}

// Two quick clicks on Create && RUN: AutoCAD (the recording launcher) starts once; a press after
// the double-click interval starts it again.
void TestDesktop::doublePressStartsAutoCadOnce()
{
    test::Fixture fx;
    const QString exe = fx.writeFile(QStringLiteral("ACAD/acad"), "#!/bin/sh\n");
    QVERIFY(QFile::setPermissions(exe, QFile::permissions(exe) | QFile::ExeOwner));
    const QString drawing = fx.writeFile(QStringLiteral("DWG/A.dwg"), "AC1027");
    test::MainWindowFixture main(fx.path(), [&](MainSettings &s) {
        test::MainWindowFixture::composingSettings(s, fx.path());
        s.SCROutputPathNorm = s.SCROutputPath;
        s.OutputToDefaultPath = 1;
        s.AutoCADEXE = exe;
        s.ShowSCRComplete = 0;
    });
    main.setQueue({drawing}, QStringLiteral("_PURGE _ALL _N"));
    main.w->show();
    QVERIFY(waitFramed(main.w));
    main.w->activateWindow();
    QTRY_VERIFY(main.w->isActiveWindow());

    QVERIFY(clickAt(centreOf(test::windowControl<QPushButton>(main.w, "cmdCreateAndRun")), 2));
    QTRY_VERIFY(!fx.launcher().calls.isEmpty());
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 200);
    QCOMPARE(fx.launcher().calls.size(), 1);

    QVERIFY(clickAt(centreOf(test::windowControl<QPushButton>(main.w, "cmdCreateAndRun"))));
    QTRY_COMPARE(fx.launcher().calls.size(), 2);
    QVERIFY(fx.prompter().shown().isEmpty());
}

// With nothing stored, the script editor's first opening already stands with its frame at the
// default place, so every opening and every store after it gives the same values.
void TestDesktop::scriptEditorOpensByItsFrameFromTheFirstOpening()
{
    test::Fixture fx;
    for (int run = 0; run < 2; ++run) {
        test::MainWindowFixture main(fx.path());
        main.w->show();
        QVERIFY(waitFramed(main.w));
        QRect frame;
        openScriptEditor(main.w, frame);
        QCOMPARE(frame.topLeft(), pixels(200, 200, 0, 0).topLeft());
        QCOMPARE(stored("SCREditLeft"), QStringLiteral("200"));
        QCOMPARE(stored("SCREditTop"), QStringLiteral("200"));
    }
}

// Places stored on a larger screen: the main window, the preview and the script editor each fit
// this screen and open wholly on it, at their stored sizes, in the same start.
void TestDesktop::windowsThatFitComeWhollyOnTheScreen()
{
    test::TempProgramFolder program;
    test::ScriptedPrompter prompts;
    QVERIFY(writeSetting(QStringLiteral("Startup"), QStringLiteral("TipsShow"), QStringLiteral("0")));
    QVERIFY(writeSetting(QStringLiteral("Startup"), QStringLiteral("DWGPreviewShow"), QStringLiteral("1")));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The main window 180 pixels below the bottom, the preview beyond the right edge and the bottom
    // with its title bar still on the screen, the editor beyond the right edge.
    const QRect main = pixels(1500, 0, 13500, 10800).translated(0, area.bottom() + 1 + 180 - 720);
    QVERIFY(writeSetting(QStringLiteral("Startup"), QStringLiteral("Left"), QString::number(main.left() * 15)));
    QVERIFY(writeSetting(QStringLiteral("Startup"), QStringLiteral("Top"), QString::number(main.top() * 15)));
    QVERIFY(writeSetting(QStringLiteral("Startup"), QStringLiteral("Width"), QStringLiteral("13500")));
    QVERIFY(writeSetting(QStringLiteral("Startup"), QStringLiteral("Height"), QStringLiteral("10800")));
    QVERIFY(writeSetting(QStringLiteral("Startup"), QStringLiteral("DWGPreviewLeft"),
                         QString::number((area.right() - 100) * 15)));
    QVERIFY(writeSetting(QStringLiteral("Startup"), QStringLiteral("DWGPreviewTop"),
                         QString::number((area.bottom() - 60) * 15)));
    QVERIFY(writeSetting(QStringLiteral("Startup"), QStringLiteral("SCREditLeft"),
                         QString::number((area.right() - 300) * 15)));
    QVERIFY(writeSetting(QStringLiteral("Startup"), QStringLiteral("SCREditTop"), QStringLiteral("1500")));
    // Whether the window's frame lies wholly on the screen; else says where it stands.
    auto wholly = [&area](const QWidget *window) {
        const QRect f = frameOf(window);
        return area.contains(f) ? QString()
                                : QStringLiteral("%1 at %2,%3 %4x%5")
                                      .arg(window->objectName())
                                      .arg(f.x())
                                      .arg(f.y())
                                      .arg(f.width())
                                      .arg(f.height());
    };

    mainSettings() = MainSettings();
    Application app;
    QVERIFY(app.start());
    frmMain *w = app.mainWindow();
    QVERIFY(waitFramed(w));
    QVERIFY2(wholly(w).isEmpty(), qPrintable(wholly(w)));
    QCOMPARE(frameOf(w).size(), main.size());
    QTRY_VERIFY(frmDWGPreview::loadedInstance() && frmDWGPreview::loadedInstance()->isVisible());
    QVERIFY(waitFramed(frmDWGPreview::loadedInstance()));
    QVERIFY2(wholly(frmDWGPreview::loadedInstance()).isEmpty(), qPrintable(wholly(frmDWGPreview::loadedInstance())));

    test::ModalGuard modals;
    modals.answerNextModal([&](QWidget *dialog) {
        if (waitFramed(dialog))
            QVERIFY2(wholly(dialog).isEmpty(), qPrintable(wholly(dialog)));
        test::child<QPushButton>(dialog, "cmdSCRCancel")->click();
    });
    QVERIFY(test::triggerAction(w, "mnuScriptEditor"));
    QVERIFY(modals.allAnswered());
    app.finish();
    QVERIFY(prompts.shown().isEmpty());
}

// The tip of the day, the about box and the command capture window have no place of their own:
// each stands with the middle of its frame on the middle of the main window's frame, at its first
// showing and at the next.
void TestDesktop::dialogsWithoutAPlaceAreCentredOnTheirOwner()
{
    test::Fixture fx;
    test::MainWindowFixture main(fx.path());
    main.w->show();
    QVERIFY(waitFramed(main.w));
    // In the middle of the screen, so that each window centred on it lies wholly on the screen.
    const QRect area = main.w->screen()->availableGeometry();
    main.w->move(area.center() - frameOf(main.w).center() + frameOf(main.w).topLeft());
    QVERIFY(waitFramed(main.w));
    const QPoint middle = frameOf(main.w).center();
    QVERIFY((middle - area.center()).manhattanLength() <= 2);
    for (const char *item : {"mnuTipOfTheDay", "mnuHelpAbout", "mnuCommandCapture"}) {
        for (int showing = 0; showing < 2; ++showing) {
            test::ModalGuard modals;
            QString off;
            modals.answerNextModal([&](QWidget *dialog) {
                if (!waitFramed(dialog)) {
                    off = QStringLiteral("never framed");
                } else {
                    const QPoint d = frameOf(dialog).center() - middle;
                    if (std::abs(d.x()) > 1 || std::abs(d.y()) > 1)
                        off = QStringLiteral("%1 off by %2,%3").arg(dialog->objectName()).arg(d.x()).arg(d.y());
                }
                qobject_cast<QDialog *>(dialog)->reject();
            });
            QVERIFY(test::triggerAction(main.w, item));
            QVERIFY(modals.allAnswered());
            QVERIFY2(
                off.isEmpty(),
                qPrintable(QStringLiteral("%1, showing %2: %3").arg(QLatin1String(item)).arg(showing + 1).arg(off)));
        }
    }
}

// The first window the program frames is placed before any frame is known, as if it had none; read
// the moment its own frame is known, before anything else runs, it stands framed where it was
// asked, and stays there.
void TestDesktop::placeReadAsSoonAsTheFrameIsKnown()
{
    QWidget titled;
    titled.setWindowTitle(QStringLiteral("titled"));
    titled.resize(300, 200);
    QVERIFY2(frameMargins(&titled).isNull(), "a window was framed before: the frame is known in advance");
    const QPoint wanted(200, 150);
    placeWindow(&titled, wanted);
    // Read before the event that follows the frame's coming is handled, whatever it is.
    QRect read;
    BeforeEveryEvent first([&] {
        if (read.isValid() || !titled.windowHandle() || titled.windowHandle()->frameMargins().isNull())
            return;
        read = outerGeometry(&titled);
    });
    titled.show();
    QTRY_VERIFY(read.isValid());
    QCOMPARE(read.topLeft(), wanted);
    QVERIFY(waitFramed(&titled));
    QCOMPARE(outerGeometry(&titled).topLeft(), wanted);
}

// With the desktop's own fonts: every caption of the Options dialog shows whole, and so does the
// longest status of the main window at its smallest.
void TestDesktop::captionsShowWhole()
{
    test::Fixture fx;
    test::MainWindowFixture main(fx.path());
    main.w->resize(main.w->minimumSize());
    main.w->show();
    QVERIFY(waitFramed(main.w));
    main.w->showStatus(QStringLiteral("Batch script NOT written"));
    QCoreApplication::processEvents();
    QLabel *status = test::windowControl<QLabel>(main.w, "lblUpdate");
    QVERIFY2(captionFits(status, status->size()),
             qPrintable(QStringLiteral("%1 of %2").arg(status->width()).arg(status->sizeHint().width())));

    fx.prompter().answerAllWithDefault();
    test::ModalGuard modals;
    QStringList cut;
    modals.answerNextModal([&](QWidget *dialog) {
        QVERIFY(waitFramed(dialog));
        auto *tabs = dialog->findChild<QTabWidget *>();
        QVERIFY(tabs);
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            QCoreApplication::processEvents();
        }
        for (QWidget *c : dialog->findChildren<QWidget *>()) {
            if (!c->objectName().isEmpty() && !c->objectName().startsWith(QLatin1String("qt_")) &&
                !captionFits(c, c->size()))
                cut << QStringLiteral("%1 %2 of %3").arg(c->objectName()).arg(c->width()).arg(c->sizeHint().width());
        }
        test::child<QPushButton>(dialog, "Command2")->click();
    });
    QVERIFY(test::triggerAction(main.w, "mnuViewOptions"));
    QVERIFY(modals.allAnswered());
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
}

// A real drag from a source that offers only a move is refused by the queue, so the source is never
// told to delete what it dragged; offered a copy too, the same drag is taken as a copy.
void TestDesktop::moveOnlyDragIsRefused()
{
    test::Fixture fx;
    const QString drawing = fx.writeFile(QStringLiteral("DWG/A.dwg"), "AC1027");
    test::MainWindowFixture main(fx.path());
    main.w->show();
    QVERIFY(waitFramed(main.w));
    QWidget *list = test::queueList(main.w)->viewport();
    const QPoint target = list->mapToGlobal(list->rect().center());
    QWidget source;
    source.setWindowTitle(QStringLiteral("source"));
    source.setGeometry(QRect(frameOf(main.w).bottomLeft() + QPoint(40, 60), QSize(120, 80)));
    source.show();
    QVERIFY(waitFramed(&source));

    auto drag = [&](Qt::DropActions offered) {
        const QPoint from = centreOf(&source);
        QProcess::execute(QStringLiteral("xdotool"),
                          {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(from.x()),
                           QString::number(from.y()), QStringLiteral("mousedown"), QStringLiteral("1")});
        // From inside the drag's own loop: the pointer goes to the queue and lets go there.
        QTimer::singleShot(0, [&target] {
            QProcess::execute(QStringLiteral("xdotool"),
                              {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(target.x()),
                               QString::number(target.y()), QStringLiteral("mousemove"), QStringLiteral("--sync"),
                               QString::number(target.x() + 4), QString::number(target.y() + 4),
                               QStringLiteral("mouseup"), QStringLiteral("1")});
        });
        auto *d = new QDrag(&source);
        auto *data = new QMimeData;
        data->setUrls({QUrl::fromLocalFile(drawing)});
        d->setMimeData(data);
        return d->exec(offered);
    };
    QCOMPARE(drag(Qt::MoveAction), Qt::IgnoreAction);
    QCoreApplication::processEvents();
    QVERIFY(main.w->queuePane()->queueEntries().isEmpty());
    QVERIFY(QFileInfo::exists(drawing));
    QCOMPARE(drag(Qt::CopyAction | Qt::MoveAction), Qt::CopyAction);
    QTRY_COMPARE(main.w->queuePane()->queueEntries(), QStringList{QDir::toNativeSeparators(drawing)});
}

// The main window closed maximized, then minimized, and the script editor closed maximized: each
// stores the place and size it comes back to, and opens there at the next start.
void TestDesktop::windowsClosedMaximizedOrMinimizedComeBackAsTheyWere()
{
    test::TempProgramFolder program;
    test::ScriptedPrompter prompts;
    QVERIFY(writeSetting(QStringLiteral("Startup"), QStringLiteral("TipsShow"), QStringLiteral("0")));
    QVERIFY(writeSetting(QStringLiteral("Startup"), QStringLiteral("Left"), QStringLiteral("3015")));
    QVERIFY(writeSetting(QStringLiteral("Startup"), QStringLiteral("Top"), QStringLiteral("1800")));
    QVERIFY(writeSetting(QStringLiteral("Startup"), QStringLiteral("Width"), QStringLiteral("13500")));
    QVERIFY(writeSetting(QStringLiteral("Startup"), QStringLiteral("Height"), QStringLiteral("10800")));
    const ScriptEditorGeometry editor{3000, 2250, 11400, 9000};
    writeScriptEditorGeometry(editor);
    auto storedAsBefore = [] {
        return stored("Left") == QLatin1String("3015") && stored("Top") == QLatin1String("1800") &&
               stored("Width") == QLatin1String("13500") && stored("Height") == QLatin1String("10800");
    };
    for (int run = 0; run < 3; ++run) {
        mainSettings() = MainSettings();
        Application app;
        QVERIFY(app.start());
        frmMain *w = app.mainWindow();
        QVERIFY(waitFramed(w));
        QCOMPARE(frameOf(w), pixels(3015, 1800, 13500, 10800));
        if (run == 0) {
            QVERIFY(doubleClickTitleBar(w));
            QTRY_VERIFY(w->isMaximized());
            QVERIFY(waitFramed(w));
            QVERIFY(frameOf(w) != pixels(3015, 1800, 13500, 10800));
            // The script editor maximized and left with "&Cancel".
            test::ModalGuard modals;
            modals.answerNextModal([](QWidget *dialog) {
                if (waitFramed(dialog) && doubleClickTitleBar(dialog) &&
                    QTest::qWaitFor([dialog] { return dialog->isMaximized(); }, 5000))
                    waitFramed(dialog);
                QVERIFY(dialog->isMaximized());
                test::child<QPushButton>(dialog, "cmdSCRCancel")->click();
            });
            QVERIFY(test::triggerAction(w, "mnuScriptEditor"));
            QVERIFY(modals.allAnswered());
            const ScriptEditorGeometry now = readScriptEditorGeometry();
            QCOMPARE(QList<int>({now.left, now.top, now.width, now.height}),
                     QList<int>({editor.left, editor.top, editor.width, editor.height}));
        } else if (run == 1) {
            QVERIFY(QProcess::execute(QStringLiteral("xdotool"),
                                      {QStringLiteral("windowminimize"), QString::number(w->winId())}) == 0);
            QTRY_VERIFY(w->isMinimized());
        }
        app.finish();
        QVERIFY2(storedAsBefore(),
                 qPrintable(QStringLiteral("run %1: %2x%3+%4+%5")
                                .arg(run)
                                .arg(stored("Width"), stored("Height"), stored("Left"), stored("Top"))));
    }
    QVERIFY(prompts.shown().isEmpty());
}

// The preview open as the main window's while Quick Pick, then Quick Pick - Queue, stands in for the
// main window: when each closes, the preview stands above the main window again, and the main
// window's "&Preview" closes the preview the user sees.
void TestDesktop::previewComesBackAboveTheMainWindowAfterThePickWindows()
{
    test::Fixture fx;
    const QString drawing = fx.writeFile(QStringLiteral("A.dwg"), "AC1027");
    test::MainWindowFixture main(fx.path(), [&fx](MainSettings &s) {
        s.SourcePath = fx.path();
        s.DWGPreviewShow = 1;
    });
    main.setQueue({drawing}, QStringLiteral("ZOOM E"));
    main.w->show();
    QVERIFY(waitFramed(main.w));
    QTRY_VERIFY(frmDWGPreview::loadedInstance() && frmDWGPreview::loadedInstance()->isVisible());
    frmDWGPreview *preview = frmDWGPreview::loadedInstance();
    QVERIFY(waitFramed(preview));
    QTRY_VERIFY(stackedAbove(preview, main.w));

    for (const char *name : {"frmQuickPick", "frmQueueQuickPick"}) {
        if (QLatin1String(name) == QLatin1String("frmQuickPick"))
            Q_EMIT main.w->fileSelector()->quickPickRequested();
        else
            test::windowControl<QPushButton>(main.w, "cmdQueueQuickPick")->click();
        QWidget *pick = topLevel(name);
        QVERIFY2(pick, name);
        QVERIFY(waitFramed(pick));
        QTRY_VERIFY(!main.w->isVisible());
        QCOMPARE(preview->parentWidget(), main.w);
        pick->close();
        QVERIFY(waitFramed(main.w));
        QVERIFY(preview->isVisible());
        QTRY_VERIFY2(stackedAbove(preview, main.w), name);
    }
    test::queueControl<QPushButton>(main.w, "cmdDWGPreviewShow")->click();
    QVERIFY(!preview->isVisible());
}

// A message box stands with the middle of its frame on the middle of the main window's frame, when
// the main window is active and when another program's window is.
void TestDesktop::messageBoxesAreCentredOnTheirWindow()
{
    test::Fixture fx;
    test::MainWindowFixture main(fx.path());
    main.w->show();
    QVERIFY(waitFramed(main.w));
    UiPrompter real;
    setPrompter(&real);
    auto offCentre = [&] {
        test::ModalGuard modals;
        QString off = QStringLiteral("no box");
        modals.answerNextModal([&](QWidget *box) {
            if (!waitFramed(box)) {
                off = QStringLiteral("never framed");
            } else {
                const QPoint d = frameOf(box).center() - frameOf(main.w).center();
                off = std::abs(d.x()) <= 1 && std::abs(d.y()) <= 1
                          ? QString()
                          : QStringLiteral("off by %1,%2").arg(d.x()).arg(d.y());
            }
            qobject_cast<QDialog *>(box)->accept();
        });
        msgBox(QStringLiteral("0 Duplicate Items Removed"), vbOKOnly, QStringLiteral("Done"));
        if (!modals.allAnswered())
            off = QStringLiteral("not answered");
        return off;
    };

    main.w->activateWindow();
    QTRY_VERIFY(main.w->isActiveWindow());
    QString off = offCentre();
    QVERIFY2(off.isEmpty(), qPrintable(off));

    QProcess other;
    other.start(QStringLiteral("xmessage"),
                {QStringLiteral("-geometry"), QStringLiteral("+0+0"), QStringLiteral("other")});
    QVERIFY(other.waitForStarted());
    QTRY_VERIFY(!QApplication::activeWindow());
    off = offCentre();
    other.kill();
    other.waitForFinished();
    QVERIFY2(off.isEmpty(), qPrintable(off));
}

// Real keys: a menu title's letter that controls of the window share opens the menu whatever was
// pressed before while the focus is on none of them (Alt+F, S, then Alt+F, X ends the program;
// Alt+T, Escape, Alt+T opens "&Tools" twice); pressed again with the menu open it goes to
// "&Favorites", and once more opens the menu again.
void TestDesktop::altLettersOpenTheirMenuOnEveryPress()
{
    test::TempProgramFolder program;
    test::ScriptedPrompter prompts;
    QVERIFY(writeSetting(QStringLiteral("Startup"), QStringLiteral("TipsShow"), QStringLiteral("0")));
    mainSettings() = MainSettings();
    Application app;
    QVERIFY(app.start());
    frmMain *w = app.mainWindow();
    QVERIFY(waitFramed(w));
    w->activateWindow();
    QTRY_VERIFY(w->isActiveWindow());
    QMenu *file = w->menu(MainMenu::File);
    QMenu *tools = w->menu(MainMenu::Tools);
    auto *favorites = test::child<QPushButton>(w, "Command18");

    for (int round = 0; round < 2; ++round) {
        QVERIFY(typeKeys("alt+t"));
        QTRY_COMPARE(QApplication::activePopupWidget(), tools);
        QVERIFY(typeKeys("Escape"));
        QTRY_VERIFY(!tools->isVisible());
    }
    QVERIFY(typeKeys("alt+f"));
    QTRY_COMPARE(QApplication::activePopupWidget(), file);
    QVERIFY(typeKeys("alt+f"));
    QTRY_COMPARE(QApplication::focusWidget(), favorites);
    QVERIFY(!file->isVisible());
    QVERIFY(typeKeys("alt+f"));
    QTRY_COMPARE(QApplication::activePopupWidget(), file);
    QVERIFY(typeKeys("Escape"));
    QTRY_VERIFY(!file->isVisible());
    test::queueList(w)->setFocus();

    for (int round = 0; round < 2; ++round) {
        QVERIFY(typeKeys("alt+f"));
        QTRY_COMPARE(QApplication::activePopupWidget(), file);
        QVERIFY(typeKeys("s"));
        QTRY_VERIFY(!file->isVisible());
    }
    QVERIFY(typeKeys("alt+f"));
    QTRY_COMPARE(QApplication::activePopupWidget(), file);
    QVERIFY(typeKeys("x"));
    QTRY_VERIFY(!w->isVisible());
    QVERIFY(prompts.shown().isEmpty());
}

int main(int argc, char **argv)
{
    // The set needs a display and a window manager (tools/test starts both); without them it skips.
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::puts("SKIP: no X display (tools/test runs this test on Xvfb under openbox)");
        return 77;
    }
    QApplication app(argc, argv);
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !windowManagerRunning()) {
        std::puts("SKIP: no window manager on the display (tools/test runs this test under openbox)");
        return 77;
    }
    TestDesktop test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_desktop.moc"
