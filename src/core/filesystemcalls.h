#pragma once
// The public calls of the file module's low level, defined in filecalls.cpp beneath the module's
// other sources: why a name cannot be replaced or read as a regular file, the one rule of every
// unbuffered write, the system's error reasons, and the seams tests put in place of the system calls
// that end a file's writing and of the moment before an open. fileio.h, the module's face, includes
// this header; filecalls.h builds on it without the face.

#include <QString>
#include <functional>

class QFileDevice;

namespace tess {

// Why a writer may not replace what stands at path, or "" when it may: the name is free, a regular
// file, or a link (the user's own, on POSIX) to one. Else the reason WholeFileWriter::start() gives,
// naming what stands there (a folder, a pipe, a device, a socket, a link to nothing, a link of another
// user).
QString notReplaceableReason(const QString &path);

// Writes every byte to a file opened unbuffered (a buffered file would take bytes the disk refuses
// later). False when the system refused any: reason then names the cause ("Disk full (...)" for a
// full disk). The rule every writer of the program follows; whole files use WholeFileWriter.
bool writeAllTo(QFileDevice &file, const char *data, qint64 size, QString &reason);

// Whether path names a regular file or a link to one: the only kind the program reads as text or
// lists as a drawing (a pipe can keep a reader waiting for ever, a device never ends).
bool isRegularFile(const QString &path);
// The reason given for a name that is not a regular file, naming what it is (links followed):
// "It is a folder, not a file", "It is not a regular file but a pipe (FIFO)", "... but a device",
// "... but a socket", "It is a link to nothing (a dangling link)", "It is not a regular file".
QString notRegularFileText(const QString &path);

// The reason of a failed system call by its code (errno; GetLastError() on Windows): "Disk full (<the
// system's text>)" for a full disk, a quota or a file too large, "Disk error (<text>)" for an I/O
// error, else the system's text.
QString systemErrorReason(int code);

// Whether this user may make a new file in the existing folder (where a file is about to be
// written). Windows: a file is made there and deleted at once, through the extended form of the
// path, so that the folder's access control list answers and a folder past MAX_PATH (260)
// characters is looked at as a short one is. Elsewhere: the folder's permissions for the effective
// user.
bool mayCreateFilesIn(const QString &folder);

// The two system calls that end the writing of a file, one seam: sync brings the file's data to the
// disk (fdatasync, or fsync where the file system has no fdatasync; FlushFileBuffers on Windows) and
// close lets go of it. Each takes the file's descriptor (the C runtime's on Windows) and the path the
// program writes, and returns 0 or the system's error code; close releases the descriptor either way.
// Tests put calls in place that fail as a full or failing disk does.
struct DiskCalls {
    std::function<int(int handle, const QString &path)> sync;
    std::function<int(int handle, const QString &path)> close;
    // An append's write (POSIX), as the system's write: up to size bytes at the file's end, the count
    // taken, or -1 with errno set. Tests take part of the bytes at a time, or append between them.
    std::function<qint64(int handle, const char *data, qint64 size, const QString &path)> write;
    // A write in place's write (POSIX), as the system's pwrite: up to size bytes at offset, the count
    // taken, or -1 with errno set. Tests end the process or fail the disk between it and the rest.
    std::function<qint64(int handle, const char *data, qint64 size, qint64 offset, const QString &path)> writeAt;
};
DiskCalls systemDiskCalls();
// Puts calls in place; a missing call is the system's. Returns the calls it replaced.
DiskCalls setDiskCalls(DiskCalls calls);
#ifndef Q_OS_WIN
// The sync of systemDiskCalls() with the system's two calls given (each returns 0 or errno): the data
// sync first, the full sync when the file system has no data sync; an interrupted call is made again;
// a file system that cannot sync at all (EINVAL, ENOSYS, ENOTSUP) counts as synced; any other code
// (EIO, ENOSPC) is the result.
int sortedSync(int handle, const std::function<int(int)> &dataSync, const std::function<int(int)> &fullSync);
#endif

// Runs between the look at what stands at a name and the open of it (a read or an append), with the
// name about to be opened: tests put something else there, as another program could. Returns the
// hook it replaced; an empty hook does nothing.
using BeforeOpenHook = std::function<void(const QString &path)>;
BeforeOpenHook setBeforeOpenHook(BeforeOpenHook hook);

} // namespace tess
