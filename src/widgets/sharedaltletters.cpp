#include "widgets/sharedaltletters.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QShortcutEvent>
#include <QTabBar>
#include <algorithm>
#include <utility>

namespace tess {

namespace {

QPointer<QObject> s_installed;

// An Alt letter alone: the only keys that take turns here.
bool isAltLetter(const QKeySequence &key) { return key.count() == 1 && key[0].keyboardModifiers() == Qt::AltModifier; }

bool shows(const QWidget *w) { return w && w->isVisible() && w->isEnabled(); }

// The window's widgets in its tab order, each with its place in it.
QHash<const QWidget *, int> tabOrder(const QWidget *window)
{
    QHash<const QWidget *, int> order;
    int at = 0;
    for (QWidget *w = window->nextInFocusChain(); w && w != window && !order.contains(w); w = w->nextInFocusChain())
        order.insert(w, ++at);
    return order;
}

// The first control of a frame that takes the focus, as a frame's title gives it; null for none.
QWidget *firstFocusableIn(QGroupBox *frame)
{
    if (frame->isCheckable())
        return frame;
    for (QWidget *w = frame->nextInFocusChain(); w && w != frame; w = w->nextInFocusChain()) {
        if (!frame->isAncestorOf(w))
            continue;
        if (shows(w) && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy())
            return w;
    }
    return nullptr;
}

} // namespace

SharedAltLetters::SharedAltLetters() : QObject(qApp) { qApp->installEventFilter(this); }

void SharedAltLetters::install()
{
    if (!s_installed)
        s_installed = new SharedAltLetters;
}

bool SharedAltLetters::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Shortcut) {
        const auto *se = static_cast<QShortcutEvent *>(event);
        auto *widget = qobject_cast<QWidget *>(watched);
        // The menu that Alt closed on its way to this letter counts as still open.
        QMenu *open = topMenuOf(QApplication::activePopupWidget());
        if (!open)
            open = std::exchange(m_closedByAlt, nullptr);
        m_closedByAlt = nullptr;
        if (!widget || !isAltLetter(se->key()))
            return false;
        // While a menu of the bar is open only the bar answers its titles' letters.
        if (open) {
            if (QKeySequence::mnemonic(open->menuAction()->text()) != se->key())
                return false;
            if (QMenuBar *bar = barOf(open))
                return route(bar->window(), se->key(), true);
            return false;
        }
        if (!se->isAmbiguous())
            return false;
        return route(widget->window(), se->key(), false);
    }
    if (event->type() == QEvent::KeyPress) {
        const auto *press = static_cast<QKeyEvent *>(event);
        QMenu *open = topMenuOf(watched);
        if (press->key() == Qt::Key_Alt) {
            // Alt pressed in a menu of the bar closes the menu before the letter comes.
            m_closedByAlt = open;
            return false;
        }
        m_closedByAlt = nullptr;
        if (!open || press->modifiers() != Qt::AltModifier)
            return false;
        const QKeySequence key(QKeyCombination(Qt::AltModifier, Qt::Key(press->key())));
        if (QKeySequence::mnemonic(open->menuAction()->text()) != key)
            return false;
        QMenuBar *bar = barOf(open);
        return bar && route(bar->window(), key, true);
    }
    return false;
}

QMenuBar *SharedAltLetters::menuBarOf(const QWidget *window)
{
    for (QMenuBar *bar : window->findChildren<QMenuBar *>()) {
        if (bar->window() == window && shows(bar))
            return bar;
    }
    return nullptr;
}

// The menu bar that shows the menu's title; null for none.
QMenuBar *SharedAltLetters::barOf(const QMenu *menu)
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (QMenuBar *bar = menuBarOf(top); bar && bar->actions().contains(menu->menuAction()))
            return bar;
    }
    return nullptr;
}

// The menu, when `watched` is one whose title sits on a window's menu bar.
QMenu *SharedAltLetters::topMenuOf(QObject *watched)
{
    auto *menu = qobject_cast<QMenu *>(watched);
    return menu && barOf(menu) ? menu : nullptr;
}

// The menu on the window's bar whose title has this access key; null when none shows.
QMenu *SharedAltLetters::menuFor(const QWidget *window, const QKeySequence &key)
{
    const QMenuBar *bar = menuBarOf(window);
    if (!bar)
        return nullptr;
    for (QAction *title : bar->actions()) {
        QMenu *m = title->menu();
        if (m && title->isVisible() && title->isEnabled() && QKeySequence::mnemonic(title->text()) == key)
            return m;
    }
    return nullptr;
}

// The controls of the window that answer the access key, in the window's tab order: buttons and
// check boxes, the partners of labels, frames by their titles and the tabs of tab bars.
QList<SharedAltLetters::Sharer> SharedAltLetters::sharersOf(const QWidget *window, const QKeySequence &key)
{
    QList<Sharer> sharers;
    auto add = [&sharers](QWidget *target, int tab = -1) {
        if (!target)
            return;
        for (const Sharer &s : sharers)
            if (s.target == target && s.tab == tab)
                return;
        sharers.append({target, tab});
    };
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (w->window() != window || !shows(w))
            continue;
        if (auto *b = qobject_cast<QAbstractButton *>(w)) {
            if (QKeySequence::mnemonic(b->text()) == key)
                add(b);
        } else if (auto *l = qobject_cast<QLabel *>(w)) {
            if (shows(l->buddy()) && QKeySequence::mnemonic(l->text()) == key)
                add(l->buddy());
        } else if (auto *frame = qobject_cast<QGroupBox *>(w)) {
            if (QKeySequence::mnemonic(frame->title()) == key)
                add(firstFocusableIn(frame));
        } else if (auto *tabs = qobject_cast<QTabBar *>(w)) {
            for (int i = 0; i < tabs->count(); ++i) {
                if (tabs->isTabVisible(i) && tabs->isTabEnabled(i) && QKeySequence::mnemonic(tabs->tabText(i)) == key)
                    add(tabs, i);
            }
        }
    }
    const QHash<const QWidget *, int> order = tabOrder(window);
    std::stable_sort(sharers.begin(), sharers.end(), [&order](const Sharer &a, const Sharer &b) {
        const int ia = order.value(a.target), ib = order.value(b.target);
        return ia != ib ? ia < ib : a.tab < b.tab;
    });
    return sharers;
}

// The index of the sharer that holds the focus; -1 when none does.
int SharedAltLetters::sharerHolding(const QList<Sharer> &sharers, const QWidget *focus)
{
    if (!focus)
        return -1;
    for (int i = 0; i < sharers.size(); ++i) {
        const Sharer &s = sharers.at(i);
        if (s.tab >= 0) {
            const auto *tabs = static_cast<const QTabBar *>(s.target);
            if (focus == tabs && tabs->currentIndex() == s.tab)
                return i;
            continue;
        }
        const QWidget *proxy = s.target->focusProxy();
        if (focus == s.target || focus == proxy || s.target->isAncestorOf(focus))
            return i;
    }
    return -1;
}

void SharedAltLetters::giveTurn(const Sharer &sharer)
{
    if (sharer.tab >= 0)
        static_cast<QTabBar *>(sharer.target)->setCurrentIndex(sharer.tab);
    sharer.target->setFocus(Qt::ShortcutFocusReason);
}

// The next in turn after whatever holds the focus (the menu, when it is open): the menu when the
// window has one and the focus is on none of the controls, else the next control in tab order.
bool SharedAltLetters::route(QWidget *window, const QKeySequence &key, bool menuOpen)
{
    QMenu *menu = menuFor(window, key);
    const QList<Sharer> sharers = sharersOf(window, key);
    if (sharers.isEmpty() || (!menu && sharers.size() < 2))
        return false;
    QWidget *focus = QApplication::focusWidget();
    if (focus && focus->window() != window)
        focus = nullptr;

    if (menu) {
        // Turns: the menu, then each control; from the last control back to the menu.
        const int held = menuOpen ? -1 : sharerHolding(sharers, focus);
        const bool toMenu = !menuOpen && (held < 0 || held == sharers.size() - 1);
        if (menuOpen)
            menu->hide();
        if (toMenu)
            menuBarOf(window)->setActiveAction(menu->menuAction());
        else
            giveTurn(sharers.at(held + 1));
        return true;
    }

    int next = 0;
    const int held = sharerHolding(sharers, focus);
    if (held >= 0) {
        next = (held + 1) % int(sharers.size());
    } else if (focus) {
        // The first sharer after the focused control in tab order.
        const QHash<const QWidget *, int> order = tabOrder(window);
        const int at = order.value(focus);
        for (int i = 0; i < sharers.size(); ++i) {
            if (order.value(sharers.at(i).target) > at) {
                next = i;
                break;
            }
        }
    }
    giveTurn(sharers.at(next));
    return true;
}

} // namespace tess
