#include "core/fileio.h"

#include "core/filecalls.h"
#include "core/messages.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>

#ifdef Q_OS_WIN
#include "core/win32files.h"

#include <cstdint>
#include <io.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tess {

using filecalls::diskCalls;
using filecalls::openRegular;

namespace {

#ifdef Q_OS_WIN
// Cuts a file being appended to back to size bytes, through a handle of its own: the appending
// handle may only add to the end.
void cutBack(const QString &path, qint64 size) { win32::truncateFile(filecalls::nativeName(path), quint64(size)); }
#endif

// Opens a file to be read whole: it must exist and be a regular file.
FileResult openWholeFile(QFile &f) { return openRegularFile(f, QIODevice::ReadOnly); }

} // namespace

FileResult openRegularFile(QFile &file, QIODevice::OpenMode mode)
{
    // QFile gives its name back with "/" on every system: a failure names the file as the system
    // writes its paths.
    const QString path = QDir::toNativeSeparators(file.fileName());
    int handle = -1;
    FileResult r = openRegular(path, mode, handle);
    if (!r.ok())
        return r;
    if (!file.open(handle, mode, QFileDevice::AutoCloseHandle)) {
#ifdef Q_OS_WIN
        ::_close(handle);
#else
        ::close(handle);
#endif
        return fileFailure(kPathFileAccessError, path, file.errorString());
    }
    return r;
}

FileResult readWholeFile(const QString &path, QByteArray &bytes)
{
    bytes.clear();
    QFile f(path);
    const FileResult r = openWholeFile(f);
    if (!r.ok())
        return r;
    bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        bytes.clear();
        return fileFailure(kPathFileAccessError, path, f.errorString());
    }
    return r;
}

FileResult readFileInPieces(const QString &path, qsizetype pieceSize, const std::function<void(QByteArrayView)> &take)
{
    QFile f(path);
    const FileResult r = openWholeFile(f);
    if (!r.ok())
        return r;
    QByteArray piece(pieceSize, Qt::Uninitialized);
    for (;;) {
        const qint64 n = f.read(piece.data(), pieceSize);
        if (n < 0)
            return fileFailure(kPathFileAccessError, path, f.errorString());
        if (n == 0)
            return r;
        take(QByteArrayView(piece.constData(), n));
    }
}

FileResult writeWholeFile(const QString &path, const QByteArray &bytes)
{
    WholeFileWriter f(path);
    if (FileResult r = f.start(); !r.ok())
        return r;
    f.write(bytes);
    return f.finish();
}

FileResult appendToFile(const QString &path, const QByteArray &bytes)
{
    int handle = -1;
    FileResult r = openRegular(path, QIODevice::WriteOnly | QIODevice::Append, handle);
    if (!r.ok())
        return r;
    const DiskCalls &calls = diskCalls();
#ifdef Q_OS_WIN
    // The file's length as the system has it now, or -1.
    const auto lengthNow = [handle] {
        std::uint64_t size = 0;
        return win32::fileSize(win32::Handle(::_get_osfhandle(handle)), size) == 0 ? qint64(size) : qint64(-1);
    };
    QFile f;
    const qint64 start = lengthNow();
    if (!f.open(handle, QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered, QFileDevice::DontCloseHandle))
        r = fileFailure(kPathFileAccessError, path, f.errorString());
    else if (!writeAllTo(f, bytes.constData(), bytes.size(), r.reason))
        r.error = kPathFileAccessError;
    else if (const int code = calls.sync(handle, path); code != 0)
        r = fileFailure(kPathFileAccessError, path, systemErrorReason(code));
    // The system puts each write at the end as it stands then: this append's bytes are the span from
    // start to end only when the file grew by exactly their number (nobody else appended meanwhile).
    const qint64 end = start < 0 ? -1 : lengthNow();
    // Bytes that did not all reach the disk are taken back, so the file keeps only whole appends; only
    // this append's, and only while they are the file's last: what another program appended stays.
    auto takeBack = [&] {
        if (start >= 0 && end - start == bytes.size() && lengthNow() == end)
            cutBack(path, start);
    };
    if (!r.ok())
        takeBack();
    f.close();
    if (const int code = calls.close(handle, path); code != 0 && r.ok()) {
        r = fileFailure(kPathFileAccessError, path, systemErrorReason(code));
        if (start >= 0 && end - start == bytes.size() && QFileInfo(path).size() == end)
            cutBack(path, start);
    }
#else
    // Where this append's bytes went. Another program may append to the same file meanwhile (a run
    // log shared by several users): each piece lands at the end as it stands then, so the bytes are
    // one run only while every piece followed the one before.
    off_t start = -1;
    off_t end = -1;
    bool oneRun = true;
    qint64 done = 0;
    int code = 0;
    while (done < bytes.size()) {
        const qint64 n = calls.write(handle, bytes.constData() + done, bytes.size() - done, path);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            code = n < 0 ? errno : ENOSPC;
            break;
        }
        const off_t after = ::lseek(handle, 0, SEEK_CUR);
        if (start < 0)
            start = after - n;
        else if (after - n != end)
            oneRun = false;
        end = after;
        done += n;
    }
    if (code == 0)
        code = calls.sync(handle, path);
    // Bytes that did not all reach the disk are taken back, so the file keeps only whole appends;
    // only this append's, and only while they are the file's last: what another program appended
    // after them stays.
    auto takeBack = [&](int fd) {
        struct stat st;
        if (start >= 0 && oneRun && ::fstat(fd, &st) == 0 && st.st_size == end)
            while (::ftruncate(fd, start) != 0 && errno == EINTR) {
            }
    };
    if (code != 0) {
        r = fileFailure(kPathFileAccessError, path, systemErrorReason(code));
        takeBack(handle);
        calls.close(handle, path);
        return r;
    }
    // The close can be the first to hear of a failing disk: the bytes are then taken back through a
    // second descriptor, as the first is gone either way.
    const int kept = ::fcntl(handle, F_DUPFD_CLOEXEC, 0);
    if (const int closed = calls.close(handle, path); closed != 0) {
        r = fileFailure(kPathFileAccessError, path, systemErrorReason(closed));
        if (kept >= 0)
            takeBack(kept);
    }
    if (kept >= 0)
        ::close(kept);
#endif
    return r;
}

FileResult copyWholeFile(const QString &from, const QString &to)
{
    constexpr qsizetype kPiece = 1024 * 1024;
    QFile in(from);
    if (FileResult r = openWholeFile(in); !r.ok())
        return r;
    WholeFileWriter out(to);
#ifndef Q_OS_WIN
    struct stat st;
    if (::fstat(in.handle(), &st) != 0)
        return fileFailure(kPathFileAccessError, from, systemErrorReason(errno));
    out.setNewFilePermissions(unsigned(st.st_mode), unsigned(st.st_gid));
#endif
    if (FileResult r = out.start(); !r.ok())
        return r;
    QByteArray piece(kPiece, Qt::Uninitialized);
    for (;;) {
        const qint64 n = in.read(piece.data(), kPiece);
        if (n < 0)
            return fileFailure(kPathFileAccessError, from, in.errorString()); // the writer cancels
        if (n == 0)
            break;
        if (!out.result().ok())
            break;
        out.write(piece.constData(), n);
    }
    return out.finish();
}

bool isReadOnlyFile(const QString &path)
{
    const QFileInfo fi(path);
    if (!fi.exists())
        return false;
    if (!(fi.permissions() & QFileDevice::WriteOwner))
        return true;
#ifdef Q_OS_WIN
    // The attribute is not all: a file whose access control list refuses this user writing is as
    // read-only to the program, and is found by opening it for writing (nothing is changed).
    return !fi.isDir() && win32::refusesWriting(win32::writeAccess(filecalls::nativeName(path)));
#else
    // The owner may write it; whether this process may is the system's answer for its effective
    // user (another user's file, a file system mounted read-only).
    return ::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), W_OK, AT_EACCESS) != 0;
#endif
}

FileResult setReadOnlyFile(const QString &path, bool readOnly)
{
    const QFileInfo fi(path);
    if (!fi.exists())
        return fileFailure(kFileNotFound, path, fileNotFoundText());
    QFileDevice::Permissions p = fi.permissions();
    if (readOnly)
        p &= ~(QFileDevice::WriteOwner | QFileDevice::WriteUser | QFileDevice::WriteGroup | QFileDevice::WriteOther);
    else
        p |= QFileDevice::WriteOwner | QFileDevice::WriteUser;
    QFile f(path);
    if (!f.setPermissions(p) || isReadOnlyFile(path) != readOnly)
        return fileFailure(kPermissionDenied, path,
                           f.errorString().isEmpty() ? QStringLiteral("Permission denied") : f.errorString());
    FileResult ok;
    ok.path = path;
    return ok;
}

} // namespace tess
