#pragma once
// Stored window positions come back from other screen set-ups: a window is brought back onto a
// screen when it would open where the user cannot reach its title bar.

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QWidget;

namespace tess {

// ---- Placing a window ----
//
// Every window that stores its place, or is given one, is placed through these. A place is the
// frame's top left corner and the outer size (the settings keep both, in twips); the client area
// is what is left inside the frame. The frame is the window system's: it is known only once the
// window manager has framed the window. Until then the frame last seen on any window of the
// program stands for it; when the window's own frame turns out otherwise (or none comes), the
// window is placed again as soon as that is known, so it opens exactly where and as large as
// asked, under any window manager and without one. No window opens with its title bar off every
// screen, and a window that fits its screen opens wholly on it (a place stored on a larger screen
// never hides the window's bottom or right edge); a window the user may size, stored larger than
// the screen it comes onto, opens as large as that screen's free area.

// Places the window with its frame's top left corner at topLeft and, when outerSize is valid, at
// that outer size (else its client keeps its size). leastOuter, when valid, is the smallest outer
// size the user may size the window to. Works on a hidden window (the place holds for its next
// showing) and on a shown one.
void placeWindow(QWidget *window, const QPoint &topLeft, const QSize &outerSize = QSize(),
                 const QSize &leastOuter = QSize());

// Moves the window, by its frame, to the middle of the free area of the screen that `owner` stands
// on (the window's own screen without an owner). The window's size must be known; a window moved
// this way keeps its place when it is hidden and shown again.
void centreOnScreen(QWidget *window, const QWidget *owner = nullptr);

// Moves the window, by its frame and at the size it has now, to the middle of its owner's frame as
// it stands (maximized or not); without an owner that is shown, to the middle of the free area of
// the window's screen.
void centreOnOwner(QWidget *window, const QWidget *owner);

// For a window with no place of its own: at its first showing, at the size it has then, it is
// centred by its frame on its owner's frame (its parent's window, else the window it is kept
// above; the free area of its screen without an owner that is shown); later showings keep the
// place it had when hidden. Call before the first showing.
void centreOnOwnerWhenShown(QWidget *window);

// The window's frame (its place and outer size) as placeWindow takes it: the frame as it stands,
// or, while it is minimized, maximized or full screen, the one it comes back to.
QRect outerGeometry(const QWidget *window);

// The window's frame where it stands now, maximized or not: what a window centred on it is
// centred on.
QRect frameAsShown(const QWidget *window);

// The margins of the window's frame: its own once framed, else the last seen on any window.
QMargins frameMargins(const QWidget *window);

// The margins of the frame the window has in the normal state, while it is maximized or minimized
// too: the frame it had when last seen in that state, else the last normal frame of any window.
QMargins normalFrameMargins(const QWidget *window);

// A line for a message box, such as a path, that has no blank to wrap at and is wider than a
// message box lets its text grow: its middle gives way to "…", so the box stays on the screen
// and both ends of the line show. A line that fits comes back unchanged.
QString elideForMessageBox(const QString &line);

// The top left corner for a window of `frameSize` wanted at `topLeft` (logical pixels): unchanged
// while the window lies wholly on the screens' available areas. Otherwise it comes onto the screen
// that holds its title bar (else the one nearest to it): wholly along each side it fits in; along
// one it does not fit in, a title bar within reach stays where it is, one out of reach goes to the
// screen's edge.
QPoint keepOnScreen(const QPoint &topLeft, const QSize &frameSize);

// The outer size for a window the user may size, wanted at `topLeft` at `frameSize`: unchanged
// while the window lies wholly on the screens' available areas; otherwise no larger than the
// available area of the screen keepOnScreen brings it onto, and no smaller than leastSize (when
// valid).
QSize fitOnScreen(const QPoint &topLeft, const QSize &frameSize, const QSize &leastSize = QSize());

// The outer width or height in twips to store for a window: the stored value while the window shows
// it (storedPixels, what the stored value opens at), and also while the window shows its least size
// because the stored value is smaller (a layout that needs more than the stored size raises the
// window each time, and the stored value stands for that); otherwise the size shown.
int keepSizeTwips(int storedTwips, int storedPixels, int shownPixels, int leastPixels);

} // namespace tess
