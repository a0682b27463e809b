/*
 * Lets the user pick a folder through linked drive, folder and file lists, then write the batch
 * script into a .SCR file there, or delete or open a listed script. A DriveFolderLink keeps the
 * drive and folder lists in step, and each folder change moves the file list, which shows the
 * names matching the filter box. Each showing reopens the start folder that the caller's callback
 * gives. Picking a file copies its name into the name box, and a non-empty name enables
 * Create/Save. Creating checks the name, builds the path, asks before replacing a file, hands the
 * path to the BatchComposer and hides the window.
 */
#include "batch/frmWriteScriptToLoc.h"

#include "batch/batchcomposer.h"
#include "batch/otherlocation.h"
#include "core/mainsettings.h"
#include "core/messages.h"
#include "core/pathtext.h"
#include "core/processhelpers.h"
#include "core/prompts.h"
#include "widgets/controlfactory.h"
#include "widgets/dirlistbox.h"
#include "widgets/drivefolderlink.h"
#include "widgets/drivelistbox.h"
#include "widgets/escapekey.h"
#include "widgets/filelistbox.h"
#include "widgets/placement.h"
#include "widgets/screenplacement.h"
#include "widgets/twips.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tess {

namespace {

// For each control: its name, then four numbers for its place and size, applied by placeControls
// in the constructor.
const QList<Placement> &placements()
{
    static const QList<Placement> table = {
        {"Drive1", 120, 120, 3615, 315}, {"cmdDeleteSCR", 6480, 120, 1335, 375}, {"tbFilter", 4080, 240, 1695, 285},
        {"Dir1", 120, 600, 3735, 3690},  {"File1", 3960, 600, 3855, 3795},       {"tbFileName", 2520, 4560, 3255, 285},
        {"Label1", 0, 4605, 2415, 255},  {"cmdCreate", 6000, 4560, 1695, 375},   {"cmdCancel", 6000, 5040, 1695, 375},
    };
    return table;
}

} // namespace

frmWriteScriptToLoc::frmWriteScriptToLoc(BatchComposer &composer, std::function<QString()> startFolder, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      m_composer(composer), m_startFolder(std::move(startFolder))
{
    // Escape hides the window, as "Cancel" does.
    setEscapeKey(this, EscapeKey::Closes);
    setObjectName(QStringLiteral("frmWriteScriptToLoc"));
    setWindowTitle(QStringLiteral(" Create Script in Another Location"));
    setModal(true);
    Drive1 = new DriveListBox(this);
    cmdDeleteSCR = makeButton(QStringLiteral("cmdDeleteSCR"), QStringLiteral("&Delete"), this);
    cmdDeleteSCR->setToolTip(QStringLiteral("Delete Selected File"));
    tbFilter = new QLineEdit(QStringLiteral("*.scr"), this);
    tbFilter->setObjectName(QStringLiteral("tbFilter"));
    Dir1 = new DirListBox(this);
    File1 = new FileListBox(this);
    File1->setObjectName(QStringLiteral("File1"));
    File1->setSelectionMode(QAbstractItemView::SingleSelection);
    File1->setPattern(tbFilter->text());
    File1->setToolTip(QStringLiteral("Double-Click to view"));
    tbFileName = new QLineEdit(this);
    tbFileName->setObjectName(QStringLiteral("tbFileName"));
    Label1 = makeLabel(QStringLiteral("Label1"), QStringLiteral("Output Script Filename:"), this);
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cmdCreate = makeButton(QStringLiteral("cmdCreate"), QStringLiteral("&Create/Save"), this);
    cmdCreate->setToolTip(QStringLiteral("Create/Save Batch Script to user defined location"));
    // Starts disabled; only a non-empty name box enables it, through tbFileName_Change.
    cmdCreate->setEnabled(false);
    cmdCancel = makeButton(QStringLiteral("cmdCancel"), QStringLiteral("Cancel"), this);
    placeControls(this, placements());
    setFixedSize(twipsToPixels(8130), twipsToPixels(5580));
    // Label1 is left out of the chain, so Tab goes from the name box straight to Create/Save.
    const QList<QWidget *> order = {Drive1, cmdDeleteSCR, tbFilter, Dir1, File1, tbFileName, cmdCreate, cmdCancel};
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    // Drive1_Change and Dir1_Change forward to this link, which keeps the drive and the folder
    // consistent.
    m_link = new DriveFolderLink(Drive1, Dir1, this);
    connect(Drive1, &DriveListBox::driveChanged, this, &frmWriteScriptToLoc::Drive1_Change);
    connect(Dir1, &DirListBox::pathChanged, this, &frmWriteScriptToLoc::Dir1_Change);
    connect(tbFilter, &QLineEdit::textChanged, this, &frmWriteScriptToLoc::tbFilter_Change);
    connect(File1, &QListWidget::itemClicked, this, &frmWriteScriptToLoc::File1_Click);
    connect(File1, &QListWidget::itemDoubleClicked, this, &frmWriteScriptToLoc::File1_DblClick);
    connect(tbFileName, &QLineEdit::textChanged, this, &frmWriteScriptToLoc::tbFileName_Change);
    // A lambda is used because the slot returns a bool that a click does not need.
    connect(cmdCreate, &QPushButton::clicked, this, [this] { cmdCreate_Click(); });
    connect(cmdDeleteSCR, &QPushButton::clicked, this, &frmWriteScriptToLoc::cmdDeleteSCR_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmWriteScriptToLoc::cmdCancel_Click);
    // Opens in the middle of the screen.
    centreOnScreen(this, parent);
}

void frmWriteScriptToLoc::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Runs on every showing, so reopening the window always goes back to the caller's start
    // folder.
    Form_Activate();
}

void frmWriteScriptToLoc::closeEvent(QCloseEvent *event)
{
    // Set only by a close through the window frame; hide() from Cancel or Create/Save sends no
    // close event.
    m_unloaded = true;
    QDialog::closeEvent(event);
}

void frmWriteScriptToLoc::Form_Activate()
{
    // With no callback, or an empty answer, the process's current folder is used.
    const QString start = m_startFolder ? m_startFolder() : QString();
    setFolder(start.isEmpty() ? QDir::currentPath() : start);
}

QString frmWriteScriptToLoc::folder() const { return Dir1->path(); }

void frmWriteScriptToLoc::setFolder(const QString &folder)
{
    const QString before = Dir1->path();
    // Dir1->path() moves only for a different folder. A failed setPath also returns here, without
    // rereading anything.
    if (!Dir1->setPath(folder) || Dir1->path() != before)
        return; // a new folder: the drive and file lists follow through Dir1_Change
    // The same folder again is read again, so scripts written meanwhile are listed.
    Dir1->refresh();
    File1->refresh();
}

QString frmWriteScriptToLoc::selectedFile() const
{
    const QListWidgetItem *item = File1->currentItem();
    // currentItem can stay set after its selection is cleared, so a current but unselected item
    // counts as no selection.
    return item && item->isSelected() ? item->text() : QString();
}

void frmWriteScriptToLoc::Drive1_Change() { m_link->driveChanged(); }

void frmWriteScriptToLoc::Dir1_Change()
{
    m_link->folderChanged();
    File1->setPath(Dir1->path());
}

void frmWriteScriptToLoc::tbFilter_Change() { File1->setPattern(tbFilter->text()); }

// Setting the text also enables Create/Save, through tbFileName_Change.
void frmWriteScriptToLoc::File1_Click() { tbFileName->setText(selectedFile()); }

void frmWriteScriptToLoc::File1_DblClick()
{
    const QString name = selectedFile();
    // Opens the file with the program the system associates with it; with no selection nothing
    // happens.
    if (!name.isEmpty())
        OpenWithAssociatedProgram(joinPath(folder(), name));
}

void frmWriteScriptToLoc::tbFileName_Change() { cmdCreate->setEnabled(!tbFileName->text().isEmpty()); }

bool frmWriteScriptToLoc::cmdCreate_Click()
{
    // Both checks run. A name that passes can still give no path when the folder is empty, and
    // that case is reported as NotAFileName. Example: folder C:\Scripts and name run give
    // C:\Scripts\run.SCR, while run.scr is kept as typed.
    const OtherLocationName problem = checkOtherLocationName(tbFileName->text());
    const std::optional<QString> path = otherLocationScriptPath(folder(), tbFileName->text());
    if (problem != OtherLocationName::Ok || !path) {
        msgBox(otherLocationNameMessage(problem == OtherLocationName::Ok ? OtherLocationName::NotAFileName : problem),
               vbOKOnly | vbExclamation, alertTitle());
        return false;
    }
    if (QFileInfo(*path).isDir()) {
        msgBox(QStringLiteral("There is a folder named ") + *path +
                   QStringLiteral(":\r\n\r\nPlease type another name for the batch script."),
               vbOKOnly | vbExclamation, alertTitle());
        return false;
    }
    // Declining the replacement returns false and leaves the window open.
    if (QFileInfo::exists(*path) &&
        msgBox(QStringLiteral("The file ") + *path + QStringLiteral(" already exists.\r\n\r\nReplace it?"),
               vbYesNo | vbExclamation, QStringLiteral("Confirm Overwrite")) != vbYes)
        return false;
    const bool written = m_composer.composeInto(*path);
    // The list is reread whether or not the write succeeded, and the window is hidden before the
    // message box appears.
    File1->refresh();
    hide();
    if (written)
        msgBox(scriptWrittenMessage(*path), vbOKOnly, QStringLiteral(" Script Written"));
    // The result tells a caller that waits on the click whether a script was written.
    return written;
}

void frmWriteScriptToLoc::cmdDeleteSCR_Click()
{
    const QString name = selectedFile();
    // With nothing selected there is no prompt.
    if (name.isEmpty())
        return;
    if (msgBox(QStringLiteral("Are you sure you want to delete ") + name + QStringLiteral("?"), vbYesNo | vbExclamation,
               QStringLiteral("Confirm Delete")) != vbYes)
        return;
    // Named as the folder shows it (QFile's own name has "/" on every system).
    const QString path = joinPath(folder(), name);
    QFile file(path);
    if (!file.remove())
        msgBox(QStringLiteral("Unable to delete ") + path + QChar(13) + QChar(13) + file.errorString(),
               vbOKOnly | vbExclamation, alertTitle());
    // The list is reread after a failed delete as well.
    File1->refresh();
}

void frmWriteScriptToLoc::cmdCancel_Click() { hide(); }

} // namespace tess
