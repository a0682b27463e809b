/*
 * Answers every question about a path by looking at its characters alone, with "\" and "/" counted
 * alike. pathRootLength decides where the root ends, and the cutting functions use it so they
 * never shorten a path into its root. It gives "\\server\share\" the same standing as "C:\" and
 * "/". The other functions find folder boundaries through lastSeparatorIndex or by scanning the
 * separators themselves.
 */
#include "core/pathtext.h"

namespace tess {

namespace {

bool isUnc(const QString &path)
{
    return path.size() >= 2 && isPathSeparator(path.at(0)) && isPathSeparator(path.at(1));
}

// Length of "\\server\share\" (or of the whole path when it stops inside that root).
qsizetype uncRootLength(const QString &path)
{
    // Counting starts after the leading pair: "\\srv\sh\x" meets separators at 5 and 8, so the
    // result is 9, which is "\\srv\sh\".
    qsizetype seen = 0;
    for (qsizetype i = 2; i < path.size(); ++i) {
        if (isPathSeparator(path.at(i)) && ++seen == 2)
            return i + 1;
    }
    return path.size();
}

} // namespace

// ---- Path primitives ----

bool isDriveLetterPath(const QString &path)
{
    return path.size() >= 2 && path.at(1) == QLatin1Char(':') && path.at(0).isLetter();
}

qsizetype pathRootLength(const QString &path)
{
    if (isUnc(path))
        return uncRootLength(path);
    if (isDriveLetterPath(path))
        return path.size() >= 3 && isPathSeparator(path.at(2)) ? 3 : 2;
    if (!path.isEmpty() && isPathSeparator(path.at(0)))
        return 1;
    return 0;
}

bool isPathRoot(const QString &path)
{
    const qsizetype root = pathRootLength(path);
    if (root == 0 || root != path.size())
        return false;
    if (!isUnc(path))
        return true;
    // A network root names both its server and its share.
    QString inner = path.mid(2);
    // "\\srv\" leaves inner "srv" with no separator, so it is not a root; "\\srv\sh" leaves
    // "srv\sh", with its separator at 3.
    if (!inner.isEmpty() && isPathSeparator(inner.back()))
        inner.chop(1);
    const qsizetype sep = lastSeparatorIndex(inner);
    return sep > 0 && sep + 1 < inner.size();
}

qsizetype lastSeparatorIndex(const QString &path)
{
    for (qsizetype i = path.size() - 1; i >= 0; --i) {
        if (isPathSeparator(path.at(i)))
            return i;
    }
    return -1;
}

QString withTrailingSeparator(const QString &path, QChar fallback)
{
    if (path.isEmpty() || isPathSeparator(path.back()))
        return path;
    const qsizetype sep = lastSeparatorIndex(path);
    if (sep >= 0)
        return path + path.at(sep);
    // A separator the path already holds wins, so "C:/A" becomes "C:/A/" on every platform.
    return path + (fallback.isNull() ? nativeSeparator() : fallback);
}

QString withoutTrailingSeparator(const QString &path)
{
    const qsizetype root = pathRootLength(path);
    qsizetype end = path.size();
    // Stopping at the root keeps "C:\" and "/" whole, while "C:\A\\" becomes "C:\A".
    while (end > root && isPathSeparator(path.at(end - 1)))
        --end;
    return path.left(end);
}

QString joinPath(const QString &folder, const QString &name) { return withTrailingSeparator(folder) + name; }

// ---- Path strings ----

QString FolderOf(const QString &path) { return path.left(lastSeparatorIndex(path) + 1); }

QString FileNameOf(const QString &path) { return path.mid(lastSeparatorIndex(path) + 1); }

qsizetype fileTitleSize(const QString &path)
{
    const qsizetype name = path.size() - (lastSeparatorIndex(path) + 1);
    // "C:\A\x.dwg" has a name of 5 characters, so its title size is 1 ("x").
    return path.size() <= 3 || name < 4 ? -1 : name - 4;
}

QString FileTitleOf(const QString &path)
{
    const qsizetype size = fileTitleSize(path);
    return size < 0 ? QString() : path.mid(lastSeparatorIndex(path) + 1, size);
}

QString ParentFolderOf(const QString &path, int n)
{
    const qsizetype root = pathRootLength(path);
    // A UNC root is never cut into: its last separator is the highest one to stop at.
    const qsizetype lowest = isUnc(path) ? root - 1 : 0;
    qint64 count = 0;
    // In "C:\A\B\x" with n=1, the second separator from the end is at 4, which gives "C:\A\".
    for (qsizetype i = path.size() - 1; i >= lowest && i >= 0; --i) {
        if (isPathSeparator(path.at(i)) && ++count == qint64(n) + 1)
            return path.left(i + 1);
    }
    // With fewer separators, a UNC or "/" path returns its root and any other path returns its
    // first three characters.
    if (isUnc(path) || (root == 1))
        return path.left(root);
    return path.left(3);
}

QString FolderFromRoot(const QString &path, int n)
{
    if (n < 0)
        return path;
    qsizetype from = 0;
    qint64 count = 0;
    if (isUnc(path)) {
        // The whole of "\\server\share\" is the first level.
        from = uncRootLength(path);
        count = 1;
        if (n == 0)
            return path.left(from);
    }
    for (qsizetype i = from; i < path.size(); ++i) {
        // With n=1, "C:\A\B\x" gives "C:\A\", and a UNC path counts its share root as the first
        // level.
        if (isPathSeparator(path.at(i)) && ++count == qint64(n) + 1)
            return path.left(i + 1);
    }
    return path;
}

// ---- Shell-library-like path strings ----

QString ShlRemoveFileSpec(const QString &path)
{
    const qsizetype root = pathRootLength(path);
    const qsizetype sep = lastSeparatorIndex(path);
    // A separator inside the root, or none at all, keeps the whole root: "C:\x.dwg" gives "C:\"
    // and "C:x.dwg" gives "C:".
    return path.left(sep < root ? root : sep);
}

} // namespace tess
