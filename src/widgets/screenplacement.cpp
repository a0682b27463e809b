#include "widgets/screenplacement.h"

#include "widgets/twips.h"

#include <QApplication>
#include <QBasicTimer>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QScreen>
#include <QTimerEvent>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <limits>
#include <optional>

namespace tess {

namespace {
// What must lie on a screen for the user to reach the window: this much of its title bar.
constexpr int kGripWidth = 40;
constexpr int kGripHeight = 16;

qint64 distanceTo(const QRect &area, const QPoint &p)
{
    const qint64 dx = p.x() < area.left() ? area.left() - p.x() : (p.x() > area.right() ? p.x() - area.right() : 0);
    const qint64 dy = p.y() < area.top() ? area.top() - p.y() : (p.y() > area.bottom() ? p.y() - area.bottom() : 0);
    return dx * dx + dy * dy;
}
} // namespace

namespace {

// Where a frame wanted at topLeft comes to stand when it is not wholly on the screens' free areas:
// the free area of the screen that holds most of its title bar (held is then true), else of the
// one nearest to its corner. Nothing when it is wholly on them (or there is no screen).
struct LandingArea {
    QRect area;
    bool held = false;
};

std::optional<LandingArea> landingArea(const QPoint &topLeft, const QSize &frameSize)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (screens.isEmpty())
        return std::nullopt;
    const QRect frame(topLeft, frameSize.expandedTo(QSize(1, 1)));
    const QRect titleBar(topLeft, QSize(frame.width(), kGripHeight));
    QRegion free;
    QRect held; // the free area of the screen that holds most of the title bar
    qint64 heldGrip = 0;
    QRect nearest; // else the one nearest to the corner
    qint64 best = std::numeric_limits<qint64>::max();
    for (const QScreen *screen : screens) {
        const QRect area = screen->availableGeometry();
        free += area;
        const QRect grip = area.intersected(titleBar);
        if (grip.width() >= std::min(kGripWidth, titleBar.width()) && grip.height() >= kGripHeight &&
            qint64(grip.width()) > heldGrip) {
            heldGrip = grip.width();
            held = area;
        }
        const qint64 d = distanceTo(area, topLeft);
        if (d < best) {
            best = d;
            nearest = area;
        }
    }
    // Wholly on the screens' free areas (across screens too): where it was asked.
    if (QRegion(frame).subtracted(free).isEmpty())
        return std::nullopt;
    return LandingArea{held.isValid() ? held : nearest, held.isValid()};
}

} // namespace

QPoint keepOnScreen(const QPoint &topLeft, const QSize &frameSize)
{
    const std::optional<LandingArea> landing = landingArea(topLeft, frameSize);
    if (!landing)
        return topLeft;
    // Brought onto one screen: wholly along each edge it fits in; along one it does not, the title
    // bar stays where the user can reach it (or the corner goes to the screen's).
    const QRect &area = landing->area;
    const QSize size = frameSize.expandedTo(QSize(1, 1));
    auto fit = [](int at, int size, int first, int last, bool reachable) {
        if (size <= last - first + 1)
            return std::clamp(at, first, last + 1 - size);
        return reachable ? at : first;
    };
    return {fit(topLeft.x(), size.width(), area.left(), area.right(), landing->held),
            fit(topLeft.y(), size.height(), area.top(), area.bottom(), landing->held)};
}

int keepSizeTwips(int storedTwips, int storedPixels, int shownPixels, int leastPixels)
{
    if (storedPixels == shownPixels || (storedPixels < shownPixels && shownPixels <= leastPixels))
        return storedTwips;
    return pixelsToTwips(shownPixels);
}

QSize fitOnScreen(const QPoint &topLeft, const QSize &frameSize, const QSize &leastSize)
{
    const std::optional<LandingArea> landing = landingArea(topLeft, frameSize);
    if (!landing)
        return frameSize;
    const QSize fitted = frameSize.boundedTo(landing->area.size());
    return leastSize.isValid() ? fitted.expandedTo(leastSize) : fitted;
}

namespace {

// The frame last seen on a window of the program that the window manager had framed in the normal
// state (a maximized window's frame is narrower, or none).
QMargins s_lastFrame;

// The frame each window had when last seen in the normal state, by its native window (a window
// made anew has not been seen). Kept here rather than on the window: nothing may send an event
// while a frame is read.
struct SeenFrame {
    QPointer<QWindow> handle;
    QMargins frame;
};
QHash<const QWidget *, SeenFrame> s_normalFrames;

QSize sizeOf(const QMargins &m) { return {m.left() + m.right(), m.top() + m.bottom()}; }

bool inNormalState(const QWidget *window)
{
    return !(window->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

// The window's own frame once the window manager has framed it (remembered, in the normal state,
// for the windows that come next and for the window's own way back from maximized or minimized);
// nothing before that, and nothing where no window manager frames windows.
std::optional<QMargins> ownFrame(const QWidget *window)
{
    if (!window->isVisible() || !window->windowHandle())
        return std::nullopt;
    const QMargins m = window->windowHandle()->frameMargins();
    if (m.isNull())
        return std::nullopt;
    if (inNormalState(window)) {
        s_lastFrame = m;
        // Windows gone meanwhile leave the table.
        s_normalFrames.removeIf([](const auto &entry) { return entry.value().handle.isNull(); });
        s_normalFrames.insert(window, SeenFrame{window->windowHandle(), m});
    }
    return m;
}

// A window the user may size never becomes smaller than its layout's least size: a minimum given
// in numbers holds a layout only as long as its captions are as wide as when the numbers were
// chosen, and a row squeezed below its least width puts its controls on top of each other.
void holdLayoutMinimum(QWidget *window)
{
    const QSize least = window->minimumSize();
    if (least == window->maximumSize())
        return;
    const QSize needed = least.expandedTo(window->minimumSizeHint());
    if (needed != least)
        window->setMinimumSize(needed);
}

// The outer rectangle wanted for a given frame.
using OuterFor = std::function<QRect(const QMargins &frame)>;

// Holds the place last asked for a window until the window's own frame is known, then places the
// window again by that frame when it is not the one assumed.
class FramePlacer final : public QObject
{
public:
    static FramePlacer *of(QWidget *window)
    {
        if (FramePlacer *placer = existing(window))
            return placer;
        return new FramePlacer(window);
    }

    // The placer of a window that has one, else null.
    static FramePlacer *existing(const QWidget *window)
    {
        for (QObject *child : window->children()) {
            if (auto *placer = dynamic_cast<FramePlacer *>(child))
                return placer;
        }
        return nullptr;
    }

    // A place still waiting for the window's frame takes it now when the frame is known: what is
    // read of the window then is where it stands framed, even before the next turn of the event loop.
    void settle()
    {
        if (!m_outer)
            return;
        const std::optional<QMargins> frame = ownFrame(m_window);
        if (!frame)
            return;
        if (*frame != m_assumed)
            apply(*frame);
        m_timer.stop();
        m_outer = nullptr;
    }

    void request(OuterFor outer, const QSize &leastOuter)
    {
        m_outer = std::move(outer);
        m_least = leastOuter;
        m_timer.stop();
        if (const std::optional<QMargins> frame = ownFrame(m_window)) {
            apply(*frame);
            m_outer = nullptr;
            return;
        }
        m_assumed = s_lastFrame;
        apply(m_assumed);
        if (m_window->isVisible())
            watch();
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show && m_outer)
            watch();
        // The layout has just been brought up to date (a caption or a page changed what it needs).
        if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show)
            holdLayoutMinimum(m_window);
        return false;
    }

    void timerEvent(QTimerEvent *event) override
    {
        if (event->timerId() != m_timer.timerId())
            return QObject::timerEvent(event);
        if (!m_window->isVisible()) {
            // Hidden before it was framed: the place waits for the next showing.
            m_timer.stop();
            return;
        }
        const std::optional<QMargins> frame = ownFrame(m_window);
        if (!frame && ++m_ticks < kTicks)
            return;
        // Framed, or nothing framed it in time (no window manager, or one without frames).
        const QMargins actual = frame.value_or(QMargins());
        if (actual != m_assumed)
            apply(actual);
        m_timer.stop();
        m_outer = nullptr;
    }

private:
    // How long, after its showing, a window waits to be framed: kTicks x kTick ms.
    static constexpr int kTick = 20;
    static constexpr int kTicks = 100;

    explicit FramePlacer(QWidget *window) : QObject(window), m_window(window) { window->installEventFilter(this); }

    void watch()
    {
        m_ticks = 0;
        m_timer.start(kTick, this);
    }

    void apply(const QMargins &frame)
    {
        const QSize frameSize = sizeOf(frame);
        if (m_least.isValid())
            m_window->setMinimumSize((m_least - frameSize).expandedTo(QSize(0, 0)));
        holdLayoutMinimum(m_window);
        QRect outer = m_outer(frame);
        // A window the user may size is made as small as the screen it comes onto, so its edges
        // and the controls along them stay within reach; a fixed one keeps its size.
        if (m_window->minimumSize() != m_window->maximumSize())
            outer.setSize(fitOnScreen(outer.topLeft(), outer.size(), m_least));
        const QPoint topLeft = keepOnScreen(outer.topLeft(), outer.size());
        // The client's own rectangle: Qt places it as given, and the window manager keeps the
        // client where it asked to be, the frame around it.
        const QSize client = (outer.size() - frameSize).expandedTo(m_window->minimumSize());
        m_window->setGeometry(QRect(topLeft + QPoint(frame.left(), frame.top()), client));
    }

    QWidget *m_window;
    OuterFor m_outer;
    QSize m_least;
    QMargins m_assumed;
    QBasicTimer m_timer;
    int m_ticks = 0;
};

QScreen *screenOf(const QWidget *window, const QWidget *owner)
{
    QScreen *screen = owner ? owner->screen() : window->screen();
    return screen ? screen : QGuiApplication::primaryScreen();
}

} // namespace

QMargins frameMargins(const QWidget *window) { return ownFrame(window).value_or(s_lastFrame); }

// The frame the window has in the normal state: its own when it is in that state now, else the one
// it had when last seen in it, else the last normal frame of any window.
QMargins normalFrameMargins(const QWidget *window)
{
    if (inNormalState(window))
        return ownFrame(window).value_or(s_lastFrame);
    const auto seen = s_normalFrames.constFind(window);
    if (seen != s_normalFrames.cend() && seen->handle && seen->handle == window->windowHandle())
        return seen->frame;
    return s_lastFrame;
}

QRect outerGeometry(const QWidget *window)
{
    if (FramePlacer *placer = FramePlacer::existing(window))
        placer->settle();
    if (!inNormalState(window)) {
        // The place and size the window comes back to, with the frame it has then (not the one it
        // has while maximized).
        const QRect normal = window->normalGeometry();
        if (normal.isValid())
            return normal.marginsAdded(normalFrameMargins(window));
    }
    return window->geometry().marginsAdded(frameMargins(window));
}

QRect frameAsShown(const QWidget *window) { return window->geometry().marginsAdded(frameMargins(window)); }

void placeWindow(QWidget *window, const QPoint &topLeft, const QSize &outerSize, const QSize &leastOuter)
{
    // Without a size the client keeps its own, whatever the frame turns out to be.
    const QSize client = window->size();
    FramePlacer::of(window)->request(
        [topLeft, outerSize, client](const QMargins &frame) {
            return QRect(topLeft, outerSize.isValid() ? outerSize : client + sizeOf(frame));
        },
        leastOuter);
}

void centreOnScreen(QWidget *window, const QWidget *owner)
{
    QScreen *screen = screenOf(window, owner);
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QSize client = window->size();
    FramePlacer::of(window)->request(
        [area, client](const QMargins &frame) {
            QRect outer(QPoint(0, 0), client + sizeOf(frame));
            outer.moveCenter(area.center());
            return outer;
        },
        QSize());
}

void centreOnOwner(QWidget *window, const QWidget *owner)
{
    if (owner && !owner->isVisible())
        owner = nullptr;
    QPoint middle;
    if (owner) {
        middle = frameAsShown(owner).center();
    } else {
        QScreen *screen = screenOf(window, nullptr);
        if (!screen)
            return;
        middle = screen->availableGeometry().center();
    }
    const QSize client = window->size();
    FramePlacer::of(window)->request(
        [middle, client](const QMargins &frame) {
            QRect outer(QPoint(0, 0), client + sizeOf(frame));
            outer.moveCenter(middle);
            return outer;
        },
        QSize());
}

namespace {

// The window that a window without a parent is kept above (its transient parent), if any.
const QWidget *transientOwner(const QWidget *window)
{
    const QWindow *handle = window->windowHandle();
    const QWindow *parent = handle ? handle->transientParent() : nullptr;
    if (!parent)
        return nullptr;
    for (const QWidget *top : QApplication::topLevelWidgets()) {
        if (top->windowHandle() == parent)
            return top;
    }
    return nullptr;
}

// Centres its window at the window's first showing, then goes.
class FirstShowingCentring final : public QObject
{
public:
    explicit FirstShowingCentring(QWidget *window) : QObject(window), m_window(window)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_window || event->type() != QEvent::Show || m_done)
            return false;
        // Before the window's own show handling: a dialog then finds itself placed and does not
        // centre its client on the owner.
        m_done = true;
        m_window->removeEventFilter(this);
        centre();
        deleteLater();
        return false;
    }

private:
    void centre()
    {
        const QWidget *owner = m_window->parentWidget() ? m_window->parentWidget()->window() : nullptr;
        centreOnOwner(m_window, owner ? owner : transientOwner(m_window));
    }

    QWidget *m_window;
    bool m_done = false;
};

} // namespace

void centreOnOwnerWhenShown(QWidget *window) { new FirstShowingCentring(window); }

QString elideForMessageBox(const QString &line)
{
    // A message box wraps its text at half the screen's width, at most 500 pixels.
    QScreen *screen = QGuiApplication::primaryScreen();
    const int screenWidth = screen ? screen->availableGeometry().width() : 1024;
    const int limit = std::min(screenWidth / 2, 500);
    return QFontMetrics(QApplication::font("QMessageBox")).elidedText(line, Qt::ElideMiddle, limit);
}

} // namespace tess
