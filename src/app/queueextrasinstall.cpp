/*
 * Adds the queue's pop-up items, the favourite folders and the drawing filter window to the main
 * window. The entry items and the copy items connect to one QueueEntryActions object. The copy
 * items come from the queueCopyKinds() table and go under "&All" or "&Selected". The filter window
 * is made at its first opening and writes the chosen pattern into the main window's file
 * selection. The favourite folders object is a child of the main window, so
 * addDirToFavoritesAutomatically finds it later by type.
 */
#include "app/queueextrasinstall.h"

#include "app/featurehost.h"
#include "core/fileselection.h"
#include "mainwin/favouritefolders.h"
#include "mainwin/fileselectorpane.h"
#include "mainwin/frmDWGFilter.h"
#include "mainwin/frmMain.h"
#include "mainwin/queuecopies.h"
#include "mainwin/queueentryactions.h"
#include "mainwin/queuepane.h"
#include "widgets/keptwindow.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <memory>

namespace tess {

void installQueueExtras(FeatureHost &, frmMain &w)
{
    auto *actions = new QueueEntryActions(w);
    const MainMenu popup = MainMenu::QueuePopup;

    QAction *open = w.addMenuItem(popup, QStringLiteral("mnuOpen"), QStringLiteral("&Open Selected File(s)"),
                                  QStringLiteral("mnuSort"), ItemTrait::NeedsSelection);
    QFont bold = open->font();
    bold.setBold(true);
    open->setFont(bold);
    w.menu(popup)->setDefaultAction(open);
    QObject::connect(open, &QAction::triggered, actions, &QueueEntryActions::mnuOpen_Click);
    QObject::connect(w.addMenuItem(popup, QStringLiteral("mnuSkip"), QStringLiteral("S&kip Past Selected File"),
                                   QStringLiteral("mnuSort"), ItemTrait::NeedsSingleSelection),
                     &QAction::triggered, actions, &QueueEntryActions::mnuSkip_Click);
    QAction *gotoDir = w.addMenuItem(popup, QStringLiteral("mnuGotoDir"), QStringLiteral("<- &Goto Dir"),
                                     QStringLiteral("mnunothing5"), ItemTrait::NeedsSingleSelection);
    gotoDir->setEnabled(false);
    QObject::connect(gotoDir, &QAction::triggered, actions, &QueueEntryActions::mnuGotoDir_Click);
    QObject::connect(w.addMenuItem(popup, QStringLiteral("mnuOpenDirInExplorer"),
                                   QStringLiteral("&Open Explorer in Directory"), QStringLiteral("mnunothing5"),
                                   ItemTrait::NeedsSingleSelection),
                     &QAction::triggered, actions, &QueueEntryActions::mnuOpenDirInExplorer_Click);

    // "&Copy to Clipboard" with its "&All" and "&Selected" submenus.
    QMenu *copy = w.addSubMenu(w.menu(popup), QStringLiteral("mnuCopy"), QStringLiteral("&Copy to Clipboard"),
                               ItemTrait::NeedsQueue);
    QMenu *all = w.addSubMenu(copy, QStringLiteral("cmdAll"), QStringLiteral("&All"));
    QMenu *selected =
        w.addSubMenu(copy, QStringLiteral("mnuSelected"), QStringLiteral("&Selected"), ItemTrait::NeedsSelection);
    for (const QueueCopyKind &kind : queueCopyKinds()) {
        // The whole list's paths need entries; the selected paths are a command on the selection.
        ItemTraits traits;
        // Only full-path kinds get traits. A full path under "&All" needs a queue, one under
        // "&Selected" is a selection command, and every other kind is added with no traits of its
        // own.
        if (kind.part == CopyPart::FullPath)
            traits = kind.selectedOnly ? ItemTraits(ItemTrait::SelectionCommand) : ItemTraits(ItemTrait::NeedsQueue);
        QAction *a = w.addMenuItem(kind.selectedOnly ? selected : all, QString::fromLatin1(kind.item),
                                   QString::fromLatin1(kind.caption), traits);
        // A kind whose item name has no copy handler still gets its menu item, but nothing is
        // connected to it.
        if (const QueueEntryActions::Handler handler = QueueEntryActions::copyHandler(QLatin1StringView(kind.item)))
            QObject::connect(a, &QAction::triggered, actions, handler);
    }

    // Favourite folders.
    auto *favourites = new FavouriteFolders(w);
    QObject::connect(w.queuePane(), &QueuePane::addDirToFavoritesRequested, favourites,
                     [favourites] { favourites->AddDirToFavorites(true); });
    // Stored drawing filters: "Filter" opens the window with the current filter in its pattern box.
    // Made at the first opening; a double-click only hides it, its close box unloads it.
    FileSelection *selection = w.files();
    // The callback writes the double-clicked pattern straight into the file selection, which is
    // captured by pointer and outlives the window.
    auto filters = std::make_shared<KeptWindow<frmDWGFilter>>([selection, &w] {
        return new frmDWGFilter(
            drawingFilterConfig(), [selection](const QString &pattern) { selection->setFilter(pattern); }, &w);
    });
    // The selection's current filter goes into the pattern box before each modal show. Afterwards
    // releaseIfUnloaded drops a window that its close box unloaded, so the next get() builds a new
    // one.
    QObject::connect(w.fileSelector(), &FileSelectorPane::filterFormRequested, &w, [filters, selection] {
        filters->get()->setPattern(selection->filter());
        filters->get()->exec();
        filters->releaseIfUnloaded();
    });
    w.RefreshQueueControls();
}

// Looks up the FavouriteFolders child that installQueueExtras made. If that install has not run,
// the lookup finds nothing and no folder is added.
void addDirToFavoritesAutomatically(frmMain &w)
{
    if (auto *favourites = w.findChild<FavouriteFolders *>())
        favourites->AddDirToFavorites(true);
}

} // namespace tess
