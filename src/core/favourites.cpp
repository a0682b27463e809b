#include "core/favourites.h"
#include "core/boundedread.h"

#include "core/appenvironment.h"
#include "core/like.h"
#include "core/listutils.h"
#include "core/pathtext.h"
#include "core/textfiles.h"

#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <algorithm>

namespace tess {

QString favoritesFilePath() { return AppEnvironment::dataFolder() + QStringLiteral("Favorites.dat"); }

FavoritesRead readFavoritesFile(const QString &path)
{
    FavoritesRead out;
    QString text;
    // Thousands of folders or filters come nowhere near this.
    constexpr SizeBound bound{16 * 1024 * 1024, "a list of favourite folders or filters"};
    const FileResult r = readTextFile(path, text, &out.encoding, bound);
    if (!r.ok()) {
        if (r.error != kFileNotFound)
            out.result = r;
        return out;
    }
    if (!text.isEmpty())
        out.entries = fileTextOf(text).split(QLatin1Char('\n'));
    return out;
}

FileResult writeFavoritesFile(const QString &path, const QStringList &entries, TextEncoding encoding)
{
    // One encoding for the whole file.
    if (entries.isEmpty())
        return writeWholeFile(path, QByteArray());
    return writeWholeFile(path, fileBytesFromText(entries.join(QLatin1Char('\n')), encoding));
}

qsizetype sortedInsertPosition(const QStringList &sorted, const QString &entry)
{
    const auto at = std::upper_bound(sorted.begin(), sorted.end(), entry,
                                     [](const QString &a, const QString &b) { return textCompare(a, b) < 0; });
    return at - sorted.begin();
}

void sortIgnoringCase(QStringList &entries)
{
    std::stable_sort(entries.begin(), entries.end(),
                     [](const QString &a, const QString &b) { return textCompare(a, b) < 0; });
}

QString favouriteFolderText(const QString &folder)
{
    if (folder.isEmpty())
        return folder;
    return withTrailingSeparator(folder, AppEnvironment::separator());
}

bool addFavouriteFolder(QStringList &sorted, const QString &folder)
{
    const QString p = favouriteFolderText(folder);
    if (p.isEmpty())
        return false;
    const Qt::CaseSensitivity cs = pathCaseSensitivity();
    for (const QString &e : sorted) {
        if (e.compare(p, cs) == 0)
            return false;
    }
    sorted.insert(sortedInsertPosition(sorted, p), p);
    return true;
}

QStringList mergeListEdits(const QStringList &loaded, const QStringList &edited, const QStringList &now,
                           Qt::CaseSensitivity cs)
{
    // What the window took away and put in, each entry counted.
    QHash<QString, int> balance;
    for (const QString &e : loaded)
        ++balance[e];
    for (const QString &e : edited)
        --balance[e];
    QStringList out = now;
    sortIgnoringCase(out);
    QStringList added;
    for (auto it = balance.cbegin(); it != balance.cend(); ++it) {
        for (int n = it.value(); n > 0; --n)
            out.removeOne(it.key());
        for (int n = it.value(); n < 0; ++n)
            added << it.key();
    }
    sortIgnoringCase(added);
    for (const QString &e : std::as_const(added)) {
        const bool there =
            std::any_of(out.cbegin(), out.cend(), [&](const QString &o) { return o.compare(e, cs) == 0; });
        if (!there)
            out.insert(sortedInsertPosition(out, e), e);
    }
    return out;
}

ListEditsSave saveListEdits(const QString &path, const QStringList &loaded, const QStringList &edited,
                            Qt::CaseSensitivity cs)
{
    ListEditsSave out;
    out.entries = edited;
    // Another user's save of the same list waits for this one (and this one for it): the read, the
    // merge and the write go under one lock, so neither user's additions are lost. A lock that cannot
    // be had in time (a folder this user may not write) does not stop the save. Only a regular file,
    // or nothing, at the lock's name is taken for a lock.
    const QString lockName = path + QStringLiteral(".lock");
    QLockFile lock(lockName);
    if (const QFileInfo at(lockName); (!at.exists() && !at.isSymLink()) || isRegularFile(lockName))
        lock.tryLock(kListLockWaitMs);
    const FavoritesRead now = readFavoritesFile(path);
    if (!now.result.ok()) {
        out.result = now.result;
        return out;
    }
    const QStringList merged = mergeListEdits(loaded, edited, now.entries, cs);
    // The file keeps the encoding it has now.
    out.result = writeFavoritesFile(path, merged, now.encoding);
    if (out.result.ok())
        out.entries = merged;
    return out;
}

} // namespace tess
