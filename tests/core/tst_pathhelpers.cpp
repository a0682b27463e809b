/*
 * Checks the path-text helpers, the disk queries, marker extraction and the system-name helpers
 * against table rows and against files built in temporary folders. Each data function feeds rows
 * through QTest columns. The FETCHED macro reads a column of the current row without a local
 * variable, so one slot can compare several outputs for the same path. Disk tests build their
 * trees under QTemporaryDir and mark dot names hidden where Windows needs an attribute. They skip
 * where the platform or a root user would make a check meaningless, and a ScriptedPrompter stands
 * in for message boxes so that expected boxes can be read back.
 */
#include "core/appenvironment.h"
#include "core/filequeries.h"
#include "core/markedtext.h"
#include "core/pathtext.h"
#include "core/systemfacts.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <limits>

// The value of a column of the current row.
#define FETCHED(type, name) (*static_cast<type *>(QTest::qData(#name, ::qMetaTypeId<type>())))

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace tess;

namespace {

// On POSIX an effective user id of 0 passes every permission check, so tests that need a denied
// read or write skip for it. Here it returns false on Windows, but those tests skip on Windows
// before they call it.
bool runningAsRoot()
{
#ifdef Q_OS_WIN
    return false;
#else
    return geteuid() == 0;
#endif
}

// Creates or truncates the file and writes the bytes, one "x" by default, so the file is not
// empty. QVERIFY2 names the path on failure, but it returns only from this helper, so the calling
// test goes on after a failed open.
void touch(const QString &path, const QByteArray &bytes = "x")
{
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
    f.write(bytes);
}

// A hidden file or folder: a dot name, which Windows needs marked as well.
void markHidden(const QString &path)
{
#ifdef Q_OS_WIN
    // Windows hides by attribute, not by name, so the current attributes are read and the hidden
    // bit is added to them rather than replacing them.
    const std::wstring native = QDir::toNativeSeparators(path).toStdWString();
    QVERIFY(SetFileAttributesW(native.c_str(), GetFileAttributesW(native.c_str()) | FILE_ATTRIBUTE_HIDDEN));
#else
    // Here the leading dot is what hides the entry, so this only checks that the caller passed a
    // dot name.
    QVERIFY(QFileInfo(path).fileName().startsWith(QLatin1Char('.')));
#endif
}

} // namespace

// Each slot with a _data partner runs once for each row of that partner's table.
class TestPathHelpers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void primitives_data();
    void primitives();
    void nameParts_data();
    void nameParts();
    void parentFolderOf_data();
    void parentFolderOf();
    void folderFromRoot_data();
    void folderFromRoot();
    void shellPathStrings_data();
    void shellPathStrings();

    void existenceTests();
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

    void textBetweenMarkers_data();
    void textBetweenMarkers();
    void userAndComputerNames();
    void versionCodes_data();
    void versionCodes();
    void versionOfThisSystem();
};

// ---- Path primitives ----

void TestPathHelpers::primitives_data()
{
    // "%" in an expected text stands for the platform's separator (a path without one gets it).
    QTest::addColumn<QString>("path");
    // root is the length pathRootLength gives, isRoot is whether the whole path is a root, and
    // last is the index of the final separator, or -1 when there is none.
    QTest::addColumn<int>("root");
    QTest::addColumn<bool>("isRoot");
    QTest::addColumn<int>("last");
    QTest::addColumn<QString>("with");
    QTest::addColumn<QString>("without");

    // For "C:\A\x.dwg" the root "C:\" is 3 characters and the last separator sits at index 4,
    // before "x.dwg". Adding a separator appends a backslash even though the path names a file.
    QTest::newRow("file") << "C:\\A\\x.dwg" << 3 << false << 4 << "C:\\A\\x.dwg\\"
                          << "C:\\A\\x.dwg";
    QTest::newRow("folder with separator") << "C:\\A\\" << 3 << false << 4 << "C:\\A\\"
                                           << "C:\\A";
    // At a root, withoutTrailingSeparator keeps the separator, so "C:\" stays "C:\", and
    // lastSeparatorIndex still reports index 2.
    QTest::newRow("drive root") << "C:\\" << 3 << true << 2 << "C:\\"
                                << "C:\\";
    QTest::newRow("drive root, slash") << "C:/" << 3 << true << 2 << "C:/"
                                       << "C:/";
    // A drive letter alone has a root of 2 and no separator, so the platform separator, written
    // "%", is added.
    QTest::newRow("drive alone") << "C:" << 2 << true << -1 << "C:%"
                                 << "C:";
    QTest::newRow("drive-relative") << "C:x" << 2 << false << -1 << "C:x%"
                                    << "C:x";
    QTest::newRow("drive-relative folder") << "C:x\\" << 2 << false << 3 << "C:x\\"
                                           << "C:x";
    // Only a letter before the colon makes a drive, so "1:x" has no root at all.
    QTest::newRow("not a drive") << "1:x" << 0 << false << -1 << "1:x%"
                                 << "1:x";
    // Removing strips the whole run of trailing separators, so "C:\A\\" becomes "C:\A", while
    // adding leaves the doubled pair alone. The last index is 5, the second backslash.
    QTest::newRow("doubled separators") << "C:\\A\\\\" << 3 << false << 5 << "C:\\A\\\\"
                                        << "C:\\A";
    // With mixed separators, the separator added copies the last one already in the path, here the
    // "/" at index 4.
    QTest::newRow("mixed: the last one is kept") << "C:\\A/B" << 3 << false << 4 << "C:\\A/B/"
                                                 << "C:\\A/B";
    // A UNC root covers "\\srv\share\", 12 characters, and only the folder below it loses its
    // separator.
    QTest::newRow("UNC folder") << "\\\\srv\\share\\A\\" << 12 << false << 13 << "\\\\srv\\share\\A\\"
                                << "\\\\srv\\share\\A";
    QTest::newRow("UNC root") << "\\\\srv\\share\\" << 12 << true << 11 << "\\\\srv\\share\\"
                              << "\\\\srv\\share\\";
    // Without its trailing backslash the share is still a root of 11 characters, which
    // withoutTrailingSeparator leaves as it is. Its last separator follows "srv" at index 5.
    QTest::newRow("UNC root without separator") << "\\\\srv\\share" << 11 << true << 5 << "\\\\srv\\share\\"
                                                << "\\\\srv\\share";
    // A server with no share is not a root: the root length is 5, yet isPathRoot is false, and the
    // last separator is the second leading backslash at index 1.
    QTest::newRow("UNC server only") << "\\\\srv" << 5 << false << 1 << "\\\\srv\\"
                                     << "\\\\srv";
    QTest::newRow("backslash root") << "\\" << 1 << true << 0 << "\\"
                                    << "\\";
    QTest::newRow("POSIX root") << "/" << 1 << true << 0 << "/"
                                << "/";
    QTest::newRow("POSIX folder") << "/home/u//" << 1 << false << 8 << "/home/u//"
                                  << "/home/u";
    // Forward slashes make the same network root as backslashes, so "//srv/share" has an
    // 11-character root.
    QTest::newRow("POSIX network root") << "//srv/share" << 11 << true << 5 << "//srv/share/"
                                        << "//srv/share";
    QTest::newRow("relative") << "a/b" << 0 << false << 1 << "a/b/"
                              << "a/b";
    QTest::newRow("bare name") << "x.dwg" << 0 << false << -1 << "x.dwg%"
                               << "x.dwg";
    // An empty path stays empty both ways, since no separator is added to nothing.
    QTest::newRow("empty") << "" << 0 << false << -1 << ""
                           << "";
}

void TestPathHelpers::primitives()
{
    QFETCH(QString, path);
    const QString sep(AppEnvironment::separator());
    QCOMPARE(pathRootLength(path), qsizetype(FETCHED(int, root)));
    QCOMPARE(isPathRoot(path), FETCHED(bool, isRoot));
    QCOMPARE(lastSeparatorIndex(path), qsizetype(FETCHED(int, last)));
    // Each "%" in the expected text is replaced by AppEnvironment::separator(), so rows without a
    // separator pass on every platform.
    const QString with = FETCHED(QString, with).replace(QLatin1Char('%'), sep);
    QCOMPARE(withTrailingSeparator(path), with);
    QCOMPARE(withoutTrailingSeparator(path), FETCHED(QString, without));
    // joinPath must equal the with-separator form plus the name, except that an empty base gives
    // the name alone.
    QCOMPARE(joinPath(path, QStringLiteral("n")), path.isEmpty() ? QStringLiteral("n") : with + QLatin1Char('n'));
    // Where the path has no separator, an explicit separator argument is used instead of the
    // platform's one.
    if (!path.isEmpty() && lastSeparatorIndex(path) < 0)
        QCOMPARE(withTrailingSeparator(path, QLatin1Char('/')), path + QLatin1Char('/'));
}

// ---- Path strings ----

void TestPathHelpers::nameParts_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");

    // FolderOf keeps the trailing separator and FileNameOf takes what follows the last separator.
    // FileTitleOf drops the last four characters of that name: "x.dwg" gives "x".
    QTest::newRow("P") << "C:\\A\\B\\C\\x.dwg"
                       << "C:\\A\\B\\C\\"
                       << "x.dwg"
                       << "x";
    QTest::newRow("bare name") << "x.dwg"
                               << ""
                               << "x.dwg"
                               << "x";
    QTest::newRow("drive root") << "C:\\"
                                << "C:\\"
                                << ""
                                << "";
    QTest::newRow("folder with separator") << "C:\\A\\"
                                           << "C:\\A\\"
                                           << ""
                                           << "";
    QTest::newRow("only an extension") << "C:\\A\\.dwg"
                                       << "C:\\A\\"
                                       << ".dwg"
                                       << "";
    // Names of four characters or fewer give an empty title, because "ab" and "abc" have nothing
    // left once four are dropped.
    QTest::newRow("name too short") << "C:\\A\\ab"
                                    << "C:\\A\\"
                                    << "ab"
                                    << "";
    QTest::newRow("name of three") << "C:\\A\\abc"
                                   << "C:\\A\\"
                                   << "abc"
                                   << "";
    // The title is not cut at the dot: six characters minus four leave "x.", and "README" leaves
    // "RE".
    QTest::newRow("four-letter extension") << "x.jpeg"
                                           << ""
                                           << "x.jpeg"
                                           << "x.";
    QTest::newRow("no extension") << "README"
                                  << ""
                                  << "README"
                                  << "RE";
    QTest::newRow("empty") << ""
                           << ""
                           << ""
                           << "";
    QTest::newRow("forward slashes") << "C:/A/x.dwg"
                                     << "C:/A/"
                                     << "x.dwg"
                                     << "x";
    // "C:x.dwg" has no separator, so its folder is empty and the whole text, drive prefix
    // included, counts as the name.
    QTest::newRow("drive-relative") << "C:x.dwg"
                                    << ""
                                    << "C:x.dwg"
                                    << "C:x";
    QTest::newRow("UNC") << "\\\\srv\\share\\A\\x.dwg"
                         << "\\\\srv\\share\\A\\"
                         << "x.dwg"
                         << "x";
    // With no trailing separator the share is taken as a file name, and "\\srv\" as its folder.
    QTest::newRow("UNC share only") << "\\\\srv\\share"
                                    << "\\\\srv\\"
                                    << "share"
                                    << "s";
    QTest::newRow("POSIX") << "/home/u/x.dwg"
                           << "/home/u/"
                           << "x.dwg"
                           << "x";
    QTest::newRow("POSIX root") << "/"
                                << "/"
                                << ""
                                << "";
}

void TestPathHelpers::nameParts()
{
    QFETCH(QString, path);
    QCOMPARE(FolderOf(path), FETCHED(QString, folder));
    QCOMPARE(FileNameOf(path), FETCHED(QString, name));
    QCOMPARE(FileTitleOf(path), FETCHED(QString, title));
}

void TestPathHelpers::parentFolderOf_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("expected");

    // n counts levels above the file's own folder: 0 is the folder that holds the file, and each
    // step removes one more level. The climb stops at the root however large n is.
    const QString p = QStringLiteral("C:\\A\\B\\C\\x.dwg");
    QTest::newRow("P 0") << p << 0 << "C:\\A\\B\\C\\";
    QTest::newRow("P 1") << p << 1 << "C:\\A\\B\\";
    QTest::newRow("P 2") << p << 2 << "C:\\A\\";
    QTest::newRow("P 3") << p << 3 << "C:\\";
    QTest::newRow("P 4") << p << 4 << "C:\\";
    QTest::newRow("P 99") << p << 99 << "C:\\";
    QTest::newRow("empty") << "" << 0 << "";
    QTest::newRow("bare name") << "x.dwg" << 0 << "x.d";
    QTest::newRow("forward slashes 99") << "C:/A/B/x.dwg" << 99 << "C:/";
    QTest::newRow("drive-relative 0") << "C:x\\y.dwg" << 0 << "C:x\\";
    // A drive-relative path climbs no higher than its first folder, "C:x", which loses its
    // separator at that point.
    QTest::newRow("drive-relative 99") << "C:x\\y.dwg" << 99 << "C:x";
    const QString unc = QStringLiteral("\\\\srv\\share\\A\\B\\x.dwg");
    QTest::newRow("UNC 0") << unc << 0 << "\\\\srv\\share\\A\\B\\";
    QTest::newRow("UNC 2") << unc << 2 << "\\\\srv\\share\\";
    // A UNC path never climbs above "\\srv\share\", because the server and the share together form
    // its root.
    QTest::newRow("UNC 3 stops at the share") << unc << 3 << "\\\\srv\\share\\";
    QTest::newRow("UNC 99") << unc << 99 << "\\\\srv\\share\\";
    QTest::newRow("POSIX 0") << "/home/u/x.dwg" << 0 << "/home/u/";
    QTest::newRow("POSIX 1") << "/home/u/x.dwg" << 1 << "/home/";
    QTest::newRow("POSIX 2") << "/home/u/x.dwg" << 2 << "/";
    QTest::newRow("POSIX 99") << "/home/u/x.dwg" << 99 << "/";
}

void TestPathHelpers::parentFolderOf()
{
    QFETCH(QString, path);
    QFETCH(int, n);
    QCOMPARE(ParentFolderOf(path, n), FETCHED(QString, expected));
}

void TestPathHelpers::folderFromRoot_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("expected");

    // FolderFromRoot counts down from the root instead: 0 is the root and each n adds one folder
    // level. Once n passes the last folder, the whole path comes back unchanged.
    const QString p = QStringLiteral("C:\\A\\B\\C\\x.dwg");
    QTest::newRow("P 0") << p << 0 << "C:\\";
    QTest::newRow("P 1") << p << 1 << "C:\\A\\";
    QTest::newRow("P 2") << p << 2 << "C:\\A\\B\\";
    QTest::newRow("P 3") << p << 3 << "C:\\A\\B\\C\\";
    QTest::newRow("P 4") << p << 4 << p;
    QTest::newRow("P 9") << p << 9 << p;
    // A drive-relative path takes its first folder, "C:x\", as level 0.
    QTest::newRow("drive-relative 0") << "C:x\\y\\z.dwg" << 0 << "C:x\\";
    const QString unc = QStringLiteral("\\\\srv\\share\\A\\x.dwg");
    // For UNC the share is level 0, so the folder just below it is level 1.
    QTest::newRow("UNC 0 is the share") << unc << 0 << "\\\\srv\\share\\";
    QTest::newRow("UNC 1") << unc << 1 << "\\\\srv\\share\\A\\";
    QTest::newRow("UNC 2") << unc << 2 << unc;
    QTest::newRow("POSIX 0") << "/home/u/x.dwg" << 0 << "/";
    QTest::newRow("POSIX 1") << "/home/u/x.dwg" << 1 << "/home/";
    QTest::newRow("POSIX 5") << "/home/u/x.dwg" << 5 << "/home/u/x.dwg";
}

void TestPathHelpers::folderFromRoot()
{
    QFETCH(QString, path);
    QFETCH(int, n);
    QCOMPARE(FolderFromRoot(path, n), FETCHED(QString, expected));
}

void TestPathHelpers::shellPathStrings_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("removed");

    // ShlRemoveFileSpec drops the last component with its separator but keeps a root's separator,
    // as the "C:\" and "\\srv\share\" rows show. ShlFileName keeps a trailing separator with the
    // name.
    QTest::newRow("file") << "C:\\A\\x.dwg"
                          << "x.dwg"
                          << "C:\\A";
    QTest::newRow("in the root") << "C:\\x.dwg"
                                 << "x.dwg"
                                 << "C:\\";
    // A trailing separator makes the folder itself the name, "A\", and removing it leaves "C:\A".
    QTest::newRow("trailing separator") << "C:\\A\\"
                                        << "A\\"
                                        << "C:\\A";
    // A root is its own name and has nothing to remove.
    QTest::newRow("root") << "C:\\"
                          << "C:\\"
                          << "C:\\";
    QTest::newRow("dotted folder") << "C:\\A.b\\x"
                                   << "x"
                                   << "C:\\A.b";
    QTest::newRow("UNC") << "\\\\srv\\share\\x.dwg"
                         << "x.dwg"
                         << "\\\\srv\\share\\";
    QTest::newRow("relative") << "x.dwg"
                              << "x.dwg"
                              << "";
    // A drive-relative path splits after the colon, so "C:" is left as the folder part.
    QTest::newRow("drive-relative") << "C:x.dwg"
                                    << "x.dwg"
                                    << "C:";
    QTest::newRow("drive-relative folder") << "C:x\\y.dwg"
                                           << "y.dwg"
                                           << "C:x";
    QTest::newRow("POSIX") << "/home/x.tar.gz"
                           << "x.tar.gz"
                           << "/home";
    QTest::newRow("POSIX root file") << "/x"
                                     << "x"
                                     << "/";
}

void TestPathHelpers::shellPathStrings()
{
    QFETCH(QString, path);
    const QString copy = path;
    QCOMPARE(ShlFileName(path), FETCHED(QString, name));
    QCOMPARE(ShlRemoveFileSpec(path), FETCHED(QString, removed));
    // Checks that neither helper changed the caller's string.
    QCOMPARE(path, copy);
}

// ---- Disk ----

void TestPathHelpers::existenceTests()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString d = dir.path() + QLatin1Char('/');
    touch(d + "x.dwg");
    touch(d + ".hidden.dwg");
    markHidden(d + ".hidden.dwg");
    QVERIFY(QDir(d).mkdir("sub"));
    QVERIFY(QDir(d).mkdir(".hsub"));
    markHidden(d + ".hsub");

    // ShlFileExists answers 1 for files, hidden files and folders alike, and 0 for a missing or
    // empty path. ShlIsDirectory gives 16 only for the folder.
    QCOMPARE(ShlFileExists(d + "x.dwg"), 1);
    QCOMPARE(ShlFileExists(d + ".hidden.dwg"), 1);
    QCOMPARE(ShlFileExists(d + "sub"), 1);
    QCOMPARE(ShlFileExists(d + "missing"), 0);
    QCOMPARE(ShlFileExists(QString()), 0);
    QCOMPARE(ShlIsDirectory(d + "sub"), 16);
    QCOMPARE(ShlIsDirectory(d + "x.dwg"), 0);
    QCOMPARE(ShlIsDirectory(d + "missing"), 0);

    // Without the folder flag, FileOrFolderExists finds only visible files, with wildcards
    // allowed, and never folders.
    QVERIFY(FileOrFolderExists(d + "x.dwg"));
    QVERIFY(FileOrFolderExists(d + "*.dwg"));
    QVERIFY(!FileOrFolderExists(d + ".hidden.dwg")); // the ordinary lookup skips hidden files
    QVERIFY(!FileOrFolderExists(d + "sub"));
    QVERIFY(!FileOrFolderExists(d + "missing"));
    QVERIFY(!FileOrFolderExists(QString(), true));
    // The drop target's use: a path with a separator appended and the folder flag.
    QVERIFY(FileOrFolderExists(d + "sub/", true));
    // With the flag, a hidden folder is found as well as a visible one, but a file name followed
    // by a separator does not count as a folder.
    QVERIFY(FileOrFolderExists(d + ".hsub/", true));
    QVERIFY(!FileOrFolderExists(d + "x.dwg/", true));
    QVERIFY(!FileOrFolderExists(d + "missing/", true));
    QVERIFY(FileOrFolderExists(d + "x.dwg", true)); // a matching file counts with the folder flag too
    QVERIFY(!FileOrFolderExists(d + "x*/x.dwg"));   // a failing lookup is silent
}

void TestPathHelpers::pathExistsIgnoresCaseAndHidesHidden()
{
    test::ScriptedPrompter prompter; // any box fails the test
    QTemporaryDir dir;
    const QString d = dir.path() + QLatin1Char('/');
    QVERIFY(QDir(d).mkdir("DATA"));
    touch(d + "DATA/X.DWG");
    touch(d + "DATA/.tester-list.tmp");
    markHidden(d + "DATA/.tester-list.tmp");

    // Path_Exists answers 1 when the lookup finds an entry whose name matches the second argument
    // regardless of case.
    QCOMPARE(Path_Exists(d + "DATA/X.DWG", "x.dwg"), 1);
    QCOMPARE(Path_Exists(d + "DATA/x.dwg", "x.dwg"), 1); // the lookup itself ignores case
    QCOMPARE(Path_Exists(d + "data/x.dwg", "x.dwg"), 0); // only the name, not the folders
    QCOMPARE(Path_Exists(d + "DATA/X.DWG", "y.dwg"), 0);
    // A wildcard in the path is resolved by the lookup, and the name found is then compared with
    // the second argument.
    QCOMPARE(Path_Exists(d + "DATA/*.dwg", "X.DWG"), 1);
    QCOMPARE(Path_Exists(d + "DATA/missing.dwg", "missing.dwg"), 0);
    QCOMPARE(Path_Exists(d + "NOFOLDER/missing.dwg", "missing.dwg"), 0);
    // Hidden entries and folders are not returned, so both the hidden temporary file and the DATA
    // folder itself give 0.
    QCOMPARE(Path_Exists(d + "DATA/.tester-list.tmp", ".tester-list.tmp"), 0);
    QCOMPARE(Path_Exists(d + "DATA", "DATA"), 0);
    QVERIFY(prompter.shown().isEmpty());
}

void TestPathHelpers::pathExistsReportsABadLookup()
{
    test::ScriptedPrompter prompter;
    // One OK answer is queued for the single message that the bad lookup raises.
    prompter.expectMessage(vbOK);
    QTemporaryDir dir;
    // A wildcard in a folder part makes the lookup fail. Path_Exists then shows an error box
    // naming the file and answers 0.
    QCOMPARE(Path_Exists(dir.path() + "/D*/x.dwg", "x.dwg"), 0);
    QCOMPARE(prompter.shown().size(), 1);
    QCOMPARE(prompter.last().text,
             QStringLiteral("Error 52 (Filename Error) x.dwg in procedure Path_Exists of Module Module1"));
    // The box has only an OK button and carries the application's title.
    QCOMPARE(prompter.last().style, int(vbOKOnly));
    QCOMPARE(prompter.last().title, appTitle());

    // The same lookup through the cache names it the same way.
    prompter.expectMessage(vbOK);
    // The cached lookup must report the same failure with the same text, so the cache and
    // Path_Exists stay interchangeable.
    PathExistence cache;
    QCOMPARE(cache.exists(dir.path() + "/D*/x.dwg", "x.dwg"), 0);
    QCOMPARE(prompter.shown().size(), 2);
    QCOMPARE(prompter.last().text, prompter.shown().first().text);
}

void TestPathHelpers::pathExistenceAnswersAsPathExists()
{
    test::ScriptedPrompter prompter; // any box fails the test
    QTemporaryDir dir;
    const QString d = dir.path() + QLatin1Char('/');
    // Sub.dwg is made as a folder, so a drawing-like name that is really a folder is among the
    // queries.
    QVERIFY(QDir(d).mkpath("DATA/Sub.dwg"));
    QVERIFY(QDir(d).mkpath("EMPTY"));
    // The names include case pairs and non-ASCII letters, so the cache's case-blind matching must
    // agree with the direct lookup for each one.
    for (const char *name : {"X.DWG", "a.dwg", "A.DWG", "\u212a.dwg", "stra\u00dfe.dwg", ".tester-list.tmp"})
        touch(d + "DATA/" + QString::fromUtf8(name));
    markHidden(d + "DATA/.tester-list.tmp");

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
    // The first round fills the cache's folder listings, and the second checks that answers served
    // from those listings still agree.
    for (int round = 0; round < 2; ++round) {
        for (const auto &[path, name] : queries) {
            const QString full = d + QString::fromUtf8(path);
            const QString fileName = QString::fromUtf8(name);
            QCOMPARE(cache.exists(full, fileName), Path_Exists(full, fileName));
        }
    }
    QVERIFY(prompter.shown().isEmpty());
}

void TestPathHelpers::fileAccessStatus()
{
    QTemporaryDir dir;
    const QString d = dir.path() + QLatin1Char('/');
    touch(d + "x.dwg");
    touch(d + ".hidden.dwg");
    markHidden(d + ".hidden.dwg");
    QVERIFY(QDir(d).mkdir("sub"));

    // FileAccessStatus gives 0 for a readable, visible file and -1 for hidden, missing, folder or
    // empty paths.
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
    // The check must answer -1 for the pipe without blocking.
    QCOMPARE(FileAccessStatus(d + "pipe.dwg"), -1);
#endif
}

void TestPathHelpers::fileAccessStatusOfUnreadableFile()
{
#ifdef Q_OS_WIN
    QSKIP("permission bits do not apply");
#else
    if (runningAsRoot())
        QSKIP("root reads every file");
    QTemporaryDir dir;
    const QString f = dir.path() + "/locked.dwg";
    touch(f);
    // Write-only permission leaves the file present but unreadable, which also counts as -1.
    QVERIFY(QFile::setPermissions(f, QFileDevice::WriteOwner));
    QCOMPARE(FileAccessStatus(f), -1);
#endif
}

void TestPathHelpers::makeFolderPath()
{
    QTemporaryDir dir;
    const QString d = dir.path();
    // MakeFolderPath creates every missing level and returns true, and it also returns true when
    // all levels already exist.
    QVERIFY(MakeFolderPath(d + "/A/B/C"));
    QVERIFY(QFileInfo(d + "/A/B/C").isDir());
    QVERIFY(MakeFolderPath(d + "/A/B/C"));   // again: nothing to do
    QVERIFY(MakeFolderPath(d + "/A/B2/C/")); // a trailing separator names the same levels
    QVERIFY(QFileInfo(d + "/A/B2/C").isDir());
    // An empty path and a wildcard in any level both fail.
    QVERIFY(!MakeFolderPath(QString()));
    QVERIFY(!MakeFolderPath(d + "/A/B*/C"));
}

void TestPathHelpers::makeFolderPathFailsWhereAFileStands()
{
    QTemporaryDir dir;
    const QString d = dir.path();
    QVERIFY(QDir(d).mkdir("A"));
    touch(d + "/A/B");
    // A file standing where a level should be makes the call fail and leaves the file as it was,
    // and naming the file itself as the folder fails too.
    QVERIFY(!MakeFolderPath(d + "/A/B/C"));
    QVERIFY(QFileInfo(d + "/A/B").isFile());
    QVERIFY(!MakeFolderPath(d + "/A/B"));
}

void TestPathHelpers::makeFolderPathOnUncAndHiddenFolders()
{
    QTemporaryDir dir;
    const QString d = dir.path();
    QVERIFY(QDir(d).mkdir(".hidden"));
    markHidden(d + "/.hidden");
    // Hidden levels are created and passed through like any other level.
    QVERIFY(MakeFolderPath(d + "/.hidden/.deeper/x"));
    QVERIFY(QFileInfo(d + "/.hidden/.deeper/x").isDir());
#ifdef Q_OS_WIN
    QSKIP("no share to write to");
#else
    // "//tmp/..." has the form of "\\server\share\...": its first two levels are the root and are
    // never created; the levels below are.
    QVERIFY(d.startsWith(QLatin1Char('/')));
    // One more leading slash turns the temporary path into "//tmp/...", so its first two names are
    // taken as server and share.
    const QString unc = QLatin1Char('/') + d + "/U/V";
    QVERIFY(MakeFolderPath(unc));
    QVERIFY(QFileInfo(d + "/U/V").isDir());
    // A network root that does not exist cannot be created, so the call fails.
    QVERIFY(!MakeFolderPath("//no-such-server-here/share/U"));
#endif
}

void TestPathHelpers::makeFolderPathWithoutPermission()
{
#ifdef Q_OS_WIN
    QSKIP("permission bits do not apply");
#else
    if (runningAsRoot())
        QSKIP("root writes every folder");
    QTemporaryDir dir;
    const QString d = dir.path();
    QVERIFY(QDir(d).mkdir("ro"));
    // Read and execute without write let the folder be entered but not added to, so its first
    // missing level cannot be made.
    QVERIFY(QFile::setPermissions(d + "/ro", QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    QVERIFY(!MakeFolderPath(d + "/ro/A/B"));
    // Write permission is restored so that QTemporaryDir can remove the tree.
    QFile::setPermissions(d + "/ro", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
#endif
}

void TestPathHelpers::listFilesMatching()
{
    QTemporaryDir dir;
    const QString d = dir.path() + QLatin1Char('/');
    for (const char *name : {"a.dwg", "B.DWG", ".hidden.dwg", "c.txt", "[x]#1.dwg", "ab.dwg"})
        touch(d + QString::fromLatin1(name));
    markHidden(d + ".hidden.dwg");
    QVERIFY(QDir(d).mkdir("folder.dwg"));

    // Directory order is not fixed, so results are sorted before they are compared.
    auto sorted = [](QStringList l) {
        l.sort();
        return l;
    };
    // The hidden dot file is listed, unlike with the ordinary lookups, while the folder named like
    // a drawing is not, and "B.DWG" matches despite its case.
    QCOMPARE(sorted(ListFilesMatching(d + "*.dwg")),
             (QStringList{".hidden.dwg", "B.DWG", "[x]#1.dwg", "a.dwg", "ab.dwg"}));
    // "?" matches exactly one character, so "ab.dwg" is left out.
    QCOMPARE(sorted(ListFilesMatching(d + "?.dwg")), (QStringList{"B.DWG", "a.dwg"}));
    // Only "*" and "?" are wildcards: "[" and "#" stand for themselves.
    QCOMPARE(ListFilesMatching(d + "[x]#1.dwg"), QStringList{"[x]#1.dwg"});
    // No match gives a list holding one empty string, not an empty list, and a missing folder or a
    // match that is only a folder gives the same.
    QCOMPARE(ListFilesMatching(d + "x.dwg"), QStringList{""});
    QCOMPARE(ListFilesMatching(d + "*.xyz"), QStringList{""});
    QCOMPARE(ListFilesMatching(d + "missing/*.dwg"), QStringList{""});
    QCOMPARE(ListFilesMatching(d + "folder.dwg"), QStringList{""});
}

// ---- Numbers, markers, system ----

void TestPathHelpers::textBetweenMarkers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("value");

    const QString start = QStringLiteral("saveas.prefix=\"");
    // Both markers are found regardless of case, and the result is the text between the start
    // marker and the first end marker after it.
    QTest::newRow("found ignoring case") << "x SAVEAS.PREFIX=\"P1\" y" << start << "\"" << int(MarkedText::Found)
                                         << "P1";
    QTest::newRow("empty value") << "saveas.prefix=\"\"" << start << "\"" << int(MarkedText::Found) << "";
    // The quotes before the start marker are ignored, because the search for the end begins after
    // the start.
    QTest::newRow("first end after the start")
        << "\"a\" saveas.prefix=\"P2\" \"b\"" << start << "\"" << int(MarkedText::Found) << "P2";
    QTest::newRow("end marker ignoring case") << "[a]xyEND"
                                              << "[A]"
                                              << "end" << int(MarkedText::Found) << "xy";
    // A start marker without an end gives Unclosed with empty text, while no start, or an empty
    // text, gives NoStart.
    QTest::newRow("unclosed") << "saveas.prefix=\"P1" << start << "\"" << int(MarkedText::Unclosed) << "";
    QTest::newRow("no start") << "saveas.suffix=\"S\"" << start << "\"" << int(MarkedText::NoStart) << "";
    QTest::newRow("empty text") << "" << start << "\"" << int(MarkedText::NoStart) << "";
}

void TestPathHelpers::textBetweenMarkers()
{
    test::ScriptedPrompter prompter; // never a box
    QFETCH(QString, text);
    QFETCH(int, status);
    const MarkedText r = TextBetweenMarkers(text, FETCHED(QString, start), FETCHED(QString, end));
    QCOMPARE(int(r.status), status);
    QCOMPARE(r.found(), status == MarkedText::Found);
    QCOMPARE(r.text, FETCHED(QString, value));
    // The message for an unclosed marker is built from the start marker alone.
    QCOMPARE(unclosedMarkerMessage(FETCHED(QString, start)), "There is an error in " + FETCHED(QString, start));
}

void TestPathHelpers::userAndComputerNames()
{
    // The overrides fix the login and computer names so the results do not depend on the machine.
    AppEnvironment::overrideLoginName("abcd");
    AppEnvironment::overrideComputerName("TESTPC");
    // GetUserNameString carries a trailing NUL, so "abcd" comes back as five characters, the last
    // one zero, while GetUserNameClean has no NUL.
    QCOMPARE(GetUserNameString().size(), 5);
    QCOMPARE(GetUserNameString().back(), QChar(0));
    QCOMPARE(GetUserNameClean(), QStringLiteral("abcd"));

    // A blank name never gives an empty per-user prefix.
    AppEnvironment::overrideLoginName("   ");
    // A name of only spaces falls back to "user" in both forms.
    QCOMPARE(GetUserNameClean(), QStringLiteral("user"));
    QCOMPARE(GetUserNameString(), QStringLiteral("user") + QChar(0));

    // Empty overrides bring back the real names, whose clean form must be non-empty and free of
    // NUL.
    AppEnvironment::overrideLoginName(QString());
    AppEnvironment::overrideComputerName(QString());
    QVERIFY(!GetUserNameClean().isEmpty());
    QVERIFY(!GetUserNameClean().contains(QChar(0)));
}

void TestPathHelpers::versionCodes_data()
{
    QTest::addColumn<int>("platform");
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("os");

    // Only some listed platform and version triples get codes 1 to 6. Win32s, the 9x row with
    // minor 5, the later NT versions and platform 3 all give 0, whose text is "Windows 32".
    QTest::newRow("Win32s") << 0 << 3 << 1 << 0 << "Windows 32";
    QTest::newRow("95") << 1 << 4 << 0 << 1 << "Windows 95";
    QTest::newRow("98") << 1 << 4 << 10 << 2 << "Windows 98";
    QTest::newRow("ME") << 1 << 4 << 90 << 3 << "Windows ME";
    QTest::newRow("9x other") << 1 << 4 << 5 << 0 << "Windows 32";
    QTest::newRow("NT 4") << 2 << 4 << 0 << 4 << "Windows NT";
    QTest::newRow("NT 3.51") << 2 << 3 << 51 << 4 << "Windows NT";
    QTest::newRow("2000") << 2 << 5 << 0 << 5 << "Windows 2K";
    QTest::newRow("XP") << 2 << 5 << 1 << 6 << "Windows XP";
    QTest::newRow("2003") << 2 << 5 << 2 << 0 << "Windows 32";
    QTest::newRow("Vista") << 2 << 6 << 0 << 0 << "Windows 32";
    QTest::newRow("10") << 2 << 10 << 0 << 0 << "Windows 32";
    QTest::newRow("other platform") << 3 << 5 << 1 << 0 << "Windows 32";
}

void TestPathHelpers::versionCodes()
{
    QFETCH(int, code);
    // The code computed from the triple is passed to osText, so each row checks both mappings.
    QCOMPARE(windowsVersionCodeFor(FETCHED(int, platform), FETCHED(int, major), FETCHED(int, minor)), code);
    QCOMPARE(osText(code), FETCHED(QString, os));
}

void TestPathHelpers::versionOfThisSystem()
{
    // osPlatformText knows platforms 0 to 2. Platform 3, like codes 7 and -1 for osText, gives an
    // empty string.
    QCOMPARE(osPlatformText(0), QStringLiteral("Windows 32"));
    QCOMPARE(osPlatformText(1), QStringLiteral("Windows 95/98/ME"));
    QCOMPARE(osPlatformText(2), QStringLiteral("Windows NT/2K"));
    QCOMPARE(osPlatformText(3), QString());
    QCOMPARE(osText(7), QString());
    QCOMPARE(osText(-1), QString());
    // Every system this program runs on today is a late NT.
    QCOMPARE(GetPlatformId(), 2);
    // GetWindowsVersionCode gives 0 here, so its text is the catch-all "Windows 32".
    QCOMPARE(GetWindowsVersionCode(), 0);
    QCOMPARE(osText(GetWindowsVersionCode()), QStringLiteral("Windows 32"));
    // The run log names the system the program runs on: Windows by its version's texts, any other
    // by its own names.
#ifdef Q_OS_WIN
    QCOMPARE(systemPlatformText(), osPlatformText(GetPlatformId()));
    QCOMPARE(systemOsText(), osText(GetWindowsVersionCode()));
#else
    // On other systems the platform text is the kernel type with an upper-case first letter, and
    // the system text is Qt's product name.
    QCOMPARE(systemPlatformText().toLower(), QSysInfo::kernelType());
    QVERIFY(systemPlatformText().at(0).isUpper());
    QCOMPARE(systemOsText(), QSysInfo::prettyProductName());
    QVERIFY(!systemOsText().contains(QLatin1String("Windows")));
#endif
}

// Runs the slots without creating a GUI application object.
QTEST_GUILESS_MAIN(TestPathHelpers)
#include "tst_pathhelpers.moc"
