#pragma once
// The favourite folders kept in DATA\"Favorites.dat": one folder per line, CR LF after each, in
// alphabetical order ignoring case. Shared by every user of the installation.

#include "core/fileio.h"
#include "core/textfiles.h"

#include <QString>
#include <QStringList>

namespace tess {

QString favoritesFilePath();

struct FavoritesRead {
    FileResult result;                            // ok also for a missing file (an empty list)
    QStringList entries;                          // in file order
    TextEncoding encoding = TextEncoding::System; // the encoding the file was read in
};
// Every line one entry, an empty line included; LF, CR LF and CR end lines. Read by the program's
// rule for text files (core/textfiles.h): a file that is not text fails with 75.
FavoritesRead readFavoritesFile(const QString &path);
// Rewrites the file whole from entries, one line each, in the encoding (the one it was read in), or
// as UTF-8 with its mark when that cannot hold every entry.
FileResult writeFavoritesFile(const QString &path, const QStringList &entries,
                              TextEncoding encoding = TextEncoding::System);

// A list file that a window edits while other users may save it too. The window keeps the list as
// it loaded it; on saving, the entries it added and removed since (counted, so one of two equal
// lines can go) are made on the file as it is now, so what another user saved meanwhile stays. An
// added entry the file already holds (compared with cs) is not added twice; a removed one the file
// no longer holds is left gone. The result is in alphabetical order ignoring case.
QStringList mergeListEdits(const QStringList &loaded, const QStringList &edited, const QStringList &now,
                           Qt::CaseSensitivity cs);

struct ListEditsSave {
    FileResult result;   // the read or the write that failed; ok when the file was written
    QStringList entries; // what the file holds now (the merge), or the edited list after a failure
};
// The longest a list's save waits for another user's save of the same list (its lock, "<list>.lock").
inline constexpr int kListLockWaitMs = 2000;
// Under the list's lock: reads path as it is now, merges the edits into it and rewrites it. A file that cannot be read
// is not written (its entries would be lost).
ListEditsSave saveListEdits(const QString &path, const QStringList &loaded, const QStringList &edited,
                            Qt::CaseSensitivity cs);

// The place entry takes in a list kept in alphabetical order ignoring case (after its equals).
qsizetype sortedInsertPosition(const QStringList &sorted, const QString &entry);
// Sorts the entries alphabetically ignoring case, keeping the order of equal ones.
void sortIgnoringCase(QStringList &entries);

// The folder as a favourite: with one trailing separator.
QString favouriteFolderText(const QString &folder);
// Adds folder (favouriteFolderText) at its sorted place unless it is empty or the list already
// names that folder (ignoring case where the file system does). True when it was added.
bool addFavouriteFolder(QStringList &sorted, const QString &folder);

} // namespace tess
