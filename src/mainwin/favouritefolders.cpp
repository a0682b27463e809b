/*
 * Links the file selector's "&Favorites" and "&Add" buttons to a favourite-folders list and its
 * folder selector dialog. The dialog is held in a lazy holder and only made when first shown:
 * dirSelector() builds it, while isDirSelectorLoaded() and the add path only look at an existing
 * one. Adding re-reads the favourites file, sorts it, inserts the shown folder and writes it back.
 * A dialog that is already open is then given the new list, so it and the file stay the same.
 */
#include "mainwin/favouritefolders.h"

#include "core/favourites.h"
#include "core/messages.h"
#include "core/prompts.h"
#include "mainwin/fileselectorpane.h"
#include "mainwin/frmDirSelector.h"
#include "mainwin/frmMain.h"

namespace tess {

// The window is the QObject parent, so this object lives as long as the window. The lambda only
// runs when the dialog is first needed, not here.
FavouriteFolders::FavouriteFolders(frmMain &window)
    : QObject(&window), m_window(window),
      m_dialog([&window] { return new frmDirSelector(window.fileSelector(), &window); })
{
    setObjectName(QStringLiteral("favouriteFolders"));
    FileSelectorPane *files = window.fileSelector();
    connect(files, &FileSelectorPane::favouritesRequested, this, &FavouriteFolders::Command18_Click);
    connect(files, &FileSelectorPane::addFavouriteRequested, this, &FavouriteFolders::Command19_Click);
}

frmDirSelector *FavouriteFolders::dirSelector() { return m_dialog.get(); }
bool FavouriteFolders::isDirSelectorLoaded() const { return m_dialog.existing() != nullptr; }

void FavouriteFolders::AddDirToFavorites(bool automatic)
{
    // An explicit add always reports a failure; an automatic one reports only the first. For
    // example, with automatic=true the first failure shows a box and sets the flag, and later
    // automatic failures stay silent.
    const bool report = !automatic || !m_automaticFailureShown;
    const FavoritesRead read = readFavoritesFile(favoritesFilePath());
    FileResult failure = read.result;
    QString what = QStringLiteral("The favourite folders could not be read, so the folder was not added");
    QStringList list = read.entries;
    if (failure.ok()) {
        sortIgnoringCase(list);
        addFavouriteFolder(list, m_window.fileSelector()->folder());
        // Written back in the encoding it was read in, so the file keeps its encoding.
        failure = writeFavoritesFile(favoritesFilePath(), list, read.encoding);
        // From here a failure can only come from the write, so the message names saving rather
        // than reading.
        what = QStringLiteral("The favourite folders could not be saved");
        // existing() does not create the dialog, so an add never loads it just to refresh its
        // list.
        if (frmDirSelector *d = m_dialog.existing())
            d->setEntries(list);
    }
    if (!failure.ok() && report) {
        if (automatic)
            m_automaticFailureShown = true;
        msgBox(fileFailureMessage(what, failure), vbOKOnly | vbExclamation, appTitle());
    }
}

void FavouriteFolders::Command18_Click()
{
    // Made here on the first press, then kept for later ones.
    frmDirSelector *d = dirSelector();
    d->exec();
    // Whatever closed it, the list shows the file again (unconfirmed removals are dropped).
    if (frmDirSelector *shown = m_dialog.existing())
        shown->LoadRecentDir();
}

} // namespace tess
