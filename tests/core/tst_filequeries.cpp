// What the disk holds at a path: existence and access tests, folder creation, listings.
#include "core/fileio.h"
#include "core/filequeries.h"
#include "core/folderentries.h"
#include "core/listutils.h"
#include "core/prompts.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <unistd.h>
#endif

// The value of a column of the current row.
#define FETCHED(type, name) (*static_cast<type *>(QTest::qData(#name, ::qMetaTypeId<type>())))

using namespace tess;

namespace {

void touch(const QString &path, const QByteArray &bytes = "x")
{
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
    f.write(bytes);
}

} // namespace

class TestFileQueries : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void existenceTests();
    void anotherUsersFolderAndFileAreRefused();
    void existenceTestsCountEntriesAlike_data();
    void existenceTestsCountEntriesAlike();
    void pathExistsIgnoresCaseAndHidesHidden();
    void pathExistsReportsABadLookup();
    void pathExistenceAnswersAsPathExists();
    void fileAccessStatus();
    void fileAccessStatusOfUnreadableFile();
    void makeFolderPath();
    void makeFolderPathFailsWhereAFileStands();
    void makeFolderPathOnUncAndHiddenFolders();
    void makeFolderPathWithoutPermission();
    void listFilesMatching();
};

// ---- Existence and access ----

void TestFileQueries::existenceTests()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString d = dir.path() + QLatin1Char('/');
    touch(d + "x.dwg");
    touch(d + ".hidden.dwg");
    QVERIFY(test::markHidden(d + ".hidden.dwg"));
    QVERIFY(QDir(d).mkdir("sub"));
    QVERIFY(QDir(d).mkdir(".hsub"));
    QVERIFY(test::markHidden(d + ".hsub"));

    QCOMPARE(ShlFileExists(d + "x.dwg"), 1);
    QCOMPARE(ShlFileExists(d + ".hidden.dwg"), 1);
    QCOMPARE(ShlFileExists(d + "sub"), 1);
    QCOMPARE(ShlFileExists(d + "missing"), 0);
    QCOMPARE(ShlFileExists(QString()), 0);
    QCOMPARE(ShlIsDirectory(d + "sub"), 16);
    QCOMPARE(ShlIsDirectory(d + "x.dwg"), 0);
    QCOMPARE(ShlIsDirectory(d + "missing"), 0);
}

// Every existence test counts an entry kind the same way: the ordinary lookups (Path_Exists as
// spelled and in another case, its cache, FileAccessStatus) find only ordinary files, ShlFileExists
// any entry, ListFilesMatching and the SAVEAS target test (Path_ExistsAnyFile and its cache) every file.
void TestFileQueries::existenceTestsCountEntriesAlike_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("ordinary");
    QTest::addColumn<bool>("anyEntry");
    QTest::addColumn<bool>("listed");

    QTest::newRow("file") << "plain.dwg" << true << true << true;
    QTest::newRow("hidden file") << ".hidden.dwg" << false << true << true;
    QTest::newRow("folder") << "folder.dwg" << false << true << false;
    QTest::newRow("missing") << "missing.dwg" << false << false << false;
#ifndef Q_OS_WIN
    QTest::newRow("pipe") << "pipe.dwg" << false << true << false;
    QTest::newRow("link to a file") << "link.dwg" << true << true << true;
    QTest::newRow("link to nothing") << "dangling.dwg" << false << false << false;
#endif
}

void TestFileQueries::existenceTestsCountEntriesAlike()
{
    test::ScriptedPrompter prompter; // any box fails the test
    QFETCH(QString, name);
    QFETCH(bool, ordinary);
    QTemporaryDir dir;
    const QString d = dir.path() + QLatin1Char('/');
    touch(d + "plain.dwg");
    touch(d + ".hidden.dwg");
    QVERIFY(test::markHidden(d + ".hidden.dwg"));
    QVERIFY(QDir(d).mkdir("folder.dwg"));
#ifndef Q_OS_WIN
    QCOMPARE(mkfifo(qPrintable(d + "pipe.dwg"), 0600), 0);
    QVERIFY(QFile::link(d + "plain.dwg", d + "link.dwg"));
    QVERIFY(QFile::link(d + "nothing.dwg", d + "dangling.dwg"));
#endif
    const QString path = d + name;
    const QString otherCase = d + name.toUpper();

    QCOMPARE(Path_Exists(path, name), ordinary ? 1 : 0);
    QCOMPARE(Path_Exists(otherCase, name), ordinary ? 1 : 0);
    PathExistence cache;
    QCOMPARE(cache.exists(otherCase, name), ordinary ? 1 : 0);
    QCOMPARE(cache.exists(path, name), ordinary ? 1 : 0);
    QCOMPARE(FileAccessStatus(path), ordinary ? 0 : -1);
    QCOMPARE(ShlFileExists(path), FETCHED(bool, anyEntry) ? 1 : 0);
    QCOMPARE(ListFilesMatching(d + "*.dwg").contains(name), FETCHED(bool, listed));
    QCOMPARE(Path_ExistsAnyFile(path, name), FETCHED(bool, listed) ? 1 : 0);
    QCOMPARE(Path_ExistsAnyFile(otherCase, name), FETCHED(bool, listed) ? 1 : 0);
    PathExistence everyFile(PathExistence::Files::All);
    QCOMPARE(everyFile.exists(otherCase, name), FETCHED(bool, listed) ? 1 : 0);
    QCOMPARE(everyFile.exists(path, name), FETCHED(bool, listed) ? 1 : 0);
    QVERIFY(prompter.shown().isEmpty());
}

void TestFileQueries::pathExistsIgnoresCaseAndHidesHidden()
{
    test::ScriptedPrompter prompter; // any box fails the test
    QTemporaryDir dir;
    const QString d = dir.path() + QLatin1Char('/');
    QVERIFY(QDir(d).mkdir("DATA"));
    touch(d + "DATA/X.DWG");
    touch(d + "DATA/.tester-list.tmp");
    QVERIFY(test::markHidden(d + "DATA/.tester-list.tmp"));

    QCOMPARE(Path_Exists(d + "DATA/X.DWG", "x.dwg"), 1);
    QCOMPARE(Path_Exists(d + "DATA/x.dwg", "x.dwg"), 1); // the lookup itself ignores case
    // Only the name is looked up ignoring case; the folders are found as the file system finds them.
    QCOMPARE(Path_Exists(d + "data/x.dwg", "x.dwg"), pathCaseSensitivity() == Qt::CaseSensitive ? 0 : 1);
    QCOMPARE(Path_Exists(d + "DATA/X.DWG", "y.dwg"), 0);
    QCOMPARE(Path_Exists(d + "DATA/*.dwg", "X.DWG"), 1);
    QCOMPARE(Path_Exists(d + "DATA/missing.dwg", "missing.dwg"), 0);
    QCOMPARE(Path_Exists(d + "NOFOLDER/missing.dwg", "missing.dwg"), 0);
    QCOMPARE(Path_Exists(d + "DATA/.tester-list.tmp", ".tester-list.tmp"), 0);
    QCOMPARE(Path_Exists(d + "DATA", "DATA"), 0);
    QVERIFY(prompter.shown().isEmpty());
}

void TestFileQueries::pathExistsReportsABadLookup()
{
    test::ScriptedPrompter prompter;
    prompter.expectMessage(vbOK);
    QTemporaryDir dir;
    QCOMPARE(Path_Exists(dir.path() + "/D*/x.dwg", "x.dwg"), 0);
    QCOMPARE(prompter.shown().size(), 1);
    QCOMPARE(prompter.last().text,
             QStringLiteral("Error 52 (Filename Error) x.dwg in procedure Path_Exists of Module Module1"));
    QCOMPARE(prompter.last().style, int(vbOKOnly));
    QCOMPARE(prompter.last().title, appTitle());

    // The same lookup through the cache names it the same way.
    prompter.expectMessage(vbOK);
    PathExistence cache;
    QCOMPARE(cache.exists(dir.path() + "/D*/x.dwg", "x.dwg"), 0);
    QCOMPARE(prompter.shown().size(), 2);
    QCOMPARE(prompter.last().text, prompter.shown().first().text);
}

void TestFileQueries::pathExistenceAnswersAsPathExists()
{
    test::ScriptedPrompter prompter; // any box fails the test
    QTemporaryDir dir;
    const QString d = dir.path() + QLatin1Char('/');
    QVERIFY(QDir(d).mkpath("DATA/Sub.dwg"));
    QVERIFY(QDir(d).mkpath("EMPTY"));
    for (const char *name : {"X.DWG", "a.dwg", "A.DWG", "\u212a.dwg", "stra\u00dfe.dwg", ".tester-list.tmp"})
        touch(d + "DATA/" + QString::fromUtf8(name));
    QVERIFY(test::markHidden(d + "DATA/.tester-list.tmp"));

    // Every query twice, through one cache, so the later ones are answered from the listings.
    const QList<QPair<const char *, const char *>> queries = {
        {"DATA/X.DWG", "x.dwg"},
        {"DATA/x.dwg", "x.dwg"},
        {"DATA/x.dwg", "y.dwg"},
        {"DATA/a.DWG", "A.dwg"},
        {"DATA/k.dwg", "K.DWG"},
        {"DATA/STRASSE.dwg", "strasse.dwg"},
        {"DATA/STRA\u1e9eE.dwg", "STRA\u1e9eE.dwg"},
        {"DATA/sub.dwg", "sub.dwg"},
        {"DATA/.TESTER-LIST.tmp", ".tester-list.tmp"},
        {"DATA/missing.dwg", "missing.dwg"},
        {"data/x.dwg", "x.dwg"},
        {"NOFOLDER/missing.dwg", "missing.dwg"},
        {"EMPTY/x.dwg", "x.dwg"},
        {"DATA/*.dwg", "X.DWG"},
        {"DATA", "DATA"},
    };
    PathExistence cache;
    PathExistence everyFile(PathExistence::Files::All);
    for (int round = 0; round < 2; ++round) {
        for (const auto &[path, name] : queries) {
            const QString full = d + QString::fromUtf8(path);
            const QString fileName = QString::fromUtf8(name);
            QCOMPARE(cache.exists(full, fileName), Path_Exists(full, fileName));
            QCOMPARE(everyFile.exists(full, fileName), Path_ExistsAnyFile(full, fileName));
        }
    }
    QCOMPARE(everyFile.exists(d + "DATA/.TESTER-LIST.tmp", ".tester-list.tmp"), 1);
    QVERIFY(prompter.shown().isEmpty());
}

void TestFileQueries::fileAccessStatus()
{
    QTemporaryDir dir;
    const QString d = dir.path() + QLatin1Char('/');
    touch(d + "x.dwg");
    touch(d + ".hidden.dwg");
    QVERIFY(test::markHidden(d + ".hidden.dwg"));
    QVERIFY(QDir(d).mkdir("sub"));

    QCOMPARE(FileAccessStatus(d + "x.dwg"), 0);
    // A hidden drawing is not there for the ordinary lookup, as for Path_Exists.
    QCOMPARE(FileAccessStatus(d + ".hidden.dwg"), -1);
    QCOMPARE(Path_Exists(d + ".hidden.dwg", ".hidden.dwg"), 0);
    QCOMPARE(FileAccessStatus(d + "missing.dwg"), -1);
    QCOMPARE(FileAccessStatus(d + "sub"), -1);
    QCOMPARE(FileAccessStatus(QString()), -1);
#ifndef Q_OS_WIN
    // A pipe is no drawing, and opening it must not hang the check.
    QCOMPARE(mkfifo(qPrintable(d + "pipe.dwg"), 0600), 0);
    QCOMPARE(FileAccessStatus(d + "pipe.dwg"), -1);
#endif
}

void TestFileQueries::fileAccessStatusOfUnreadableFile()
{
#ifdef Q_OS_WIN
    QSKIP("permission bits do not apply");
#else
    if (test::runningAsRoot())
        QSKIP("root reads every file");
    QTemporaryDir dir;
    const QString f = dir.path() + "/locked.dwg";
    touch(f);
    QVERIFY(QFile::setPermissions(f, QFileDevice::WriteOwner));
    QCOMPARE(FileAccessStatus(f), -1);
#endif
}

// ---- Folders and listings ----

void TestFileQueries::makeFolderPath()
{
    QTemporaryDir dir;
    const QString d = dir.path();
    QVERIFY(MakeFolderPath(d + "/A/B/C"));
    QVERIFY(QFileInfo(d + "/A/B/C").isDir());
    QVERIFY(MakeFolderPath(d + "/A/B/C"));   // again: nothing to do
    QVERIFY(MakeFolderPath(d + "/A/B2/C/")); // a trailing separator names the same levels
    QVERIFY(QFileInfo(d + "/A/B2/C").isDir());
    QVERIFY(!MakeFolderPath(QString()));
    QVERIFY(!MakeFolderPath(d + "/A/B*/C"));
}

void TestFileQueries::makeFolderPathFailsWhereAFileStands()
{
    QTemporaryDir dir;
    const QString d = dir.path();
    QVERIFY(QDir(d).mkdir("A"));
    touch(d + "/A/B");
    QVERIFY(!MakeFolderPath(d + "/A/B/C"));
    QVERIFY(QFileInfo(d + "/A/B").isFile());
    QVERIFY(!MakeFolderPath(d + "/A/B"));
}

void TestFileQueries::makeFolderPathOnUncAndHiddenFolders()
{
    QTemporaryDir dir;
    const QString d = dir.path();
    QVERIFY(QDir(d).mkdir(".hidden"));
    QVERIFY(test::markHidden(d + "/.hidden"));
    QVERIFY(MakeFolderPath(d + "/.hidden/.deeper/x"));
    QVERIFY(QFileInfo(d + "/.hidden/.deeper/x").isDir());
#ifdef Q_OS_WIN
    QSKIP("no share to write to");
#else
    // "//tmp/..." has the form of "\\server\share\...": its first two levels are the root and are
    // never created; the levels below are.
    QVERIFY(d.startsWith(QLatin1Char('/')));
    const QString unc = QLatin1Char('/') + d + "/U/V";
    QVERIFY(MakeFolderPath(unc));
    QVERIFY(QFileInfo(d + "/U/V").isDir());
    QVERIFY(!MakeFolderPath("//no-such-server-here/share/U"));
#endif
}

void TestFileQueries::makeFolderPathWithoutPermission()
{
#ifdef Q_OS_WIN
    QSKIP("permission bits do not apply");
#else
    if (test::runningAsRoot())
        QSKIP("root writes every folder");
    QTemporaryDir dir;
    const QString d = dir.path();
    QVERIFY(QDir(d).mkdir("ro"));
    QVERIFY(QFile::setPermissions(d + "/ro", QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    QVERIFY(!MakeFolderPath(d + "/ro/A/B"));
    QFile::setPermissions(d + "/ro", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
#endif
}

void TestFileQueries::listFilesMatching()
{
    QTemporaryDir dir;
    const QString d = dir.path() + QLatin1Char('/');
    for (const char *name : {"a.dwg", "B.DWG", ".hidden.dwg", "c.txt", "[x]#1.dwg", "ab.dwg"})
        touch(d + QString::fromLatin1(name));
    QVERIFY(test::markHidden(d + ".hidden.dwg"));
    QVERIFY(QDir(d).mkdir("folder.dwg"));

    auto sorted = [](QStringList l) {
        l.sort();
        return l;
    };
    QCOMPARE(sorted(ListFilesMatching(d + "*.dwg")),
             (QStringList{".hidden.dwg", "B.DWG", "[x]#1.dwg", "a.dwg", "ab.dwg"}));
    QCOMPARE(sorted(ListFilesMatching(d + "?.dwg")), (QStringList{"B.DWG", "a.dwg"}));
    // Only "*" and "?" are wildcards: "[" and "#" stand for themselves.
    QCOMPARE(ListFilesMatching(d + "[x]#1.dwg"), QStringList{"[x]#1.dwg"});
    QCOMPARE(ListFilesMatching(d + "x.dwg"), QStringList{""});
    QCOMPARE(ListFilesMatching(d + "*.xyz"), QStringList{""});
    QCOMPARE(ListFilesMatching(d + "missing/*.dwg"), QStringList{""});
    QCOMPARE(ListFilesMatching(d + "folder.dwg"), QStringList{""});
}

// A folder this user may not list and a file this user may not write, as another user (root) made
// them: the listing test says no for the folder (not merely "it is a folder"), the file is read-only
// to the program, and a save to it is refused with the file kept. Windows decides this by access
// control lists, which Wine does not keep: under Wine run by an ordinary user, a root-owned folder
// of mode 0700 and file of mode 0644 stand in for them. tools/wintest makes them and names their
// folder in TESSALINE_OTHER_USERS_FILES for its run as user 65534; elsewhere the test is skipped.
void TestFileQueries::anotherUsersFolderAndFileAreRefused()
{
    const QString folder = qEnvironmentVariable("TESSALINE_OTHER_USERS_FILES");
    if (folder.isEmpty())
        QSKIP("no other user's files: tools/wintest makes them for its unprivileged run under Wine");
    const QString locked = folder + QStringLiteral("/locked");
    const QString theirs = folder + QStringLiteral("/theirs.txt");
    QVERIFY(QFileInfo(locked).isDir());
    QVERIFY(isListableFolder(folder));
    QVERIFY(!isListableFolder(locked));
    QVERIFY(!isReadOnlyFile(folder + QStringLiteral("/missing.txt")));
    QVERIFY(isReadOnlyFile(theirs));
    const QByteArray before = test::fileBytes(theirs);
    const FileResult r = writeWholeFile(theirs, "new\r\n");
    QCOMPARE(r.error, kPermissionDenied);
    QCOMPARE(test::fileBytes(theirs), before);
}

QTEST_GUILESS_MAIN(TestFileQueries)
#include "tst_filequeries.moc"
