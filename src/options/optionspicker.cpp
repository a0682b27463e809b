/*
 * Builds the shared body of the pickers: drive and folder lists joined by a DriveFolderLink and,
 * optionally, a single-selection file list filtered to program files. Derived pickers add buttons
 * with addButton, lay everything out with place, and react through the folderChanged and
 * fileSelectionChanged hooks. A drive change goes to the link. A folder change updates the link,
 * moves File1 to the new path and then calls folderChanged, telling it whether openAt caused the
 * move. openAt remembers the first opening so later openings return to the folder last shown.
 */
#include "options/optionspicker.h"

#include "core/fileselector.h"
#include "options/pickerpaths.h"
#include "widgets/dirlistbox.h"
#include "widgets/drivefolderlink.h"
#include "widgets/drivelistbox.h"
#include "widgets/escapekey.h"
#include "widgets/filelistbox.h"
#include "widgets/screenplacement.h"
#include "widgets/twips.h"

#include <QDir>
#include <QPushButton>

namespace tess {

OptionsPicker::OptionsPicker(const char *name, const QString &caption, bool withFiles, QWidget *parent)
    : QDialog(parent)
{
    // A list to pick from: Escape hides it, and nothing is picked.
    setEscapeKey(this, EscapeKey::Closes);
    centreOnOwnerWhenShown(this);
    setObjectName(QLatin1String(name));
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    Drive1 = new DriveListBox(this);
    Dir1 = new DirListBox(this);
    if (withFiles) {
        File1 = new FileListBox(this);
        File1->setSelectionMode(QAbstractItemView::SingleSelection);
        File1->setEntryFilter([](const QString &path) { return isProgramFile(path); });
        File1->setPattern(programFilePattern());
        // Through a lambda, so each selection change reaches the derived picker's override.
        connect(File1, &QListWidget::itemSelectionChanged, this, [this] { fileSelectionChanged(); });
    }
    m_link = new DriveFolderLink(Drive1, Dir1, this);
    connect(Drive1, &DriveListBox::driveChanged, this, &OptionsPicker::Drive1_Change);
    connect(Dir1, &DirListBox::pathChanged, this, &OptionsPicker::Dir1_Change);
}

QPushButton *OptionsPicker::addButton(const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, this);
    b->setObjectName(QLatin1String(name));
    return b;
}

void OptionsPicker::place(const QList<Placement> &table, int widthTwips, int heightTwips)
{
    const PlacementResult placed = placeControls(this, table);
    // Checked only in debug builds; in a release build a misspelt name in the table goes
    // unnoticed.
    Q_ASSERT_X(placed.missing.isEmpty(), "OptionsPicker", "a placed control is missing");
    setFixedSize(twipsToPixels(widthTwips), twipsToPixels(heightTwips));
}

bool OptionsPicker::showFolder(const QString &folder)
{
    QString f = nearestExistingFolder(folder);
    if (f.isEmpty())
        return false;
    m_link->showDriveOf(f);
    // When Dir1 already shows f, both lists are refreshed here directly instead of through
    // Dir1_Change, so folderChanged is not called for this case.
    if (Dir1->path() == f) {
        // Listed again: the folder may have changed since.
        Dir1->refresh();
        if (File1)
            File1->setPath(f);
        return true;
    }
    return Dir1->setPath(f);
}

int OptionsPicker::openAt(const QString &startFolder)
{
    // Set while the lists move, so Dir1_Change passes byOpening true to folderChanged.
    m_opening = true;
    // An empty Dir1 path is handled like a first opening, so the start folder is tried again.
    if (!m_opened || Dir1->path().isEmpty()) {
        // Falls back to the process's current folder when startFolder is empty or has no existing
        // folder to show.
        if (startFolder.isEmpty() || !showFolder(startFolder))
            showFolder(QDir::currentPath());
        m_opened = true;
    } else {
        showFolder(Dir1->path());
    }
    m_opening = false;
    // exec() runs after m_opening is cleared, so moves the user makes in the open dialog report
    // byOpening false.
    return exec();
}

QString OptionsPicker::FileName() const
{
    if (!File1)
        return QString();
    const QList<QListWidgetItem *> selected = File1->selectedItems();
    // The list allows a single selection, so the first selected item is the only one.
    return selected.isEmpty() ? QString() : selected.first()->text();
}

void OptionsPicker::Drive1_Change() { m_link->driveChanged(); }

void OptionsPicker::Dir1_Change()
{
    m_link->folderChanged();
    if (File1)
        File1->setPath(Dir1->path());
    folderChanged(m_opening);
}

} // namespace tess
