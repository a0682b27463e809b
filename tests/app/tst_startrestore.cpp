// The start puts back what a save in place that an earlier run's end cut short had kept of the
// file's old content, before anything is read, and names the file and its copy when it cannot.

#include "app/application.h"
#include "core/fileio.h"
#include "core/settingskeys.h"
#include "testsupport.h"
#include "uitest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace tess;

namespace {

// Used as both the owner and the group id given to the shared file, so that the file belongs to a
// user other than the root the test runs as.
constexpr unsigned kNobody = 65534;

} // namespace

// Checks the start's restore of a save in place that an end cut short, once with the file left as
// the save left it and once with a link put at its name.
class TestStartRestore : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each row gives whether the file's name is turned into a link before the start.
    void aSaveInPlaceCutShortIsPutBackAtTheStart_data()
    {
        QTest::addColumn<bool>("linked"); // another user put a link at the file's name since
        QTest::newRow("put back") << false;
        QTest::newRow("the file is another user's link") << true;
    }
    // Leaves a cut-short save behind on disk, then starts the application and checks whether the
    // old content comes back or a message names both files.
    void aSaveInPlaceCutShortIsPutBackAtTheStart()
    {
#ifdef Q_OS_WIN
        QSKIP("owners are POSIX");
#else
        QFETCH(bool, linked);
        if (!test::runningAsRoot())
            QSKIP("only root gives files to another user");
        test::Fixture fx;
        QVERIFY(writeOtherSetting(OtherKeys::TipsShow, 0));
        // The old content is 5000 bytes of 'o' and a CRLF, 5002 bytes in all.
        const QByteArray old = QByteArray(5000, 'o') + "\r\n";
        const QString shared = fx.writeFile(QStringLiteral("DATA/SCRFilter.DAT"), old);
        QCOMPARE(::chmod(QFile::encodeName(shared).constData(), 0644), 0);
        QCOMPARE(::chown(QFile::encodeName(shared).constData(), kNobody, kNobody), 0);
        QVERIFY(test::saveKilledAfterTheWrite(shared, "*.bak\r\n",
                                              [&] { setInPlaceCopies(fx.data(), QStringLiteral("tester-")); }));
        // The killed save wrote its 7 bytes over the start of the file and left the rest, so the
        // file still holds 5002 bytes: the new 7, then the old content from byte 7 on.
        QCOMPARE(test::fileBytes(shared), "*.bak\r\n" + old.mid(7));
        // Exactly one copy of the old content must be left in the data folder under the prefix set
        // for the save.
        const QStringList copies = QDir(fx.data()).entryList({QStringLiteral("tester-in-place-*")}, QDir::Files);
        QCOMPARE(copies.size(), 1);
        const QString copy = fx.data() + copies.first();
        const QString victim = fx.writeFile(QStringLiteral("private.txt"), "private\n");
        // The link points at a file the test owns, and it is given to the same user as the shared
        // file, so only the link's target tells the two cases apart.
        if (linked) {
            QVERIFY(QFile::remove(shared));
            QVERIFY(QFile::link(victim, shared));
            QCOMPARE(::lchown(QFile::encodeName(shared).constData(), kNobody, kNobody), 0);
            fx.prompter().expectMessage();
        }
        Application app;
        QVERIFY(app.start());
        // With the link, the start shows one message naming the file and its copy, keeps the copy,
        // and leaves the link's target as it was.
        if (linked) {
            QCOMPARE(fx.prompter().shown().size(), 1);
            const QString text = fx.prompter().shown().first().text;
            QVERIFY2(text.contains(QDir::toNativeSeparators(shared)) && text.contains(QDir::toNativeSeparators(copy)),
                     qPrintable(text));
            QVERIFY(QFileInfo::exists(copy));
            QCOMPARE(test::fileBytes(victim), QByteArray("private\n"));
        } else {
            QVERIFY(fx.prompter().shown().isEmpty());
            QCOMPARE(test::fileBytes(shared), old);
            QVERIFY(!QFileInfo::exists(copy));
        }
        app.finish();
#endif
    }
};

QTEST_MAIN(TestStartRestore)

#include "tst_startrestore.moc"
