#pragma once
// Path texts: pure text work that never touches the disk. The functions accept "\" and "/" and keep
// the separator they find. Roots are "C:\", "\\server\share\" and "/".

#include <QString>

namespace tess {

// "\" and "/" both separate folders, whatever the platform.
inline bool isPathSeparator(QChar c) { return c == QLatin1Char('\\') || c == QLatin1Char('/'); }

// The separator of native paths on this platform.
inline QChar nativeSeparator()
{
#ifdef Q_OS_WIN
    return QLatin1Char('\\');
#else
    return QLatin1Char('/');
#endif
}

// ---- Path primitives ----
// Every path function of the program finds roots, separators and folders through these.
// Length of the root the path starts with: "C:\" 3; "C:" 2, also for a drive-relative "C:x" (its
// root is the drive's current folder); "\\server\share\" its whole length (the whole path when
// it stops inside that root); "\" or "/" 1; 0 for a relative path.
qsizetype pathRootLength(const QString &path);
// Whether the path starts with a drive letter and its colon ("C:", "C:\A", "C:x").
bool isDriveLetterPath(const QString &path);
// Whether the path is a root and nothing more: "C:\", "C:", "\\server\share\", "\\server\share", "/".
bool isPathRoot(const QString &path);
// Index of the last "\" or "/"; -1 when there is none.
qsizetype lastSeparatorIndex(const QString &path);
// The path with one separator at its end: unchanged when it ends in one or is empty; otherwise the
// separator it already uses last is appended, or fallback when it holds none (the platform's
// separator when fallback is null).
QString withTrailingSeparator(const QString &path, QChar fallback = QChar());
// The path without separators at its end; a root keeps its own ("C:\", "/", "\\server\share\").
QString withoutTrailingSeparator(const QString &path);
// folder + name with one separator between them (the folder's own); name alone when folder is "".
QString joinPath(const QString &folder, const QString &name);

// ---- Path strings ----
// Up to and including the last separator; "" when there is none.
QString FolderOf(const QString &path);
// After the last separator; the whole path when it has none; "" when it ends in a separator.
QString FileNameOf(const QString &path);
// FileNameOf the path without its last four characters ("" when too short).
QString FileTitleOf(const QString &path);
// FileTitleOf(path).size() without building it; -1 when the path has no title at all.
qsizetype fileTitleSize(const QString &path);
// Up to and including the (n+1)-th separator from the end; the root when there are fewer.
QString ParentFolderOf(const QString &path, int n);
// Up to and including the (n+1)-th separator from the start; the whole path when there are fewer.
QString FolderFromRoot(const QString &path, int n);

// ---- Shell-library-like path strings ----
// The folder of the path without its trailing separator; a root keeps its own: C:\A for C:\A\x.dwg,
// C:\ for C:\x.dwg, C: for C:x.dwg; "" when the path holds neither separator nor root.
QString ShlRemoveFileSpec(const QString &path);

} // namespace tess
