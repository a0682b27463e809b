#pragma once
// An Alt letter that several things of one window share (a menu title and a button, "&File" and
// "&Favorites"; two buttons, "C&lear" and "C&lose"; a label's partner and a button) takes turns by
// where the focus is, as shared access keys do on Windows: the press goes to the next sharer after
// the focused one, in the window's tab order, and from the last back to the first. A window with a
// menu bar has the menu first in the turn: with the focus on none of the sharers the press opens
// the menu, every time, so Alt+F, X ends the program as the menu promises whatever was pressed
// before; with the menu open, the letter closes it and goes to the first control that shares it.
// A sharer given the turn gets the focus (a frame's title gives it to the frame's first control, a
// tab's caption shows the tab); nothing is pressed or ticked.
// One instance serves every window of the application; install() makes it once.

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPointer>

class QMenu;
class QMenuBar;
class QWidget;

namespace tess {

class SharedAltLetters final : public QObject
{
public:
    // Puts the rule in place for every window of the application (once; later calls do nothing).
    static void install();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    SharedAltLetters();

    // One thing that answers the letter: a control (focus goes to `target`) or a tab of a tab bar.
    struct Sharer {
        QWidget *target = nullptr;
        int tab = -1; // the tab's index when target is a tab bar
    };

    static QMenuBar *menuBarOf(const QWidget *window);
    static QMenuBar *barOf(const QMenu *menu);
    static QMenu *topMenuOf(QObject *watched);
    static QMenu *menuFor(const QWidget *window, const QKeySequence &key);
    static QList<Sharer> sharersOf(const QWidget *window, const QKeySequence &key);
    static int sharerHolding(const QList<Sharer> &sharers, const QWidget *focus);
    static void giveTurn(const Sharer &sharer);

    bool route(QWidget *window, const QKeySequence &key, bool menuOpen);

    QPointer<QMenu> m_closedByAlt;
};

} // namespace tess
