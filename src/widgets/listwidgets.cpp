/*
 * Holds the list helpers shared by list widgets and combo boxes: reading their entries, filling
 * them from a file search, removing duplicates, and copying the entries to the clipboard. Each
 * pair of overloads leads into one template or into the QStringList version, so both kinds of list
 * behave the same way. A file search shows the wait cursor, counts as work under way and reports
 * to frmScanStop. A title search only lets events run as it goes. A null list is passed over, and
 * only the duplicate removal still reports its count of zero.
 */
#include "widgets/listwidgets.h"

#include "core/endrequest.h"
#include "core/listutils.h"
#include "core/messages.h"
#include "core/prompts.h"

#include "widgets/frmScanStop.h"
#include "widgets/waitcursor.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QListWidget>

namespace tess {

namespace {

// Lets pending events run (paced by the caller) and shows nothing.
class EventPump final : public ScanProgress
{
public:
    void label(const QString &) override {}
    // Handles all pending events, the user's input included, at each step the search chooses.
    void pump() override { QCoreApplication::processEvents(); }
};

// The same name for both list types lets the templates below add their results without knowing
// which type they have.
void append(QListWidget *list, const QStringList &entries) { list->addItems(entries); }
void append(QComboBox *list, const QStringList &entries) { list->addItems(entries); }

template <typename List> void searchFiles(const QString &folder, const QString &pattern, List *list)
{
    // A null list stops the search before it begins.
    if (!list)
        return;
    WaitCursor wait;
    // Lives until the results have been added, so a request to end the program waits for the
    // search and the fill.
    const WorkUnderWay work; // an end of the program stops it, then saves
    QStringList found;
    SearchFilesIntoList(folder, pattern, found, frmScanStop::instance());
    append(list, found);
}

template <typename List> void searchTitles(const QString &folder, const QString &pattern, List *list)
{
    if (!list)
        return;
    EventPump pump;
    QStringList found;
    SearchFileTitlesIntoList(folder, pattern, found, &pump);
    append(list, found);
}

} // namespace

QStringList listEntries(const QListWidget *list)
{
    QStringList out;
    if (!list)
        return out;
    out.reserve(list->count());
    for (int i = 0; i < list->count(); ++i)
        out.append(list->item(i)->text());
    return out;
}

QStringList listEntries(const QComboBox *list)
{
    QStringList out;
    if (!list)
        return out;
    out.reserve(list->count());
    for (int i = 0; i < list->count(); ++i)
        out.append(list->itemText(i));
    return out;
}

void SearchFilesIntoList(const QString &folder, const QString &pattern, QListWidget *list)
{
    searchFiles(folder, pattern, list);
}

void SearchFilesIntoList(const QString &folder, const QString &pattern, QComboBox *list)
{
    searchFiles(folder, pattern, list);
}

void SearchFileTitlesIntoList(const QString &folder, const QString &pattern, QListWidget *list)
{
    searchTitles(folder, pattern, list);
}

void SearchFileTitlesIntoList(const QString &folder, const QString &pattern, QComboBox *list)
{
    searchTitles(folder, pattern, list);
}

qint64 RemoveDuplicateListItems(QListWidget *list)
{
    qint64 removed = 0;
    if (list) {
        WaitCursor wait;
        frmScanStop *scan = frmScanStop::instance();
        scan->showScan();
        QStringList entries = listEntries(list);
        // The string-list version returns how many were removed; entries then holds what is
        // written back to the list.
        removed = RemoveDuplicateListItems(entries, scan);
        // When nothing was removed, the list is left as it was, current item included.
        if (removed > 0) {
            list->clear();
            list->addItems(entries);
        }
        scan->hideScan();
    }
    // Shown for a null list too, as zero removed.
    showDuplicatesRemoved(removed);
    return removed;
}

bool putTextOnClipboard(const QString &text)
{
    QClipboard *clip = QGuiApplication::clipboard();
    if (!clip)
        return false;
    clip->clear();
    clip->setText(text);
    // The clipboard may hand the text back with LF where it was given CR LF.
    QString back = clip->text();
    QString sent = text;
    back.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    sent.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return back == sent;
}

void showItemsCopied(qint64 count, bool taken)
{
    if (taken)
        msgBox(QString::number(count) + QStringLiteral(" Items Copied to the Clipboard"), vbInformation, appTitle());
    else
        msgBox(QStringLiteral("The clipboard did not take the text (another program may hold it open). "
                              "Nothing was copied; please try again."),
               vbExclamation, appTitle());
}

void CopyListToClipboard(const QStringList &entries)
{
    bool taken = false;
    {
        // The inner block ends the wait cursor before the message box appears.
        WaitCursor wait;
        taken = putTextOnClipboard(listClipboardText(entries));
    }
    // The count reported is the number of entries, not the number of lines in the text.
    showItemsCopied(entries.size(), taken);
}

void CopyListToClipboard(const QListWidget *list) { CopyListToClipboard(listEntries(list)); }

void CopyListToClipboard(const QComboBox *list) { CopyListToClipboard(listEntries(list)); }

} // namespace tess
