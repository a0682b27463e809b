/*
 * A small dialog that renames a saved queue list in the data folder. When it is shown,
 * Form_Activate fills both name boxes from the selectedName callback. Ok checks the new name,
 * offers to add the list extension and calls renameQueueList. On success it runs the listsChanged
 * callback and closes; on failure it shows why and stays open.
 */
#include "utilities/frmFileListRename.h"

#include "core/appenvironment.h"
#include "core/messages.h"
#include "core/prompts.h"
#include "utilities/queuelistfile.h"
#include "utilities/queuelistfolder.h"
#include "widgets/controlfactory.h"
#include "widgets/escapekey.h"
#include "widgets/placement.h"
#include "widgets/screenplacement.h"
#include "widgets/twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tess {

namespace {

const QList<Placement> &placements()
{
    static const QList<Placement> table{
        // The captions may grow to the left up to the window's edge, never into their boxes.
        {"lblOldName", 360, 360, 855, 255, 1215}, {"tbOldName", 1320, 330, 4215, 285},
        {"lblNewName", 360, 720, 855, 255, 1215}, {"tbNewName", 1320, 720, 4215, 285},
        {"cmdOk", 3600, 1200, 1935, 375},
    };
    return table;
}

// Shown both before and after the extension question, with the same text.
void showNameRefused() { msgBox(fileNameCharactersMessage(), vbOKOnly, alertTitle()); }

} // namespace

frmFileListRename::frmFileListRename(std::function<QString()> selectedName, std::function<void()> listsChanged,
                                     QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint),
      m_selectedName(std::move(selectedName)), m_listsChanged(std::move(listsChanged))
{
    setObjectName(QStringLiteral("frmFileListRename"));
    setWindowTitle(QStringLiteral("Rename FileList"));
    // No button cancels: Escape presses nothing.
    setEscapeKey(this, EscapeKey::Ignored);
    lblOldName = makeLabel(QStringLiteral("lblOldName"), QStringLiteral("Old Name:"), this);
    lblOldName->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    tbOldName = new QLineEdit(this);
    tbOldName->setObjectName(QStringLiteral("tbOldName"));
    // Shown but not editable; cmdOk_Click reads it back as the name of the list to rename.
    tbOldName->setEnabled(false);
    lblNewName = makeLabel(QStringLiteral("lblNewName"), QStringLiteral("New Name:"), this);
    lblNewName->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    tbNewName = new QLineEdit(this);
    tbNewName->setObjectName(QStringLiteral("tbNewName"));
    cmdOk = makeButton(QStringLiteral("cmdOk"), QStringLiteral("&Ok"), this);
    // Enter presses Ok.
    cmdOk->setDefault(true);
    placeControls(this, placements());
    setFixedSize(twipsToPixels(5700), twipsToPixels(1740));
    connect(cmdOk, &QPushButton::clicked, this, &frmFileListRename::cmdOk_Click);
    centreOnScreen(this, owner);
}

void frmFileListRename::showEvent(QShowEvent *event)
{
    // Filled when the window is shown, not on every activation: a box closing over it must not
    // take back the name the user is typing.
    Form_Activate();
    QDialog::showEvent(event);
}

void frmFileListRename::Form_Activate()
{
    // With no callback, both boxes start empty.
    const QString name = m_selectedName ? m_selectedName() : QString();
    tbOldName->setText(name);
    // The new name starts as the old one, so the user edits it rather than retyping it.
    tbNewName->setText(name);
}

void frmFileListRename::cmdOk_Click()
{
    const QString oldName = tbOldName->text();
    QString newName = tbNewName->text();
    // A name that no extension can make a valid file name is refused before the question.
    if (newName.isEmpty() || (!listFileNameProblem(newName).isEmpty() &&
                              !listFileNameProblem(newName + QueueListFile::extension()).isEmpty())) {
        showNameRefused();
        return;
    }
    // A No keeps the name as typed, which must then be a valid file name by itself.
    if (!hasListExtension(newName) &&
        msgBox(QStringLiteral(
                   "You have not indicated a valid file extension.\r\n\r\nWould you like me to add it for you?"),
               vbYesNo | vbExclamation, QStringLiteral("Ooops...")) == vbYes)
        newName += QueueListFile::extension();
    // Needed again because a name that passed the first check only with the extension may have
    // been kept without it.
    if (!listFileNameProblem(newName).isEmpty()) {
        showNameRefused();
        return;
    }
    // Renamed inside the data folder; the outcome picks the message.
    const ListRenameResult r = renameQueueList(AppEnvironment::dataFolder(), oldName, newName);
    switch (r.outcome) {
    case ListRenameOutcome::Renamed:
        // The owner is told before this window closes, so its lists already show the new name.
        if (m_listsChanged)
            m_listsChanged();
        accept();
        return;
    // The window stays open so that another name can be tried.
    case ListRenameOutcome::NameTaken:
        msgBox(QStringLiteral("A file by that name already exists.\r\n\r\nPlease delete or rename it."),
               vbOKOnly | vbExclamation, QStringLiteral("Ooops"));
        return;
    case ListRenameOutcome::Failed:
        // The file result's details go into the unexpected-error text; the window stays open.
        msgBox(unexpectedFileErrorText(r.file, QStringLiteral("cmdOk_Click"), QStringLiteral("Form frmFileListRename")),
               vbOKOnly | vbCritical);
        return;
    }
}

} // namespace tess
