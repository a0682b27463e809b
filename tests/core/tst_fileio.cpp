// Whole files: reading, writing through a temporary file that replaces the old one only when
// complete, the error number of each cause of failure, and the read-only state.

#include "core/fileio.h"
#include "core/leftovers.h"
#include "testsupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <optional>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace tess;

namespace {

const QByteArray kOld("old content\r\n");

QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

#ifndef Q_OS_WIN
struct Owner {
    unsigned user = 0;
    unsigned group = 0;
    unsigned mode = 0;
    bool operator==(const Owner &) const = default;
};
// The owner, group and permissions of what stands at path, links not followed.
Owner ownerOf(const QString &path)
{
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return Owner{~0u, ~0u, ~0u};
    return Owner{unsigned(st.st_uid), unsigned(st.st_gid), unsigned(st.st_mode & 07777)};
}
bool giveAway(const QString &path, unsigned user, unsigned group)
{
    return ::lchown(QFile::encodeName(path).constData(), uid_t(user), gid_t(group)) == 0;
}
#endif
constexpr unsigned kNobody = 65534;
constexpr unsigned kOtherGroup = 4321; // a group neither root nor "nobody" is one of

// While it lives, the file module runs `between` between its look at a name and its open of it.
class BeforeOpen
{
public:
    explicit BeforeOpen(BeforeOpenHook between) : m_previous(setBeforeOpenHook(std::move(between))) {}
    ~BeforeOpen() { setBeforeOpenHook(std::move(m_previous)); }
    BeforeOpen(const BeforeOpen &) = delete;
    BeforeOpen &operator=(const BeforeOpen &) = delete;

private:
    BeforeOpenHook m_previous;
};

} // namespace

class TestFileIO : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void writeReplacesTheWholeFile()
    {
        QTemporaryDir tmp;
        const QString p = tmp.path() + "/a.txt";
        FileResult r = writeWholeFile(p, "first, and longer\r\n");
        QVERIFY(r.ok());
        QCOMPARE(r.path, p);
        r = writeWholeFile(p, "second\r\n");
        QVERIFY(r.ok());
        QCOMPARE(test::fileBytes(p), QByteArray("second\r\n"));
        QVERIFY(writeWholeFile(p, QByteArray()).ok());
        QCOMPARE(QFileInfo(p).size(), 0);
        QCOMPARE(entriesOf(tmp.path()), QStringList{"a.txt"}); // no temporary file left behind
#ifndef Q_OS_WIN
        // The replacement has the permissions of the file it replaces (Windows has no permissions of
        // a group and of others).
        const QFileDevice::Permissions kept = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
        QVERIFY(QFile::setPermissions(p, kept));
        QVERIFY(writeWholeFile(p, "third\r\n").ok());
        QCOMPARE(QFile::permissions(p) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), kept);
#endif
    }

    // What stands at a name that is not a regular file is named for what it is, links followed.
    void notRegularFileTextNamesTheKind_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("folder") << "folder"
                                << "It is a folder, not a file";
        QTest::newRow("pipe") << "pipe"
                              << "It is a pipe (FIFO), not a regular file";
        QTest::newRow("socket") << "socket"
                                << "It is a socket, not a regular file";
        QTest::newRow("link to a device") << "link to a device"
                                          << "It is a link to a device, not to a regular file";
        QTest::newRow("link to a folder") << "link to a folder"
                                          << "It is a link to a folder, not to a file";
        QTest::newRow("dangling link") << "dangling link"
                                       << "It is a link to nothing (a dangling link)";
    }
    void notRegularFileTextNamesTheKind()
    {
#ifdef Q_OS_WIN
        QSKIP("no pipes, sockets or devices in a folder");
#else
        QFETCH(QString, kind);
        QFETCH(QString, text);
        QTemporaryDir tmp;
        const QString path = tmp.path() + "/name";
        if (kind == "folder") {
            QVERIFY(QDir(tmp.path()).mkdir("name"));
        } else if (kind == "pipe") {
            QVERIFY(test::makeFifo(path));
        } else if (kind == "socket") {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            const QByteArray native = QFile::encodeName(path);
            if (native.size() >= qsizetype(sizeof address.sun_path))
                QSKIP("the temporary folder's path is too long for a socket");
            std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
            QCOMPARE(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
            ::close(fd);
        } else if (kind == "link to a device") {
            if (!test::makeDeviceNode(tmp.path() + "/device"))
                QSKIP("only root makes a device node");
            QVERIFY(QFile::link(tmp.path() + "/device", path));
        } else if (kind == "link to a folder") {
            QVERIFY(QFile::link(tmp.path(), path));
        } else {
            QVERIFY(QFile::link(tmp.path() + "/none", path));
        }
        QCOMPARE(notRegularFileText(path), text);
        // A writer refuses it with the same words (a folder has its own, older ones).
        if (kind != "folder" && kind != "link to a folder") {
            const FileResult r = writeWholeFile(path, "new");
            QCOMPARE(r.error, kPathFileAccessError);
            QCOMPARE(r.reason, text);
            QCOMPARE(notReplaceableReason(path), text);
        }
        QStringList left{"name"};
        if (kind == "link to a device")
            left.prepend("device");
        QCOMPARE(entriesOf(tmp.path()), left);
#endif
    }

    // Reading or appending never waits on a pipe, nor on a link to one: both are refused at once,
    // and the pipe stays as it was.
    void readersAndAppendsNeverWaitOnAPipe()
    {
#ifdef Q_OS_WIN
        QSKIP("no named pipes in a folder");
#else
        QTemporaryDir tmp;
        const QString pipe = tmp.path() + "/pipe";
        const QString link = tmp.path() + "/link";
        QVERIFY(test::makeFifo(pipe));
        QVERIFY(QFile::link(pipe, link));
        const test::HangWatchdog watchdog(20, "a reader or an append on a pipe");
        for (const QString &path : {pipe, link}) {
            const QString text = path == pipe ? QStringLiteral("It is a pipe (FIFO), not a regular file")
                                              : QStringLiteral("It is a link to a pipe (FIFO), not to a regular file");
            QByteArray bytes;
            FileResult r = tess::readWholeFile(path, bytes);
            QCOMPARE(r.error, kPathFileAccessError);
            QCOMPARE(r.reason, text);
            r = readFileInPieces(path, 16, [](QByteArrayView) { QFAIL("nothing is read"); });
            QCOMPARE(r.reason, text);
            r = appendToFile(path, "block\r\n");
            QCOMPARE(r.error, kPathFileAccessError);
            QCOMPARE(r.reason, text);
            QFile f(path);
            r = openRegularFile(f, QIODevice::ReadOnly);
            QCOMPARE(r.reason, text);
            QVERIFY(!f.isOpen());
        }
        struct stat st;
        QVERIFY(::lstat(QFile::encodeName(pipe).constData(), &st) == 0 && S_ISFIFO(st.st_mode));
        // An append to a regular file, through a link, is a plain append.
        const QString log = tmp.path() + "/log.txt";
        QVERIFY(writeWholeFile(log, "one\r\n").ok());
        QVERIFY(QFile::link(log, tmp.path() + "/log link"));
        QVERIFY(appendToFile(tmp.path() + "/log link", "two\r\n").ok());
        QCOMPARE(test::fileBytes(log), QByteArray("one\r\ntwo\r\n"));
#endif
    }

    // Each cause of a failed write gives its own number, and the old file stays as it was.
    void writeFailures_data()
    {
        QTest::addColumn<QString>("cause");
        QTest::addColumn<int>("error");
        QTest::newRow("missing folder") << "missing folder" << kPathNotFound;
        QTest::newRow("a file where the folder should be") << "file as folder" << kPathNotFound;
        QTest::newRow("folder in the way") << "folder in the way" << kPathFileAccessError;
        QTest::newRow("read-only file") << "read-only file" << kPermissionDenied;
        QTest::newRow("read-only folder") << "read-only folder" << kPermissionDenied;
        // A write smaller than any buffer, and one larger than the limit many times over.
        QTest::newRow("full disk, small write") << "full disk 6000" << kPathFileAccessError;
        QTest::newRow("full disk, large write") << "full disk 262144" << kPathFileAccessError;
    }
    void writeFailures()
    {
        QFETCH(QString, cause);
        QFETCH(int, error);
        QTemporaryDir tmp;
        const QString dir = tmp.path() + "/work";
        QVERIFY(QDir().mkpath(dir));
        QString path = dir + "/a.txt";
        QByteArray bytes("new\r\n");
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(kOld);
        old.close();

        if (cause == "missing folder") {
            path = dir + "/NOFOLDER/a.txt";
        } else if (cause == "file as folder") {
            path = dir + "/a.txt/b.txt";
        } else if (cause == "folder in the way") {
            QVERIFY(QDir(dir).mkdir("sub"));
            path = dir + "/sub";
        } else if (cause == "read-only file") {
            QVERIFY(setReadOnlyFile(path, true).ok());
        } else if (cause == "read-only folder") {
#ifdef Q_OS_WIN
            QSKIP("the read-only attribute of a folder does not stop writes into it");
#else
            if (test::runningAsRoot())
                QSKIP("root writes into every folder");
            QVERIFY(QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
#endif
        } else if (cause.startsWith("full disk")) {
            bytes = QByteArray(cause.section(' ', 2).toInt(), 'x');
        }

        FileResult r;
        if (cause.startsWith("full disk")) {
            test::FileSizeLimit limit(4096);
            if (!limit.ok())
                QSKIP("no file-size limit to stand in for a full disk");
            r = writeWholeFile(path, bytes);
        } else {
            r = writeWholeFile(path, bytes);
        }
        QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

        QCOMPARE(r.error, error);
        QVERIFY(!r.ok());
        QCOMPARE(r.path, path);
        QVERIFY2(!r.reason.isEmpty(), "the reason is given");
        if (cause.startsWith("full disk"))
            QVERIFY2(r.reason.startsWith("Disk full"), qPrintable(r.reason));
        QCOMPARE(test::fileBytes(dir + "/a.txt"), kOld);
        // Nothing else appeared beside it: the temporary file is gone.
        const QStringList left = cause == "folder in the way" ? QStringList{"a.txt", "sub"} : QStringList{"a.txt"};
        QCOMPARE(entriesOf(dir), left);
        QVERIFY(setReadOnlyFile(dir + "/a.txt", false).ok());
    }

    void readWholeFile_data()
    {
        QTest::addColumn<QString>("cause");
        QTest::addColumn<int>("error");
        QTest::newRow("ok") << "ok" << 0;
        QTest::newRow("empty file") << "empty" << 0;
        QTest::newRow("missing file") << "missing file" << kFileNotFound;
        QTest::newRow("missing folder") << "missing folder" << kPathNotFound;
        QTest::newRow("folder in the way") << "folder in the way" << kPathFileAccessError;
        QTest::newRow("pipe") << "pipe" << kPathFileAccessError;
        QTest::newRow("unreadable file") << "unreadable" << kPermissionDenied;
    }
    void readWholeFile()
    {
        QFETCH(QString, cause);
        QFETCH(int, error);
        QTemporaryDir tmp;
        QString path = tmp.path() + "/a.txt";
        QByteArray expected = kOld;
        if (cause == "empty")
            expected.clear();
        if (cause != "missing file" && cause != "missing folder") {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(expected);
        }
        if (cause == "missing folder") {
            path = tmp.path() + "/NOFOLDER/a.txt";
        } else if (cause == "folder in the way") {
            path = tmp.path() + "/sub";
            QVERIFY(QDir(tmp.path()).mkdir("sub"));
        } else if (cause == "pipe") {
#ifdef Q_OS_WIN
            QSKIP("no named pipes in a folder");
#else
            // Reading a pipe would wait for a writer: it is refused at once.
            path = tmp.path() + "/pipe.txt";
            QCOMPARE(mkfifo(qPrintable(path), 0600), 0);
#endif
        } else if (cause == "unreadable") {
#ifdef Q_OS_WIN
            QSKIP("permission bits do not apply");
#else
            if (test::runningAsRoot())
                QSKIP("root reads every file");
            QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
#endif
        }

        QByteArray bytes("left over");
        const FileResult r = tess::readWholeFile(path, bytes);
        QCOMPARE(r.error, error);
        // Named as the system writes paths, whatever separators it was given with.
        QCOMPARE(r.path, QDir::toNativeSeparators(path));
        if (error == 0) {
            QCOMPARE(bytes, expected);
        } else {
            QVERIFY(bytes.isEmpty());
            QVERIFY(!r.reason.isEmpty());
        }
    }

    // A file written in pieces: the piece the disk refuses fails at once with its cause, every later
    // piece fails too, and finish() keeps the old file; a file whose pieces all fit is put in place.
    void streamedWriteStopsAtTheFirstRefusal()
    {
        QTemporaryDir tmp;
        const QString path = tmp.path() + "/out.txt";
        QVERIFY(writeWholeFile(path, kOld).ok());
        FileResult r;
        qint64 third = 0;
        {
            test::FileSizeLimit limit(4096);
            if (!limit.ok())
                QSKIP("no file-size limit to stand in for a full disk");
            WholeFileWriter out(path);
            QVERIFY(out.start().ok());
            QCOMPARE(out.write(QByteArray(3000, 'a')), 3000);
            QCOMPARE(out.write(QByteArray(3000, 'b')), -1);
            third = out.write("c");
            r = out.finish();
        }
        QCOMPARE(third, -1);
        QCOMPARE(r.error, kPathFileAccessError);
        QCOMPARE(r.path, path);
        QVERIFY2(r.reason.startsWith("Disk full"), qPrintable(r.reason));
        QCOMPARE(test::fileBytes(path), kOld);
        QCOMPARE(entriesOf(tmp.path()), QStringList{"out.txt"});

        // Left unfinished, the writer cancels; finished whole, the file is replaced.
        {
            WholeFileWriter out(path);
            QVERIFY(out.start().ok());
            out.write("half");
        }
        QCOMPARE(test::fileBytes(path), kOld);
        WholeFileWriter out(path);
        QVERIFY(out.start().ok());
        out.write("one ");
        out.write("two");
        QVERIFY(out.finish().ok());
        QCOMPARE(test::fileBytes(path), QByteArray("one two"));
        QCOMPARE(entriesOf(tmp.path()), QStringList{"out.txt"});
    }

    // A large old file is let go of after the new one is in place; nothing of it stays open.
    void replacingALargeFile()
    {
        QTemporaryDir tmp;
        const QString path = tmp.path() + "/big.csv";
        QVERIFY(writeWholeFile(path, QByteArray(20 * 1024 * 1024, 'x')).ok());
        const QStringList openBefore = entriesOf(QStringLiteral("/proc/self/fd"));
        WholeFileWriter out(path);
        QVERIFY(out.start().ok());
        QCOMPARE(out.write("new"), 3);
        QVERIFY(out.finish().ok());
        QCOMPARE(test::fileBytes(path), QByteArray("new"));
        QCOMPARE(entriesOf(tmp.path()), QStringList{"big.csv"});
        // The descriptors left open, where the system lists them (under Wine, "/proc" is Linux's, seen
        // through the Z: drive: the descriptors of Wine's own process, which come and go).
#ifndef Q_OS_WIN
        if (QFileInfo::exists(QStringLiteral("/proc/self/fd")))
            QTRY_COMPARE(entriesOf(QStringLiteral("/proc/self/fd")).size(), openBefore.size());
#else
        Q_UNUSED(openBefore);
#endif
    }

    void readOnlyTogglesOnlyTheWritePermission()
    {
        test::TempProgramFolder tmp;
        const QString p = tmp.writeFile(QStringLiteral("SCRIPTS/a.scr"), "X\r\n");
        QFile::setPermissions(p, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                     QFile::WriteGroup | QFile::ReadOther);
        QVERIFY(!isReadOnlyFile(p));
        QVERIFY(setReadOnlyFile(p, true).ok());
        QVERIFY(isReadOnlyFile(p));
        // Windows has only the read-only attribute: no execute permission, none of a group or of others.
#ifndef Q_OS_WIN
        QFileDevice::Permissions perms = QFile::permissions(p);
        QVERIFY(perms & QFile::ExeOwner);
        QVERIFY(perms & QFile::ReadGroup);
        QVERIFY(!(perms & (QFile::WriteGroup | QFile::WriteOwner)));
#endif
        QVERIFY(setReadOnlyFile(p, false).ok());
        QVERIFY(!isReadOnlyFile(p));
#ifndef Q_OS_WIN
        perms = QFile::permissions(p);
        QVERIFY(perms & QFile::ExeOwner);
        QVERIFY(perms & QFile::ReadOther);
#endif
        QCOMPARE(setReadOnlyFile(tmp.path() + QStringLiteral("SCRIPTS/none.scr"), true).error, 53);
    }

    // Read-only is the owner's write permission missing, or this user not allowed to write the file:
    // root's file of mode 0644 is read-only to another user. As root the rows of another user run
    // as "nobody"; elsewhere they skip (only root can act as another user).
    void readOnlyIsForThisUser_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("otherUser");
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("the owner's 0644") << 0644 << false << false;
        QTest::newRow("the owner's 0444") << 0444 << false << true;
        QTest::newRow("another user's 0644") << 0644 << true << true;
        QTest::newRow("another user's 0666") << 0666 << true << false;
        QTest::newRow("another user's 0466") << 0466 << true << true;
    }
    void readOnlyIsForThisUser()
    {
#ifdef Q_OS_WIN
        QSKIP("permissions of the owner and of others are POSIX");
#else
        QFETCH(int, mode);
        QFETCH(bool, otherUser);
        test::TempProgramFolder tmp;
        QVERIFY(test::openToEveryone(tmp.folder()));
        const QString p = tmp.writeFile(QStringLiteral("DWG/a.dwg"), "AC1027");
        QCOMPARE(::chmod(QFile::encodeName(p).constData(), mode_t(mode)), 0);
        std::optional<test::OtherUser> other;
        if (otherUser) {
            other.emplace();
            if (!other->ok())
                QSKIP("only root can act as another user");
        }
        QTEST(isReadOnlyFile(p), "readOnly");
#endif
    }

    // A pipe put at the name after it was looked at, before it is opened, is refused all the same and
    // never waited on: the open itself does not block.
    void aPipePutInPlaceBeforeTheOpenIsRefused_data()
    {
        QTest::addColumn<bool>("append");
        QTest::newRow("read") << false;
        QTest::newRow("append") << true;
    }
    void aPipePutInPlaceBeforeTheOpenIsRefused()
    {
#ifdef Q_OS_WIN
        QSKIP("no named pipes in a folder");
#else
        QFETCH(bool, append);
        QTemporaryDir tmp;
        const QString path = tmp.path() + "/log.txt";
        QVERIFY(writeWholeFile(path, kOld).ok());
        bool swapped = false;
        const BeforeOpen between(
            [&swapped](const QString &opened) { swapped = QFile::remove(opened) && test::makeFifo(opened); });
        FileResult r;
        {
            const test::HangWatchdog watchdog(20, "an open of a pipe put in place of a file");
            QByteArray bytes;
            r = append ? appendToFile(path, "block\r\n") : tess::readWholeFile(path, bytes);
        }
        QVERIFY(swapped);
        QCOMPARE(r.error, kPathFileAccessError);
        QCOMPARE(r.reason, QStringLiteral("It is a pipe (FIFO), not a regular file"));
        struct stat st;
        QVERIFY(::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISFIFO(st.st_mode));
#endif
    }

    // The errors of the system's sync, sorted: a failing or full disk fails the save; a file system
    // that cannot sync counts as synced (after the full sync was tried); an interrupted call is made
    // again.
    void syncSortsTheSystemsErrors_data()
    {
#ifndef Q_OS_WIN
        QTest::addColumn<QList<int>>("dataSync"); // what each call answers, in turn
        QTest::addColumn<QList<int>>("fullSync");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("calls"); // of both
        QTest::newRow("synced") << QList<int>{0} << QList<int>{} << 0 << 1;
        QTest::newRow("EIO fails") << QList<int>{EIO} << QList<int>{} << EIO << 1;
        QTest::newRow("ENOSPC fails") << QList<int>{ENOSPC} << QList<int>{} << ENOSPC << 1;
        QTest::newRow("EINVAL: the full sync") << QList<int>{EINVAL} << QList<int>{0} << 0 << 2;
        QTest::newRow("ENOSYS: the full sync fails") << QList<int>{ENOSYS} << QList<int>{EIO} << EIO << 2;
        QTest::newRow("ENOTSUP from both") << QList<int>{ENOTSUP} << QList<int>{ENOTSUP} << 0 << 2;
        QTest::newRow("EINTR retries") << QList<int>{EINTR, EINTR, 0} << QList<int>{} << 0 << 3;
        QTest::newRow("EINTR, then EIO") << QList<int>{EINTR, EIO} << QList<int>{} << EIO << 2;
        QTest::newRow("EINTR in the full sync") << QList<int>{ENOSYS} << QList<int>{EINTR, ENOSPC} << ENOSPC << 3;
#endif
    }
    void syncSortsTheSystemsErrors()
    {
#ifdef Q_OS_WIN
        QSKIP("the sync's error numbers are POSIX");
#else
        QFETCH(QList<int>, dataSync);
        QFETCH(QList<int>, fullSync);
        int calls = 0;
        auto answer = [&calls](QList<int> &codes) {
            ++calls;
            return codes.isEmpty() ? -1 : codes.takeFirst(); // -1: called once too often
        };
        const int result = sortedSync(
            7, [&](int fd) { return fd == 7 ? answer(dataSync) : -2; },
            [&](int fd) { return fd == 7 ? answer(fullSync) : -2; });
        QTEST(result, "result");
        QTEST(calls, "calls");
#endif
    }

    // Every read, write and append follows a link only when it is the user's own and leads to a file
    // of the user's own, and a folder on the way only when it is no other user's link; otherwise it
    // is refused, and the link and the file stay as they were.
    void linksAreFollowedOnlyToTheUsersOwnFiles_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<bool>("othersLink");
        QTest::addColumn<bool>("othersFile");
        QTest::addColumn<QString>("folderLink"); // "": no link on the way; "own", "other's": DATA is one
        for (const char *op : {"read", "write", "append"}) {
            QTest::addRow("%s: own link to an own file", op) << op << false << false << "";
            QTest::addRow("%s: another user's link", op) << op << true << false << "";
            QTest::addRow("%s: own link to another user's file", op) << op << false << true << "";
            QTest::addRow("%s: own file through an own folder link", op) << op << false << false << "own";
            QTest::addRow("%s: own file through another user's folder link", op) << op << false << false << "other's";
        }
    }
    void linksAreFollowedOnlyToTheUsersOwnFiles()
    {
#ifdef Q_OS_WIN
        QSKIP("owners of links are POSIX");
#else
        QFETCH(QString, op);
        QFETCH(bool, othersLink);
        QFETCH(bool, othersFile);
        QFETCH(QString, folderLink);
        if (!test::runningAsRoot())
            QSKIP("only root gives files to another user");
        QTemporaryDir tmp;
        const QString file = tmp.path() + "/target.txt";
        QString link = tmp.path() + "/tessaline.log";
        QVERIFY(writeWholeFile(file, kOld).ok());
        QVERIFY(QFile::setPermissions(file, QFile::permissions(file) | QFileDevice::WriteOther));
        QStringList entries{"target.txt", "tessaline.log"};
        if (folderLink.isEmpty()) {
            QVERIFY(QFile::link(file, link));
        } else {
            // DATA is a link to the folder that holds the file itself.
            QVERIFY(QFile::link(tmp.path(), tmp.path() + "/DATA"));
            if (folderLink == "other's")
                QVERIFY(giveAway(tmp.path() + "/DATA", kNobody, kNobody));
            link = tmp.path() + "/DATA/target.txt";
            entries = QStringList{"DATA", "target.txt"};
        }
        if (othersFile)
            QVERIFY(giveAway(file, kNobody, kNobody));
        if (othersLink)
            QVERIFY(giveAway(link, kNobody, kNobody));
        const Owner fileWas = ownerOf(file);

        QByteArray read;
        const FileResult r = op == "read"     ? tess::readWholeFile(link, read)
                             : op == "append" ? appendToFile(link, "new\r\n")
                                              : writeWholeFile(link, "new\r\n");
        QVERIFY(QFileInfo(folderLink.isEmpty() ? link : tmp.path() + "/DATA").isSymLink());
        QCOMPARE(ownerOf(file), fileWas);
        const QByteArray written = op == "read" ? kOld : op == "append" ? kOld + "new\r\n" : QByteArray("new\r\n");
        if (!othersLink && !othersFile && folderLink != "other's") {
            QVERIFY2(r.ok(), qPrintable(r.reason));
            QCOMPARE(test::fileBytes(file), written);
            if (op == "read")
                QCOMPARE(read, kOld);
            return;
        }
        QCOMPARE(r.error, kPathFileAccessError);
        QCOMPARE(r.path, link);
        QVERIFY2(r.reason.contains("belongs to another user"), qPrintable(r.reason));
        QVERIFY(read.isEmpty());
        QCOMPARE(test::fileBytes(file), kOld);
        QCOMPARE(entriesOf(tmp.path()), entries);
#endif
    }

    // A file shared by several users stays writable by all who could write it: its owner, group and
    // permissions are kept, whoever saves it; a new file takes the folder's group.
    void aSavedFileKeepsItsOwnerAndGroup_data()
    {
        QTest::addColumn<bool>("asOther");   // saved by "nobody", not by root
        QTest::addColumn<unsigned>("user");  // the file's owner and group before
        QTest::addColumn<unsigned>("group"); //   (no file when user is ~0u)
        QTest::addColumn<unsigned>("mode");
        QTest::addColumn<unsigned>("folderGroup");
        QTest::addColumn<bool>("replaced"); // by a file of the saver's, the group and permissions kept
        QTest::newRow("own file of another group") << false << 0u << kOtherGroup << 0664u << 0u << true;
        QTest::newRow("another user's file this user may write") << true << 0u << kNobody << 0666u << 0u << true;
        QTest::newRow("another user's file of the group, its owner not one of it")
            << true << 1234u << kNobody << 0660u << 0u << false;
        QTest::newRow("own file of a group this user is not one of")
            << true << kNobody << kOtherGroup << 0640u << 0u << false;
        QTest::newRow("new file in a folder of another group") << false << ~0u << ~0u << 0u << kOtherGroup << true;
    }
    void aSavedFileKeepsItsOwnerAndGroup()
    {
#ifdef Q_OS_WIN
        QSKIP("owners and groups are POSIX");
#else
        QFETCH(bool, asOther);
        QFETCH(unsigned, user);
        QFETCH(unsigned, group);
        QFETCH(unsigned, mode);
        QFETCH(unsigned, folderGroup);
        QFETCH(bool, replaced);
        if (!test::runningAsRoot())
            QSKIP("only root gives files to another user");
        QTemporaryDir tmp;
        QVERIFY(test::openToEveryone(tmp.path()));
        QVERIFY(giveAway(tmp.path(), 0, folderGroup));
        const QString path = tmp.path() + "/Favorites.dat";
        struct stat before = {};
        if (user != ~0u) {
            QVERIFY(writeWholeFile(path, kOld).ok());
            QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(mode)), 0);
            QVERIFY(giveAway(path, user, group));
            QCOMPARE(::stat(QFile::encodeName(path).constData(), &before), 0);
        }
        FileResult r;
        {
            std::optional<test::OtherUser> other;
            if (asOther) {
                other.emplace();
                QVERIFY(other->ok());
            }
            r = writeWholeFile(path, "new\r\n");
        }
        QVERIFY2(r.ok(), qPrintable(r.reason));
        QCOMPARE(test::fileBytes(path), QByteArray("new\r\n"));
        if (user != ~0u) {
            // Replaced, another user's file is the saver's now; its group may still write it.
            const unsigned owner = replaced ? (asOther ? kNobody : 0u) : user;
            QCOMPARE(ownerOf(path), (Owner{owner, group, mode}));
            struct stat after;
            QCOMPARE(::stat(QFile::encodeName(path).constData(), &after), 0);
            QCOMPARE(after.st_ino != before.st_ino, replaced);
        } else {
            QCOMPARE(ownerOf(path).group, folderGroup);
        }
        QCOMPARE(entriesOf(tmp.path()), QStringList{"Favorites.dat"});
#endif
    }

    // A save of another user's file that its group shares is old or new, whenever the program is
    // killed: a kill before the save's end leaves the old content whole.
    void aSaveOfASharedFileKilledHalfWayLeavesTheOldFile()
    {
#ifdef Q_OS_WIN
        QSKIP("owners are POSIX");
#else
        if (!test::runningAsRoot())
            QSKIP("only root acts as another user");
        QTemporaryDir tmp;
        QVERIFY(test::openToEveryone(tmp.path()));
        const QString path = tmp.path() + "/SCRFilter.DAT";
        const QByteArray old = QByteArray(8000, 'o');
        QVERIFY(writeWholeFile(path, old).ok());
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0664), 0);
        QVERIFY(giveAway(path, 0, kNobody));
        pid_t child = -1;
        {
            test::OtherUser other;
            QVERIFY(other.ok());
            child = ::fork();
            if (child == 0) {
                // Killed once every byte was written, before the save's end.
                DiskCalls calls;
                calls.sync = [](int, const QString &) -> int { ::_exit(0); };
                setDiskCalls(calls);
                (void)writeWholeFile(path, "new\r\n");
                ::_exit(1);
            }
        }
        QVERIFY(child > 0);
        int status = -1;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        QCOMPARE(test::fileBytes(path), old);
        QCOMPARE(ownerOf(path), (Owner{0, kNobody, 0664}));
#endif
    }

    // Written in place, another user's file keeps its old content when the write or the sync fails.
    void aFailedSaveInPlaceKeepsTheOldContent_data()
    {
        QTest::addColumn<QString>("cause");
        QTest::newRow("full disk") << "full disk";
        QTest::newRow("failing sync") << "sync";
        QTest::newRow("failing close") << "close";
    }
    void aFailedSaveInPlaceKeepsTheOldContent()
    {
#ifdef Q_OS_WIN
        QSKIP("owners are POSIX");
#else
        QFETCH(QString, cause);
        if (!test::runningAsRoot())
            QSKIP("only root acts as another user");
        QTemporaryDir tmp;
        QVERIFY(test::openToEveryone(tmp.path()));
        const QString path = tmp.path() + "/SCRFilter.DAT";
        QVERIFY(writeWholeFile(path, kOld).ok());
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0666), 0);
        FileResult r;
        {
            test::OtherUser other;
            QVERIFY(other.ok());
            std::optional<test::FileSizeLimit> limit;
            std::optional<test::FailingDiskCall> failing;
            if (cause == "full disk") {
                limit.emplace(4096);
                if (!limit->ok())
                    QSKIP("no file-size limit to stand in for a full disk");
            } else {
                failing.emplace(cause == "sync" ? test::FailingDiskCall::Sync : test::FailingDiskCall::Close,
                                test::kDiskError, QStringLiteral("SCRFilter"));
            }
            r = writeWholeFile(path, QByteArray(6000, 'x'));
        }
        QCOMPARE(r.error, kPathFileAccessError);
        QVERIFY2(r.reason.startsWith(cause == "full disk" ? "Disk full" : "Disk error"), qPrintable(r.reason));
        QCOMPARE(test::fileBytes(path), kOld);
        QCOMPARE(ownerOf(path), (Owner{0, 0, 0666}));
        QCOMPARE(entriesOf(tmp.path()), QStringList{"SCRFilter.DAT"});
#endif
    }

    // A file another program holds open for reading and writing, but without letting it be deleted
    // (AutoCAD with its script, a sync client), cannot be replaced: the save is refused as the file
    // being in use (70) before anything is written, and the file keeps its bytes.
    void aFileHeldWithoutDeleteSharingIsRefusedAsInUse()
    {
#ifndef Q_OS_WIN
        QSKIP("sharing modes are Windows'");
#else
        QTemporaryDir tmp;
        const QString path = tmp.path() + "/tessaline.scr";
        QVERIFY(writeWholeFile(path, kOld).ok());
        const HANDLE held = ::CreateFileW(reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(path).utf16()),
                                          GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        QVERIFY(held != INVALID_HANDLE_VALUE);
        const FileResult r = writeWholeFile(path, "new\r\n");
        ::CloseHandle(held);
        QCOMPARE(r.error, kPermissionDenied);
        QCOMPARE(test::fileBytes(path), kOld);
        QCOMPARE(QDir(tmp.path()).entryList(QDir::Files), QStringList{"tessaline.scr"});
        QVERIFY(writeWholeFile(path, "new\r\n").ok());
        QCOMPARE(test::fileBytes(path), QByteArray("new\r\n"));
#endif
    }

    // A name Windows takes for a device (NUL, CON.txt, COM1) or shortens (dots and blanks at its end:
    // another file) is not the file it says: nothing is written or appended through it.
    void namesWindowsTurnIntoOtherFilesAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        QTest::newRow("NUL") << "NUL"
                             << "It is a device, not a regular file";
        QTest::newRow("a device name with an extension") << "con.scr"
                                                         << "It is a device, not a regular file";
        QTest::newRow("a port") << "COM1"
                                << "It is a device, not a regular file";
        QTest::newRow("a dot at the end") << "tessaline.log."
                                          << "It is not a regular file";
        QTest::newRow("a blank at the end") << "tessaline.log "
                                            << "It is not a regular file";
    }
    void namesWindowsTurnIntoOtherFilesAreRefused()
    {
#ifndef Q_OS_WIN
        QSKIP("these names are files like any other on POSIX");
#else
        QFETCH(QString, name);
        QFETCH(QString, reason);
        QTemporaryDir tmp;
        const QString path = tmp.path() + "/" + name;
        for (const FileResult &r : {writeWholeFile(path, "new\r\n"), appendToFile(path, "new\r\n")}) {
            QCOMPARE(r.error, kPathFileAccessError);
            QCOMPARE(r.reason, reason);
        }
        QCOMPARE(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{});
#endif
    }

    // A failed append takes back its own bytes only, and only while they are one run at the file's
    // end: what another program appended after them, or between two pieces of them, stays.
    void aFailedAppendTakesBackOnlyItsOwnBytes_data()
    {
        QTest::addColumn<QString>("another");
        QTest::newRow("alone") << "";
        QTest::newRow("another append after it") << "after";
        QTest::newRow("another append between its pieces") << "between";
    }
    void aFailedAppendTakesBackOnlyItsOwnBytes()
    {
        QFETCH(QString, another);
#ifdef Q_OS_WIN
        if (another == "between")
            QSKIP("the pieces of a write are the POSIX write seam's");
#endif
        QTemporaryDir tmp;
        const QString log = tmp.path() + "/tessaline.log";
        QVERIFY(writeWholeFile(log, kOld).ok());
        const QByteArray theirs("their block\r\n");
        auto appendTheirs = [&] {
            QFile other(log);
            return other.open(QIODevice::WriteOnly | QIODevice::Append) && other.write(theirs) == theirs.size();
        };
        const DiskCalls system = systemDiskCalls();
        DiskCalls calls = system;
        // The other program appends while this append waits for its sync, which then fails.
        calls.sync = [&](int handle, const QString &path) {
            if (!path.endsWith("tessaline.log"))
                return system.sync(handle, path);
            if (another == "after" && !appendTheirs())
                return EBADF;
            return test::kDiskError;
        };
        // Or the system takes this append in two pieces, and the other program's lands between them.
        int pieces = 0;
        calls.write = [&](int handle, const char *data, qint64 size, const QString &path) -> qint64 {
            if (another != "between" || !path.endsWith("tessaline.log"))
                return system.write(handle, data, size, path);
            if (++pieces == 2 && !appendTheirs())
                return -1;
            return system.write(handle, data, pieces == 1 ? qMin<qint64>(size, 3) : size, path);
        };
        const DiskCalls previous = setDiskCalls(calls);
        const FileResult r = appendToFile(log, "my block\r\n");
        setDiskCalls(previous);
        QCOMPARE(r.error, kPathFileAccessError);
        QVERIFY2(r.reason.startsWith("Disk error"), qPrintable(r.reason));
        const QByteArray expected = another == "after"     ? kOld + "my block\r\n" + theirs
                                    : another == "between" ? kOld + "my " + theirs + "block\r\n"
                                                           : kOld;
        QCOMPARE(test::fileBytes(log), expected);
    }

    // What the look before an open refuses is never opened (a device can act when opened), and what
    // the open finds is looked at again: another user's file put behind an own link since the look is
    // refused too.
    void theOpenKeepsWhatTheLookRefused_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("what");
        for (const char *op : {"read", "append"}) {
            QTest::addRow("%s: a pipe", op) << op << "pipe";
            QTest::addRow("%s: a link to a pipe", op) << op << "link to pipe";
            QTest::addRow("%s: a device", op) << op << "device";
            QTest::addRow("%s: another user's file put behind an own link", op) << op << "swapped";
        }
    }
    void theOpenKeepsWhatTheLookRefused()
    {
#ifdef Q_OS_WIN
        QSKIP("pipes, devices and owners are POSIX");
#else
        QFETCH(QString, op);
        QFETCH(QString, what);
        QTemporaryDir tmp;
        const QString name = tmp.path() + "/tessaline.log";
        const QString file = tmp.path() + "/target.txt";
        const QString theirs = tmp.path() + "/theirs.txt";
        if (what == "pipe") {
            QVERIFY(test::makeFifo(name));
        } else if (what == "link to pipe") {
            QVERIFY(test::makeFifo(file));
            QVERIFY(QFile::link(file, name));
        } else if (what == "device") {
            if (!test::makeDeviceNode(name, test::DeviceNode::Zero))
                QSKIP("only root makes a device");
        } else {
            if (!test::runningAsRoot())
                QSKIP("only root gives files to another user");
            QVERIFY(writeWholeFile(file, kOld).ok());
            QVERIFY(writeWholeFile(theirs, kOld).ok());
            QVERIFY(giveAway(theirs, kNobody, kNobody));
            QVERIFY(QFile::link(file, name));
        }
        QStringList opened;
        const BeforeOpen between([&](const QString &path) {
            opened << path;
            if (what == "swapped")
                ::rename(QFile::encodeName(theirs).constData(), QFile::encodeName(file).constData());
        });
        const test::HangWatchdog watchdog(20, "an open of what is no regular file");
        QByteArray bytes;
        const FileResult r = op == "read" ? tess::readWholeFile(name, bytes) : appendToFile(name, "new\r\n");
        QCOMPARE(r.error, kPathFileAccessError);
        QVERIFY(bytes.isEmpty());
        if (what == "swapped") {
            QCOMPARE(opened, QStringList{file});
            QVERIFY2(r.reason.contains("belongs to another user"), qPrintable(r.reason));
            QCOMPARE(test::fileBytes(file), kOld);
            QCOMPARE(ownerOf(file).user, kNobody);
        } else {
            QCOMPARE(opened, QStringList());
            QVERIFY2(r.reason.contains(what == "device" ? "a device" : "a pipe (FIFO)"), qPrintable(r.reason));
        }
#endif
    }

    // A run lock's name that holds no regular file is never opened (a pipe would hold the start for
    // ever): it is no other copy's lock, and this copy's lock is not taken there.
    void aLockNameThatIsNoRegularFileIsNeverOpened()
    {
#ifdef Q_OS_WIN
        QSKIP("pipes in folders are POSIX");
#else
        QTemporaryDir tmp;
        const QString data = tmp.path() + "/DATA/";
        QVERIFY(QDir().mkpath(data));
        QVERIFY(test::makeFifo(tmp.path() + "/pipe"));
        QVERIFY(test::makeFifo(data + "other-running.lock"));
        QVERIFY(QFile::link(tmp.path() + "/pipe", data + "linked-running.lock"));
        QVERIFY(test::makeFifo(data + "tester-running.lock"));
        QVERIFY(writeWholeFile(data + "tester-list.tmp.tessaline-Ab3xY9", "x").ok());
        const test::HangWatchdog watchdog(20, "a pipe at a lock's name");
        QVERIFY(lockNameRefusal(data + "tester-list.tmp.tessaline-Ab3xY9").isEmpty());
        QVERIFY(lockNameRefusal(data + "missing-running.lock").isEmpty());
        QCOMPARE(lockNameRefusal(data + "other-running.lock"), QString("It is a pipe (FIFO), not a regular file"));
        QCOMPARE(lockNameRefusal(data + "linked-running.lock"), QString("It is a link, not a regular file"));
        QVERIFY(!anotherCopyRuns(data, data + "own-running.lock"));
        removeLeftovers({data, data + "own-running.lock", {}, tmp.path() + "/TEMP", {}});
        QCOMPARE(entriesOf(data), (QStringList{"linked-running.lock", "other-running.lock", "tester-running.lock"}));
#endif
    }

    // At start, what saves cut short left behind goes: the writers' temporary files in DATA, SCRIPTS,
    // the settings file's folder and beside the batch script (only while no other copy runs on the
    // program folder) and the settings work folders of ended processes. Nothing else: other names
    // (a user's own copies), links, folders, a running copy's.
    void leftoversOfCutShortSavesAreRemoved_data()
    {
        QTest::addColumn<QString>("otherLock");
        QTest::newRow("no other copy") << "";
        QTest::newRow("another copy's lock, its process ended") << "ended";
        QTest::newRow("another copy runs") << "running";
    }
    void leftoversOfCutShortSavesAreRemoved()
    {
        QFETCH(QString, otherLock);
        QTemporaryDir tmp;
        const QString data = tmp.path() + "/DATA/";
        const QString out = tmp.path() + "/OUT/";
        const QString temp = tmp.path() + "/TEMP/";
        const QString ended = "2000000000"; // past any process id the system gives
        const QString own = QString::number(QCoreApplication::applicationPid());
        const QStringList dataFiles{"tester-list.tmp",
                                    "tester-list.tmp.tessaline-Ab3xY9", // a writer's
                                    "tester-s.tmp.Q1w2E3",              // the user's own copies
                                    "Favorites.dat.backup",
                                    "tessaline.log.2024q1",
                                    "Favorites.dat",
                                    "tessaline.log",
                                    "notes.readme",
                                    "tester-list.tmp.tessaline-Ab3",
                                    "tester-list.tmp.tessaline-Ab3xY9!",
                                    "tester-s.tmp"};
        auto put = [](const QString &path) {
            return QDir().mkpath(QFileInfo(path).absolutePath()) && writeWholeFile(path, "x").ok();
        };
        for (const QString &name : dataFiles)
            QVERIFY(put(data + name));
        for (const QString &name : QStringList{"tessaline.scr", "tessaline.scr.tessaline-Zz9Zz9",
                                               "tessaline.scr.backup", "drawing.dwg.tessaline-Zz9Zz9", "drawing.dwg"})
            QVERIFY(put(out + name));
        const QString scripts = tmp.path() + "/SCRIPTS/";
        for (const QString &name : QStringList{"a.scr", "a.scr.tessaline-Qq1Qq1", "a.scr.backup"})
            QVERIFY(put(scripts + name));
        for (const QString &name :
             QStringList{"tessaline-settings-" + ended + "-AbCdEf", "tessaline-settings-" + own + "-AbCdEf",
                         "tessaline-settings-1-AbCdEf", "other-" + ended + "-AbCdEf"})
            QVERIFY(put(temp + name + "/settings-1.ini"));
#ifndef Q_OS_WIN
        // Another user's leftover is that user's to remove.
        const bool asRoot = test::runningAsRoot();
        if (asRoot) {
            QVERIFY(put(data + "tester-s.tmp.tessaline-N0b0dy"));
            QVERIFY(giveAway(data + "tester-s.tmp.tessaline-N0b0dy", kNobody, kNobody));
        }
        QVERIFY(QFile::link(data + "tester-s.tmp", data + "tester-s.tmp.tessaline-L1nk00"));
        QVERIFY(QFile::link(temp + "tessaline-settings-1-AbCdEf", temp + "tessaline-settings-" + ended + "-L1nk00"));
#endif
        QLockFile ownLock(data + "tester-running.lock");
        QVERIFY(ownLock.tryLock(0));
        std::optional<QLockFile> other;
        if (!otherLock.isEmpty()) {
            // A lock as another copy writes it; one whose process ended names an id no process has.
            other.emplace(data + "other-running.lock");
            QVERIFY(other->tryLock(0));
            if (otherLock == "ended") {
                QByteArray content = test::fileBytes(data + "other-running.lock");
                content = ended.toLatin1() + content.mid(content.indexOf('\n'));
                other.reset();
                QFile f(data + "other-running.lock");
                QVERIFY(f.open(QIODevice::WriteOnly) && f.write(content) == content.size());
            }
        }
        QCOMPARE(anotherCopyRuns(data, data + "tester-running.lock"), otherLock == "running");

        removeLeftovers({data, data + "tester-running.lock", {out + "tessaline.scr"}, temp, {scripts, data, ""}});

        QStringList keptData = dataFiles;
        QStringList keptOut{"drawing.dwg", "drawing.dwg.tessaline-Zz9Zz9", "tessaline.scr", "tessaline.scr.backup"};
        if (otherLock == "running")
            keptOut << "tessaline.scr.tessaline-Zz9Zz9";
        else
            keptData.removeAll("tester-list.tmp.tessaline-Ab3xY9");
        keptData << "tester-running.lock";
        if (otherLock == "running" || otherLock == "ended")
            keptData << "other-running.lock";
#ifndef Q_OS_WIN
        keptData << "tester-s.tmp.tessaline-L1nk00";
        if (asRoot)
            keptData << "tester-s.tmp.tessaline-N0b0dy";
#endif
        keptData.sort();
        keptOut.sort();
        QCOMPARE(entriesOf(data), keptData);
        QCOMPARE(entriesOf(out), keptOut);
        QCOMPARE(entriesOf(scripts), otherLock == "running"
                                         ? (QStringList{"a.scr", "a.scr.backup", "a.scr.tessaline-Qq1Qq1"})
                                         : (QStringList{"a.scr", "a.scr.backup"}));
        QStringList keptTemp{"tessaline-settings-" + own + "-AbCdEf", "other-" + ended + "-AbCdEf"};
#ifndef Q_OS_WIN
        // Process 1 runs on POSIX (init); Windows gives no process that number.
        keptTemp << "tessaline-settings-1-AbCdEf"
                 << "tessaline-settings-" + ended + "-L1nk00";
#endif
        keptTemp.sort();
        QCOMPARE(entriesOf(temp), keptTemp);
#ifndef Q_OS_WIN
        QVERIFY(QFileInfo::exists(temp + "tessaline-settings-1-AbCdEf/settings-1.ini"));
#endif
    }
};

QTEST_GUILESS_MAIN(TestFileIO)
#include "tst_fileio.moc"
