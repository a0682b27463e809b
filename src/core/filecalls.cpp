#include "core/filecalls.h"

#include "core/messages.h"
#include "core/pathtext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <utility>

#ifdef Q_OS_WIN
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tess {

namespace {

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

} // namespace

namespace filecalls {

FileResult checkPlace(const QString &path)
{
    const QString folder = FolderOf(path);
    if (!folder.isEmpty() && !QFileInfo(folder).isDir())
        return fileFailure(kPathNotFound, path, QStringLiteral("The folder does not exist"));
    if (QFileInfo(path).isDir())
        return fileFailure(kPathFileAccessError, path, QStringLiteral("A folder of that name exists"));
    FileResult ok;
    ok.path = path;
    return ok;
}

int openErrorNumber(bool refused, const QString &path, bool writing)
{
    if (refused)
        return kPermissionDenied;
    if (writing) {
        const QFileInfo fi(path);
        const QString folder = FolderOf(path);
        const QFileInfo dir(folder.isEmpty() ? QStringLiteral(".") : folder);
        if ((fi.exists() && !fi.isWritable()) || (dir.isDir() && !mayCreateFilesIn(dir.filePath())))
            return kPermissionDenied;
    } else if (!QFileInfo(path).isReadable()) {
        return kPermissionDenied;
    }
    return kPathFileAccessError;
}

// ---- What stands at a name ----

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

#ifdef Q_OS_WIN
namespace {

// The last name of a path, "" for a root or a path that ends with a separator.
QStringView lastName(const QString &path)
{
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return QStringView(path).sliced(cut + 1);
}

// A name Windows takes for a device in any folder, with any extension (NUL, CON, COM1, NUL.txt ...).
bool isDeviceName(QStringView name)
{
    QStringView base = name.left(name.indexOf(QLatin1Char('.')) < 0 ? name.size() : name.indexOf(QLatin1Char('.')));
    while (base.endsWith(QLatin1Char(' ')))
        base.chop(1);
    static const char *const kDevices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
    for (const char *device : kDevices)
        if (base.compare(QLatin1String(device), Qt::CaseInsensitive) == 0)
            return true;
    return base.size() == 4 &&
           (base.startsWith(QLatin1String("COM"), Qt::CaseInsensitive) ||
            base.startsWith(QLatin1String("LPT"), Qt::CaseInsensitive)) &&
           base.at(3) >= QLatin1Char('1') && base.at(3) <= QLatin1Char('9');
}

} // namespace
#endif

Entry entryAt(const QString &path)
{
    Entry e;
#ifdef Q_OS_WIN
    // The system turns such a name into a device, or drops the dots and blanks at its end (another
    // file): neither is the file the name says.
    const QStringView name = lastName(path);
    if (isDeviceName(name)) {
        e.kind = Kind::Device;
        return e;
    }
    if (name != QLatin1String(".") && name != QLatin1String("..") &&
        (name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' ')))) {
        e.kind = Kind::Other;
        return e;
    }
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

#ifndef Q_OS_WIN
namespace {

// The first link among the folders that lead to path (links followed as the system follows them)
// that belongs to another user than this one and root, or "" when there is none. A folder name that
// cannot be looked at ends the look: the open that follows names its failure.
QString foreignFolderLink(const QString &path)
{
    QStringList rest = QDir::cleanPath(QFileInfo(path).absoluteFilePath()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (rest.isEmpty())
        return QString();
    rest.removeLast(); // the name itself: the caller's rule
    QString done;      // the folders walked so far, free of links
    for (int links = 0; !rest.isEmpty();) {
        const QString name = rest.takeFirst();
        if (name == QLatin1String("."))
            continue;
        if (name == QLatin1String("..")) {
            done.truncate(qMax(qsizetype(0), done.lastIndexOf(QLatin1Char('/'))));
            continue;
        }
        const QString next = done + QLatin1Char('/') + name;
        const QByteArray native = QFile::encodeName(next);
        struct stat st;
        if (::lstat(native.constData(), &st) != 0)
            return QString();
        if (!S_ISLNK(st.st_mode)) {
            done = next;
            continue;
        }
        if (st.st_uid != ::geteuid() && st.st_uid != 0)
            return next;
        QByteArray to(PATH_MAX, Qt::Uninitialized);
        const ssize_t n = ::readlink(native.constData(), to.data(), size_t(to.size()));
        if (n <= 0 || ++links > 40)
            return QString();
        const QString target = QFile::decodeName(to.left(n));
        if (target.startsWith(QLatin1Char('/')))
            done.clear();
        rest = target.split(QLatin1Char('/'), Qt::SkipEmptyParts) + rest;
    }
    return QString();
}

} // namespace
#endif

QString foreignFolderLinkText()
{
    return QStringLiteral("A folder of its path is a link that belongs to another user: it is not followed");
}

FileResult resolveWriteTarget(const QString &path, QString &target)
{
    FileResult ok;
    ok.path = path;
    QString current = path;
    for (int depth = 0; depth < 40; ++depth) {
#ifndef Q_OS_WIN
        // A folder on the way is followed by the same rule as the name itself.
        if (!foreignFolderLink(current).isEmpty())
            return fileFailure(kPathFileAccessError, path, foreignFolderLinkText());
#endif
        const Entry e = entryAt(current);
        switch (e.kind) {
        case Kind::Regular:
            if (depth > 0 && e.foreignFile)
                return fileFailure(kPathFileAccessError, path, linkToForeignFileText());
            target = current;
            return ok;
        case Kind::Missing:
            if (depth > 0 && (e.code == 0 || e.code == ENOENT || e.code == ENOTDIR))
                return fileFailure(kPathFileAccessError, path, notRegularText(Kind::Link, false));
            target = current; // a new file, or one the open names the failure of
            return ok;
        case Kind::Link:
            if (e.foreignLink)
                return fileFailure(kPathFileAccessError, path,
                                   QStringLiteral("It is a link that belongs to another user: it is not followed"));
            current = QFileInfo(current).symLinkTarget();
            if (current.isEmpty())
                return fileFailure(kPathFileAccessError, path, notRegularText(Kind::Link, false));
            break;
        default: return fileFailure(kPathFileAccessError, path, notRegularText(e.kind, depth > 0));
        }
    }
    return fileFailure(kPathFileAccessError, path, QStringLiteral("Too many links lead on from it (a loop)"));
}

// ---- The system calls ----

#ifdef Q_OS_WIN
std::wstring nativeName(const QString &path) { return QDir::toNativeSeparators(path).toStdWString(); }

int descriptorOf(win32::Handle handle, bool readOnly)
{
    const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), readOnly ? _O_RDONLY : 0);
    if (fd < 0)
        win32::closeFile(handle);
    return fd;
}

bool isRefusedOpen(win32::ErrorCode code)
{
    return code == ERROR_ACCESS_DENIED || code == ERROR_SHARING_VIOLATION || code == ERROR_LOCK_VIOLATION;
}
#else
QByteArray nativeName(const QString &path) { return QFile::encodeName(path); }
#endif

const DiskCalls &diskCalls() { return installedCalls(); }

int systemClose(int handle, const QString &)
{
#ifdef Q_OS_WIN
    return ::_close(handle) == 0 ? 0 : int(ERROR_INVALID_HANDLE);
#else
    // An interrupted close has released the descriptor all the same; the data was synced before.
    return ::close(handle) == 0 || errno == EINTR ? 0 : errno;
#endif
}

#ifndef Q_OS_WIN
int syncFolder(const QString &folder)
{
    int fd = -1;
    do
        fd = ::open(nativeName(folder.isEmpty() ? QStringLiteral(".") : folder).constData(),
                    O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return errno;
    const auto fullSync = [](int h) { return ::fsync(h) == 0 ? 0 : errno; };
    const int code = sortedSync(fd, fullSync, fullSync);
    ::close(fd);
    return code;
}
#endif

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

#ifndef Q_OS_WIN
void takeFolderGroup(int handle, const QString &path)
{
    struct stat made;
    struct stat folder;
    const QString folderPath = FolderOf(path);
    if (::fstat(handle, &made) == 0 &&
        ::stat(nativeName(folderPath.isEmpty() ? QStringLiteral(".") : folderPath).constData(), &folder) == 0 &&
        made.st_gid != folder.st_gid)
        (void)::fchown(handle, uid_t(-1), folder.st_gid); // not one of the folder's group: the user's own
}
#endif

FileResult openRegular(const QString &path, QIODevice::OpenMode mode, int &handle)
{
    handle = -1;
    FileResult r = checkPlace(path);
    if (!r.ok())
        return r;
    const bool writing = mode & QIODevice::WriteOnly;
    QString opened = path; // the name opened: the regular file at the end of the links
    // Looked at first so that a device is never opened (opening some has effects of its own). A read
    // follows the links a write follows, and no other.
    r = resolveWriteTarget(path, opened);
    if (!r.ok())
        return r;
    if (!writing && entryAt(opened).kind == Kind::Missing)
        return fileFailure(kFileNotFound, path, fileNotFoundText());
    runBeforeOpenHook(opened);
#ifdef Q_OS_WIN
    win32::Handle file = nullptr;
    const win32::ErrorCode code =
        win32::openFile(nativeName(opened), writing ? win32::Access::Append : win32::Access::Read, file);
    if (code == 0 && (handle = descriptorOf(file, !writing)) < 0)
        return fileFailure(kPathFileAccessError, path, pathFileAccessErrorText());
    if (code != 0) {
        if ((code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) && !writing)
            return fileFailure(kFileNotFound, path, fileNotFoundText());
        return fileFailure(openErrorNumber(isRefusedOpen(code), path, writing), path, systemErrorReason(int(code)));
    }
#else
    // Without blocking: a pipe put at the name since the look above opens at once (or not at all),
    // and the look at what was opened refuses it. An append opens the file the links led to, and
    // not a link put there since.
    const int flags = O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW | (writing ? O_WRONLY | O_APPEND : O_RDONLY);
    const QByteArray native = nativeName(opened);
    // An append to a missing file creates it, and only the one that created it gives it its group.
    bool created = false;
    for (int attempt = 0; attempt < 100; ++attempt) {
        do
            handle = ::open(native.constData(), flags, 0666);
        while (handle < 0 && errno == EINTR);
        if (handle >= 0 || errno != ENOENT || !writing)
            break;
        do
            handle = ::open(native.constData(), flags | O_CREAT | O_EXCL, 0666);
        while (handle < 0 && errno == EINTR);
        created = handle >= 0;
        if (handle >= 0 || errno != EEXIST)
            break;
    }
    if (handle < 0) {
        const int code = errno;
        QString now;
        if (FileResult again = resolveWriteTarget(path, now); !again.ok())
            return again;
        if (code == ENOENT && !writing)
            return fileFailure(kFileNotFound, path, fileNotFoundText());
        return fileFailure(openErrorNumber(code == EACCES || code == EPERM || code == EROFS, path, writing), path,
                           systemErrorReason(code));
    }
    struct stat st;
    const bool looked = ::fstat(handle, &st) == 0;
    const bool throughLink = opened != path;
    if (!looked || !S_ISREG(st.st_mode) || (throughLink && st.st_uid != ::geteuid())) {
        const Kind kind = looked ? kindOfMode(st.st_mode) : Kind::Other;
        ::close(handle);
        handle = -1;
        return fileFailure(kPathFileAccessError, path,
                           kind == Kind::Regular ? linkToForeignFileText() : notRegularText(kind, throughLink));
    }
    ::fcntl(handle, F_SETFL, ::fcntl(handle, F_GETFL) & ~O_NONBLOCK);
    if (created)
        takeFolderGroup(handle, opened);
#endif
    return r;
}

} // namespace filecalls

bool mayCreateFilesIn(const QString &folder)
{
#ifdef Q_OS_WIN
    return win32::folderCreateAccess(filecalls::nativeName(folder)) == 0;
#else
    return ::faccessat(AT_FDCWD, QFile::encodeName(folder).constData(), W_OK | X_OK, AT_EACCESS) == 0;
#endif
}

using filecalls::entryAt;
using filecalls::Kind;
using filecalls::kindBehind;
using filecalls::notRegularText;
using filecalls::resolveWriteTarget;

DiskCalls systemDiskCalls()
{
    auto write = [](int handle, const char *data, qint64 size, const QString &) -> qint64 {
#ifdef Q_OS_WIN
        return ::_write(handle, data, unsigned(size));
#else
        return ::write(handle, data, size_t(size));
#endif
    };
    auto writeAt = [](int handle, const char *data, qint64 size, qint64 offset, const QString &) -> qint64 {
#ifdef Q_OS_WIN
        Q_UNUSED(handle);
        Q_UNUSED(data);
        Q_UNUSED(size);
        Q_UNUSED(offset);
        errno = ENOSYS; // nothing is written in place on Windows
        return -1;
#else
        return ::pwrite(handle, data, size_t(size), off_t(offset));
#endif
    };
    return DiskCalls{systemSync, filecalls::systemClose, write, writeAt};
}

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
    if (!calls.write)
        calls.write = system.write;
    if (!calls.writeAt)
        calls.writeAt = system.writeAt;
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

QString notReplaceableReason(const QString &path)
{
    QString target;
    return resolveWriteTarget(path, target).reason;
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

} // namespace tess
