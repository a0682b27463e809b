/*
 * Gives a folder-and-file selector its drives, its chain of folders and its listings.
 * availableDrives lists the roots (drive letters on Windows; elsewhere "/" first, then the other
 * mount roots in text order), and driveOfPath finds which of them holds a path. selectorFolderPath
 * normalises a path, folderAncestors splits it into the chain of its folders from the root, and
 * nearestExistingFolder walks that chain back to a folder on disk. listSubFolders and
 * listMatchingFiles first pass checkListable, then sort the names as every listing here is sorted.
 */
#include "core/fileselector.h"

#include "core/pathtext.h"

#include "core/folderentries.h"
#include "core/like.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <algorithm>

namespace tess {

namespace {

QStringList sortedByText(QStringList names)
{
    // Names that textCompare counts equal fall back to plain QString order, so they still come out
    // in one fixed order.
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int c = textCompare(a, b);
        return c != 0 ? c < 0 : a < b;
    });
    return names;
}

} // namespace

QStringList availableDrives()
{
    QStringList drives;
#ifdef Q_OS_WIN
    for (const QFileInfo &fi : QDir::drives())
        drives.append(QDir::toNativeSeparators(fi.absoluteFilePath()));
#else
    drives.append(QStringLiteral("/"));
    // Mount roots other than "/" are gathered without duplicates and sorted after it, so "/"
    // always stays first.
    QStringList others;
    for (const QStorageInfo &v : QStorageInfo::mountedVolumes()) {
        const QString root = QDir::toNativeSeparators(v.rootPath());
        if (root != QLatin1String("/") && !others.contains(root))
            others.append(root);
    }
    drives += sortedByText(others);
#endif
    // When nothing was found, the system's root keeps the list from being empty.
    if (drives.isEmpty())
        drives.append(QDir::toNativeSeparators(QDir::rootPath()));
    return drives;
}

QString driveOfPath(const QString &path, const QStringList &drives)
{
#ifdef Q_OS_WIN
    // A path with a drive letter, as in "c:\x", matches the drive starting with those two
    // characters, case ignored. Any other path takes the first drive that prefixes it.
    if (path.size() >= 2 && path.at(1) == QLatin1Char(':')) {
        for (const QString &d : drives) {
            if (d.startsWith(path.left(2), Qt::CaseInsensitive))
                return d;
        }
    }
    for (const QString &d : drives) {
        if (path.startsWith(d, Qt::CaseInsensitive))
            return d;
    }
    return QString();
#else
    // The longest mount root the path lies under wins. With "/" and "/mnt/data", "/mnt/data/x"
    // gives "/mnt/data", while "/mnt/database" gives "/" because the character after the prefix is
    // no separator. An empty result means no drive.
    QString best;
    for (const QString &d : drives) {
        const bool under =
            path == d || (path.startsWith(d) && (d.endsWith(QLatin1Char('/')) ||
                                                 (path.size() > d.size() && isPathSeparator(path.at(d.size())))));
        if (under && d.size() > best.size())
            best = d;
    }
    return best;
#endif
}

bool driveIsReady(const QString &drive)
{
    if (drive.isEmpty())
        return false;
    const QStorageInfo info(drive);
    // A drive counts only when its volume is valid and ready and its root is a folder.
    return info.isValid() && info.isReady() && QFileInfo(drive).isDir();
}

QString selectorFolderPath(const QString &path)
{
    if (path.isEmpty())
        return path;
    // The path is made absolute against the current folder, its dots resolved and its separators
    // made native; an empty path stays empty.
    const QString p = QDir::toNativeSeparators(QDir::cleanPath(QDir(path).absolutePath()));
    return withoutTrailingSeparator(p);
}

QStringList folderAncestors(const QString &folder)
{
    QStringList out;
    const qsizetype root = pathRootLength(folder);
    // With no root recognised, the chain is the folder alone, or nothing for an empty text.
    if (root == 0)
        return folder.isEmpty() ? out : QStringList{folder};
    // Root first, then each prefix ending before a separator, then the whole path unless it ends
    // with one. For "/a/b" with the one-character root "/", this gives "/", "/a", "/a/b".
    out.append(folder.left(root));
    for (qsizetype i = root; i < folder.size(); ++i) {
        if (isPathSeparator(folder.at(i)))
            out.append(folder.left(i));
    }
    if (folder.size() > root && !isPathSeparator(folder.back()))
        out.append(folder);
    return out;
}

QString nearestExistingFolder(const QString &path)
{
    QStringList chain = folderAncestors(selectorFolderPath(path));
    // Searches from the deepest folder toward the root; the result is empty when not even the root
    // exists.
    for (qsizetype i = chain.size() - 1; i >= 0; --i) {
        if (QFileInfo(chain.at(i)).isDir())
            return chain.at(i);
    }
    return QString();
}

// An empty listing with the reason when the folder cannot be listed; ok otherwise.
static SelectorListing checkListable(const QString &folder)
{
    SelectorListing r;
    const QFileInfo fi(folder);
    // Tells a missing folder apart from one that exists but may not be listed.
    if (!fi.isDir())
        r.error = QStringLiteral("The folder does not exist.");
    else if (!isListableFolder(folder))
        r.error = QStringLiteral("Permission denied.");
    else
        r.ok = true;
    return r;
}

SelectorListing listSubFolders(const QString &folder)
{
    SelectorListing r = checkListable(folder);
    if (!r.ok)
        return r;
    const QDir dir(folder);
    // Hidden folders are left out because QDir::Hidden is not given.
    r.names = sortedByText(dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted));
    return r;
}

SelectorListing listMatchingFiles(const QString &folder, const QString &pattern)
{
    SelectorListing r = checkListable(folder);
    if (!r.ok)
        return r;
    QStringList filters;
    // Split on ';' with each part trimmed: " *.dwg ; *.dxf;" gives "*.dwg" and "*.dxf". When
    // nothing is left, "*" lists every file.
    for (const QString &part : pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString p = part.trimmed();
        if (!p.isEmpty())
            filters.append(p);
    }
    if (filters.isEmpty())
        filters.append(QStringLiteral("*"));
    QDir dir(folder);
    dir.setNameFilters(filters); // case is ignored unless QDir::CaseSensitive is given
    // Only files are listed, and hidden ones are left out because QDir::Hidden is not given.
    r.names = sortedByText(dir.entryList(QDir::Files, QDir::Unsorted));
    return r;
}

QString joinFolderAndName(const QString &folder, const QString &name) { return joinPath(folder, name); }

} // namespace tess
