#include "core/fileio.h"

#include "core/filecalls.h"
#include "core/messages.h"
#include "core/pathtext.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>
#include <utility>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>
#endif

namespace tess {

using filecalls::checkPlace;
using filecalls::diskCalls;
using filecalls::nativeName;
using filecalls::openErrorNumber;
using filecalls::removeFile;
using filecalls::renameOver;
using filecalls::resolveWriteTarget;
using filecalls::systemClose;
#ifdef Q_OS_WIN
using filecalls::descriptorOf;
using filecalls::isRefusedOpen;
#else
using filecalls::Kind;
using filecalls::kindOfMode;
using filecalls::notRegularText;
using filecalls::syncFolder;
using filecalls::takeFolderGroup;
#endif

namespace {

// What a writer's temporary file is named by: "<name>.tessaline-XXXXXX".
constexpr char kTemporaryMarker[] = ".tessaline-";

// A temporary file's name for the file at path: path, the marker and six random letters or digits.
QString temporaryNameFor(const QString &path)
{
    QString suffix(6, Qt::Uninitialized);
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (QChar &c : suffix)
        c = QLatin1Char(kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)]);
    return path + QLatin1String(kTemporaryMarker) + suffix;
}

#ifndef Q_OS_WIN
// Whether the user uid is one of the group gid (its own group, or a member).
bool userInGroup(uid_t uid, gid_t gid)
{
    std::vector<char> buffer(16384);
    struct passwd pw;
    struct passwd *user = nullptr;
    if (::getpwuid_r(uid, &pw, buffer.data(), buffer.size(), &user) != 0 || !user)
        return false;
    if (user->pw_gid == gid)
        return true;
    const std::string name = user->pw_name;
    struct group gr;
    struct group *found = nullptr;
    if (::getgrgid_r(gid, &gr, buffer.data(), buffer.size(), &found) != 0 || !found)
        return false;
    for (char **member = found->gr_mem; member && *member; ++member)
        if (name == *member)
            return true;
    return false;
}

// Whether another user's file (old, at target) may be replaced by this user's with its group and
// permissions, so that whoever wrote it writes it still: its owner writes it through the group or
// as everyone (or is root), this user may write the folder, and no sticky folder of another user
// keeps the name to its owner. Else the file is written in place.
bool othersKeepWritingAReplacement(const struct stat &old, const QString &target)
{
    const mode_t mode = old.st_mode;
    const bool ownerWrites =
        old.st_uid == 0 || (mode & S_IWOTH) || ((mode & S_IWGRP) && userInGroup(old.st_uid, old.st_gid));
    if (!ownerWrites)
        return false;
    const QString folderPath = FolderOf(target).isEmpty() ? QStringLiteral(".") : FolderOf(target);
    const QByteArray folder = nativeName(folderPath);
    struct stat dir;
    if (::stat(folder.constData(), &dir) != 0 || ::faccessat(AT_FDCWD, folder.constData(), W_OK, AT_EACCESS) != 0)
        return false;
    return !(dir.st_mode & S_ISVTX) || dir.st_uid == ::geteuid();
}
#endif

} // namespace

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
        m_result = fileFailure(kPermissionDenied, path, QStringLiteral("The file is read-only"));
#ifdef Q_OS_WIN
    // The finish replaces the file with delete access: a program that holds it open without letting
    // it be deleted (AutoCAD, a sync client) would make that fail after the whole write. Asked now.
    if (m_result.ok()) {
        const win32::ErrorCode code = win32::replaceAccess(nativeName(m_target));
        if (code == ERROR_SHARING_VIOLATION || code == ERROR_LOCK_VIOLATION)
            m_result = fileFailure(kPermissionDenied, path, systemErrorReason(int(code)));
    }
#endif
    if (!m_result.ok())
        return m_result;

        // The temporary file, beside the file it replaces, under a name no other file has.
#ifndef Q_OS_WIN
    struct stat old;
    const bool exists = ::stat(nativeName(m_target).constData(), &old) == 0 && S_ISREG(old.st_mode);
    // Another user's file (one this user may write, as it is not read-only) is replaced by one with
    // its group and permissions, whole or not at all, when its writers can write that one too; else
    // it is written in place.
    if (exists && old.st_uid != ::geteuid() && !othersKeepWritingAReplacement(old, m_target))
        return startInPlace();
#endif
    int code = EEXIST;
#ifdef Q_OS_WIN
    win32::ErrorCode systemCode = 0;
#endif
    for (int attempt = 0; m_handle < 0 && code == EEXIST && attempt < 100; ++attempt) {
        m_temp = temporaryNameFor(m_target);
#ifdef Q_OS_WIN
        win32::Handle created = nullptr;
        // With the access control list of the file it replaces, not the folder's, until the replace.
        systemCode = win32::createNewLike(nativeName(m_temp), nativeName(m_target), created);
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
        m_handle = ::open(nativeName(m_temp).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                          exists || m_newMode >= 0 ? 0600 : 0666);
#endif
        code = m_handle < 0 ? errno : 0;
    }
    if (m_handle < 0) {
        m_temp.clear();
#ifdef Q_OS_WIN
        const QString reason = code == EEXIST ? pathFileAccessErrorText() : systemErrorReason(int(systemCode));
#else
        const QString reason = code == EEXIST ? pathFileAccessErrorText() : systemErrorReason(code);
#endif
        m_result =
            fileFailure(openErrorNumber(code == EACCES || code == EPERM || code == EROFS, path, true), path, reason);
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
        if (!exists && m_newMode >= 0) {
            // The permissions and group given (a copy's source's): the group's permissions only with
            // that group.
            mode_t mode = mode_t(m_newMode) & 0777;
            if (made.st_gid != gid_t(m_newGroup) && ::fchown(m_handle, uid_t(-1), gid_t(m_newGroup)) != 0)
                mode &= ~mode_t(0070);
            ::fchmod(m_handle, mode);
        }
        // A new file belongs to the folder's group, as a shared folder's files do.
        if (!exists && m_newMode < 0)
            takeFolderGroup(m_handle, m_target);
    }
    if (exists)
        ::fchmod(m_handle, old.st_mode & 0777);
#endif
    // Unbuffered: a buffered file could take bytes the disk refuses later.
    if (!m_file.open(m_handle, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle)) {
        const QString reason = m_file.errorString();
        discard();
        m_result = fileFailure(kPathFileAccessError, path, reason);
        return m_result;
    }
    QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    return m_result;
}

void WholeFileWriter::setNewFilePermissions(unsigned permissions, unsigned group)
{
    m_newMode = int(permissions & 0777);
    m_newGroup = group;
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
    m_result = fileFailure(error, m_result.path, reason);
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
        return m_result.ok() ? fileFailure(kPathFileAccessError, m_result.path, QStringLiteral("Nothing was written"))
                             : m_result;
    if (m_inPlace)
        return finishInPlace();
    QIODevice::close();
    m_file.close();
    // The file takes the old one's place only once its bytes are on the disk and it was closed
    // without an error: a sync or a close can be the first to hear of a full or failing disk.
    const DiskCalls &calls = diskCalls();
    if (const int code = calls.sync(m_handle, m_result.path); code != 0)
        return failed(kPathFileAccessError, systemErrorReason(code));
    if (const int code = calls.close(std::exchange(m_handle, -1), m_result.path); code != 0)
        return failed(kPathFileAccessError, systemErrorReason(code));
    const OldFileRelease old(m_target);
    if (const int code = renameOver(m_temp, m_target); code != 0)
        return failed(kPathFileAccessError, systemErrorReason(code));
    m_temp.clear();
#ifndef Q_OS_WIN
    // The file is new and whole: an old content kept for it by a write in place cut short is over.
    dropPendingCopy(m_target);
#endif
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
        m_result = fileFailure(openErrorNumber(code == EACCES || code == EPERM || code == EROFS, path, true), path,
                               systemErrorReason(code));
        return m_result;
    }
    struct stat st;
    const bool looked = ::fstat(m_handle, &st) == 0;
    if (!looked || !S_ISREG(st.st_mode)) {
        const Kind kind = looked ? kindOfMode(st.st_mode) : Kind::Other;
        discard();
        m_result = fileFailure(kPathFileAccessError, path, notRegularText(kind, m_target != path));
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

// Writes all of bytes at the start of the file (path: the name written, for the seam). 0, or the
// system's error code.
int writeAllAt(int fd, const QByteArray &bytes, const QString &path)
{
    const DiskCalls &calls = diskCalls();
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 n = calls.writeAt(fd, bytes.constData() + done, bytes.size() - done, done, path);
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

// Where the copies of files written in place go (setInPlaceCopies).
struct InPlaceCopies {
    QString folder;
    QString prefix;
};
InPlaceCopies &inPlaceCopies()
{
    static InPlaceCopies copies;
    return copies;
}

constexpr char kCopyMarker[] = "in-place-";
constexpr qsizetype kCopyKeyLength = 16;
// A copy's first line; the name of the file it belongs to follows, a NUL, then the old content.
constexpr char kCopyHeader[] = "Tessaline: the old content of a file written in place\n";

// The copy of the old content of the file target, or "" when no place is named.
QString copyPathOf(const QString &target)
{
    const InPlaceCopies &copies = inPlaceCopies();
    if (copies.folder.isEmpty())
        return QString();
    const QByteArray key = QCryptographicHash::hash(nativeName(target), QCryptographicHash::Sha256).toHex();
    return QDir(copies.folder)
        .filePath(copies.prefix + QLatin1String(kCopyMarker) + QString::fromLatin1(key.left(kCopyKeyLength)));
}

enum class CopyRead { Read, NotMine, Failed };

// Reads the copy at copy: the file it belongs to and its old content. Only a regular file of this
// user's is read (a link is never followed); reason names why one could not be.
CopyRead readCopy(const QString &copy, QString &target, QByteArray &old, QString &reason)
{
    struct stat st;
    if (::lstat(nativeName(copy).constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
        return CopyRead::NotMine;
    int fd = -1;
    do
        fd = ::open(nativeName(copy).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const int code = errno;
        if (code == ENOENT || code == ELOOP)
            return CopyRead::NotMine; // gone, or a link
        reason = systemErrorReason(code);
        return CopyRead::Failed;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
        ::close(fd);
        return CopyRead::NotMine;
    }
    QByteArray bytes;
    const int code = readAllAt(fd, bytes);
    ::close(fd);
    if (code != 0) {
        reason = systemErrorReason(code);
        return CopyRead::Failed;
    }
    const qsizetype headerSize = qsizetype(std::strlen(kCopyHeader));
    const qsizetype end = bytes.startsWith(kCopyHeader) ? bytes.indexOf('\0', headerSize) : -1;
    if (end < 0) {
        reason = QStringLiteral("It is not a copy of a file written in place");
        return CopyRead::Failed;
    }
    target = QFile::decodeName(bytes.mid(headerSize, end - headerSize));
    old = bytes.mid(end + 1);
    return CopyRead::Read;
}

// Whether the copy at copy is this user's, of the file target.
bool isPendingCopyOf(const QString &copy, const QString &target)
{
    QString of;
    QByteArray old;
    QString reason;
    return readCopy(copy, of, old, reason) == CopyRead::Read && of == target;
}

// Keeps old, the content of target, at copy: whole and on the disk before it takes the name, the
// name on the disk too. "", or why it could not be.
QString keepCopy(const QString &copy, const QString &target, const QByteArray &old)
{
    const QByteArray bytes = QByteArray(kCopyHeader) + nativeName(target) + '\0' + old;
    QString temp;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temp = temporaryNameFor(copy);
        do
            fd = ::open(nativeName(temp).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        while (fd < 0 && errno == EINTR);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        return systemErrorReason(errno);
    const DiskCalls &calls = diskCalls();
    int code = writeAllAt(fd, bytes, copy);
    if (code == 0)
        code = calls.sync(fd, copy);
    const int closed = code == 0 ? calls.close(fd, copy) : systemClose(fd, copy);
    if (code == 0)
        code = closed;
    if (code == 0)
        code = renameOver(temp, copy);
    if (code != 0) {
        removeFile(temp);
        return systemErrorReason(code);
    }
    if (const int synced = syncFolder(FolderOf(copy)); synced != 0)
        return systemErrorReason(synced);
    return QString();
}

// Removes the copy (the write it kept the old content for is done, or put back), the removal on the
// disk too: a copy that came back after a power cut would undo the write.
void dropCopy(const QString &copy)
{
    removeFile(copy);
    (void)syncFolder(FolderOf(copy));
}

} // namespace

void WholeFileWriter::dropPendingCopy(const QString &target)
{
    const QString copy = copyPathOf(target);
    if (!copy.isEmpty() && isPendingCopyOf(copy, target))
        dropCopy(copy);
}
#endif

void setInPlaceCopies(const QString &folder, const QString &prefix)
{
#ifndef Q_OS_WIN
    inPlaceCopies() = {folder, prefix};
#else
    Q_UNUSED(folder);
    Q_UNUSED(prefix);
#endif
}

QList<UnrestoredCopy> restoreInPlaceCopies()
{
    QList<UnrestoredCopy> kept;
#ifndef Q_OS_WIN
    const InPlaceCopies copies = inPlaceCopies();
    if (copies.folder.isEmpty())
        return kept;
    const QString start = copies.prefix + QLatin1String(kCopyMarker);
    const QDir folder(copies.folder);
    const QStringList names =
        folder.entryList({start + QLatin1Char('*')}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString &name : names) {
        if (!name.startsWith(start) || name.size() != start.size() + kCopyKeyLength)
            continue;
        const QString copy = folder.filePath(name);
        QString target;
        QByteArray old;
        QString reason;
        const CopyRead read = readCopy(copy, target, old, reason);
        if (read == CopyRead::NotMine)
            continue; // another user's, or no regular file: never read, never removed
        if (read == CopyRead::Failed) {
            kept.append({copy, QString(), reason});
            continue;
        }
        // A file removed since is not made again.
        if (filecalls::entryAt(target).kind == filecalls::Kind::Missing) {
            kept.append({copy, target, QStringLiteral("The file no longer exists")});
            continue;
        }
        WholeFileWriter back(target);
        FileResult r = back.start();
        if (r.ok() && back.write(old) != old.size())
            r = back.result();
        if (r.ok())
            r = back.finish();
        if (!r.ok()) {
            kept.append({copy, target, r.reason});
            continue;
        }
        if (isPendingCopyOf(copy, target))
            dropCopy(copy);
    }
#endif
    return kept;
}

FileResult WholeFileWriter::finishInPlace()
{
#ifdef Q_OS_WIN
    return failed(kPathFileAccessError, pathFileAccessErrorText());
#else
    QIODevice::close();
    const QByteArray bytes = std::exchange(m_pending, QByteArray());
    const QString path = m_result.path;
    const DiskCalls &calls = diskCalls();
    // The old content is kept to be put back: a failure leaves the file as it was.
    QByteArray old;
    if (const int code = readAllAt(m_handle, old); code != 0)
        return failed(kPathFileAccessError, systemErrorReason(code));
    // And kept on the disk, for a write that the end of the program cuts short: unless a copy kept by
    // such a write is there still, which holds the content the file had before that write.
    const QString copy = copyPathOf(m_target);
    const bool madeCopy = !copy.isEmpty() && !isPendingCopyOf(copy, m_target);
    if (madeCopy)
        if (const QString reason = keepCopy(copy, m_target, old); !reason.isEmpty())
            return failed(kPathFileAccessError, QStringLiteral("Its old content could not be kept in ") +
                                                    QDir::toNativeSeparators(copy) +
                                                    QStringLiteral(" before it was written in place: ") + reason);
    // Put back, the copy this write made is no longer needed; a file not put back keeps it for the
    // next start.
    auto putBack = [&](int fd) {
        int code = writeAllAt(fd, old, path);
        while (code == 0 && ::ftruncate(fd, off_t(old.size())) != 0)
            if (errno != EINTR)
                code = errno;
        if (code == 0)
            code = calls.sync(fd, path);
        if (code == 0 && madeCopy)
            dropCopy(copy);
    };
    int code = writeAllAt(m_handle, bytes, path);
    while (code == 0 && ::ftruncate(m_handle, off_t(bytes.size())) != 0)
        if (errno != EINTR)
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
    if (!copy.isEmpty())
        dropCopy(copy);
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

} // namespace tess
