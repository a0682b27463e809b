/*
 * A fixed-size browser pairs a drive box with a wide folder list and mirrors the chosen folder
 * into the main window's DirListBox. Each time it is shown, it takes the main list's path. After
 * that, each folder change goes first through the DriveFolderLink, which keeps the drive and
 * folder boxes in step, and then back into the main list. Any close event releases the window.
 */
#include "mainwin/frmDirWideBrowser.h"

#include "widgets/dirlistbox.h"
#include "widgets/drivefolderlink.h"
#include "widgets/drivelistbox.h"
#include "widgets/escapekey.h"
#include "widgets/keptwindow.h"
#include "widgets/screenplacement.h"
#include "widgets/twips.h"

#include <QCloseEvent>
#include <QPushButton>

namespace tess {

frmDirWideBrowser::frmDirWideBrowser(DirListBox *mainDir, QWidget *parent) : QDialog(parent), m_mainDir(mainDir)
{
    // A browser: Escape hides it, as "&Ok" does.
    setEscapeKey(this, EscapeKey::Closes);
    centreOnOwnerWhenShown(this);
    setObjectName(QStringLiteral("frmDirWideBrowser"));
    setWindowTitle(QStringLiteral(" Wide Directory Browser"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Client area of 10530 x 4440 twips.
    setFixedSize(twipsToPixels(10530), twipsToPixels(4440));

    Drive1 = new DriveListBox(this);
    // The drive box keeps its natural height; only its position and width come from twips.
    Drive1->setGeometry(twipsToPixels(240), twipsToPixels(120), twipsToPixels(10215), Drive1->sizeHint().height());
    Dir1 = new DirListBox(this);
    Dir1->setGeometry(twipsToPixels(240), twipsToPixels(480), twipsToPixels(10215), twipsToPixels(3240));
    cmdClose = new QPushButton(QStringLiteral("&Ok"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setGeometry(twipsToPixels(4440), twipsToPixels(3840), twipsToPixels(1695), twipsToPixels(495));
    cmdClose->setDefault(true);
    setTabOrder(Drive1, Dir1);
    setTabOrder(Dir1, cmdClose);
    // Made after both boxes exist; Drive1_Change and Dir1_Change below pass each change to it.
    m_link = new DriveFolderLink(Drive1, Dir1, this);

    connect(Drive1, &DriveListBox::driveChanged, this, &frmDirWideBrowser::Drive1_Change);
    connect(Dir1, &DirListBox::pathChanged, this, &frmDirWideBrowser::Dir1_Change);
    connect(cmdClose, &QPushButton::clicked, this, &frmDirWideBrowser::cmdClose_Click);
}

void frmDirWideBrowser::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // m_mainDir may be null; the browser then opens on whatever folder Dir1 already shows.
    if (m_mainDir)
        Dir1->setPath(m_mainDir->path());
}

void frmDirWideBrowser::closeEvent(QCloseEvent *event)
{
    QDialog::closeEvent(event);
    // Unlike the favourites dialog, every close releases this window, not only one from the close
    // box.
    releaseOnClose(this, event);
}

void frmDirWideBrowser::Dir1_Change()
{
    // The link is updated before the main list is moved to the same folder.
    m_link->folderChanged();
    if (m_mainDir)
        m_mainDir->setPath(Dir1->path());
}

void frmDirWideBrowser::Drive1_Change() { m_link->driveChanged(); }

} // namespace tess
