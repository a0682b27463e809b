#include "core/filequeries.h"

#include "core/fileio.h"
#include "core/folderentries.h"
#include "core/like.h"
#include "core/pathtext.h"
#include "core/prompts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#ifdef Q_OS_WIN
#include "core/win32files.h"

#include <windows.h>
#endif

namespace tess {

namespace {

bool hasWildcard(const QString &s) { return s.contains(QLatin1Char('*')) || s.contains(QLatin1Char('?')); }

// A file-system wildcard ("*" and "?" only) as a Like pattern: "#" and "[" stand for themselves.
QString likePatternOf(const QString &wildcard)
{
    QString p;
    p.reserve(wildcard.size() + 4);
    for (QChar c : wildcard) {
        if (c == QLatin1Char('#'))
            p += QLatin1String("[#]");
        else if (c == QLatin1Char('['))
            p += QLatin1String("[[]");
        else
            p += c;
    }
    return p;
}

// Hidden or system entries stay out of the ordinary lookups.
bool isHiddenOrSystem(const QFileInfo &fi)
{
#ifdef Q_OS_WIN
    unsigned long attrs = 0;
    if (win32::fileAttributes(QDir::toNativeSeparators(fi.filePath()).toStdWString(), attrs) != 0)
        return fi.isHidden();
    return (attrs & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0;
#else
    return fi.fileName().startsWith(QLatin1Char('.'));
#endif
}

bool badNameCharacter(QChar c)
{
    if (c.unicode() == 0)
        return true;
#ifdef Q_OS_WIN
    if (c.unicode() < 32)
        return true;
    static const QString bad = QStringLiteral("<>\"|");
    return bad.contains(c);
#else
    return false;
#endif
}

// Which entries a look at the disk finds.
enum class Mask {
    Ordinary,  // files neither hidden nor system, no folders
    AllFiles,  // every file, hidden and system ones included, no folders
    AnyEntry,  // every entry of the name: files and folders, hidden or not, pipes and devices
    AnyFolder, // a folder, hidden or not
};

struct Lookup {
    int error = 0; // 0, or the run-time error number of a failed lookup
    QString name;  // the first match, "" when nothing matches
};

// The one rule of what a look at the disk counts as there: every existence test and listing of this
// file asks it.
bool isFound(const QFileInfo &fi, Mask mask)
{
    switch (mask) {
    case Mask::AnyEntry: return fi.exists();
    case Mask::AnyFolder: return fi.isDir();
    case Mask::AllFiles: return fi.isFile();
    case Mask::Ordinary: return fi.isFile() && !isHiddenOrSystem(fi);
    }
    return false;
}

// The first-match directory lookup: the last component may hold "*" and "?". A path that ends in
// a separator yields the folder's first file the mask admits. With ignoreCase the name is matched without
// regard to case on every platform.
Lookup directoryLookup(const QString &path, Mask mask, bool ignoreCase)
{
    Lookup r;
    if (path.isEmpty())
        return r;
    for (QChar c : path) {
        if (badNameCharacter(c)) {
            r.error = 52;
            return r;
        }
    }
    const qsizetype sep = lastSeparatorIndex(path);
    const QString folderPart = sep >= 0 ? path.left(sep + 1) : QString();
    QString name = path.mid(sep + 1);
    if (hasWildcard(folderPart)) {
        r.error = 52;
        return r;
    }
#ifdef Q_OS_WIN
    if (isDriveLetterPath(path) && !QFileInfo(path.left(2) + QLatin1Char('\\')).exists()) {
        r.error = 52; // no such drive
        return r;
    }
#endif
    const QString folder = folderPart.isEmpty() ? QStringLiteral(".") : folderPart;
    if (name.isEmpty()) {
        if (!QFileInfo(folder).isDir())
            return r;
        name = QStringLiteral("*");
    }

    if (!hasWildcard(name)) {
        const QFileInfo fi(path);
        if (fi.exists() || fi.isSymLink()) {
            if (isFound(fi, mask))
                r.name = fi.fileName();
            return r;
        }
#ifdef Q_OS_WIN
        return r; // the file system already ignores case
#else
        if (!ignoreCase)
            return r;
#endif
    }

    const QDir dir(folder);
    if (!dir.exists())
        return r;
    const QDir::Filters filters = QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    const QFileInfoList entries = dir.entryInfoList(filters, QDir::NoSort);
    if (entries.isEmpty() && !isListableFolder(folder)) {
        r.error = 75;
        return r;
    }
    const QString pattern = likePatternOf(name);
    const bool wild = hasWildcard(name);
    for (const QFileInfo &fi : entries) {
        const QString entry = fi.fileName();
        const bool matches = wild ? Like(entry, pattern)
                                  : entry.compare(name, ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0;
        if (matches && isFound(fi, mask)) {
            r.name = entry;
            return r;
        }
    }
    return r;
}

} // namespace

// ---- Existence and access ----

bool canOpenExclusively(const QString &path)
{
#ifdef Q_OS_WIN
    // Sharing nothing: a file another program has open refuses it. In the extended form, so that a
    // path past MAX_PATH characters is looked at too (not taken for a held file).
    win32::Handle h = nullptr;
    if (win32::openFile(QDir::toNativeSeparators(path).toStdWString(), win32::Access::ReadExclusive, h) != 0)
        return false;
    win32::closeFile(h);
    return true;
#else
    // No mandatory locks here: a regular file that opens for reading is usable (opened so that a pipe
    // never makes it wait).
    QFile f(path);
    return openRegularFile(f, QIODevice::ReadOnly).ok();
#endif
}

int ShlFileExists(const QString &path)
{
    if (path.isEmpty())
        return 0;
    return isFound(QFileInfo(path), Mask::AnyEntry) ? 1 : 0;
}

int ShlIsDirectory(const QString &path)
{
    if (path.isEmpty())
        return 0;
    return isFound(QFileInfo(path), Mask::AnyFolder) ? 16 : 0;
}

namespace {

int pathExists(const QString &fullPath, const QString &fileName, Mask mask)
{
    const Lookup r = directoryLookup(fullPath, mask, true);
    if (r.error != 0) {
        msgBox(QStringLiteral("Error ") + QString::number(r.error) + QStringLiteral(" (Filename Error) ") + fileName +
                   QStringLiteral(" in procedure Path_Exists of Module Module1"),
               vbOKOnly);
        return 0;
    }
    if (r.name.isEmpty())
        return 0;
    return r.name.compare(fileName, Qt::CaseInsensitive) == 0 ? 1 : 0;
}

} // namespace

int Path_Exists(const QString &fullPath, const QString &fileName)
{
    return pathExists(fullPath, fileName, Mask::Ordinary);
}

int Path_ExistsAnyFile(const QString &fullPath, const QString &fileName)
{
    return pathExists(fullPath, fileName, Mask::AllFiles);
}

int PathExistence::exists(const QString &fullPath, const QString &fileName)
{
    const Mask mask = m_files == Files::All ? Mask::AllFiles : Mask::Ordinary;
#ifdef Q_OS_WIN
    // The file system ignores case itself: one look answers.
    return pathExists(fullPath, fileName, mask);
#else
    const qsizetype sep = lastSeparatorIndex(fullPath);
    const QString folderPart = sep >= 0 ? fullPath.left(sep + 1) : QString();
    const QString name = fullPath.mid(sep + 1);
    if (name.isEmpty() || hasWildcard(name) || hasWildcard(folderPart) ||
        std::any_of(fullPath.cbegin(), fullPath.cend(), badNameCharacter))
        return pathExists(fullPath, fileName, mask);
    const QFileInfo fi(fullPath);
    if (fi.exists() || fi.isSymLink())
        return pathExists(fullPath, fileName, mask);

    auto it = m_folders.find(folderPart);
    if (it == m_folders.end()) {
        const QString folder = folderPart.isEmpty() ? QStringLiteral(".") : folderPart;
        std::optional<QHash<QString, QStringList>> names;
        const QDir dir(folder);
        const bool present = dir.exists();
        const QFileInfoList entries =
            present ? dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort)
                    : QFileInfoList();
        if (!present || !entries.isEmpty() || isListableFolder(folder)) {
            names.emplace();
            names->reserve(entries.size());
            for (const QFileInfo &entry : entries) {
                if (isFound(entry, mask))
                    (*names)[entry.fileName().toCaseFolded()].append(entry.fileName());
            }
        }
        it = m_folders.insert(folderPart, std::move(names));
    }
    if (!it->has_value())
        return pathExists(fullPath, fileName, mask);
    // The first listed file whose name equals this one without regard to case, as a search of the
    // folder finds it.
    const QStringList candidates = (*it)->value(name.toCaseFolded());
    for (const QString &entry : candidates) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry.compare(fileName, Qt::CaseInsensitive) == 0 ? 1 : 0;
    }
    return 0;
#endif
}

int FileAccessStatus(const QString &path)
{
    // The rule of Path_Exists: a file the ordinary lookup does not find (missing, a folder, hidden or
    // system, a name the lookup refuses) is not usable, nor is one that cannot be opened.
    if (path.isEmpty())
        return -1;
    const Lookup r = directoryLookup(path, Mask::Ordinary, false);
    if (r.error != 0 || r.name.isEmpty())
        return -1;
    return canOpenExclusively(path) ? 0 : -1;
}

bool isHiddenOrSystemFile(const QString &path) { return isHiddenOrSystem(QFileInfo(path)); }

// ---- Folders and listings ----

bool MakeFolderPath(const QString &path)
{
    if (path.isEmpty())
        return false;
    for (QChar c : path) {
        if (badNameCharacter(c) || c == QLatin1Char('*') || c == QLatin1Char('?'))
            return false;
    }
    // Levels inside the root (a drive, "\\server\share\", "/") are never created.
    qsizetype pos = pathRootLength(path);
    while (pos < path.size()) {
        qsizetype next = pos;
        while (next < path.size() && !isPathSeparator(path.at(next)))
            ++next;
        if (next > pos) {
            const QString level = path.left(next);
            const QFileInfo fi(level);
            if (!fi.isDir()) {
                if (fi.exists() || fi.isSymLink())
                    return false; // a file stands where a folder level should be
                if (!QDir().mkdir(level))
                    return false;
            }
        }
        pos = next + 1;
    }
    return QFileInfo(path).isDir();
}

QStringList ListFilesMatching(const QString &pattern)
{
    QStringList names;
    const qsizetype sep = lastSeparatorIndex(pattern);
    const QString folderPart = pattern.left(sep + 1);
    QString name = pattern.mid(sep + 1);
    if (name.isEmpty())
        name = QStringLiteral("*");
    const QDir dir(folderPart.isEmpty() ? QStringLiteral(".") : folderPart);
    if (!hasWildcard(folderPart) && dir.exists()) {
        const QString like = likePatternOf(name);
        const QFileInfoList entries =
            dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
        for (const QFileInfo &fi : entries) {
            if (isFound(fi, Mask::AllFiles) && Like(fi.fileName(), like))
                names.append(fi.fileName());
        }
    }
    if (names.isEmpty())
        names.append(QString());
    return names;
}

} // namespace tess
