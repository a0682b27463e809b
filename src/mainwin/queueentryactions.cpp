/*
 * Handles what the user does to single queue entries in the main window: preview on a change of
 * the current entry, keys, opening the selected files, skipping up to an entry, going to an
 * entry's folder, showing it in the file manager, and the clipboard copy items. The object is a
 * child of the window and listens to the window's QueuePane signals. Most handlers do nothing
 * while the pane is busy. Copy menu items reach copyToClipboard either by name through copyNamed
 * and the queueCopyKinds table, or through the member handlers that copyHandler looks up.
 */
#include "mainwin/queueentryactions.h"

#include "core/filequeries.h"
#include "core/launcher.h"
#include "core/mainsettings.h"
#include "core/messages.h"
#include "core/pathtext.h"
#include "core/prompts.h"
#include "mainwin/fileselectorpane.h"
#include "mainwin/frmMain.h"
#include "mainwin/queuecopies.h"
#include "mainwin/queuepane.h"
#include "mainwin/skiplist.h"
#include "preview/frmDWGPreview.h"
#include "widgets/listwidgets.h"
#include "widgets/waitcursor.h"

#include <QFileInfo>
#include <QKeyEvent>

namespace tess {

// As a QObject child of the window it is deleted with the window, so m_window stays valid for its
// whole life.
QueueEntryActions::QueueEntryActions(frmMain &window) : QObject(&window), m_window(window)
{
    QueuePane *queue = window.queuePane();
    connect(queue, &QueuePane::keyPressed, this, &QueueEntryActions::List1_KeyDown);
    connect(queue, &QueuePane::entryDoubleClicked, this, &QueueEntryActions::List1_DblClick);
    // A click and an arrow-key move both change the current entry.
    connect(queue, &QueuePane::currentEntryChanged, this, &QueueEntryActions::List1_Click);
}

void QueueEntryActions::List1_Click()
{
    QueuePane *q = m_window.queuePane();
    if (q->isBusy())
        return;
    // The current row is -1 when the queue has no current entry, and then no preview is shown.
    const qsizetype row = q->currentRow();
    if (row >= 0)
        ShowDrawingPreview(q->entryAt(row));
}

void QueueEntryActions::List1_KeyDown(const QKeyEvent &key)
{
    QueuePane *q = m_window.queuePane();
    if (q->isBusy())
        return;
    // The keypad flag is masked out, so that Ctrl with the keypad arrows counts as plain Ctrl.
    const Qt::KeyboardModifiers mods = key.modifiers() & ~Qt::KeypadModifier;
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
        List1_DblClick();
        return;
    }
    const qsizetype current = q->currentRow();
    // Ctrl+Down on the last row asks MoveListItem for a target equal to the count, which it
    // refuses: with 5 entries and row 4 current, nothing moves.
    if (mods == Qt::ControlModifier && key.key() == Qt::Key_Up && current > 0)
        q->MoveListItem(current - 1, current);
    else if (mods == Qt::ControlModifier && key.key() == Qt::Key_Down && current >= 0)
        q->MoveListItem(current + 1, current);
    else if (key.key() == Qt::Key_Delete)
        q->cmdRemoveDwg_Click();
}

void QueueEntryActions::List1_DblClick()
{
    QueuePane *q = m_window.queuePane();
    if (q->isBusy())
        return;
    // The rows index into the entries snapshot taken on the next line.
    const QList<qsizetype> rows = q->selectedRows();
    const QStringList entries = q->queueEntries();
    const MainSettings &s = mainSettings();
    QStringList failed;
    {
        WaitCursor wait;
        int opened = 0;
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const QString path = entries.at(rows.at(i));
            if (!QFileInfo::exists(path)) {
                failed.append(path + QStringLiteral(": ") + fileNotFoundText());
            } else {
                const LaunchResult r = launcher()->open(path);
                if (!r.ok)
                    failed.append(path + QStringLiteral(": ") + r.error);
            }
            // Every attempt counts towards the limit, failed ones included.
            ++opened;
            // With a limit of 10 and 25 selected entries, the user is asked after the 10th and the
            // 20th, never after the last; a No stops the rest, and the failures so far are still
            // shown.
            if (s.ResourceWarning == 1 && opened >= s.ResourceFileLimit && i + 1 < rows.size()) {
                if (!confirmOpeningMoreFiles(s.ResourceFileLimit))
                    break;
                opened = 0;
            }
        }
    }
    // The failures are shown after the wait cursor's scope has closed, so the message appears with
    // the normal pointer.
    if (!failed.isEmpty())
        msgBox(QStringLiteral("These files could not be opened:\r\n\r\n") + failed.join(QStringLiteral("\r\n")),
               vbOKOnly | vbExclamation, appTitle());
}

void QueueEntryActions::List1_SkipFile()
{
    QueuePane *q = m_window.queuePane();
    if (q->isBusy())
        return;
    // The question comes before the selection is checked, so it is asked even when nothing is
    // selected.
    if (msgBox(QStringLiteral("Are you sure you want to remove all files in the Queue, up to the selected file, and "
                              "then add the selected filename to the 'skipped' file list?"),
               vbYesNo | vbExclamation, QStringLiteral("Skip?")) != vbYes)
        return;
    const QList<qsizetype> rows = q->selectedRows();
    if (rows.isEmpty())
        return;
    const qsizetype i = rows.first();
    const QStringList entries = q->queueEntries();
    // The path is recorded first: when it cannot be, nothing leaves the queue.
    const FileResult r = appendToSkipList(entries.at(i));
    if (!r.ok()) {
        msgBox(fileFailureMessage(QStringLiteral("The skipped file could not be recorded, so the queue was not "
                                                 "changed"),
                                  r),
               vbOKOnly | vbExclamation, appTitle());
        return;
    }
    // The selected entry and every entry before it leave the queue. The remaining entries are set
    // without reporting any that the filter refuses.
    q->setQueueEntries(entries.mid(i + 1), false);
    m_window.RefreshQueueControls();
}

void QueueEntryActions::mnuGotoDir_Click()
{
    QueuePane *q = m_window.queuePane();
    const qsizetype row = q->currentRow();
    if (row < 0 || q->isBusy())
        return;
    const QString folder = FolderOf(q->entryAt(row));
    // The folder list takes the folder and the drive list follows with the folder's root.
    if (folder.isEmpty() || ShlIsDirectory(folder) == 0 || !m_window.fileSelector()->setDirPath(folder))
        reportUnexpectedError(kPathNotFound, pathNotFoundText(), QStringLiteral("mnuGotoDir_Click"),
                              QStringLiteral("Form frmMain"));
}

void QueueEntryActions::mnuOpenDirInExplorer_Click()
{
    QueuePane *q = m_window.queuePane();
    const qsizetype row = q->currentRow();
    if (row < 0)
        return;
    const QString path = q->entryAt(row);
    const auto report = [](const LaunchResult &r) {
        reportUnexpectedError(kPathNotFound, r.error.isEmpty() ? pathNotFoundText() : r.error,
                              QStringLiteral("mnuOpenDirInExplorer_Click"), QStringLiteral("Form frmMain"));
    };
    LaunchResult r;
#ifdef Q_OS_WIN
    // The entry is one argument; no shell comes between.
    r = launcher()->start(QStringLiteral("explorer.exe"), {QStringLiteral("/n,/e,/select,"), path}, QString());
#else
    // The containing folder is opened; report is also handed to the launcher, and it is called
    // here as well when the result is not ok.
    r = launcher()->open(FolderOf(path), QString(), report);
#endif
    if (!r.ok)
        report(r);
}

void QueueEntryActions::copyToClipboard(const QueueCopyKind &kind)
{
    QueuePane *q = m_window.queuePane();
    QStringList entries;
    if (kind.selectedOnly) {
        const QStringList all = q->queueEntries();
        // The selected entries are picked from one snapshot of the queue, in the order the pane
        // gives the rows.
        for (qsizetype r : q->selectedRows())
            entries.append(all.at(r));
    } else {
        entries = q->queueEntries();
    }
    bool taken = true;
    {
        WaitCursor wait;
        // A "&Selected" copy with nothing selected puts an empty text there.
        taken = putTextOnClipboard(queueCopyText(entries, kind.part, kind.layout));
        if (kind.refreshAfter)
            m_window.RefreshQueueControls();
    }
    // The count is the number of entries, including titles that queueCopyText left out as too
    // short.
    showItemsCopied(entries.size(), taken);
}

void QueueEntryActions::copyNamed(const char *item)
{
    // The item is matched by C string against the table; an unknown name copies nothing.
    for (const QueueCopyKind &kind : queueCopyKinds()) {
        if (qstrcmp(kind.item, item) == 0) {
            copyToClipboard(kind);
            return;
        }
    }
}

QueueEntryActions::Handler QueueEntryActions::copyHandler(QLatin1StringView item)
{
    // A static table of member function pointers. An unknown name gives nullptr, which the caller
    // has to test before calling.
    static const std::pair<QLatin1StringView, Handler> handlers[] = {
        {QLatin1StringView("mnuCopyListtoClip"), &QueueEntryActions::mnuCopyListtoClip_Click},
        {QLatin1StringView("mnuCopyWithExt"), &QueueEntryActions::mnuCopyWithExt_Click},
        {QLatin1StringView("mnuCopyWOExtension"), &QueueEntryActions::mnuCopyWOExtension_Click},
        {QLatin1StringView("mnuCopyClipCSV"), &QueueEntryActions::mnuCopyClipCSV_Click},
        {QLatin1StringView("mnuCopySelectedtoClip"), &QueueEntryActions::mnuCopySelectedtoClip_Click},
        {QLatin1StringView("mnuCopySelFilewithExt"), &QueueEntryActions::mnuCopySelFilewithExt_Click},
        {QLatin1StringView("mnuCopySelFileWOExt"), &QueueEntryActions::mnuCopySelFileWOExt_Click},
        {QLatin1StringView("mnuCopySelFileCSV"), &QueueEntryActions::mnuCopySelFileCSV_Click},
    };
    for (const auto &[name, handler] : handlers) {
        if (name == item)
            return handler;
    }
    return nullptr;
}

} // namespace tess
