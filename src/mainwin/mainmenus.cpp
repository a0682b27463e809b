// The main window's menus: its own menus and items (File, Queue, Script, Tools, Wizards, Help and
// the queue's pop-up), the items the install steps add with their traits, the bar that shows only
// the menus holding a visible item, and what the simple mode hides of them.

#include "core/mainsettings.h"
#include "mainwin/controlstatetable.h"
#include "mainwin/frmMain.h"
#include "mainwin/queuecontrols.h"
#include "mainwin/queuepane.h"

#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <algorithm>
#include <utility>

namespace tess {

namespace {

// Menu items are found later only by object name (the `before` lookup, the simple-mode names and
// the control states), so every item gets one here.
QAction *addItem(QMenu *menu, const QString &name, const QString &caption)
{
    QAction *a = menu->addAction(caption);
    a->setObjectName(name);
    return a;
}

// Separators are named too: addMenuItem can insert before them, and the simple mode hides some of
// them by name.
QAction *addSeparator(QMenu *menu, const QString &name)
{
    QAction *a = menu->addSeparator();
    a->setObjectName(name);
    return a;
}

// The name set here is what menuByName and showMenusForSimpleMode search for with
// findChild/findChildren.
QMenu *makeSubMenu(QMenu *menu, const QString &name, const QString &caption)
{
    QMenu *m = menu->addMenu(caption);
    m->setObjectName(name);
    return m;
}

// The simple mode hides these menus and separators of the window's own; the items other parts add
// say so themselves (ItemTrait::HiddenInSimpleMode).
const QStringList &simpleModeHidden()
{
    // Built once on first use and shared by every call; each name belongs either to a menu or to a
    // separator.
    static const QStringList names{QStringLiteral("mnuScriptCreationWizards"), QStringLiteral("mnubreak001"),
                                   QStringLiteral("mnubreak002"), QStringLiteral("mnuPlaceholder1"),
                                   QStringLiteral("mnublank001")};
    return names;
}

} // namespace

// m_queue must be set before this runs, because the queue items connect straight to its slots.
void frmMain::buildMenus()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("menuBar"));
    auto topMenu = [bar](const QString &caption, const QString &name) {
        QMenu *m = bar->addMenu(caption);
        m->setObjectName(name);
        return m;
    };

    QMenu *file = topMenu(QStringLiteral("&File"), QStringLiteral("mnuFile"));
    connect(addItem(file, QStringLiteral("mnuSaveSettings"), QStringLiteral("&Save Settings Now")), &QAction::triggered,
            this, &frmMain::mnuSaveSettings_Click);
    connect(addItem(file, QStringLiteral("mnuFileExit"), QStringLiteral("E&xit")), &QAction::triggered, this,
            &frmMain::mnuFileExit_Click);

    QueuePane *q = m_queue;
    QMenu *queue = topMenu(QStringLiteral("&Queue"), QStringLiteral("mnuQueue"));
    QMenu *sort2 = makeSubMenu(queue, QStringLiteral("mnuSort2"), QStringLiteral("&Sort"));
    connect(addItem(sort2, QStringLiteral("mnuAscending2"), QStringLiteral("&Ascending")), &QAction::triggered, q,
            &QueuePane::mnuAscending2_Click);
    connect(addItem(sort2, QStringLiteral("mnuDescending2"), QStringLiteral("&Descending")), &QAction::triggered, q,
            &QueuePane::mnuDescending2_Click);
    addSeparator(sort2, QStringLiteral("mnublank002"));
    connect(addItem(sort2, QStringLiteral("mnuSmartSort2"), QStringLiteral("&Smart-Sort")), &QAction::triggered, q,
            &QueuePane::mnuSmartSort2_Click);
    connect(addItem(sort2, QStringLiteral("mnuReverseOrder2"), QStringLiteral("&Reverse")), &QAction::triggered, q,
            &QueuePane::mnuReverseOrder2_Click);
    // One caption shared by the Queue menu item and the pop-up's File System Checks item.
    const QString removeDuplicates = QStringLiteral("&Remove Duplicates");
    connect(addItem(queue, QStringLiteral("mnuRemoveDuplicates"), removeDuplicates), &QAction::triggered, q,
            &QueuePane::mnuRemoveDuplicates_Click);
    addSeparator(queue, QStringLiteral("mnublank004"));

    QMenu *script = topMenu(QStringLiteral("&Script"), QStringLiteral("mnuScript"));
    // Script and Tools start with only named separators, which act as insertion points for other
    // parts; having no real item, they stay off the bar until something is added.
    addSeparator(script, QStringLiteral("mnuPlaceholder1"));
    addSeparator(script, QStringLiteral("mnublank001"));

    QMenu *tools = topMenu(QStringLiteral("&Tools"), QStringLiteral("mnuTools"));
    addSeparator(tools, QStringLiteral("mnubreak002"));
    addSeparator(tools, QStringLiteral("mnubreak001"));

    QMenu *wizards = topMenu(QStringLiteral("&Wizards"), QStringLiteral("mnuScriptCreationWizards"));
    QMenu *help = topMenu(QStringLiteral("&Help"), QStringLiteral("mnuHelp"));

    // The queue's pop-up menu: never on the menu bar.
    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("mnuPUForm"));
    QMenu *sort = makeSubMenu(m_popup, QStringLiteral("mnuSort"), QStringLiteral("&Sort"));
    connect(addItem(sort, QStringLiteral("mnuSortAscending"), QStringLiteral("&Ascending")), &QAction::triggered, q,
            &QueuePane::mnuSortAscending_Click);
    connect(addItem(sort, QStringLiteral("mnuSortDescending"), QStringLiteral("&Descending")), &QAction::triggered, q,
            &QueuePane::mnuSortDescending_Click);
    addSeparator(sort, QStringLiteral("mnuPlaceholder"));
    connect(addItem(sort, QStringLiteral("mnuSmartSort"), QStringLiteral("S&mart-Sort")), &QAction::triggered, q,
            &QueuePane::mnuSmartSort_Click);
    QAction *reverse = addItem(sort, QStringLiteral("mnuReverseOrder"), QStringLiteral("&Reverse"));
    reverse->setEnabled(false);
    connect(reverse, &QAction::triggered, q, &QueuePane::mnuReverseOrder_Click);
    QMenu *font = makeSubMenu(m_popup, QStringLiteral("mnuFont"), QStringLiteral("&Text Size"));
    connect(addItem(font, QStringLiteral("mnuTextLarger"), QStringLiteral("&Larger")), &QAction::triggered, q,
            &QueuePane::mnuTextLarger_Click);
    connect(addItem(font, QStringLiteral("mnuTextSmaller"), QStringLiteral("&Smaller")), &QAction::triggered, q,
            &QueuePane::mnuTextSmaller_Click);
    QMenu *kase = makeSubMenu(m_popup, QStringLiteral("mnuCase"), QStringLiteral("&Change Case"));
    QAction *upper = addItem(kase, QStringLiteral("mnuQueueUpperCase"), QStringLiteral("&UPPER"));
    QAction *lower = addItem(kase, QStringLiteral("mnuQueueLowerCase"), QStringLiteral("&lower"));
    upper->setEnabled(false);
    lower->setEnabled(false);
    connect(upper, &QAction::triggered, q, &QueuePane::mnuQueueUpperCase_Click);
    connect(lower, &QAction::triggered, q, &QueuePane::mnuQueueLowerCase_Click);
    QMenu *remove = makeSubMenu(m_popup, QStringLiteral("mnuRemove"), QStringLiteral("&Remove"));
    connect(addItem(remove, QStringLiteral("mnuRemoveSelectedFiles"), QStringLiteral("&Selected Files")),
            &QAction::triggered, q, &QueuePane::mnuRemoveSelectedFiles_Click);
    connect(addItem(remove, QStringLiteral("mnuRemoveUnselectedFiles"), QStringLiteral("&Unselected Files")),
            &QAction::triggered, q, &QueuePane::mnuRemoveUnselectedFiles_Click);
    addSeparator(m_popup, QStringLiteral("mnunothing4"));
    addSeparator(m_popup, QStringLiteral("mnunothing5"));
    QMenu *checks = makeSubMenu(m_popup, QStringLiteral("mnuFileSystemChecks"), QStringLiteral("&File System Checks"));
    QAction *dups2 = addItem(checks, QStringLiteral("mnuRemoveDuplicates2"), removeDuplicates);
    dups2->setEnabled(false);
    connect(dups2, &QAction::triggered, q, &QueuePane::mnuRemoveDuplicates2_Click);

    // The order must follow MainMenu, since menu() indexes this array by the enum's value: File is
    // 0 and QueuePopup is 6.
    const QMenu *menus[] = {file, queue, script, tools, wizards, help, m_popup};
    for (int i = 0; i < 7; ++i)
        m_menus[i] = const_cast<QMenu *>(menus[i]);
    // A top-level menu without items stays off the bar until another part adds its items.
    for (QMenu *m : {file, queue, script, tools, wizards, help})
        m->installEventFilter(this);
    updateMenuBarVisibility();
}

// For example, MainMenu::Tools is value 3 and gives the menu built as "&Tools".
QMenu *frmMain::menu(MainMenu which) const { return m_menus[int(which)]; }

QAction *frmMain::addMenuItem(MainMenu which, const QString &name, const QString &caption, const QString &before,
                              ItemTraits traits)
{
    QMenu *m = menu(which);
    QAction *a = nullptr;
    const QList<QAction *> items = m->actions();
    // Finds the first item whose own name, or whose submenu's name, equals `before`; an empty
    // `before` matches nothing, so the item is appended. For example, `before` "mnublank004" in
    // the Queue menu puts the new item after "&Remove Duplicates" and above that separator.
    const auto at = std::find_if(items.begin(), items.end(), [&](const QAction *item) {
        return !before.isEmpty() &&
               (item->objectName() == before || (item->menu() && item->menu()->objectName() == before));
    });
    if (at != items.end()) {
        // Owned by the menu, so it is deleted with it.
        a = new QAction(caption, m);
        a->setObjectName(name);
        m->insertAction(*at, a);
    } else {
        a = addItem(m, name, caption);
    }
    takeTraits(name, a, traits);
    return a;
}

// Always appended: a submenu has no `before` lookup.
QAction *frmMain::addMenuItem(QMenu *submenu, const QString &name, const QString &caption, ItemTraits traits)
{
    QAction *a = addItem(submenu, name, caption);
    takeTraits(name, a, traits);
    return a;
}

QMenu *frmMain::addSubMenu(QMenu *parent, const QString &name, const QString &caption, ItemTraits traits)
{
    QMenu *m = makeSubMenu(parent, name, caption);
    // The traits go to the submenu's entry in its parent, so hiding or disabling it covers the
    // whole submenu.
    takeTraits(name, m->menuAction(), traits);
    return m;
}

void frmMain::takeTraits(const QString &name, QAction *entry, ItemTraits traits)
{
    // A new name has appeared, so the control-state table must drop whatever it built from the old
    // set of names.
    m_controls->invalidate();
    if (traits & ItemTrait::HiddenInSimpleMode) {
        m_simpleModeItems.append(entry);
        // Follows the mode in force when the item is added, so an item added while simple mode is
        // on starts hidden.
        entry->setVisible(mainSettings().SimpleMode != 1);
    }
    // Each trait bit adds its own entry; NeedsQueue | SelectionCommand, for example, gives two
    // pairs for the same name.
    static constexpr std::pair<ItemTrait, QueueNeed> needs[] = {
        {ItemTrait::NeedsQueue, QueueNeed::Entries},
        {ItemTrait::NeedsTextFileQueue, QueueNeed::TextFilesOnly},
        {ItemTrait::NeedsSelection, QueueNeed::Selection},
        {ItemTrait::NeedsSingleSelection, QueueNeed::SingleSelection},
        {ItemTrait::SelectionCommand, QueueNeed::SelectionCommand},
    };
    for (const auto &[trait, need] : needs) {
        if (traits & trait)
            m_queueItems.append({name, need});
    }
}

QMenu *frmMain::menuByName(const QString &name) const
{
    // findChild with an empty name would match any QMenu, named or not, so an empty name returns
    // nothing.
    if (name.isEmpty())
        return nullptr;
    return findChild<QMenu *>(name);
}

void frmMain::updateMenuBarVisibility()
{
    const bool simple = mainSettings().SimpleMode == 1;
    // Walks indices 0 to 5 only; the pop-up (6) never goes on the bar.
    for (int i = 0; i < int(MainMenu::QueuePopup); ++i) {
        QMenu *m = m_menus[i];
        bool hasItem = false;
        // Separators do not count, so a menu holding only separators, as Script and Tools do at
        // first, stays off the bar. A submenu's entry counts as an item.
        for (QAction *a : m->actions()) {
            if (!a->isSeparator() && a->isVisible()) {
                hasItem = true;
                break;
            }
        }
        // Wizards stays off the bar in simple mode even when it holds items.
        const bool hiddenBySimple = simple && MainMenu(i) == MainMenu::Wizards;
        m->menuAction()->setVisible(hasItem && !hiddenBySimple);
    }
}

void frmMain::showMenusForSimpleMode(bool simple)
{
    // A name is a menu's (its entry is hidden) or else an item's; one walk over each kind.
    QSet<QString> names(simpleModeHidden().cbegin(), simpleModeHidden().cend());
    for (QMenu *m : findChildren<QMenu *>()) {
        if (names.remove(m->objectName()))
            m->menuAction()->setVisible(!simple);
    }
    for (QAction *a : findChildren<QAction *>()) {
        if (names.remove(a->objectName()))
            a->setVisible(!simple);
    }
    // Entries whose action has since been deleted come back null from QPointer and are skipped.
    for (QAction *a : std::as_const(m_simpleModeItems)) {
        if (a)
            a->setVisible(!simple);
    }
    // Hiding items can leave a menu with nothing visible, and showing them can fill one, so the
    // bar is worked out again.
    updateMenuBarVisibility();
}

} // namespace tess
