/*
 * Helpers that let tests control what the program meets on disk and in the system: access to
 * fixtures and golden files, and scoped objects that change process-wide state in their
 * constructor and restore it in their destructor. FailingDiskCall swaps the file module's
 * disk-call table, FileSizeLimit and HeldFile change a resource limit or a lease together with a
 * signal handler, OtherUser switches the process's ids, and HangWatchdog runs a thread that ends
 * the process unless it is released in time. Each restores exactly what it found, so nested
 * instances undo in turn.
 */
#include "testsupport.h"

#include "core/listutils.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <csignal>
#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <sys/prctl.h>
#include <sys/sysmacros.h>
#endif

namespace tess::test {

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    // An unreadable file yields the marker rather than empty bytes, so a comparison shows that the
    // file was missing instead of reporting it as empty.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QString dataPath(const QString &relative)
{
    return relative.isEmpty() ? QStringLiteral(TESSALINE_TEST_DATA)
                              : QStringLiteral(TESSALINE_TEST_DATA) + QLatin1Char('/') + relative;
}

QStringList inListingOrder(const QString &folder, const QStringList &names)
{
    QStringList listing;
    // Files, including hidden and system ones, are collected in the iterator's own unsorted order.
    for (QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System); it.hasNext();)
        listing << it.nextFileInfo().fileName();
    QStringList ordered = names;
    const auto rank = [&listing](const QString &name) {
        const qsizetype i = listing.indexOf(name);
        // A name absent from the listing ranks after every listed one, and the stable sort keeps
        // ties in their given order: with listing b,a the names a,x,b become b,a,x.
        return i < 0 ? listing.size() : i;
    };
    std::stable_sort(ordered.begin(), ordered.end(),
                     [&rank](const QString &a, const QString &b) { return rank(a) < rank(b); });
    return ordered;
}

QString sharedFixturePath(const QString &relative)
{
    const QString path = QStringLiteral(TESSALINE_SHARED_FIXTURES) + QLatin1Char('/') + relative;
    return QFileInfo::exists(path) ? path : QString();
}

namespace {

QList<QByteArray> linesOf(QByteArray text)
{
    // Normalising CR LF and dropping one final newline makes "a CR LF b LF" and "a LF b" both give
    // lines a and b, and empty text gives no lines rather than one empty line.
    text.replace("\r\n", "\n");
    if (text.endsWith('\n'))
        text.chop(1);
    return text.isEmpty() ? QList<QByteArray>() : text.split('\n');
}

} // namespace

QString goldenMismatch(const QByteArray &actual, const QString &relative)
{
    const QString path = dataPath(relative);
    // Only the value 1 rewrites the file; if the variable is unset or holds anything else, the
    // texts are compared.
    if (qEnvironmentVariableIntValue("TESSALINE_UPDATE_GOLDEN") == 1) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return QStringLiteral("cannot rewrite the golden file %1").arg(path);
        f.write(actual);
        qWarning("rewrote the golden file %s", qPrintable(path));
        // A rewrite counts as a match, so the test passes and only the warning reports it.
        return QString();
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("no golden file %1 (TESSALINE_UPDATE_GOLDEN=1 writes it)").arg(path);
    const QList<QByteArray> want = linesOf(f.readAll());
    const QList<QByteArray> got = linesOf(actual);
    QStringList differences;
    // Lines are compared by position up to the longer text, stopping after 20 differences; a
    // missing line reads as the end-of-file marker, so a text that is one line short differs only
    // at that last line.
    for (qsizetype i = 0; i < qMax(want.size(), got.size()) && differences.size() < 20; ++i) {
        const QByteArray w = i < want.size() ? want.at(i) : QByteArray("<end of file>");
        const QByteArray g = i < got.size() ? got.at(i) : QByteArray("<end of file>");
        if (w != g)
            differences << QStringLiteral("line %1\n  golden: %2\n  actual: %3")
                               .arg(i + 1)
                               .arg(QString::fromUtf8(w), QString::fromUtf8(g));
    }
    if (differences.isEmpty())
        return QString();
    return QStringLiteral("%1 differs (TESSALINE_UPDATE_GOLDEN=1 rewrites it) at\n").arg(relative) +
           differences.join(QLatin1Char('\n'));
}

FailingDiskCall::FailingDiskCall(Call call, int code, const QString &pathPart)
{
    const DiskCalls system = systemDiskCalls();
    // The lambda holds its own shared_ptr to the counter, so every copy inside the installed table
    // counts into the integer that failures reads; an empty pathPart is contained in every path,
    // so every file fails.
    auto fails = [failures = m_failures, code, pathPart](const QString &path) {
        if (!path.contains(pathPart))
            return false;
        ++*failures;
        return true;
    };
    DiskCalls calls = system;
    if (call == Sync)
        calls.sync = [system, fails, code](int handle, const QString &path) {
            return fails(path) ? code : system.sync(handle, path);
        };
    else
        calls.close = [system, fails, code](int handle, const QString &path) {
            // Close runs first in every case, so the handle is released even when the failure code
            // is reported.
            const int closed = system.close(handle, path);
            return fails(path) ? code : closed;
        };
    m_previous = setDiskCalls(calls);
}

FailingDiskCall::~FailingDiskCall() { setDiskCalls(m_previous); }

HangWatchdog::HangWatchdog(int seconds, const char *what)
    : m_thread([this, seconds, what] {
          std::unique_lock lock(m_mutex);
          // The thread waits up to the limit; the predicate covers spurious wakeups and a notify
          // sent before the wait begins.
          if (!m_done.wait_for(lock, std::chrono::seconds(seconds), [this] { return m_finished; })) {
              std::fprintf(stderr, "FAIL!  : still waiting after %d s: %s\n", seconds, what);
              std::fflush(stderr);
              // _Exit ends the process at once, without destructors or atexit handlers, because
              // the main thread may be the one that hangs.
              std::_Exit(1);
          }
      })
{
}

HangWatchdog::~HangWatchdog()
{
    {
        const std::lock_guard lock(m_mutex);
        // The flag is set under the lock, so the waiting thread cannot miss it between its check
        // and its wait; join then waits for that thread to end.
        m_finished = true;
    }
    m_done.notify_one();
    m_thread.join();
}

#ifdef Q_OS_WIN
FileSizeLimit::FileSizeLimit(qint64) {}
FileSizeLimit::~FileSizeLimit() = default;

bool makeFifo(const QString &) { return false; }
bool makeDeviceNode(const QString &, DeviceNode) { return false; }
#else
FileSizeLimit::FileSizeLimit(qint64 bytes)
{
    rlimit limit{};
    // If the limit cannot be read, nothing is changed and ok stays false.
    if (getrlimit(RLIMIT_FSIZE, &limit) != 0)
        return;
    m_oldSoft = limit.rlim_cur;
    m_limited = true;
    // SIGXFSZ is ignored before the limit is lowered, so a write past it returns EFBIG instead of
    // ending the process; only the soft limit changes.
    m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    limit.rlim_cur = rlim_t(bytes);
    m_ok = setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

FileSizeLimit::~FileSizeLimit()
{
    // SIG_DFL, the usual previous handler, is a null pointer: whether the limit was read says
    // whether there is anything to put back.
    if (!m_limited)
        return;
    // The soft limit may always be raised back up to the hard one.
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = rlim_t(m_oldSoft);
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, m_oldHandler);
}

bool makeFifo(const QString &path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }

bool saveKilledAfterTheWrite(const QString &path, const QByteArray &bytes, const std::function<void()> &inChild)
{
    const pid_t child = ::fork();
    // In the child, inChild runs first; then a disk-call table whose writeAt forwards to pwrite
    // exits with code 7 right after writing to path, and any other end of the save exits with 1.
    if (child == 0) {
        if (inChild)
            inChild();
        DiskCalls calls;
        calls.writeAt = [path](int handle, const char *data, qint64 size, qint64 offset, const QString &name) {
            const qint64 n = ::pwrite(handle, data, size_t(size), off_t(offset));
            if (name == path)
                ::_exit(7);
            return n;
        };
        setDiskCalls(calls);
        (void)writeWholeFile(path, bytes);
        ::_exit(1);
    }
    int status = -1;
    // The parent reports true only when the child ended normally with code 7; a failed fork gives
    // a negative pid and false.
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 7;
}

bool makeDeviceNode(const QString &path, DeviceNode device)
{
    // The memory devices' numbers on Linux: 1,3 is the null device and 1,5 the zero device.
    const dev_t number = device == DeviceNode::Null ? makedev(1, 3) : makedev(1, 5);
    return ::geteuid() == 0 && ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0600, number) == 0;
}
#endif

bool runningAsRoot()
{
#ifdef Q_OS_WIN
    return false;
#else
    return ::geteuid() == 0;
#endif
}

bool markHidden(const QString &path)
{
#ifdef Q_OS_WIN
    const std::wstring native = QDir::toNativeSeparators(path).toStdWString();
    const DWORD attributes = ::GetFileAttributesW(native.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           ::SetFileAttributesW(native.c_str(), attributes | FILE_ATTRIBUTE_HIDDEN);
#else
    // Elsewhere a leading dot is what hides a file, so nothing is changed and only the name is
    // checked.
    return QFileInfo(path).fileName().startsWith(QLatin1Char('.'));
#endif
}

bool runningUnderWine()
{
#ifdef Q_OS_WIN
    // Wine's ntdll exports wine_get_version; Windows' does not.
    const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    return ntdll && ::GetProcAddress(ntdll, "wine_get_version");
#else
    return false;
#endif
}

bool makeProgram(const QString &path)
{
#ifdef Q_OS_WIN
    return QFileInfo(path).isFile();
#else
    return QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner | QFileDevice::ExeUser |
                                           QFileDevice::ExeGroup | QFileDevice::ExeOther);
#endif
}

bool makeSymbolicLink(const QString &target, const QString &link)
{
#ifdef Q_OS_WIN
    const std::wstring from = QDir::toNativeSeparators(link).toStdWString();
    const std::wstring to = QDir::toNativeSeparators(target).toStdWString();
    const DWORD folder = QFileInfo(target).isDir() ? SYMBOLIC_LINK_FLAG_DIRECTORY : 0;
    // Without the privilege of links, as Windows' developer mode allows.
    constexpr DWORD kUnprivileged = 0x2;
    if (!CreateSymbolicLinkW(from.c_str(), to.c_str(), folder | kUnprivileged))
        return false;
    // Made, and not only reported made.
    const DWORD attributes = GetFileAttributesW(from.c_str());
    // A report of success without a reparse point on the link, as Wine gives, returns false here.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
#else
    return QFile::link(target, link);
#endif
}

#ifdef Q_OS_WIN
HeldFile::HeldFile(const QString &path)
{
    // Share mode 0 opens the file exclusively, so other opens of it fail while the handle lives.
    const HANDLE h = CreateFileW(reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(path).utf16()), GENERIC_READ, 0,
                                 nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    m_ok = h != INVALID_HANDLE_VALUE;
    m_handle = m_ok ? h : nullptr;
}

HeldFile::~HeldFile()
{
    if (m_handle)
        CloseHandle(m_handle);
}
#else
HeldFile::HeldFile(const QString &path)
{
    m_fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (m_fd < 0)
        return;
    // SIGIO is ignored before the lease is taken, since a lease break signals the holder; where
    // F_SETLEASE is not defined, ok stays false.
    m_oldHandler = std::signal(SIGIO, SIG_IGN);
#ifdef F_SETLEASE
    m_ok = ::fcntl(m_fd, F_SETLEASE, F_RDLCK) == 0;
#endif
}

HeldFile::~HeldFile()
{
    if (m_fd < 0)
        return;
    ::close(m_fd);
    std::signal(SIGIO, m_oldHandler);
}
#endif

#ifdef Q_OS_LINUX
OtherUser::OtherUser()
{
    constexpr unsigned nobody = 65534;
    uid_t u[3];
    gid_t g[3];
    // The process goes on only when it runs as effective root and its current ids and groups can
    // be read; otherwise ok stays false and nothing has changed.
    if (::geteuid() != 0 || ::getresuid(&u[0], &u[1], &u[2]) != 0 || ::getresgid(&g[0], &g[1], &g[2]) != 0)
        return;
    const int count = ::getgroups(0, nullptr);
    if (count < 0)
        return;
    QList<gid_t> groups(count);
    if (count > 0 && ::getgroups(count, groups.data()) != count)
        return;
    // Supplementary groups are dropped first, while still root, since setgroups is refused once
    // the effective user is nobody.
    if (::setgroups(0, nullptr) != 0)
        return;
    // The saved ids stay root's, so that the destructor may take them back.
    if (::setresgid(nobody, nobody, 0) == 0) {
        if (::setresuid(nobody, nobody, 0) == 0) {
            m_ok = true;
        } else {
            ::setresgid(g[0], g[1], g[2]);
        }
    }
    // On any failure the original groups are restored, and a failed user change also puts back the
    // group ids.
    if (!m_ok) {
        ::setgroups(size_t(groups.size()), groups.data());
        return;
    }
    for (int i = 0; i < 3; ++i) {
        m_uid[i] = u[i];
        m_gid[i] = g[i];
    }
    for (const gid_t id : groups)
        m_groups << id;
}

OtherUser::~OtherUser()
{
    if (!m_ok)
        return;
    // Root first: then the groups may be put back.
    if (::setresuid(0, 0, 0) != 0)
        qFatal("cannot become root again");
    QList<gid_t> groups;
    for (const unsigned id : std::as_const(m_groups))
        groups << gid_t(id);
    // Groups and group ids are restored while the process is still root, and the user ids come
    // last, because setting them gives up root.
    if (::setgroups(size_t(groups.size()), groups.data()) != 0 || ::setresgid(m_gid[0], m_gid[1], m_gid[2]) != 0 ||
        ::setresuid(m_uid[0], m_uid[1], m_uid[2]) != 0)
        qFatal("cannot take back the user and groups of the test");
    // A change of user made the process undumpable; the leak check at exit needs it dumpable.
    ::prctl(PR_SET_DUMPABLE, 1);
}
#else
OtherUser::OtherUser() = default;
OtherUser::~OtherUser() = default;
#endif

bool openToEveryone(const QString &folder)
{
    if (!QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                           QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                           QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther))
        return false;
#ifndef Q_OS_WIN
    for (QDir up(QFileInfo(folder).absoluteFilePath()); up.cdUp();) {
        // Every folder above must be enterable by others, or the other user could not reach
        // folder; the walk stops at the root, so a folder under a mode 0700 home fails here.
        if (!(QFile::permissions(up.path()) & QFileDevice::ExeOther))
            return false;
        if (up.isRoot())
            break;
    }
#endif
    return true;
}

QString lispFolder(const QString &programFolder)
{
    QString folder = programFolder + QStringLiteral("/LISP/");
    // A folder C:\Prog where case is ignored gives C:\Prog/LISP/, then C:\PROG/LISP/, then
    // C:/PROG/LISP/.
    if (pathCaseSensitivity() == Qt::CaseInsensitive)
        folder = folder.toUpper();
    return folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

} // namespace tess::test
