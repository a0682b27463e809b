// Files shared by several users: a save of another user's file written in place is old or new
// whatever ends the program (the old content kept on the disk and put back at the next start), and
// a file an append makes takes its folder's group.

#include "core/fileio.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <utility>

#ifndef Q_OS_WIN
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace tess;

namespace {

constexpr unsigned kNobody = 65534;
constexpr unsigned kOtherGroup = 4321; // a group neither root nor "nobody" is one of

#ifndef Q_OS_WIN
QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

bool giveAway(const QString &path, unsigned user, unsigned group)
{
    return ::lchown(QFile::encodeName(path).constData(), uid_t(user), gid_t(group)) == 0;
}

struct stat statOf(const QString &path)
{
    struct stat st = {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st;
}
#endif

} // namespace

class TestSharedSaves : public QObject
{
    Q_OBJECT

    QTemporaryDir m_tmp;
    QString m_data;   // where the copies go
    QString m_shared; // another user's file, written in place
    QByteArray m_old;

private Q_SLOTS:
    void init()
    {
#ifdef Q_OS_WIN
        QSKIP("owners and groups are POSIX");
#else
        if (!test::runningAsRoot())
            QSKIP("only root gives files to another user");
        m_data = m_tmp.path() + "/DATA";
        QVERIFY(QDir().mkpath(m_data));
        setInPlaceCopies(m_data + "/", "tester-");
        // Another user's file that its owner alone writes: a save writes it in place.
        m_shared = m_tmp.path() + "/SCRFilter.DAT";
        m_old.clear();
        for (int i = 0; i < 2000; ++i)
            m_old += "old line " + QByteArray::number(i) + "\r\n";
        QVERIFY(writeWholeFile(m_shared, m_old).ok());
        QCOMPARE(::chmod(QFile::encodeName(m_shared).constData(), 0644), 0);
        QVERIFY(giveAway(m_shared, kNobody, kNobody));
#endif
    }
    void cleanup()
    {
        setInPlaceCopies(QString(), QString());
        if (!m_shared.isEmpty())
            QFile::remove(m_shared);
        if (!m_data.isEmpty())
            QDir(m_data).removeRecursively();
    }

#ifndef Q_OS_WIN
    // A save in place cut short between its write and the rest leaves the new content's head over
    // the old content's tail; the next start puts the old content back, byte for byte, also after a
    // later save of the file was cut short or failed while the first one's copy was there.
    void aSaveInPlaceCutShortIsPutBackWhole_data()
    {
        QTest::addColumn<QString>("then"); // what happened to a second save of the file
        QTest::newRow("one save") << "";
        QTest::newRow("a second save cut short too") << "killed";
        QTest::newRow("a second save that failed") << "failed";
    }
    void aSaveInPlaceCutShortIsPutBackWhole()
    {
        QFETCH(QString, then);
        const struct stat before = statOf(m_shared);
        QVERIFY(test::saveKilledAfterTheWrite(m_shared, "new\r\n"));
        QCOMPARE(test::fileBytes(m_shared), "new\r\n" + m_old.mid(5));
        if (then == "killed") {
            QVERIFY(test::saveKilledAfterTheWrite(m_shared, "newer\r\n"));
            QCOMPARE(test::fileBytes(m_shared), "newer\r\n" + m_old.mid(7));
        } else if (then == "failed") {
            test::FailingDiskCall failing(test::FailingDiskCall::Sync, test::kDiskError, "SCRFilter.DAT");
            QVERIFY(!writeWholeFile(m_shared, "newer\r\n").ok());
        }
        QCOMPARE(entriesOf(m_data).size(), 1);

        const QList<UnrestoredCopy> kept = restoreInPlaceCopies();
        QVERIFY(kept.isEmpty());
        QCOMPARE(test::fileBytes(m_shared), m_old);
        QCOMPARE(entriesOf(m_data), QStringList());
        const struct stat after = statOf(m_shared);
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_uid, uid_t(kNobody));
        QCOMPARE(after.st_mode & 07777, mode_t(0644));
        // Put back once: the next start finds nothing to do.
        QVERIFY(writeWholeFile(m_shared, "next\r\n").ok());
        QVERIFY(restoreInPlaceCopies().isEmpty());
        QCOMPARE(test::fileBytes(m_shared), QByteArray("next\r\n"));
    }

    // A save in place that ends, well or not, leaves no copy; one that went through over a copy
    // still there (in place, or replacing the file that is now this user's) removes it, so that the
    // next start does not undo the save; and a copy that cannot be made cancels the save before the
    // file is touched.
    void aSaveInPlaceLeavesNoCopy_data()
    {
        QTest::addColumn<bool>("pending");  // a copy of an earlier save cut short is there
        QTest::addColumn<bool>("replaced"); // the file is this user's, replaced by the save
        QTest::addColumn<QString>("fails"); // the call of the save that fails
        QTest::newRow("saved") << false << false << "";
        QTest::newRow("write failed") << false << false << "write";
        QTest::newRow("sync failed") << false << false << "sync";
        QTest::newRow("saved over a copy still there") << true << false << "";
        QTest::newRow("replaced over a copy still there") << true << true << "";
    }
    void aSaveInPlaceLeavesNoCopy()
    {
        QFETCH(bool, pending);
        QFETCH(bool, replaced);
        QFETCH(QString, fails);
        if (pending)
            QVERIFY(test::saveKilledAfterTheWrite(m_shared, "new\r\n"));
        if (replaced)
            QVERIFY(giveAway(m_shared, 0, 0));
        const ino_t inode = statOf(m_shared).st_ino;
        const QByteArray before = test::fileBytes(m_shared);
        FileResult r;
        {
            // A full disk refuses the first write of the file; a failing one every sync of it.
            DiskCalls calls;
            calls.writeAt = [this, refused = false](int handle, const char *data, qint64 size, qint64 offset,
                                                    const QString &path) mutable -> qint64 {
                if (path == m_shared && !std::exchange(refused, true)) {
                    errno = ENOSPC;
                    return -1;
                }
                return ::pwrite(handle, data, size_t(size), off_t(offset));
            };
            if (fails == "write") {
                const DiskCalls previous = setDiskCalls(calls);
                r = writeWholeFile(m_shared, "saved\r\n");
                setDiskCalls(previous);
            } else {
                test::FailingDiskCall failing(test::FailingDiskCall::Sync, test::kDiskError,
                                              fails == "sync" ? "SCRFilter.DAT" : "no such file");
                r = writeWholeFile(m_shared, "saved\r\n");
            }
        }
        QCOMPARE(r.ok(), fails.isEmpty());
        QCOMPARE(test::fileBytes(m_shared), !fails.isEmpty() ? before : QByteArray("saved\r\n"));
        QCOMPARE(statOf(m_shared).st_ino != inode, replaced);
        // A failing disk that took the old content back without a sync keeps the copy a while more.
        if (fails != "sync")
            QCOMPARE(entriesOf(m_data), QStringList());
        QVERIFY(restoreInPlaceCopies().isEmpty());
        QCOMPARE(test::fileBytes(m_shared), !fails.isEmpty() ? before : QByteArray("saved\r\n"));
        QCOMPARE(entriesOf(m_data), QStringList());
    }
    void aCopyThatCannotBeMadeCancelsTheSave()
    {
        test::FailingDiskCall failing(test::FailingDiskCall::Sync, test::kDiskError, "tester-in-place-");
        const FileResult r = writeWholeFile(m_shared, "new\r\n");
        QVERIFY(!r.ok());
        QVERIFY2(r.reason.contains(QDir::toNativeSeparators(m_data)), qPrintable(r.reason));
        QCOMPARE(test::fileBytes(m_shared), m_old);
        QCOMPARE(entriesOf(m_data), QStringList());
    }

    // The copy is put back by the rule of every write: never through a link another user put at the
    // file's name; nor is a file removed since made again. Either way the copy stays, named with the
    // file it belongs to; another user's file at a copy's name is neither read nor removed.
    void aCopyThatCannotBePutBackStays_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("the file is another user's link") << "link";
        QTest::newRow("the file is gone") << "removed";
    }
    void aCopyThatCannotBePutBackStays()
    {
        QFETCH(QString, change);
        QVERIFY(test::saveKilledAfterTheWrite(m_shared, "new\r\n"));
        const QStringList copies = entriesOf(m_data);
        QCOMPARE(copies.size(), 1);
        const QString copy = m_data + "/" + copies.first();
        const QByteArray copyBytes = test::fileBytes(copy);
        const QString victim = m_tmp.path() + "/private.txt";
        QVERIFY(writeWholeFile(victim, "private\n").ok());
        QVERIFY(QFile::remove(m_shared));
        if (change == "link") {
            QVERIFY(QFile::link(victim, m_shared));
            QVERIFY(giveAway(m_shared, kNobody, kNobody));
        }
        // Another user's file named as a copy of this user's.
        const QString planted = m_data + "/tester-in-place-0123456789abcdef";
        QVERIFY(writeWholeFile(planted, QByteArray("Tessaline: the old content of a file written in place\n") +
                                            QFile::encodeName(victim) + '\0' + "planted")
                    .ok());
        QVERIFY(giveAway(planted, kNobody, kNobody));

        const QList<UnrestoredCopy> kept = restoreInPlaceCopies();
        QCOMPARE(kept.size(), 1);
        QCOMPARE(kept.first().copy, copy);
        QCOMPARE(kept.first().file, m_shared);
        QVERIFY(!kept.first().reason.isEmpty());
        QCOMPARE(test::fileBytes(copy), copyBytes);
        QCOMPARE(test::fileBytes(victim), QByteArray("private\n"));
        QCOMPARE(statOf(planted).st_uid, uid_t(kNobody));
        QCOMPARE(QFileInfo(m_shared).isSymLink(), change == "link");
    }

    // A file an append makes (the run log) takes the folder's group as a saved one does; a file that
    // was there keeps its own.
    void anAppendGivesTheFileItMakesTheFolderGroup_data()
    {
        QTest::addColumn<bool>("existed");
        QTest::newRow("new file") << false;
        QTest::newRow("file that was there") << true;
    }
    void anAppendGivesTheFileItMakesTheFolderGroup()
    {
        QFETCH(bool, existed);
        const QString path = m_data + "/tessaline.log";
        if (existed)
            QVERIFY(writeWholeFile(path, "old\r\n").ok());
        QVERIFY(giveAway(m_data, 0, kOtherGroup));
        const FileResult r = appendToFile(path, "line\r\n");
        QVERIFY2(r.ok(), qPrintable(r.reason));
        QCOMPARE(test::fileBytes(path), (existed ? QByteArray("old\r\n") : QByteArray()) + "line\r\n");
        QCOMPARE(unsigned(statOf(path).st_gid), existed ? 0u : kOtherGroup);
    }
#endif
};

QTEST_GUILESS_MAIN(TestSharedSaves)
#include "tst_sharedsaves.moc"
