#pragma once
// Keeping a window above all others, and letting it go back into the normal stacking order.

#include <QList>

class QWidget;

namespace tess {

// Both keep the window's position, size and visibility; only its stacking changes. A null
// window, or one already in the wanted state, is left alone.
void SetWindowTopmost(QWidget *window);
void ClearWindowTopmost(QWidget *window);

// Shows a window that was hidden while another stood in for it, and brings the windows it owns that
// are still open back above it, as they stood before it was hidden: a window manager puts the
// window shown again on top of them otherwise. They come up once the window is on the screen.
void showAgainAboveOwned(QWidget *owner);

// The open windows the window owns (its child windows, and those it is the transient parent of).
QList<QWidget *> ownedWindows(const QWidget *owner);

} // namespace tess
