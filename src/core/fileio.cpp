#include "core/fileio.h"

#include "core/messages.h"
#include "core/pathtext.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>
#include <utility>

#ifdef Q_OS_WIN
#include "core/win32files.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#endif

namespace tess {

namespace {

// What a writer's temporary file is named by: "<name>.tessaline-XXXXXX".
constexpr char kTemporaryMarker[] = ".tessaline-";

// The system's code of the last failed call on this thread is cleared before a write, so that a
// code read after the write belongs to it.
void clearSystemError()
{
#ifdef Q_OS_WIN
    ::SetLastError(0);
#else
    errno = 0;
#endif
}

// Whether the system's error code means a want of space: a full disk, a quota, or a file grown past
// the size the system allows.
bool isDiskFullCode(int code)
{
#ifdef Q_OS_WIN
    return code == ERROR_DISK_FULL || code == ERROR_HANDLE_DISK_FULL || code == ERROR_FILE_TOO_LARGE;
#else
#ifdef EDQUOT
    if (code == EDQUOT)
        return true;
#endif
    return code == ENOSPC || code == EFBIG;
#endif
}

// Whether the last failed call on this thread failed for want of space.
bool systemErrorIsDiskFull()
{
#ifdef Q_OS_WIN
    return isDiskFullCode(int(::GetLastError()));
#else
    return isDiskFullCode(errno);
#endif
}

FileResult failure(int error, const QString &path, const QString &reason)
{
    FileResult r;
    r.error = error;
    r.path = path;
    r.reason = reason;
    return r;
}

// The checks every whole-file operation starts with: the folder must exist (76) and no folder may
// stand where the file should be (75). Returns a failure, or an ok result naming the path.
FileResult checkPlace(const QString &path)
{
    const QString folder = FolderOf(path);
    if (!folder.isEmpty() && !QFileInfo(folder).isDir())
        return failure(kPathNotFound, path, QStringLiteral("The folder does not exist"));
    if (QFileInfo(path).isDir())
        return failure(kPathFileAccessError, path, QStringLiteral("A folder of that name exists"));
    FileResult ok;
    ok.path = path;
    return ok;
}

// The error number of a file that could not be opened: permission denied when the system says so
// or when the file (reading) or its folder (writing) refuses the access, else a path/file access
// error. Some systems report a refused open as a plain open error, so the access is checked as well.
int openErrorNumber(bool refused, const QString &path, bool writing)
{
    if (refused)
        return kPermissionDenied;
    if (writing) {
        const QFileInfo fi(path);
        const QString folder = FolderOf(path);
        const QFileInfo dir(folder.isEmpty() ? QStringLiteral(".") : folder);
        if ((fi.exists() && !fi.isWritable()) || (dir.isDir() && !dir.isWritable()))
            return kPermissionDenied;
    } else if (!QFileInfo(path).isReadable()) {
        return kPermissionDenied;
    }
    return kPathFileAccessError;
}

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
Kind kindOfMode(mode_t mode)
{
    if (S_ISREG(mode))
        return Kind::Regular;
    if (S_ISDIR(mode))
        return Kind::Folder;
    if (S_ISFIFO(mode))
        return Kind::Pipe;
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return Kind::Device;
    if (S_ISSOCK(mode))
        return Kind::Socket;
    if (S_ISLNK(mode))
        return Kind::Link;
    return Kind::Other;
}
#endif

Entry entryAt(const QString &path)
{
    Entry e;
#ifdef Q_OS_WIN
    const QFileInfo fi(path);
    if (fi.isSymbolicLink())
        e.kind = Kind::Link;
    else if (!fi.exists())
        e.kind = Kind::Missing;
    else if (fi.isDir())
        e.kind = Kind::Folder;
    else
        e.kind = fi.isFile() ? Kind::Regular : Kind::Other;
#else
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) {
        e.code = errno;
        return e;
    }
    e.kind = kindOfMode(st.st_mode);
    // The rule the system applies to links in shared folders: a link is followed only for its owner.
    e.foreignLink = e.kind == Kind::Link && st.st_uid != ::geteuid();
    e.foreignFile = e.kind == Kind::Regular && st.st_uid != ::geteuid();
#endif
    return e;
}

// What the name is, links followed: Kind::Link for a link to nothing.
Kind kindBehind(const QString &path)
{
    QString current = path;
    for (int depth = 0; depth < 40; ++depth) {
        const Entry e = entryAt(current);
        if (e.kind != Kind::Link)
            return e.kind == Kind::Missing && depth > 0 ? Kind::Link : e.kind;
        current = QFileInfo(current).symLinkTarget();
        if (current.isEmpty())
            return Kind::Link;
    }
    return Kind::Other;
}

QString notRegularText(Kind kind, bool throughLink)
{
    const QString start = throughLink ? QStringLiteral("It is a link to ") : QStringLiteral("It is ");
    const QString notRegular =
        throughLink ? QStringLiteral(", not to a regular file") : QStringLiteral(", not a regular file");
    switch (kind) {
    case Kind::Folder:
        return start + QStringLiteral("a folder, not ") +
               (throughLink ? QStringLiteral("to a file") : QStringLiteral("a file"));
    case Kind::Pipe: return start + QStringLiteral("a pipe (FIFO)") + notRegular;
    case Kind::Device: return start + QStringLiteral("a device") + notRegular;
    case Kind::Socket: return start + QStringLiteral("a socket") + notRegular;
    case Kind::Link: return QStringLiteral("It is a link to nothing (a dangling link)");
    case Kind::Missing:
    case Kind::Regular:
    case Kind::Other: break;
    }
    return QStringLiteral("It is not a regular file");
}

QString linkToForeignFileText()
{
    return QStringLiteral("It is a link to a file that belongs to another user: it is not followed");
}

// The regular file a writer or an appender writes for the name path: the name itself when it is free
// or a regular file, else the regular file at the end of its links, each of them the user's own and
// leading to a file of the user's own (a link never makes this user write another user's file).
// Anything else is refused (75) with a reason naming what stands there. The one rule of every write.
FileResult resolveWriteTarget(const QString &path, QString &target)
{
    FileResult ok;
    ok.path = path;
    QString current = path;
    for (int depth = 0; depth < 40; ++depth) {
        const Entry e = entryAt(current);
        switch (e.kind) {
        case Kind::Regular:
            if (depth > 0 && e.foreignFile)
                return failure(kPathFileAccessError, path, linkToForeignFileText());
            target = current;
            return ok;
        case Kind::Missing:
            if (depth > 0 && (e.code == 0 || e.code == ENOENT || e.code == ENOTDIR))
                return failure(kPathFileAccessError, path, notRegularText(Kind::Link, false));
            target = current; // a new file, or one the open names the failure of
            return ok;
        case Kind::Link:
            if (e.foreignLink)
                return failure(kPathFileAccessError, path,
                               QStringLiteral("It is a link that belongs to another user: it is not followed"));
            current = QFileInfo(current).symLinkTarget();
            if (current.isEmpty())
                return failure(kPathFileAccessError, path, notRegularText(Kind::Link, false));
            break;
        default: return failure(kPathFileAccessError, path, notRegularText(e.kind, depth > 0));
        }
    }
    return failure(kPathFileAccessError, path, QStringLiteral("Too many links lead on from it (a loop)"));
}

// ---- The system calls ----

#ifndef Q_OS_WIN
// The reason of a failed system call by its errno. (On Windows the file module calls the system
// through the Win32 layer, whose codes systemErrorReason() names.)
QString errnoReason(int code) { return systemErrorReason(code); }
#endif

#ifdef Q_OS_WIN
// The path as the Win32 layer takes it; the layer hands the system its extended form (\\?\...), so a
// path past MAX_PATH characters works too.
std::wstring nativeName(const QString &path) { return QDir::toNativeSeparators(path).toStdWString(); }

// A descriptor of the C runtime that owns a handle the Win32 layer opened (on failure the handle is
// closed and -1 returned). Without _O_APPEND: the C runtime would seek to the end before each write,
// while a handle opened for appending has the system put every write at the end in one step.
int descriptorOf(win32::Handle handle, bool readOnly)
{
    const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), readOnly ? _O_RDONLY : 0);
    if (fd < 0)
        win32::closeFile(handle);
    return fd;
}

// Whether an open failed because the file refuses this access (as against a missing or broken one).
bool isRefusedOpen(win32::ErrorCode code)
{
    return code == ERROR_ACCESS_DENIED || code == ERROR_SHARING_VIOLATION || code == ERROR_LOCK_VIOLATION;
}
#else
QByteArray nativeName(const QString &path) { return QFile::encodeName(path); }
#endif

int systemSync(int handle, const QString &)
{
#ifdef Q_OS_WIN
    const HANDLE h = reinterpret_cast<HANDLE>(::_get_osfhandle(handle));
    if (h == INVALID_HANDLE_VALUE)
        return ERROR_INVALID_HANDLE;
    return int(win32::flushFile(h));
#else
    auto dataSync = [](int fd) {
#if defined(_POSIX_SYNCHRONIZED_IO) && _POSIX_SYNCHRONIZED_IO > 0
        return ::fdatasync(fd) == 0 ? 0 : errno;
#else
        Q_UNUSED(fd);
        return ENOSYS; // no data-only sync: the full one does it
#endif
    };
    auto fullSync = [](int fd) { return ::fsync(fd) == 0 ? 0 : errno; };
    return sortedSync(handle, dataSync, fullSync);
#endif
}

int systemClose(int handle, const QString &)
{
#ifdef Q_OS_WIN
    return ::_close(handle) == 0 ? 0 : int(ERROR_INVALID_HANDLE);
#else
    // An interrupted close has released the descriptor all the same; the data was synced before.
    return ::close(handle) == 0 || errno == EINTR ? 0 : errno;
#endif
}

DiskCalls &installedCalls()
{
    static DiskCalls calls = systemDiskCalls();
    return calls;
}

BeforeOpenHook &installedBeforeOpenHook()
{
    static BeforeOpenHook hook;
    return hook;
}

void runBeforeOpenHook(const QString &path)
{
    if (const BeforeOpenHook &hook = installedBeforeOpenHook())
        hook(path);
}

// Puts the file from in place of the file to, replacing it. 0, or the system's error code.
int renameOver(const QString &from, const QString &to)
{
#ifdef Q_OS_WIN
    // ReplaceFileW: the file keeps its attributes, access control list and creation time.
    return int(win32::replaceFile(nativeName(from), nativeName(to)));
#else
    return ::rename(nativeName(from).constData(), nativeName(to).constData()) == 0 ? 0 : errno;
#endif
}

void removeFile(const QString &path)
{
#ifdef Q_OS_WIN
    win32::removeFile(nativeName(path));
#else
    ::unlink(nativeName(path).constData());
#endif
}

// Opens a file that must be regular for reading or appending, never waiting on a pipe. handle is
// the open descriptor (the C runtime's on Windows) on success. An append takes the rule of every
// writer (resolveWriteTarget): it opens the regular file the user's own links lead to, and never
// another user's file through a link.
FileResult openRegular(const QString &path, QIODevice::OpenMode mode, int &handle)
{
    handle = -1;
    FileResult r = checkPlace(path);
    if (!r.ok())
        return r;
    const bool writing = mode & QIODevice::WriteOnly;
    QString opened = path; // the name opened: for an append, the regular file at the end of the links
    // Looked at first so that a device is never opened (opening some has effects of its own).
    if (writing) {
        r = resolveWriteTarget(path, opened);
        if (!r.ok())
            return r;
    } else {
        const Kind kind = kindBehind(path);
        if (kind == Kind::Missing)
            return failure(kFileNotFound, path, fileNotFoundText());
        if (kind != Kind::Regular)
            return failure(kPathFileAccessError, path, notRegularText(kind, entryAt(path).kind == Kind::Link));
    }
    runBeforeOpenHook(opened);
#ifdef Q_OS_WIN
    win32::Handle file = nullptr;
    const win32::ErrorCode code =
        win32::openFile(nativeName(opened), writing ? win32::Access::Append : win32::Access::Read, file);
    if (code == 0 && (handle = descriptorOf(file, !writing)) < 0)
        return failure(kPathFileAccessError, path, pathFileAccessErrorText());
    if (code != 0) {
        if ((code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) && !writing)
            return failure(kFileNotFound, path, fileNotFoundText());
        return failure(openErrorNumber(isRefusedOpen(code), path, writing), path, systemErrorReason(int(code)));
    }
#else
    // Without blocking: a pipe put at the name since the look above opens at once (or not at all),
    // and the look at what was opened refuses it. An append opens the file the links led to, and
    // not a link put there since.
    const int flags = O_CLOEXEC | O_NONBLOCK | (writing ? O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW : O_RDONLY);
    const QByteArray native = nativeName(opened);
    do
        handle = ::open(native.constData(), flags, 0666);
    while (handle < 0 && errno == EINTR);
    if (handle < 0) {
        const int code = errno;
        if (writing) {
            QString now;
            if (FileResult again = resolveWriteTarget(path, now); !again.ok())
                return again;
        } else {
            const Kind now = kindBehind(path);
            if (now != Kind::Missing && now != Kind::Regular)
                return failure(kPathFileAccessError, path, notRegularText(now, entryAt(path).kind == Kind::Link));
        }
        if (code == ENOENT && !writing)
            return failure(kFileNotFound, path, fileNotFoundText());
        return failure(openErrorNumber(code == EACCES || code == EPERM || code == EROFS, path, writing), path,
                       errnoReason(code));
    }
    struct stat st;
    const bool looked = ::fstat(handle, &st) == 0;
    const bool throughLink = writing ? opened != path : entryAt(path).kind == Kind::Link;
    if (!looked || !S_ISREG(st.st_mode) || (writing && throughLink && st.st_uid != ::geteuid())) {
        const Kind kind = looked ? kindOfMode(st.st_mode) : Kind::Other;
        ::close(handle);
        handle = -1;
        return failure(kPathFileAccessError, path,
                       kind == Kind::Regular ? linkToForeignFileText() : notRegularText(kind, throughLink));
    }
    ::fcntl(handle, F_SETFL, ::fcntl(handle, F_GETFL) & ~O_NONBLOCK);
#endif
    return r;
}

#ifdef Q_OS_WIN
// Cuts a file being appended to back to size bytes, through a handle of its own: the appending
// handle may only add to the end.
void cutBack(const QString &path, qint64 size) { win32::truncateFile(nativeName(path), quint64(size)); }
#endif

// Opens a file to be read whole: it must exist and be a regular file.
FileResult openWholeFile(QFile &f) { return openRegularFile(f, QIODevice::ReadOnly); }

} // namespace

DiskCalls systemDiskCalls() { return DiskCalls{systemSync, systemClose}; }

#ifndef Q_OS_WIN
int sortedSync(int handle, const std::function<int(int)> &dataSync, const std::function<int(int)> &fullSync)
{
    // A file system that cannot sync at all says so with one of these: nothing more can be done.
    auto unsupported = [](int code) {
#if ENOTSUP != EOPNOTSUPP
        if (code == EOPNOTSUPP)
            return true;
#endif
        return code == EINVAL || code == ENOSYS || code == ENOTSUP;
    };
    int code = 0;
    do
        code = dataSync(handle);
    while (code == EINTR);
    if (code == 0)
        return 0;
    if (!unsupported(code))
        return code;
    do
        code = fullSync(handle);
    while (code == EINTR);
    return code == 0 || unsupported(code) ? 0 : code;
}
#endif

BeforeOpenHook setBeforeOpenHook(BeforeOpenHook hook)
{
    return std::exchange(installedBeforeOpenHook(), std::move(hook));
}

DiskCalls setDiskCalls(DiskCalls calls)
{
    const DiskCalls system = systemDiskCalls();
    if (!calls.sync)
        calls.sync = system.sync;
    if (!calls.close)
        calls.close = system.close;
    return std::exchange(installedCalls(), std::move(calls));
}

QString systemErrorReason(int code)
{
#ifdef Q_OS_WIN
    QString text;
    wchar_t *buffer = nullptr;
    ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, DWORD(code), 0, reinterpret_cast<LPWSTR>(&buffer), 0, nullptr);
    if (buffer) {
        text = QString::fromWCharArray(buffer).trimmed();
        ::LocalFree(buffer);
    }
    if (text.isEmpty())
        text = QStringLiteral("System error %1").arg(code);
    const bool diskError = code == ERROR_IO_DEVICE || code == ERROR_CRC;
#else
    const QString text = qt_error_string(code);
    const bool diskError = code == EIO;
#endif
    if (isDiskFullCode(code))
        return QStringLiteral("Disk full (") + text + QLatin1Char(')');
    if (diskError)
        return QStringLiteral("Disk error (") + text + QLatin1Char(')');
    return text;
}

FileResult openRegularFile(QFile &file, QIODevice::OpenMode mode)
{
    const QString path = file.fileName();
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
        return failure(kPathFileAccessError, path, file.errorString());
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
        return failure(kPathFileAccessError, path, f.errorString());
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
            return failure(kPathFileAccessError, path, f.errorString());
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

QString notReplaceableReason(const QString &path)
{
    QString target;
    return resolveWriteTarget(path, target).reason;
}

FileResult appendToFile(const QString &path, const QByteArray &bytes)
{
    int handle = -1;
    FileResult r = openRegular(path, QIODevice::WriteOnly | QIODevice::Append, handle);
    if (!r.ok())
        return r;
    const DiskCalls &calls = installedCalls();
#ifdef Q_OS_WIN
    QFile f;
    f.open(handle, QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered, QFileDevice::DontCloseHandle);
    const qint64 oldSize = f.size();
    if (!writeAllTo(f, bytes.constData(), bytes.size(), r.reason))
        r.error = kPathFileAccessError;
    else if (const int code = calls.sync(handle, path); code != 0)
        r = failure(kPathFileAccessError, path, systemErrorReason(code));
    // Bytes that did not all reach the disk are taken back: the file keeps only whole appends.
    if (!r.ok())
        cutBack(path, oldSize);
    f.close();
    if (const int code = calls.close(handle, path); code != 0 && r.ok()) {
        r = failure(kPathFileAccessError, path, systemErrorReason(code));
        QFile::resize(path, oldSize);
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
        const ssize_t n = ::write(handle, bytes.constData() + done, size_t(bytes.size() - done));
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
        r = failure(kPathFileAccessError, path, systemErrorReason(code));
        takeBack(handle);
        calls.close(handle, path);
        return r;
    }
    // The close can be the first to hear of a failing disk: the bytes are then taken back through a
    // second descriptor, as the first is gone either way.
    const int kept = ::fcntl(handle, F_DUPFD_CLOEXEC, 0);
    if (const int closed = calls.close(handle, path); closed != 0) {
        r = failure(kPathFileAccessError, path, systemErrorReason(closed));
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
    WholeFileWriter out(to);
    if (FileResult r = out.start(); !r.ok())
        return r;
    const FileResult read = readFileInPieces(from, kPiece, [&out](QByteArrayView piece) {
        if (out.result().ok())
            out.write(piece.data(), piece.size());
    });
    if (!read.ok())
        return read; // the writer cancels
    return out.finish();
}

WholeFileWriter::WholeFileWriter(const QString &path) { m_result.path = path; }

WholeFileWriter::~WholeFileWriter() { cancel(); }

FileResult WholeFileWriter::start()
{
    const QString path = m_result.path;
    m_result = checkPlace(path);
    if (m_result.ok())
        m_result = resolveWriteTarget(path, m_target);
    // The replacement would take the place of a read-only file without asking: refuse it.
    if (m_result.ok() && isReadOnlyFile(path))
        m_result = failure(kPermissionDenied, path, QStringLiteral("The file is read-only"));
    if (!m_result.ok())
        return m_result;

        // The temporary file, beside the file it replaces, under a name no other file has.
#ifndef Q_OS_WIN
    struct stat old;
    const bool exists = ::stat(nativeName(m_target).constData(), &old) == 0 && S_ISREG(old.st_mode);
    // Another user's file (one this user may write, as it is not read-only) is written in place: a
    // replacement would be this user's, and the other could no longer write it.
    if (exists && old.st_uid != ::geteuid())
        return startInPlace();
#endif
    int code = EEXIST;
#ifdef Q_OS_WIN
    win32::ErrorCode systemCode = 0;
#endif
    for (int attempt = 0; m_handle < 0 && code == EEXIST && attempt < 100; ++attempt) {
        QString suffix(6, Qt::Uninitialized);
        static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        for (QChar &c : suffix)
            c = QLatin1Char(kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)]);
        m_temp = m_target + QLatin1String(kTemporaryMarker) + suffix;
#ifdef Q_OS_WIN
        win32::Handle created = nullptr;
        systemCode = win32::openFile(nativeName(m_temp), win32::Access::CreateNew, created);
        m_handle = systemCode == 0 ? descriptorOf(created, false) : -1;
        if (systemCode == 0 && m_handle < 0) {
            systemCode = ERROR_TOO_MANY_OPEN_FILES; // the C runtime has no descriptor left
            removeFile(m_temp);
        }
        errno = systemCode == ERROR_FILE_EXISTS || systemCode == ERROR_ALREADY_EXISTS ? EEXIST
                : isRefusedOpen(systemCode)                                           ? EACCES
                : systemCode != 0                                                     ? EIO
                                                                                      : 0;
#else
        // Until it has the old file's permissions, nobody else may read it.
        m_handle =
            ::open(nativeName(m_temp).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, exists ? 0600 : 0666);
#endif
        code = m_handle < 0 ? errno : 0;
    }
    if (m_handle < 0) {
        m_temp.clear();
#ifdef Q_OS_WIN
        const QString reason = code == EEXIST ? pathFileAccessErrorText() : systemErrorReason(int(systemCode));
#else
        const QString reason = code == EEXIST ? pathFileAccessErrorText() : errnoReason(code);
#endif
        m_result = failure(openErrorNumber(code == EACCES || code == EPERM || code == EROFS, path, true), path, reason);
        return m_result;
    }
#ifndef Q_OS_WIN
    struct stat made;
    if (::fstat(m_handle, &made) == 0) {
        if (exists && made.st_gid != old.st_gid && ::fchown(m_handle, uid_t(-1), old.st_gid) != 0) {
            // The replacement cannot have the file's group (this user is not one of it): the file is
            // written in place, so that its group may still write it.
            discard();
            return startInPlace();
        }
        // A new file belongs to the folder's group, as a shared folder's files do.
        struct stat folder;
        const QString folderPath = FolderOf(m_target);
        if (!exists &&
            ::stat(nativeName(folderPath.isEmpty() ? QStringLiteral(".") : folderPath).constData(), &folder) == 0 &&
            made.st_gid != folder.st_gid)
            ::fchown(m_handle, uid_t(-1), folder.st_gid); // not one of the folder's group: the user's own
    }
    if (exists)
        ::fchmod(m_handle, old.st_mode & 0777);
#endif
    // Unbuffered: a buffered file could take bytes the disk refuses later.
    if (!m_file.open(m_handle, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle)) {
        const QString reason = m_file.errorString();
        discard();
        m_result = failure(kPathFileAccessError, path, reason);
        return m_result;
    }
    QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    return m_result;
}

qint64 WholeFileWriter::readData(char *, qint64) { return -1; }

qint64 WholeFileWriter::writeData(const char *data, qint64 size)
{
    if (!m_result.ok() || m_handle < 0)
        return -1;
    if (m_inPlace) {
        m_pending.append(data, qsizetype(size));
        return size;
    }
    QString reason;
    if (!writeAllTo(m_file, data, size, reason)) {
        setErrorString(reason);
        (void)failed(kPathFileAccessError, reason); // kept as the writer's result, which finish() returns
        return -1;
    }
    return size;
}

void WholeFileWriter::discard()
{
    m_inPlace = false;
    m_pending = QByteArray();
    if (m_file.isOpen())
        m_file.close();
    if (m_handle >= 0) {
        systemClose(std::exchange(m_handle, -1), m_result.path);
    }
    if (!m_temp.isEmpty())
        removeFile(std::exchange(m_temp, QString()));
}

FileResult WholeFileWriter::failed(int error, const QString &reason)
{
    discard();
    m_result = failure(error, m_result.path, reason);
    return m_result;
}

namespace {

// The file a save is about to replace, held open while the new one is put in place: the old file's
// pages are then freed when it is closed, on a thread of its own, instead of inside the rename that
// replaces it (for a file of a gigabyte that takes a good part of a second). Small files are not
// worth a thread; on Windows an open file could not be replaced, so nothing is held there.
class OldFileRelease
{
public:
    explicit OldFileRelease(const QString &path)
    {
#ifndef Q_OS_WIN
        constexpr off_t kWorthAThread = 16 * 1024 * 1024;
        const QByteArray native = QFile::encodeName(path);
        const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0)
            return;
        struct stat st;
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= kWorthAThread)
            m_fd = fd;
        else
            ::close(fd);
#else
        Q_UNUSED(path);
#endif
    }
    ~OldFileRelease()
    {
#ifndef Q_OS_WIN
        if (m_fd < 0)
            return;
        try {
            std::thread([fd = m_fd] { ::close(fd); }).detach();
        } catch (const std::system_error &) {
            ::close(m_fd); // no thread to be had: freed here, as without the hold
        }
#endif
    }
    OldFileRelease(const OldFileRelease &) = delete;
    OldFileRelease &operator=(const OldFileRelease &) = delete;

private:
    int m_fd = -1;
};

} // namespace

FileResult WholeFileWriter::finish()
{
    if (m_handle < 0) // never started, cancelled, or a write failed
        return m_result.ok() ? failure(kPathFileAccessError, m_result.path, QStringLiteral("Nothing was written"))
                             : m_result;
    if (m_inPlace)
        return finishInPlace();
    QIODevice::close();
    m_file.close();
    // The file takes the old one's place only once its bytes are on the disk and it was closed
    // without an error: a sync or a close can be the first to hear of a full or failing disk.
    const DiskCalls &calls = installedCalls();
    if (const int code = calls.sync(m_handle, m_result.path); code != 0)
        return failed(kPathFileAccessError, systemErrorReason(code));
    if (const int code = calls.close(std::exchange(m_handle, -1), m_result.path); code != 0)
        return failed(kPathFileAccessError, systemErrorReason(code));
    const OldFileRelease old(m_target);
    if (const int code = renameOver(m_temp, m_target); code != 0)
        return failed(kPathFileAccessError, systemErrorReason(code));
    m_temp.clear();
    return m_result;
}

FileResult WholeFileWriter::startInPlace()
{
#ifndef Q_OS_WIN
    const QString path = m_result.path;
    // Not through a link put at the name since it was looked at, and never waiting on a pipe.
    do
        m_handle = ::open(nativeName(m_target).constData(), O_RDWR | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    while (m_handle < 0 && errno == EINTR);
    if (m_handle < 0) {
        const int code = errno;
        m_result = failure(openErrorNumber(code == EACCES || code == EPERM || code == EROFS, path, true), path,
                           errnoReason(code));
        return m_result;
    }
    struct stat st;
    const bool looked = ::fstat(m_handle, &st) == 0;
    if (!looked || !S_ISREG(st.st_mode)) {
        const Kind kind = looked ? kindOfMode(st.st_mode) : Kind::Other;
        discard();
        m_result = failure(kPathFileAccessError, path, notRegularText(kind, m_target != path));
        return m_result;
    }
    ::fcntl(m_handle, F_SETFL, ::fcntl(m_handle, F_GETFL) & ~O_NONBLOCK);
    m_inPlace = true;
    QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
#endif
    return m_result;
}

#ifndef Q_OS_WIN
namespace {

// Writes all of bytes at the start of the file. 0, or the system's error code.
int writeAllAt(int fd, const QByteArray &bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.constData() + done, size_t(bytes.size() - done), off_t(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : ENOSPC;
        done += n;
    }
    return 0;
}

// The whole content of the file. 0, or the system's error code.
int readAllAt(int fd, QByteArray &bytes)
{
    bytes.clear();
    char piece[65536];
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(fd, piece, sizeof piece, at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0)
            return 0;
        bytes.append(piece, qsizetype(n));
        at += n;
    }
}

} // namespace
#endif

FileResult WholeFileWriter::finishInPlace()
{
#ifdef Q_OS_WIN
    return failed(kPathFileAccessError, pathFileAccessErrorText());
#else
    QIODevice::close();
    const QByteArray bytes = std::exchange(m_pending, QByteArray());
    const QString path = m_result.path;
    const DiskCalls &calls = installedCalls();
    // The old content is kept to be put back: a failure leaves the file as it was.
    QByteArray old;
    if (const int code = readAllAt(m_handle, old); code != 0)
        return failed(kPathFileAccessError, systemErrorReason(code));
    auto putBack = [&old, &calls, &path](int fd) {
        if (writeAllAt(fd, old) == 0)
            while (::ftruncate(fd, off_t(old.size())) != 0 && errno == EINTR) {
            }
        calls.sync(fd, path);
    };
    int code = writeAllAt(m_handle, bytes);
    if (code == 0 && ::ftruncate(m_handle, off_t(bytes.size())) != 0)
        code = errno;
    if (code == 0)
        code = calls.sync(m_handle, path);
    if (code != 0) {
        putBack(m_handle);
        return failed(kPathFileAccessError, systemErrorReason(code));
    }
    // A failed close is answered through a second descriptor, as the first is gone either way.
    const int kept = ::fcntl(m_handle, F_DUPFD_CLOEXEC, 0);
    code = calls.close(std::exchange(m_handle, -1), path);
    if (code != 0 && kept >= 0)
        putBack(kept);
    if (kept >= 0)
        ::close(kept);
    m_inPlace = false;
    if (code != 0)
        return failed(kPathFileAccessError, systemErrorReason(code));
    return m_result;
#endif
}

bool isWriterTemporaryName(const QString &fileName)
{
    const qsizetype at = fileName.lastIndexOf(QLatin1String(kTemporaryMarker));
    if (at <= 0 || fileName.size() - at - qsizetype(std::strlen(kTemporaryMarker)) != 6)
        return false;
    for (qsizetype i = at + qsizetype(std::strlen(kTemporaryMarker)); i < fileName.size(); ++i) {
        const char16_t c = fileName.at(i).unicode();
        if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')))
            return false;
    }
    return true;
}

void WholeFileWriter::cancel()
{
    if (QIODevice::isOpen())
        QIODevice::close();
    discard();
}

bool writeAllTo(QFileDevice &file, const char *data, qint64 size, QString &reason)
{
    // The system may take part of a piece at a time: the rest is offered until it is all taken or
    // refused, so that a refusal comes with its cause.
    qint64 done = 0;
    while (done < size) {
        clearSystemError();
        const qint64 n = file.write(data + done, size - done);
        if (n <= 0) {
            const bool full = systemErrorIsDiskFull();
            reason = file.errorString();
            if (full)
                reason = QStringLiteral("Disk full (") + reason + QLatin1Char(')');
            else if (reason.isEmpty())
                reason = pathFileAccessErrorText();
            return false;
        }
        done += n;
    }
    return true;
}

bool isRegularFile(const QString &path) { return QFileInfo(path).isFile(); }

QString notRegularFileText(const QString &path)
{
    return notRegularText(kindBehind(path), entryAt(path).kind == Kind::Link);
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
    return !fi.isDir() && win32::refusesWriting(win32::writeAccess(nativeName(path)));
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
        return failure(kFileNotFound, path, fileNotFoundText());
    QFileDevice::Permissions p = fi.permissions();
    if (readOnly)
        p &= ~(QFileDevice::WriteOwner | QFileDevice::WriteUser | QFileDevice::WriteGroup | QFileDevice::WriteOther);
    else
        p |= QFileDevice::WriteOwner | QFileDevice::WriteUser;
    QFile f(path);
    if (!f.setPermissions(p) || isReadOnlyFile(path) != readOnly)
        return failure(kPermissionDenied, path,
                       f.errorString().isEmpty() ? QStringLiteral("Permission denied") : f.errorString());
    FileResult ok;
    ok.path = path;
    return ok;
}

} // namespace tess
