// The queue's copy texts, the favourite folders file and the skip list.
#include "core/appenvironment.h"
#include "core/favourites.h"
#include "core/fileio.h"
#include "core/listutils.h"
#include "core/textfiles.h"
#include "mainwin/queuecopies.h"
#include "mainwin/skiplist.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace tess;

namespace {

// Returns the file's bytes, or the marker "<missing>" when it cannot be opened, so a missing file
// fails a byte comparison instead of passing as empty content.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "<missing>";
    return f.readAll();
}

} // namespace

// Each test builds its input, calls one queue, favourites or skip-list function, and compares the
// result exactly; the file tests work inside a test::Fixture.
class TestQueueFiles : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Joined lines put CRLF between entries only, terminated lines put CRLF after every entry, and
    // the comma list uses ", ". Every expected title here is its name with the last four
    // characters dropped: A-101.DWG loses ".DWG", and PLAN.JPEG loses "JPEG", so the point stays.
    void copyTexts_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<int>("part");
        QTest::addColumn<int>("layout");
        QTest::addColumn<QString>("text");
        const QStringList two{QStringLiteral("C:\\JOB\\A-101.DWG"), QStringLiteral("C:\\JOB\\A-102.DWG")};
        const QStringList one{QStringLiteral("C:\\JOB\\A-101.DWG")};
        // The enums go into int columns so the data table can carry them; copyTexts casts them
        // back.
        const int path = int(CopyPart::FullPath), name = int(CopyPart::FileName), title = int(CopyPart::FileTitle);
        const int joined = int(CopyLayout::JoinedLines), term = int(CopyLayout::TerminatedLines),
                  comma = int(CopyLayout::CommaList);
        QTest::newRow("two paths joined") << two << path << joined << "C:\\JOB\\A-101.DWG\r\nC:\\JOB\\A-102.DWG";
        QTest::newRow("two paths terminated") << two << path << term << "C:\\JOB\\A-101.DWG\r\nC:\\JOB\\A-102.DWG\r\n";
        QTest::newRow("two names") << two << name << joined << "A-101.DWG\r\nA-102.DWG";
        QTest::newRow("two titles comma") << two << title << comma << "A-101, A-102";
        QTest::newRow("one path joined") << one << path << joined << "C:\\JOB\\A-101.DWG";
        QTest::newRow("one path terminated") << one << path << term << "C:\\JOB\\A-101.DWG\r\n";
        QTest::newRow("one comma") << one << title << comma << "A-101";
        // An empty list gives an empty text even with terminated lines, not a lone CRLF.
        QTest::newRow("none") << QStringList() << path << term << "";
        QTest::newRow("four-letter extension keeps its point")
            << QStringList{QStringLiteral("/plans/PLAN.JPEG")} << title << term << "PLAN.\r\n";
    }
    void copyTexts()
    {
        QFETCH(QStringList, entries);
        QFETCH(int, part);
        QFETCH(int, layout);
        QFETCH(QString, text);
        QCOMPARE(queueCopyText(entries, CopyPart(part), CopyLayout(layout)), text);
    }

    void copyKindsNameEightItems()
    {
        // Exactly eight kinds exist, and exactly four of them are marked selectedOnly.
        QCOMPARE(queueCopyKinds().size(), 8);
        int selected = 0;
        for (const QueueCopyKind &k : queueCopyKinds())
            selected += k.selectedOnly ? 1 : 0;
        QCOMPARE(selected, 4);
    }

    // The file mixes an LF end, a CRLF end, a blank CRLF line and a final lone CR, so every
    // line-end form is read.
    void favouritesReadSortedWithBlankAndLfLines()
    {
        test::Fixture fx;
        const QString file = fx.writeFile(QStringLiteral("DATA/Favorites.dat"), "D:\\B\\\nC:\\A\\\r\n\r\nc:\\a\\\r");
        const FavoritesRead read = readFavoritesFile(file);
        QVERIFY(read.result.ok());
        QStringList list = read.entries;
        // Four entries come back: the blank line stays as an empty entry, and the final lone CR
        // ends "c:\a\" without adding a fifth.
        QCOMPARE(list.size(), 4);
        sortIgnoringCase(list);
        // The empty entry sorts first. "C:\A\" and "c:\a\" are equal ignoring case and keep the
        // order they had in the file.
        QCOMPARE(list, (QStringList{QString(), QStringLiteral("C:\\A\\"), QStringLiteral("c:\\a\\"),
                                    QStringLiteral("D:\\B\\")}));
        QVERIFY(writeFavoritesFile(file, list).ok());
        // The writer ends every entry with CRLF, so the empty entry becomes a bare CRLF at the
        // start of the file.
        QCOMPARE(fileBytes(file), QByteArray("\r\nC:\\A\\\r\nc:\\a\\\r\nD:\\B\\\r\n"));
    }

    void favouritesMissingFileIsEmptyAndNotCreated()
    {
        test::Fixture fx;
        // Nothing was written first, so the path does not exist. Reading it still succeeds with no
        // entries and must not create the file.
        const FavoritesRead read = readFavoritesFile(favoritesFilePath());
        QVERIFY(read.result.ok());
        QVERIFY(read.entries.isEmpty());
        QVERIFY(!QFile::exists(favoritesFilePath()));
    }

    // A window's edits made on a list another user saved meanwhile: "|" separates the entries.
    void listEditsMergeIntoTheFileAsItIsNow_data()
    {
        // Each row is a three-way merge of the list as loaded, as edited here, and as it is on
        // disk now. In "removed there, kept here" this window left "a" alone, so the other side's
        // removal wins. In "one of two equal lines" one of the two "a" lines is removed here, so
        // exactly one is removed from disk. The result comes back sorted, as "z|b" plus "m" shows.
        QTest::addColumn<QString>("loaded");
        QTest::addColumn<QString>("edited");
        QTest::addColumn<QString>("now");
        QTest::addColumn<bool>("caseSensitive");
        QTest::addColumn<QString>("merged");
        QTest::newRow("added here and there") << "a"
                                              << "a|c"
                                              << "a|b" << true << "a|b|c";
        QTest::newRow("removed here, added there") << "a|b"
                                                   << "b"
                                                   << "a|b|d" << true << "b|d";
        QTest::newRow("removed there, kept here") << "a|b"
                                                  << "a|b"
                                                  << "b" << true << "b";
        QTest::newRow("removed on both sides") << "a|b"
                                               << "b"
                                               << "b" << true << "b";
        QTest::newRow("added on both sides") << "a"
                                             << "a|c"
                                             << "a|c" << true << "a|c";
        // When case is ignored, "c" added here matches the "C" already on disk, so only the disk
        // spelling survives. When case counts, both are kept.
        QTest::newRow("added there in another case") << "a"
                                                     << "a|c"
                                                     << "a|C" << false << "a|C";
        QTest::newRow("case counts for patterns") << "a"
                                                  << "a|c"
                                                  << "a|C" << true << "a|C|c";
        QTest::newRow("one of two equal lines") << "a|a|b"
                                                << "a|b"
                                                << "a|a|b|e" << true << "a|b|e";
        QTest::newRow("hand-edited file comes back sorted") << ""
                                                            << "m"
                                                            << "z|b" << true << "b|m|z";
    }
    void listEditsMergeIntoTheFileAsItIsNow()
    {
        QFETCH(QString, loaded);
        QFETCH(QString, edited);
        QFETCH(QString, now);
        QFETCH(bool, caseSensitive);
        QFETCH(QString, merged);
        // An empty string maps to an empty list, because splitting "" would give one empty entry
        // and create a phantom line.
        const auto list = [](const QString &s) { return s.isEmpty() ? QStringList() : s.split(QLatin1Char('|')); };
        QCOMPARE(mergeListEdits(list(loaded), list(edited), list(now),
                                caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive)
                     .join(QLatin1Char('|')),
                 merged);
    }

    void addFavouriteFolderRules()
    {
        // The expected values use the environment's separator, so the test holds on any platform.
        const QChar sep = AppEnvironment::separator();
        QStringList list{QStringLiteral("a") + sep, QStringLiteral("m") + sep};
        QVERIFY(addFavouriteFolder(list, QStringLiteral("k")));
        // "k" gains the separator and lands at index 1, between "a" and "m", not at the end.
        QCOMPARE(list.at(1), QStringLiteral("k") + sep);
        QVERIFY(!addFavouriteFolder(list, QStringLiteral("k") + sep)); // same folder with its separator
        // An empty folder is refused and leaves the list unchanged.
        QVERIFY(!addFavouriteFolder(list, QString()));
        // Case follows the file system's identity of paths.
        const bool added = addFavouriteFolder(list, QStringLiteral("K"));
        // Whether "K" counts as a new folder depends only on pathCaseSensitivity(), so the
        // expectation is computed rather than fixed.
        QCOMPARE(added, pathCaseSensitivity() == Qt::CaseSensitive);
        QStringList roots;
        QVERIFY(addFavouriteFolder(roots, QStringLiteral("C:\\")));
        // A root that already ends in a backslash is stored as it is, without a second one.
        // "C:\Old" gains its trailing backslash.
        QCOMPARE(roots, QStringList{QStringLiteral("C:\\")});
        QVERIFY(addFavouriteFolder(roots, QStringLiteral("C:\\Old")));
        QCOMPARE(roots.last(), QStringLiteral("C:\\Old\\"));
    }

    void skipListAppendsAndCreatesData()
    {
        test::Fixture fx;
        // The data folder is deleted first, so the first append must create it again.
        QVERIFY(QDir(fx.data()).removeRecursively());
        QVERIFY(appendToSkipList(QStringLiteral("C:\\JOB\\A.DWG")).ok());
        QVERIFY(appendToSkipList(QStringLiteral("C:\\JOB\\A.DWG")).ok()); // no duplicate check
        // fx.data() is joined to the name directly, so it already ends with a separator.
        QCOMPARE(skipListPath(), fx.data() + QStringLiteral("!Skipped_tester.lst"));
        // Every appended path ends with CRLF, and the duplicate is written a second time.
        QCOMPARE(fileBytes(skipListPath()), QByteArray("C:\\JOB\\A.DWG\r\nC:\\JOB\\A.DWG\r\n"));
    }

    // On code page 1252 the list stays in it while it holds every path, its lines untouched; a path
    // it cannot hold turns the whole list into UTF-8 with its mark, no character lost.
    void skipListNeverLosesACharacter()
    {
        test::Fixture fx;
        // The code page is set only for this test's scope.
        const ScopedWindows1252CodePage codePage;
        // The existing list ends in a bare LF and has an unterminated last line. Both must survive
        // the first append byte for byte.
        fx.writeFile(QStringLiteral("DATA/!Skipped_tester.lst"), "C:\\Pl\xE4ne\\A.DWG\nlast");
        QVERIFY(appendToSkipList(QStringLiteral(u"C:\\M\u00fcller\\B.DWG")).ok());
        // "last" receives a CRLF before the new entry. "ü" fits the code page and is written as a
        // single byte.
        QCOMPARE(fileBytes(skipListPath()), QByteArray("C:\\Pl\xE4ne\\A.DWG\nlast\r\nC:\\M\xFCller\\B.DWG\r\n"));
        // U+0148 has no byte in code page 1252, so this append switches the whole file to UTF-8.
        QVERIFY(appendToSkipList(QStringLiteral(u"C:\\Plze\u0148\\C.DWG")).ok());
        QCOMPARE(fileBytes(skipListPath()),
                 QByteArray("\xEF\xBB\xBF") +
                     QStringLiteral(u"C:\\Pl\u00e4ne\\A.DWG\nlast\r\nC:\\M\u00fcller\\B.DWG\r\n"
                                    u"C:\\Plze\u0148\\C.DWG\r\n")
                         .toUtf8());
    }

    void skipListFailureIsReported()
    {
        test::Fixture fx;
        QVERIFY(appendToSkipList(QStringLiteral("first")).ok());
        // Making the file read-only forces the next append to fail.
        QVERIFY(setReadOnlyFile(skipListPath(), true).ok());
        const FileResult r = appendToSkipList(QStringLiteral("second"));
        // Read-only is cleared before any check can return early, so a failing check does not
        // leave a read-only file behind for the fixture.
        QVERIFY(setReadOnlyFile(skipListPath(), false).ok());
        QVERIFY(!r.ok());
        QCOMPARE(r.path, skipListPath());
        // The failed append leaves the earlier content exactly as it was.
        QCOMPARE(fileBytes(skipListPath()), QByteArray("first\r\n"));
    }
};

// Runs the tests with a core application only, without a GUI.
QTEST_GUILESS_MAIN(TestQueueFiles)
#include "tst_queuefiles.moc"
