/*
 * Builds the favourite folders dialog from fixed twip rectangles, wires its list and buttons to
 * the handlers below, and loads the list file in the constructor. Three pieces of state work
 * together: the list widget, m_loaded (the list as last read or written) and m_readable (whether
 * the last read succeeded). SaveFavorites merges the difference between m_loaded and the widget
 * into the file as it is now, then shows the merged result. "&Remove Selected" and "Clean &Dead
 * Paths" only edit the widget, so their removals reach the file only through a later "&Ok".
 */
#include "mainwin/frmDirSelector.h"

#include "core/favourites.h"
#include "core/fileio.h"
#include "core/filequeries.h"
#include "core/listutils.h"
#include "core/messages.h"
#include "core/prompts.h"
#include "mainwin/fileselectorpane.h"
#include "widgets/controlfactory.h"
#include "widgets/escapekey.h"
#include "widgets/keptwindow.h"
#include "widgets/placement.h"
#include "widgets/screenplacement.h"
#include "widgets/twips.h"
#include "widgets/waitcursor.h"

#include <QCloseEvent>
#include <QListWidget>
#include <QPushButton>

namespace tess {

namespace {
// Client area in twips; the constructor converts it with twipsToPixels into a fixed window size.
constexpr int kClientWidth = 10815;
constexpr int kClientHeight = 3960;
} // namespace

frmDirSelector::frmDirSelector(FileSelectorPane *files, QWidget *parent) : QDialog(parent), m_files(files)
{
    // Escape hides the window, as "&Cancel" does.
    setEscapeKey(this, EscapeKey::Closes);
    centreOnOwnerWhenShown(this);
    setObjectName(QStringLiteral("frmDirSelector"));
    setWindowTitle(QStringLiteral(" Favorites"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(twipsToPixels(kClientWidth), twipsToPixels(kClientHeight));

    DirectoryList = new QListWidget(this);
    DirectoryList->setObjectName(QStringLiteral("DirectoryList"));
    // Ctrl and Shift can pick several rows, and Command2_Click removes them all at once.
    DirectoryList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DirectoryList->setToolTip(QStringLiteral("To Select Multiple Files to Remove Use CTRL & Shift."));
    DirectoryList->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Command2 = makeButton(QStringLiteral("Command2"), QStringLiteral("&Remove Selected"), this);
    // Stays disabled until a click on a non-empty list, and is disabled again when the list
    // empties.
    Command2->setEnabled(false);
    cmdRemoveDead = makeButton(QStringLiteral("cmdRemoveDead"), QStringLiteral("Clean &Dead Paths"), this);
    Command3 = makeButton(QStringLiteral("Command3"), QStringLiteral("&Cancel"), this);
    Command1 = makeButton(QStringLiteral("Command1"), QStringLiteral("&Ok"), this);
    Command1->setDefault(true);
    Command1->setAutoDefault(true);
    // Each entry is an object name with x, y, width and height in twips, so the names must match
    // the setObjectName calls above.
    placeControls(this, {{"DirectoryList", 120, 120, 10575, 3180},
                         {"Command2", 135, 3480, 1815, 375},
                         {"cmdRemoveDead", 2160, 3480, 1935, 375},
                         {"Command3", 7920, 3480, 1095, 375},
                         {"Command1", 9120, 3480, 1575, 375}});
    setTabOrder(DirectoryList, Command2);
    setTabOrder(Command2, cmdRemoveDead);
    setTabOrder(cmdRemoveDead, Command3);
    setTabOrder(Command3, Command1);

    connect(DirectoryList, &QListWidget::itemClicked, this, &frmDirSelector::DirectoryList_Click);
    // A double-click goes through the same path as "&Ok"; chosenEntry then finds the
    // double-clicked row as the current, selected one.
    connect(DirectoryList, &QListWidget::itemDoubleClicked, this, &frmDirSelector::Command1_Click);
    connect(Command1, &QPushButton::clicked, this, &frmDirSelector::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmDirSelector::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frmDirSelector::Command3_Click);
    connect(cmdRemoveDead, &QPushButton::clicked, this, &frmDirSelector::RemoveDeadPaths);

    // Loaded in the constructor; a failed read leaves m_readable false, so SaveFavorites refuses
    // to write until a later read succeeds.
    LoadRecentDir();
}

QStringList frmDirSelector::entries() const
{
    QStringList out;
    out.reserve(DirectoryList->count());
    for (int i = 0; i < DirectoryList->count(); ++i)
        out.append(DirectoryList->item(i)->text());
    return out;
}

void frmDirSelector::setEntries(const QStringList &entries)
{
    DirectoryList->clear();
    DirectoryList->addItems(entries);
    // With no current row, chosenEntry returns nullptr until the user picks an entry.
    DirectoryList->setCurrentRow(-1);
    m_loaded = entries;
    // Replacing the list counts as a good read; LoadRecentDir then overwrites this flag with the
    // real read result.
    m_readable = true;
}

bool frmDirSelector::LoadRecentDir()
{
    const FavoritesRead read = readFavoritesFile(favoritesFilePath());
    QStringList list = read.entries;
    // The list is sorted without regard to case before it becomes both the shown list and
    // m_loaded, so the baseline and entries() start out equal.
    sortIgnoringCase(list);
    setEntries(list);
    m_readable = read.result.ok();
    m_encoding = read.encoding;
    if (!m_readable)
        msgBox(fileFailureMessage(QStringLiteral("The favourite folders could not be read"), read.result),
               vbOKOnly | vbExclamation, appTitle());
    return m_readable;
}

bool frmDirSelector::SaveFavorites()
{
    if (!m_readable)
        return false; // never an incomplete list over a file that could not be read
    // Another user may have saved the file since it was loaded: this dialog's removals go onto the
    // file as it is now, and the list shows the result.
    const ListEditsSave saved = saveListEdits(favoritesFilePath(), m_loaded, entries(), pathCaseSensitivity());
    if (!saved.result.ok()) {
        msgBox(fileFailureMessage(QStringLiteral("The favourite folders could not be saved"), saved.result),
               vbOKOnly | vbExclamation, appTitle());
        return false;
    }
    // The widget is rebuilt only when the merge brought in something different, such as a folder
    // another user added.
    if (saved.entries != entries())
        setEntries(saved.entries);
    // The merged content becomes the new baseline, so a later save applies only the edits made
    // after this one.
    m_loaded = saved.entries;
    return true;
}

void frmDirSelector::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The dead-path button is checked again on every show, because the list may have changed while
    // the dialog was hidden.
    updateDeadButton();
}

void frmDirSelector::closeEvent(QCloseEvent *event)
{
    QDialog::closeEvent(event);
    // spontaneous() is true only for a close that comes from the window system; a close() called
    // from code leaves the dialog loaded.
    if (event->spontaneous())
        releaseOnClose(this, event);
}

void frmDirSelector::updateDeadButton() { cmdRemoveDead->setEnabled(DirectoryList->count() > 0); }

void frmDirSelector::DirectoryList_Click()
{
    // Any click in a non-empty list enables Remove, even one that leaves nothing selected;
    // Command2_Click then finds an empty selection and removes nothing.
    if (DirectoryList->count() > 0)
        Command2->setEnabled(true);
}

QListWidgetItem *frmDirSelector::chosenEntry() const
{
    // The list makes its first row current when it takes the focus, before the user has picked
    // anything; only an entry the user picked is selected as well.
    QListWidgetItem *current = DirectoryList->currentItem();
    return current && current->isSelected() ? current : nullptr;
}

void frmDirSelector::Command1_Click()
{
    QListWidgetItem *chosen = chosenEntry();
    const QString p = chosen ? chosen->text() : QString();
    if (!p.isEmpty()) {
        // A result of 0 is treated as a folder that no longer exists.
        if (ShlIsDirectory(p) == 0) {
            // Renamed or deleted meanwhile: the dialog stays open and nothing is saved.
            if (msgBox(QStringLiteral(" The Directory you selected was renamed or deleted... Would you like to "
                                      "remove it from the list?"),
                       vbYesNo, QStringLiteral("Oops")) == vbYes)
                Command2_Click();
            return;
        }
        // Only a folder that still exists gets this far; a false result means the file selector
        // could not move there.
        if (!m_files->setDirPath(p)) {
            // A drive or share that does not answer: the dialog stays.
            showDriveNotResponding();
            return;
        }
    }
    // This point is also reached when nothing was chosen: the file selector stays where it is, and
    // only the list is saved.
    hide();
    SaveFavorites();
}

void frmDirSelector::Command2_Click()
{
    // Taken as a whole first: removing the current entry can move the selection to its neighbour.
    const QList<QListWidgetItem *> selected = DirectoryList->selectedItems();
    for (QListWidgetItem *item : selected)
        delete DirectoryList->takeItem(DirectoryList->row(item));
    if (DirectoryList->count() == 0)
        Command2->setEnabled(false);
    // The dead-path button follows whether any rows remain.
    updateDeadButton();
}

void frmDirSelector::Command3_Click() { hide(); }

void frmDirSelector::RemoveDeadPaths()
{
    WaitCursor wait;
    // The loop walks from the last row back, so taking row i leaves rows 0 to i-1 at their
    // indexes. For example, with rows 0, 1 and 2, removing row 2 leaves 0 and 1 unchanged for the
    // next checks.
    for (int i = DirectoryList->count() - 1; i >= 0; --i) {
        const QString entry = DirectoryList->item(i)->text();
        // Folders that exist are passed over without a question; each missing one gets its own
        // yes/no.
        if (ShlIsDirectory(entry) != 0)
            continue;
        if (msgBox(entry + QStringLiteral("\r\nNo longer exists... Would you like to remove it from your Favorites "
                                          "list?"),
                   vbYesNo | vbQuestion, sureTitle()) == vbYes)
            delete DirectoryList->takeItem(i);
    }
}

} // namespace tess
