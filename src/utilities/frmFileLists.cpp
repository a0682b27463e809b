/*
 * Shows the list files in the data folder and lets the user load one into the drawing queue, save
 * the queue as a new shared or personal list, and view, rename or delete a list. The constructor
 * builds the controls, wires their signals and points the file list at the folder; from then on
 * the list is reread on each Show or WindowActivate and on a left click on the upper frame. View,
 * Rename and Delete follow the single selection in that list, and every action that could change
 * the folder or the selection ends by disabling them again. Loading hides the window and signals
 * the new list.
 */
#include "utilities/frmFileLists.h"

#include "core/appenvironment.h"
#include "core/drawingqueue.h"
#include "core/mainsettings.h"
#include "core/messages.h"
#include "core/prompts.h"
#include "core/queueops.h"
#include "scripts/texteditor.h"
#include "utilities/frmFileListRename.h"
#include "utilities/queuelistfile.h"
#include "utilities/queuelistfolder.h"
#include "widgets/controlfactory.h"
#include "widgets/escapekey.h"
#include "widgets/filelistbox.h"
#include "widgets/keptwindow.h"
#include "widgets/placement.h"
#include "widgets/screenplacement.h"
#include "widgets/twips.h"
#include "widgets/waitcursor.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

namespace tess {

namespace {

// The table is built on the first call and reused; each entry names a child by its object name for
// placeControls, which positions it by that name.
const QList<Placement> &placements()
{
    static const QList<Placement> table{
        {"Frame2", 120, 120, 6495, 4365},          {"chkClearList", 360, 240, 4455, 285},
        {"File1", 120, 600, 6255, 3210},           {"cmdView", 240, 3840, 1055, 405},
        {"cmdRename", 1320, 3840, 1055, 405},      {"cmdDelete", 2400, 3840, 1055, 405},
        {"chkShowTXT", 3600, 3840, 2415, 240},     {"chkShowPersonal", 3600, 4080, 2415, 255},
        {"Frame1", 120, 4680, 5415, 1215},         {"txtbxListName", 120, 270, 5145, 315},
        {"cmdSaveNew", 120, 720, 1055, 405, 1600}, {"cmdSavePersonalized", 3480, 720, 1815, 405},
        {"cmdExit", 5640, 5520, 1055, 405},
    };
    return table;
}

QCheckBox *makeCheck(const QString &name, const QString &caption, QWidget *parent)
{
    auto *c = new QCheckBox(caption, parent);
    c->setObjectName(name);
    return c;
}

QString dataFolder() { return AppEnvironment::dataFolder(); }

} // namespace

// Controls are created, placed and wired in that order, and Form_Load runs last, so the list is
// filled only after its signals are connected.
frmFileLists::frmFileLists(DrawingQueue &queue, QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint),
      m_queue(queue)
{
    setObjectName(QStringLiteral("frmFileLists"));
    setWindowTitle(QStringLiteral("File Lists"));
    // No button cancels: Escape presses nothing.
    setEscapeKey(this, EscapeKey::Ignored);

    Frame2 = new QGroupBox(QStringLiteral("Load Existing Drawing File List by Double-Clicking"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    chkClearList =
        makeCheck(QStringLiteral("chkClearList"), QStringLiteral("&Append to Existing Files in Queue"), Frame2);
    File1 = new FileListBox(Frame2);
    File1->setSelectionMode(QAbstractItemView::SingleSelection);
    cmdView = makeButton(QStringLiteral("cmdView"), QStringLiteral("&View"), Frame2);
    cmdRename = makeButton(QStringLiteral("cmdRename"), QStringLiteral("&Rename"), Frame2);
    cmdDelete = makeButton(QStringLiteral("cmdDelete"), QStringLiteral("&Delete"), Frame2);
    chkShowTXT = makeCheck(QStringLiteral("chkShowTXT"), QStringLiteral("Show TXT Files"), Frame2);
    chkShowPersonal = makeCheck(QStringLiteral("chkShowPersonal"), QStringLiteral("Show Personal Only"), Frame2);
    Frame1 = new QGroupBox(QStringLiteral("New File List Name"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    txtbxListName = new QLineEdit(Frame1);
    txtbxListName->setObjectName(QStringLiteral("txtbxListName"));
    cmdSaveNew = makeButton(QStringLiteral("cmdSaveNew"), QStringLiteral("&Save New"), Frame1);
    cmdSavePersonalized =
        makeButton(QStringLiteral("cmdSavePersonalized"), QStringLiteral("Save Personalized"), Frame1);
    cmdExit = makeButton(QStringLiteral("cmdExit"), QStringLiteral("&Close"), this);
    // Enter anywhere (the name box included) presses "&Close".
    cmdExit->setDefault(true);
    // Nothing is selected yet, so these buttons start off; File1_Click turns them on for a single
    // selection.
    cmdView->setEnabled(false);
    cmdRename->setEnabled(false);

    placeControls(this, placements());
    setFixedSize(twipsToPixels(6720), twipsToPixels(6045));
    const QList<QWidget *> tabOrder{chkClearList, File1,           cmdView,       cmdRename,  cmdDelete,
                                    chkShowTXT,   chkShowPersonal, txtbxListName, cmdSaveNew, cmdSavePersonalized,
                                    cmdExit};
    // Chains each widget to the next, so Tab visits them in the order of the list.
    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        QWidget::setTabOrder(tabOrder.at(i - 1), tabOrder.at(i));
    // Lets eventFilter see clicks on the upper frame, which refresh the list.
    Frame2->installEventFilter(this);

    // Selection changes, not clicks, drive the buttons, so keyboard moves update them too.
    connect(File1->selectionModel(), &QItemSelectionModel::selectionChanged, this, &frmFileLists::File1_Click);
    connect(File1, &QListWidget::itemDoubleClicked, this, &frmFileLists::File1_dblClick);
    // The file list keeps Enter for itself: there it presses the window's default button too.
    connect(File1, &FileListBox::enterPressed, cmdExit, &QPushButton::click);
    connect(chkShowPersonal, &QCheckBox::toggled, this, &frmFileLists::chkShowPersonal_Click);
    connect(chkShowTXT, &QCheckBox::toggled, this, &frmFileLists::chkShowTXT_Click);
    connect(cmdSaveNew, &QPushButton::clicked, this, &frmFileLists::cmdSaveNew_Click);
    connect(cmdSavePersonalized, &QPushButton::clicked, this, &frmFileLists::cmdSavePersonalized_Click);
    connect(cmdView, &QPushButton::clicked, this, &frmFileLists::cmdView_Click);
    connect(cmdRename, &QPushButton::clicked, this, &frmFileLists::cmdRename_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmFileLists::cmdDelete_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmFileLists::cmdExit_Click);

    Form_Load();
    centreOnScreen(this, owner);
}

// Sets the filter before the folder, so the first listing already shows only list files.
void frmFileLists::Form_Load()
{
    File1->setPattern(QStringLiteral("*.lst"));
    File1->setPath(dataFolder());
}

bool frmFileLists::event(QEvent *event)
{
    // "&Save New" only for a queue that holds something, at every opening; "Save Personalized"
    // stays as it is.
    if (event->type() == QEvent::Show)
        cmdSaveNew->setEnabled(m_queue.count() >= 1);
    // Each time the window becomes active (every opening, and back from the rename window).
    if (event->type() == QEvent::Show || event->type() == QEvent::WindowActivate)
        Form_Activate();
    return QDialog::event(event);
}

// Passes every event on unchanged; it only adds a refresh on a left-button release over the upper
// frame.
bool frmFileLists::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Frame2 && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        Frame2_Click();
    return QDialog::eventFilter(watched, event);
}

void frmFileLists::closeEvent(QCloseEvent *event)
{
    // The close box discards the window: the next opening starts from its initial values.
    QDialog::closeEvent(event);
    releaseOnClose(this, event);
}

void frmFileLists::Form_Activate() { refreshFileList(); }
void frmFileLists::Frame2_Click() { refreshFileList(); }

// Yields an empty string unless exactly one row is selected, so every caller can treat empty as
// "no single list chosen".
QString frmFileLists::selectedName() const
{
    const QList<int> rows = File1->selectedRows();
    return rows.size() == 1 ? File1->item(rows.first())->text() : QString();
}

// Rereads the folder but keeps the chosen list chosen if a file of that exact name is still there.
void frmFileLists::refreshFileList()
{
    const QString selected = selectedName();
    // With selection signals blocked, File1_Click does not run during the reload or the
    // reselection, so the buttons keep their state unless the check below changes it.
    const QSignalBlocker quiet(File1->selectionModel());
    File1->refresh();
    // Matching is exact and case-sensitive, so a list renamed only in case is not chosen again.
    if (!selected.isEmpty()) {
        const QList<QListWidgetItem *> found = File1->findItems(selected, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (!found.isEmpty())
            File1->setCurrentItem(found.first());
    }
    // The buttons follow the selection that is left.
    if (selectedName().isEmpty() && !selected.isEmpty())
        setFileButtonsEnabled(false);
}

void frmFileLists::setFileButtonsEnabled(bool on)
{
    cmdView->setEnabled(on);
    cmdRename->setEnabled(on);
    cmdDelete->setEnabled(on);
}

// Clears the selection as well, so the list and the buttons agree.
void frmFileLists::disableFileButtons()
{
    File1->clearSelection();
    setFileButtonsEnabled(false);
}

void frmFileLists::File1_Click() { setFileButtonsEnabled(File1->selectedRows().size() == 1); }

// Loads the selected list into the queue: it is read fully, filtered, and then added or swapped in
// depending on the "Append" box.
void frmFileLists::File1_dblClick()
{
    const QString name = selectedName();
    if (name.isEmpty())
        return;
    WaitCursor wait;
    // The whole list is read before the queue changes: a list that cannot be read leaves the queue
    // and the main window's marks as they are.
    QStringList lines;
    QStringList undecodable;
    // Lines that cannot be decoded are collected apart and reported with the refused entries.
    const FileResult r = QueueListFile::read(dataFolder() + name, lines, &undecodable);
    if (!r.ok()) {
        wait.restore();
        msgBox(unexpectedFileErrorText(r, QStringLiteral("File1_dblClick"), QStringLiteral("Form frmFileLists")),
               vbOKOnly | vbCritical);
        // The window stays open, and the list is reread after the error.
        refreshFileList();
        return;
    }
    // Every line passes the queue's check (an empty line names no file); the refused ones are named.
    const QueueEntryFilter f = filterQueueEntries(lines);
    const QStringList refused = f.refused + undecodable;
    // A file that names no usable drawing at all (a text file of another kind, say) is no list: the
    // queue stays as it is and the window open, and the refused lines are named.
    if (f.accepted.isEmpty() && !refused.isEmpty()) {
        wait.restore();
        msgBox(refusedEntriesMessage(refused), vbOKOnly | vbExclamation, appTitle());
        return;
    }
    // Checked adds the accepted entries to the queue; unchecked replaces the queue, so a file with
    // no accepted and no refused entries empties it.
    if (chkClearList->isChecked())
        m_queue.add(f.accepted, false);
    else
        m_queue.replace(f.accepted, false);
    // The window is hidden before the signals, so whatever listens to them works with the window
    // out of the way.
    hide();
    Q_EMIT listLoaded(name);
    // Both settings must equal 1 for the scan to be requested.
    if (mainSettings().METAEnabled == 1 && mainSettings().METAImmediate == 1)
        Q_EMIT metaScanRequested(true);
    // The wait cursor is restored before any message box, so the user is not shown a busy cursor
    // while answering it.
    wait.restore();
    if (!refused.isEmpty())
        msgBox(refusedEntriesMessage(refused), vbOKOnly | vbExclamation, appTitle());
}

// The two filter boxes exclude each other. Checking this one unchecks "Show TXT Files", whose
// handler first sets the shared pattern; this handler then sets the personal one, so the personal
// pattern is the one left.
void frmFileLists::chkShowPersonal_Click()
{
    if (chkShowPersonal->isChecked()) {
        chkShowTXT->setChecked(false);
        File1->setPattern(personalListPattern(AppEnvironment::loginName()));
    } else {
        File1->setPattern(sharedListPattern());
    }
    // The pattern change may drop the chosen list, so the file buttons are reset.
    disableFileButtons();
}

void frmFileLists::chkShowTXT_Click()
{
    if (chkShowTXT->isChecked()) {
        chkShowPersonal->setChecked(false);
        File1->setPattern(textListPattern());
    } else {
        File1->setPattern(sharedListPattern());
    }
    disableFileButtons();
}

// Shared by both save buttons; personal selects the personal form of the file name built from the
// login name.
void frmFileLists::saveQueue(bool personal)
{
    WaitCursor wait;
    const QString name = txtbxListName->text();
    // An empty name box saves nothing and says nothing.
    if (!name.isEmpty()) {
        // The file name is built from the typed name, then checked; a name with a problem stops
        // the save before anything is written.
        const QString fileName = QueueListFile::fileNameFor(name, personal, AppEnvironment::loginName());
        if (!listFileNameProblem(fileName).isEmpty()) {
            wait.restore();
            msgBox(fileNameCharactersMessage(), vbOKOnly, alertTitle());
        } else {
            const FileResult r = saveQueueList(dataFolder(), fileName, m_queue.entries());
            if (r.ok()) {
                // The list is reread so the new file appears.
                refreshFileList();
            } else {
                wait.restore();
                msgBox(fileFailureMessage(QStringLiteral("The list could not be saved"), r), vbOKOnly | vbExclamation,
                       alertTitle());
            }
        }
    }
    // Runs on every path, even an empty name.
    disableFileButtons();
}

void frmFileLists::cmdSaveNew_Click() { saveQueue(false); }
void frmFileLists::cmdSavePersonalized_Click() { saveQueue(true); }

void frmFileLists::cmdView_Click()
{
    const QString name = selectedName();
    if (!name.isEmpty())
        OpenFileInEditor(dataFolder() + name);
}

// The rename window gets callbacks rather than a name, so it reads the current selection and can
// refresh this list while it is open.
void frmFileLists::cmdRename_Click()
{
    if (selectedName().isEmpty())
        return;
    frmFileListRename rename([this] { return selectedName(); }, [this] { refreshFileList(); }, this);
    rename.exec();
    disableFileButtons();
}

// The list is reread and the buttons reset even when nothing was selected or the deletion failed.
void frmFileLists::cmdDelete_Click()
{
    const QString name = selectedName();
    if (!name.isEmpty()) {
        const FileResult r = deleteQueueList(dataFolder(), name);
        if (!r.ok())
            msgBox(fileFailureMessage(QStringLiteral("The list could not be deleted"), r), vbOKOnly | vbExclamation,
                   alertTitle());
    }
    refreshFileList();
    disableFileButtons();
}

// Hides rather than closes, so the window keeps its checkboxes and name box for the next opening.
void frmFileLists::cmdExit_Click()
{
    hide();
    disableFileButtons();
}

} // namespace tess
