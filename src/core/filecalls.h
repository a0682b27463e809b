#pragma once
// The file module's low level, for the module's own sources (fileio.cpp, wholefilewriter.cpp) and no
// other: what stands at a name and the one rule of every write there, the texts that refuse a name,
// the checks a whole-file operation starts with, and the system calls (open, sync, close, rename,
// remove) with their failures sorted into the program's error numbers. The module's face is
// fileio.h; the public calls of this level (systemErrorReason, the DiskCalls seam, the before-open
// hook, writeAllTo, notRegularFileText ...) are declared in filesystemcalls.h, which the face
// includes, and defined in filecalls.cpp. Nothing here includes the face: this level is beneath it.

#include "core/fileresult.h"
#include "core/filesystemcalls.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

#ifdef Q_OS_WIN
#include "core/win32files.h"

#include <string>
#else
#include <sys/types.h>
#endif

namespace tess::filecalls {

// ---- What stands at a name ----

enum class Kind { Missing, Regular, Folder, Pipe, Device, Socket, Link, Other };

// The entry at a name, links not followed.
struct Entry {
    Kind kind = Kind::Missing;
    bool foreignLink = false; // a link that belongs to another user than the one running the program
    bool foreignFile = false; // a regular file that belongs to another user
    int code = 0;             // the system's error code when the name could not be looked at
};

#ifndef Q_OS_WIN
// The kind of a file by its st_mode.
Kind kindOfMode(mode_t mode);
#endif
Entry entryAt(const QString &path);
// What the name is, links followed: Kind::Link for a link to nothing.
Kind kindBehind(const QString &path);

// The reason a name of this kind is refused, naming what it is ("It is a pipe (FIFO), not a regular
// file"; throughLink: "It is a link to a pipe (FIFO), not to a regular file").
QString notRegularText(Kind kind, bool throughLink);
// The reason a link to another user's file is refused.
QString linkToForeignFileText();
// The reason a name is refused when a folder on its way is a link of another user (POSIX: one of
// neither this user nor root).
QString foreignFolderLinkText();

// ---- Failures ----

// The checks every whole-file operation starts with: the folder must exist (76) and no folder may
// stand where the file should be (75). Returns a failure, or an ok result naming the path.
FileResult checkPlace(const QString &path);

// The error number of a file that could not be opened: permission denied when the system says so
// or when the file (reading) or its folder (writing) refuses the access, else a path/file access
// error. Some systems report a refused open as a plain open error, so the access is checked as well.
int openErrorNumber(bool refused, const QString &path, bool writing);

// The regular file a writer or an appender writes for the name path: the name itself when it is free
// or a regular file, else the regular file at the end of its links, each of them the user's own and
// leading to a file of the user's own (a link never makes this user write another user's file), and
// no folder on the way a link of another user than this one and root (POSIX). Anything else is
// refused (75) with a reason naming what stands there. The one rule of every write and every read.
FileResult resolveWriteTarget(const QString &path, QString &target);

// ---- The system calls ----

#ifdef Q_OS_WIN
// The path as the Win32 layer takes it; the layer hands the system its extended form (\\?\...), so a
// path past MAX_PATH characters works too.
std::wstring nativeName(const QString &path);

// A descriptor of the C runtime that owns a handle the Win32 layer opened (on failure the handle is
// closed and -1 returned). Without _O_APPEND: the C runtime would seek to the end before each write,
// while a handle opened for appending has the system put every write at the end in one step.
int descriptorOf(win32::Handle handle, bool readOnly);

// Whether an open failed because the file refuses this access (as against a missing or broken one).
bool isRefusedOpen(win32::ErrorCode code);
#else
// The path as the system's calls take it.
QByteArray nativeName(const QString &path);
#endif

// The sync and the close in place now: the system's, or those a test put in place (setDiskCalls).
const DiskCalls &diskCalls();
// The system's close, past the seam: for a file given up (a cancelled write), whose close has nothing
// left to report. 0, or the system's error code.
int systemClose(int handle, const QString &path);

#ifndef Q_OS_WIN
// Brings the folder's entries to the disk (a rename or a removal in it). 0, or the system's error
// code; a file system that cannot sync a folder counts as synced.
int syncFolder(const QString &folder);
#endif

// Puts the file from in place of the file to, replacing it. 0, or the system's error code.
int renameOver(const QString &from, const QString &to);
void removeFile(const QString &path);

#ifndef Q_OS_WIN
// Gives a file this user just made at path (open on handle) its folder's group, as a shared folder's
// files have; when this user is not one of that group the file keeps the user's own.
void takeFolderGroup(int handle, const QString &path);
#endif

// Opens a file that must be regular for reading or appending, never waiting on a pipe. handle is
// the open descriptor (the C runtime's on Windows) on success. A read and an append take the rule of
// every writer (resolveWriteTarget): they open the regular file the user's own links lead to, and
// never another user's file through a link, nor anything through a link of another user.
FileResult openRegular(const QString &path, QIODevice::OpenMode mode, int &handle);

} // namespace tess::filecalls
