/*
 * Lists one folder's entries without following links, and decides whether a folder may be listed.
 * On Windows, readFolderEntries checks access first and walks the folder with QDirIterator, hidden
 * and system entries included. Elsewhere it reads the folder with opendir/readdir and asks lstat
 * when the type is left out. sortFolderEntries then puts the entries into the order the selector's
 * listings also use.
 */
#include "core/folderentries.h"

#include "core/like.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

#ifdef Q_OS_WIN
#include "core/win32files.h"

#include <QDir>
#include <QDirIterator>
#else
#include <dirent.h>
#include <sys/stat.h>
#endif

namespace tess {

bool readFolderEntries(const QString &folder, std::vector<FolderEntry> &out)
{
    // Cleared first, so a false return leaves out empty.
    out.clear();
#ifdef Q_OS_WIN
    // Checked first, so an unreadable folder returns false instead of passing for an empty one.
    if (!isListableFolder(folder))
        return false;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        const QFileInfo fi = it.fileInfo();
        FolderEntry e;
        e.name = fi.fileName();
        // Links and junctions are tested before isDir, which follows them, so a link to a folder
        // counts as Link.
        const bool link = fi.isSymbolicLink() || fi.isJunction();
        e.kind = link          ? FolderEntry::Link
                 : fi.isDir()  ? FolderEntry::Folder
                 : fi.isFile() ? FolderEntry::File
                               : FolderEntry::Other;
        out.push_back(std::move(e));
    }
    return true;
#else
    // The path goes to the system as local 8-bit bytes; each name comes back through decodeName.
    const QByteArray native = QFile::encodeName(folder);
    DIR *dir = ::opendir(native.constData());
    if (!dir)
        return false;
    while (const dirent *d = ::readdir(dir)) {
        const char *n = d->d_name;
        // Only "." and ".." are skipped; a name such as ".profile" is kept.
        if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0)))
            continue;
        FolderEntry e;
        switch (d->d_type) {
        case DT_REG: e.kind = FolderEntry::File; break;
        case DT_DIR: e.kind = FolderEntry::Folder; break;
        case DT_LNK: e.kind = FolderEntry::Link; break;
        case DT_UNKNOWN: {
            // Some file systems leave the type out: ask for it, without following a link.
            struct stat st;
            // Joined with '/' unless the folder already ends with one. An entry lstat cannot read,
            // as one removed meanwhile, is left out.
            const QByteArray full = native + (native.endsWith('/') ? "" : "/") + n;
            if (::lstat(full.constData(), &st) != 0)
                continue;
            e.kind = S_ISREG(st.st_mode)   ? FolderEntry::File
                     : S_ISDIR(st.st_mode) ? FolderEntry::Folder
                     : S_ISLNK(st.st_mode) ? FolderEntry::Link
                                           : FolderEntry::Other;
            break;
        }
        default: e.kind = FolderEntry::Other; break;
        }
        e.name = QFile::decodeName(n);
        out.push_back(std::move(e));
    }
    ::closedir(dir);
    return true;
#endif
}

bool isListableFolder(const QString &folder)
{
#ifdef Q_OS_WIN
    return !folder.isEmpty() && win32::folderListAccess(QDir::toNativeSeparators(folder).toStdWString()) == 0;
#else
    // Elsewhere the read permission alone decides.
    return QFileInfo(folder).isReadable();
#endif
}

void sortFolderEntries(std::vector<FolderEntry> &entries)
{
    std::sort(entries.begin(), entries.end(), [](const FolderEntry &a, const FolderEntry &b) {
        // The same order as the selector's sortedByText: textCompare first, then code points for
        // its ties.
        const int c = textCompare(a.name, b.name);
        return c != 0 ? c < 0 : a.name < b.name;
    });
}

} // namespace tess
