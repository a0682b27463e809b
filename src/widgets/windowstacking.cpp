/*
 * Changes a window's stay-on-top flag without moving or hiding it, and shows a hidden owner window
 * again with the windows it owns raised above it. The owned set is every other visible top-level
 * widget whose parent's window is the owner, or whose native window has the owner's as transient
 * parent. If the owner's native window is not yet exposed, a helper object waits for the first
 * exposure and raises the owned windows one event-loop turn later.
 */
#include "widgets/windowstacking.h"

#include "widgets/screenplacement.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace tess {

namespace {

void setStaysOnTop(QWidget *window, bool on)
{
    // The early return when the flag already matches keeps the native window from being re-created
    // for nothing.
    if (!window || window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == on)
        return;
    // Changing the flags re-creates the native window and hides it: put it back where it was.
    const bool visible = window->isVisible();
    const QRect outer = outerGeometry(window);
    window->setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (visible) {
        placeWindow(window, outer.topLeft(), outer.size());
        window->show();
    }
}

void raiseOwned(const QWidget *owner)
{
    for (QWidget *w : ownedWindows(owner))
        w->raise();
}

// Raises the owned windows once the owner's window is on the screen, then goes.
class RaiseOwnedWhenExposed final : public QObject
{
public:
    // Parented to the owner, so it is deleted with the owner if no exposure ever comes.
    explicit RaiseOwnedWhenExposed(QWidget *owner) : QObject(owner), m_owner(owner)
    {
        owner->windowHandle()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only an Expose that leaves the window exposed counts, and the filter removes itself, so
        // the raise happens once.
        if (event->type() == QEvent::Expose && static_cast<QWindow *>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            // After the owner's own handling of its exposure.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    raiseOwned(m_owner);
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        // The event is never consumed, so the window still handles its own exposure.
        return false;
    }

private:
    QWidget *m_owner;
};

} // namespace

QList<QWidget *> ownedWindows(const QWidget *owner)
{
    QList<QWidget *> owned;
    const QWindow *handle = owner->windowHandle();
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w == owner || !w->isVisible())
            continue;
        const bool child = w->parentWidget() && w->parentWidget()->window() == owner;
        const bool transient = handle && w->windowHandle() && w->windowHandle()->transientParent() == handle;
        if (child || transient)
            owned << w;
    }
    return owned;
}

void showAgainAboveOwned(QWidget *owner)
{
    if (!owner)
        return;
    const bool wasShown = owner->isVisible();
    owner->show();
    // A window that was already shown keeps its stacking as it is; only a window coming back from
    // hidden needs its owned windows raised.
    if (wasShown)
        return;
    QWindow *handle = owner->windowHandle();
    if (handle && !handle->isExposed())
        new RaiseOwnedWhenExposed(owner);
    else
        raiseOwned(owner);
}

void SetWindowTopmost(QWidget *window) { setStaysOnTop(window, true); }

void ClearWindowTopmost(QWidget *window) { setStaysOnTop(window, false); }

} // namespace tess
