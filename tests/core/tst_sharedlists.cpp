// The list files several users share (stored filters, favourite folders): a save merges the
// window's edits onto the file as it is now, under the list's lock.

#include "core/favourites.h"
#include "core/fileio.h"
#include "testsupport.h"

#include <QDeadlineTimer>
#include <QLockFile>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <memory>

using namespace tess;

class TestSharedLists : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Two users add to one list at once: the second save waits while the first holds the list's lock,
    // then merges onto what the first wrote, so both additions stay.
    void additionsAtOnceBothStay()
    {
        test::Fixture fx;
        QTemporaryDir dir;
        const QString list = dir.filePath(QStringLiteral("SCRFilter.DAT"));
        QVERIFY(writeWholeFile(list, "*.dwg\r\n").ok());
        QLockFile other(list + QStringLiteral(".lock")); // the other user's save under way
        QVERIFY(other.tryLock(0));

        ListEditsSave mine;
        std::unique_ptr<QThread> saving(QThread::create([&] {
            mine = saveListEdits(list, {QStringLiteral("*.dwg")}, {QStringLiteral("*.dwg"), QStringLiteral("A*.dwg")},
                                 Qt::CaseSensitive);
        }));
        saving->start();
        // Without the lock the save is long done by now; with it, it waits for the other one.
        saving->wait(QDeadlineTimer(kListLockWaitMs / 4));
        // The other user's save, merged onto the file as that user read it before this one saved.
        QVERIFY(writeWholeFile(list, "*.dwg\r\nB*.dwg\r\n").ok());
        other.unlock();
        QVERIFY(saving->wait(QDeadlineTimer(60000)));

        QVERIFY(mine.result.ok());
        QCOMPARE(test::fileBytes(list), QByteArray("*.dwg\r\nA*.dwg\r\nB*.dwg\r\n"));
        QVERIFY(!QFileInfo::exists(list + QStringLiteral(".lock")));
    }

#ifndef Q_OS_WIN
    // Something else than a regular file at the lock's name (a pipe) is never opened: the save goes
    // on without the lock.
    void pipeAtTheLockNameIsNotOpened()
    {
        test::Fixture fx;
        QTemporaryDir dir;
        const QString list = dir.filePath(QStringLiteral("Favorites.dat"));
        QVERIFY(writeWholeFile(list, "/a/\r\n").ok());
        QVERIFY(test::makeFifo(list + QStringLiteral(".lock")));
        const test::HangWatchdog watchdog(20, "a list's save with a pipe at its lock's name");
        const ListEditsSave saved = saveListEdits(list, {QStringLiteral("/a/")},
                                                  {QStringLiteral("/a/"), QStringLiteral("/b/")}, Qt::CaseSensitive);
        QVERIFY(saved.result.ok());
        QCOMPARE(test::fileBytes(list), QByteArray("/a/\r\n/b/\r\n"));
    }
#endif
};

QTEST_GUILESS_MAIN(TestSharedLists)
#include "tst_sharedlists.moc"
