// The path texts and the marked value of a text: pure text work.
#include "core/appenvironment.h"
#include "core/markedtext.h"
#include "core/pathtext.h"
#include "testsupport.h"

#include <QtTest>

// The value of a column of the current row.
#define FETCHED(type, name) (*static_cast<type *>(QTest::qData(#name, ::qMetaTypeId<type>())))

using namespace tess;

// Every test slot has a matching _data slot that fills a table. QtTest runs the slot once for each
// row, and QFETCH or the FETCHED macro reads that row's cells by column name.
class TestPathText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Builds rows that pair a path with its root length, its root flag, the index of its last
    // separator, and its forms with and without a trailing separator.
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
    void textBetweenMarkers_data();
    void textBetweenMarkers();
};

// ---- Path primitives ----

void TestPathText::primitives_data()
{
    // "%" in an expected text stands for the platform's separator (a path without one gets it).
    QTest::addColumn<QString>("path");
    // The root is the prefix that names a drive, share or top folder. "C:\\A\\x.dwg" gives 3 for
    // "C:\\". The UNC root "\\\\srv\\share\\" gives 12: two backslashes, "srv", one backslash,
    // "share", one backslash.
    QTest::addColumn<int>("root");
    QTest::addColumn<bool>("isRoot");
    // This is the index of the last separator of either kind, or -1 when there is none. In
    // "C:\\A\\\\" the doubled backslashes sit at 4 and 5, so the row expects 5.
    QTest::addColumn<int>("last");
    QTest::addColumn<QString>("with");
    QTest::addColumn<QString>("without");

    // Only the text decides the result, so a name that looks like a file still gets a separator
    // appended in the 'with' form.
    QTest::newRow("file") << "C:\\A\\x.dwg" << 3 << false << 4 << "C:\\A\\x.dwg\\"
                          << "C:\\A\\x.dwg";
    QTest::newRow("folder with separator") << "C:\\A\\" << 3 << false << 4 << "C:\\A\\"
                                           << "C:\\A";
    // A root keeps its separator in both forms. Dropping it from "C:\\" would leave "C:", whose
    // root length is 2 instead of 3.
    QTest::newRow("drive root") << "C:\\" << 3 << true << 2 << "C:\\"
                                << "C:\\";
    QTest::newRow("drive root, slash") << "C:/" << 3 << true << 2 << "C:/"
                                       << "C:/";
    // "C:" alone counts as a root of length 2 but holds no separator, so the expected 'with' text
    // ends in "%" and takes the platform separator.
    QTest::newRow("drive alone") << "C:" << 2 << true << -1 << "C:%"
                                 << "C:";
    // A drive letter followed by a name is not a root: its root stays at the 2 characters of "C:".
    QTest::newRow("drive-relative") << "C:x" << 2 << false << -1 << "C:x%"
                                    << "C:x";
    QTest::newRow("drive-relative folder") << "C:x\\" << 2 << false << 3 << "C:x\\"
                                           << "C:x";
    // This row expects a root length of 0, so "1:" is not taken as a drive.
    QTest::newRow("not a drive") << "1:x" << 0 << false << -1 << "1:x%"
                                 << "1:x";
    // The 'without' form strips every trailing separator, so "C:\\A\\\\" becomes "C:\\A". The
    // 'with' form leaves both separators in place.
    QTest::newRow("doubled separators") << "C:\\A\\\\" << 3 << false << 5 << "C:\\A\\\\"
                                        << "C:\\A";
    // The separator appended is the kind that already comes last in the path: "/" at index 4 here,
    // so "C:\\A/B" becomes "C:\\A/B/".
    QTest::newRow("mixed: the last one is kept") << "C:\\A/B" << 3 << false << 4 << "C:\\A/B/"
                                                 << "C:\\A/B";
    QTest::newRow("UNC folder") << "\\\\srv\\share\\A\\" << 12 << false << 13 << "\\\\srv\\share\\A\\"
                                << "\\\\srv\\share\\A";
    // A UNC path counts as a root only when it includes the share. The server alone, in the "UNC
    // server only" row below, has root 5 but is not a root.
    QTest::newRow("UNC root") << "\\\\srv\\share\\" << 12 << true << 11 << "\\\\srv\\share\\"
                              << "\\\\srv\\share\\";
    // Without its trailing backslash the share root is 11 characters long and still a root. Its
    // last separator is the one between "srv" and "share", at index 5.
    QTest::newRow("UNC root without separator") << "\\\\srv\\share" << 11 << true << 5 << "\\\\srv\\share\\"
                                                << "\\\\srv\\share";
    QTest::newRow("UNC server only") << "\\\\srv" << 5 << false << 1 << "\\\\srv\\"
                                     << "\\\\srv";
    QTest::newRow("backslash root") << "\\" << 1 << true << 0 << "\\"
                                    << "\\";
    QTest::newRow("POSIX root") << "/" << 1 << true << 0 << "/"
                                << "/";
    QTest::newRow("POSIX folder") << "/home/u//" << 1 << false << 8 << "/home/u//"
                                  << "/home/u";
    // A path that starts with two slashes is read like a UNC path, with the same root length of 11
    // and the same last separator at 5.
    QTest::newRow("POSIX network root") << "//srv/share" << 11 << true << 5 << "//srv/share/"
                                        << "//srv/share";
    QTest::newRow("relative") << "a/b" << 0 << false << 1 << "a/b/"
                              << "a/b";
    QTest::newRow("bare name") << "x.dwg" << 0 << false << -1 << "x.dwg%"
                               << "x.dwg";
    // An empty path has root 0 and last separator -1, and both of its forms stay empty: no
    // separator is added to nothing.
    QTest::newRow("empty") << "" << 0 << false << -1 << ""
                           << "";
}

void TestPathText::primitives()
{
    QFETCH(QString, path);
    const QString sep(AppEnvironment::separator());
    QCOMPARE(pathRootLength(path), qsizetype(FETCHED(int, root)));
    QCOMPARE(isPathRoot(path), FETCHED(bool, isRoot));
    QCOMPARE(lastSeparatorIndex(path), qsizetype(FETCHED(int, last)));
    // The "%" placeholder becomes AppEnvironment's separator, so rows for paths without any
    // separator hold on every platform.
    const QString with = FETCHED(QString, with).replace(QLatin1Char('%'), sep);
    QCOMPARE(withTrailingSeparator(path), with);
    QCOMPARE(withoutTrailingSeparator(path), FETCHED(QString, without));
    // joinPath must equal the 'with' form followed by the name: "C:" joined with "n" gives "C:" +
    // separator + "n". An empty path yields the bare name "n".
    QCOMPARE(joinPath(path, QStringLiteral("n")), path.isEmpty() ? QStringLiteral("n") : with + QLatin1Char('n'));
    // For a non-empty path with no separator, a separator passed explicitly replaces the platform
    // one: "x.dwg" with '/' gives "x.dwg/".
    if (!path.isEmpty() && lastSeparatorIndex(path) < 0)
        QCOMPARE(withTrailingSeparator(path, QLatin1Char('/')), path + QLatin1Char('/'));
}

// ---- Path strings ----

void TestPathText::nameParts_data()
{
    // Splits a path at its last separator into the folder, which keeps that separator, the name
    // after it, and a title taken from the name.
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");
    // Across these rows the title is the name minus its last four characters, and empty when the
    // name has four or fewer. "x.dwg" gives "x", "README" gives "RE", "x.jpeg" gives "x.", "abc"
    // gives "".
    QTest::addColumn<QString>("title");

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
    // ".dwg" is exactly four characters, so nothing is left for the title.
    QTest::newRow("only an extension") << "C:\\A\\.dwg"
                                       << "C:\\A\\"
                                       << ".dwg"
                                       << "";
    QTest::newRow("name too short") << "C:\\A\\ab"
                                    << "C:\\A\\"
                                    << "ab"
                                    << "";
    QTest::newRow("name of three") << "C:\\A\\abc"
                                   << "C:\\A\\"
                                   << "abc"
                                   << "";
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
    // With no separator the folder is empty, and the drive prefix stays in the name, giving the
    // title "C:x".
    QTest::newRow("drive-relative") << "C:x.dwg"
                                    << ""
                                    << "C:x.dwg"
                                    << "C:x";
    QTest::newRow("UNC") << "\\\\srv\\share\\A\\x.dwg"
                         << "\\\\srv\\share\\A\\"
                         << "x.dwg"
                         << "x";
    // FolderOf cuts at the last separator even though the primitives count "\\\\srv\\share" as a
    // root. The share becomes the name, and its five letters leave the title "s".
    QTest::newRow("UNC share only") << "\\\\srv\\share"
                                    << "\\\\srv\\"
                                    << "share"
                                    << "s";
    QTest::newRow("POSIX") << "/home/u/x.dwg"
                           << "/home/u/"
                           << "x.dwg"
                           << "x";
    // The root "/" is all folder, so its name and title are empty.
    QTest::newRow("POSIX root") << "/"
                                << "/"
                                << ""
                                << "";
}

void TestPathText::nameParts()
{
    QFETCH(QString, path);
    QCOMPARE(FolderOf(path), FETCHED(QString, folder));
    QCOMPARE(FileNameOf(path), FETCHED(QString, name));
    QCOMPARE(FileTitleOf(path), FETCHED(QString, title));
}

// n counts levels above the path's own folder: 0 is that folder, 1 its parent, and so on. A count
// past the top stays at the root.
void TestPathText::parentFolderOf_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("expected");

    const QString p = QStringLiteral("C:\\A\\B\\C\\x.dwg");
    QTest::newRow("P 0") << p << 0 << "C:\\A\\B\\C\\";
    QTest::newRow("P 1") << p << 1 << "C:\\A\\B\\";
    QTest::newRow("P 2") << p << 2 << "C:\\A\\";
    QTest::newRow("P 3") << p << 3 << "C:\\";
    // "C:\\A\\B\\C\\x.dwg" reaches "C:\\" at 3. Larger counts such as 4 or 99 cannot climb past
    // the drive root.
    QTest::newRow("P 4") << p << 4 << "C:\\";
    QTest::newRow("P 99") << p << 99 << "C:\\";
    QTest::newRow("empty") << "" << 0 << "";
    QTest::newRow("bare name") << "x.dwg" << 0 << "x.d";
    QTest::newRow("forward slashes 99") << "C:/A/B/x.dwg" << 99 << "C:/";
    QTest::newRow("drive-relative 0") << "C:x\\y.dwg" << 0 << "C:x\\";
    QTest::newRow("drive-relative 99") << "C:x\\y.dwg" << 99 << "C:x";
    const QString unc = QStringLiteral("\\\\srv\\share\\A\\B\\x.dwg");
    QTest::newRow("UNC 0") << unc << 0 << "\\\\srv\\share\\A\\B\\";
    QTest::newRow("UNC 2") << unc << 2 << "\\\\srv\\share\\";
    // For UNC paths the climb stops at "\\\\srv\\share\\", so the share acts as the root and the
    // server is never returned.
    QTest::newRow("UNC 3 stops at the share") << unc << 3 << "\\\\srv\\share\\";
    QTest::newRow("UNC 99") << unc << 99 << "\\\\srv\\share\\";
    QTest::newRow("POSIX 0") << "/home/u/x.dwg" << 0 << "/home/u/";
    QTest::newRow("POSIX 1") << "/home/u/x.dwg" << 1 << "/home/";
    QTest::newRow("POSIX 2") << "/home/u/x.dwg" << 2 << "/";
    QTest::newRow("POSIX 99") << "/home/u/x.dwg" << 99 << "/";
}

void TestPathText::parentFolderOf()
{
    QFETCH(QString, path);
    QFETCH(int, n);
    QCOMPARE(ParentFolderOf(path, n), FETCHED(QString, expected));
}

// n counts folders down from the root: 0 is the root itself, 1 the first folder below it. Once n
// passes the last folder, the whole path comes back unchanged.
void TestPathText::folderFromRoot_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("expected");

    const QString p = QStringLiteral("C:\\A\\B\\C\\x.dwg");
    QTest::newRow("P 0") << p << 0 << "C:\\";
    QTest::newRow("P 1") << p << 1 << "C:\\A\\";
    QTest::newRow("P 2") << p << 2 << "C:\\A\\B\\";
    QTest::newRow("P 3") << p << 3 << "C:\\A\\B\\C\\";
    QTest::newRow("P 4") << p << 4 << p;
    QTest::newRow("P 9") << p << 9 << p;
    // For a drive-relative path the expected level 0 is "C:x\\": the first folder after "C:"
    // together with its separator.
    QTest::newRow("drive-relative 0") << "C:x\\y\\z.dwg" << 0 << "C:x\\";
    const QString unc = QStringLiteral("\\\\srv\\share\\A\\x.dwg");
    // In a UNC path level 0 is the share, so only one folder level ("A") lies between it and the
    // file name.
    QTest::newRow("UNC 0 is the share") << unc << 0 << "\\\\srv\\share\\";
    QTest::newRow("UNC 1") << unc << 1 << "\\\\srv\\share\\A\\";
    QTest::newRow("UNC 2") << unc << 2 << unc;
    QTest::newRow("POSIX 0") << "/home/u/x.dwg" << 0 << "/";
    QTest::newRow("POSIX 1") << "/home/u/x.dwg" << 1 << "/home/";
    QTest::newRow("POSIX 5") << "/home/u/x.dwg" << 5 << "/home/u/x.dwg";
}

void TestPathText::folderFromRoot()
{
    QFETCH(QString, path);
    QFETCH(int, n);
    QCOMPARE(FolderFromRoot(path, n), FETCHED(QString, expected));
}

// ---- Shell-library-like path strings ----

void TestPathText::shellPathStrings_data()
{
    // ShlRemoveFileSpec drops the last part of the path together with its separator, except when
    // what remains is a root, which keeps its separator. "C:\\A\\x.dwg" gives "C:\\A", but
    // "C:\\x.dwg" gives "C:\\".
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("removed");

    QTest::newRow("file") << "C:\\A\\x.dwg"
                          << "C:\\A";
    QTest::newRow("in the root") << "C:\\x.dwg"
                                 << "C:\\";
    // With a trailing separator only that separator goes, so "C:\\A\\" gives "C:\\A" and the
    // folder "A" is kept.
    QTest::newRow("trailing separator") << "C:\\A\\"
                                        << "C:\\A";
    QTest::newRow("root") << "C:\\"
                          << "C:\\";
    // A dot in a folder name does not mark an extension: the cut still happens at the last
    // separator.
    QTest::newRow("dotted folder") << "C:\\A.b\\x"
                                   << "C:\\A.b";
    QTest::newRow("UNC") << "\\\\srv\\share\\x.dwg"
                         << "\\\\srv\\share\\";
    // A bare name has nothing before it, so the result is empty.
    QTest::newRow("relative") << "x.dwg"
                              << "";
    // Only the name after "C:" is removed, leaving the drive prefix.
    QTest::newRow("drive-relative") << "C:x.dwg"
                                    << "C:";
    QTest::newRow("drive-relative folder") << "C:x\\y.dwg"
                                           << "C:x";
    QTest::newRow("POSIX") << "/home/x.tar.gz"
                           << "/home";
    QTest::newRow("POSIX root file") << "/x"
                                     << "/";
}

void TestPathText::shellPathStrings()
{
    QFETCH(QString, path);
    const QString copy = path;
    QCOMPARE(ShlRemoveFileSpec(path), FETCHED(QString, removed));
    // The call must leave its argument as it was and return the shorter text instead.
    QCOMPARE(path, copy);
}

// ---- Marked value in a text ----

void TestPathText::textBetweenMarkers_data()
{
    // Rows give a text, start and end markers, the expected MarkedText status as an int, and the
    // value found between the markers.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("value");

    const QString start = QStringLiteral("saveas.prefix=\"");
    // The start marker is matched regardless of case: "SAVEAS.PREFIX=\"" is found by the
    // lower-case marker, and the value "P1" comes back in its own case.
    QTest::newRow("found ignoring case") << "x SAVEAS.PREFIX=\"P1\" y" << start << "\"" << int(MarkedText::Found)
                                         << "P1";
    QTest::newRow("empty value") << "saveas.prefix=\"\"" << start << "\"" << int(MarkedText::Found) << "";
    // The end marker is searched only after the start marker, so the quotes around "a" are skipped
    // and the first quote after the start closes "P2".
    QTest::newRow("first end after the start")
        << "\"a\" saveas.prefix=\"P2\" \"b\"" << start << "\"" << int(MarkedText::Found) << "P2";
    QTest::newRow("end marker ignoring case") << "[a]xyEND"
                                              << "[A]"
                                              << "end" << int(MarkedText::Found) << "xy";
    // When the start is found but no end follows, the status is Unclosed and the value stays
    // empty.
    QTest::newRow("unclosed") << "saveas.prefix=\"P1" << start << "\"" << int(MarkedText::Unclosed) << "";
    QTest::newRow("no start") << "saveas.suffix=\"S\"" << start << "\"" << int(MarkedText::NoStart) << "";
    // An empty text reports NoStart, the same as a text that lacks the start marker.
    QTest::newRow("empty text") << "" << start << "\"" << int(MarkedText::NoStart) << "";
}

void TestPathText::textBetweenMarkers()
{
    test::ScriptedPrompter prompter; // never a box
    QFETCH(QString, text);
    QFETCH(int, status);
    const MarkedText r = TextBetweenMarkers(text, FETCHED(QString, start), FETCHED(QString, end));
    QCOMPARE(int(r.status), status);
    // found() must agree with the status: true only for Found.
    QCOMPARE(r.found(), status == MarkedText::Found);
    QCOMPARE(r.text, FETCHED(QString, value));
    // The message for an unclosed marker is "There is an error in " followed by the start marker
    // exactly as given.
    QCOMPARE(unclosedMarkerMessage(FETCHED(QString, start)), "There is an error in " + FETCHED(QString, start));
}

// This creates a QCoreApplication-based main that runs the class. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestPathText)
#include "tst_pathtext.moc"
