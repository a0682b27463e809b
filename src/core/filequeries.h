#pragma once
// What the disk holds at a path: existence and access tests, folder creation and listings. Every
// existence test here counts an entry as there by one rule (an ordinary lookup passes over folders
// and hidden or system files; ShlFileExists counts any entry); the path texts they take apart are
// core/pathtext.h's.

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

namespace tess {

// ---- Existence and access ----
int ShlFileExists(const QString &path);  // 1 when a file or folder exists, else 0
int ShlIsDirectory(const QString &path); // 16 for an existing folder, else 0
// 1 when the file of fullPath exists and its name equals fileName ignoring case, else 0.
int Path_Exists(const QString &fullPath, const QString &fileName);
// Path_Exists counting every file, hidden and system ones included: what a program that saves at
// the name meets (folders still do not count).
int Path_ExistsAnyFile(const QString &fullPath, const QString &fileName);
// Path_Exists for many paths in few folders (a whole queue's SAVEAS targets): a name that is not
// there as spelled is looked up, without regard to case, in a listing of its folder made once. The
// answers and messages are Path_Exists's; each folder is taken as it stood when first listed.
class PathExistence
{
public:
    // Which files are there for it: the ordinary ones (Path_Exists) or every file (Path_ExistsAnyFile).
    enum class Files { Ordinary, All };
    explicit PathExistence(Files files = Files::Ordinary) : m_files(files) {}

    int exists(const QString &fullPath, const QString &fileName);

private:
    Files m_files;
    // Folder -> its ordinary files by case-folded name, in listing order; nullopt for a folder that
    // cannot be read (Path_Exists answers for it, with its message).
    QHash<QString, std::optional<QHash<QString, QStringList>>> m_folders;
};
// -1 missing, a folder, hidden or system (what Path_Exists does not find), or held by another
// program; 0 usable.
int FileAccessStatus(const QString &path);
// Whether the ordinary lookups pass over the file: on Windows its hidden or system attribute,
// elsewhere a name that starts with a dot.
bool isHiddenOrSystemFile(const QString &path);
// Whether the file can be opened for reading with nobody else reading or writing it (on Windows an
// exclusive open; elsewhere, without mandatory locks, any open for reading).
bool canOpenExclusively(const QString &path);

// ---- Folders and listings ----
// Creates every missing level; true when the whole path exists as folders afterwards.
bool MakeFolderPath(const QString &path);
// Names (no folder) of the files matching the wildcard pattern in its folder, hidden ones
// included, folders excluded; {""} when nothing matches.
QStringList ListFilesMatching(const QString &pattern);

} // namespace tess
