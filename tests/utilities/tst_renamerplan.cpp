/*
 * Tests the renaming logic without a window. It covers name validation, planFinalize's checks of a
 * list of entries (invalid names, duplicate targets, targets that already exist), and
 * runRenamePass, which renames entries in order and reports which indexes were renamed, skipped,
 * or where it stopped. Folder creates a temporary folder of files whose contents are their own
 * names, so a test can tell which original file now carries a name. refusingB injects a rename
 * that fails for one file with a chosen RenameFailure. The message helpers are then checked
 * against the plan or pass they describe.
 */
#include "core/pathtext.h"
#include "utilities/renamerplan.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace tess;

namespace {

void writeFile(const QString &path, const QByteArray &content)
{
    QFile f(path);
    // QVERIFY in a void helper fails the test and returns from this helper only; the caller goes
    // on.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}

QByteArray contentOf(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "<missing>";
    return f.readAll();
}

// A folder holding files whose contents are their names, so a test sees which file bears which name.
struct Folder {
    QTemporaryDir dir;
    explicit Folder(const QStringList &names)
    {
        for (const QString &n : names)
            writeFile(dir.filePath(n), n.toUtf8());
    }
    // Ends with '/', so path() + name gives a full path, as in the contentOf calls.
    QString path() const { return withTrailingSeparator(dir.path(), QLatin1Char('/')); }
    // Builds an entry from the folder path, the current name and the new name, in that order.
    RenameEntry entry(const QString &from, const QString &to) const { return {path(), from, to}; }
    QStringList names() const { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); }
};

// The real rename, but B.dwg is refused with `failure` and the reason "refused".
RenameFunction refusingB(RenameFailure failure)
{
    // Captures `failure` by value, since the returned function outlives this call.
    return [failure](const QString &from, const QString &to) {
        // Matches on the end of the full source path. In these folders only B.dwg matches.
        if (from.endsWith("B.dwg")) {
            RenameOutcome r;
            r.failure = failure;
            // Code 5 and the reason "refused" are what the message tests look for in the generated
            // text.
            r.code = 5;
            r.reason = QStringLiteral("refused");
            return r;
        }
        return renameNoReplace(from, to);
    };
}

} // namespace

class tst_RenamerPlan : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void invalidNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("valid");
        QTest::newRow("plain") << "A-001.dwg" << true;
        // Only ".", "..", and the empty name are refused for their dots alone; ".dwg" is accepted.
        QTest::newRow("leading dot") << ".dwg" << true;
        // Only exact device names with or without an extension are refused. "CONSOLE" and "COM0"
        // are accepted, while "CON", "nul.dwg", "COM1.txt" and "lpt9" are refused.
        QTest::newRow("device-like") << "CONSOLE.dwg" << true;
        QTest::newRow("COM0") << "COM0.dwg" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("dot") << "." << false;
        QTest::newRow("dotdot") << ".." << false;
        // Adds one row for each of the nine forbidden characters. The QByteArray's terminating
        // null is not included in the loop.
        for (const char c : QByteArray("\\/:*?\"<>|"))
            QTest::newRow(qPrintable(QStringLiteral("char %1").arg(QChar(c))))
                << QStringLiteral("a%1b.dwg").arg(QChar(c)) << false;
        QTest::newRow("control") << "a\tb.dwg" << false;
        QTest::newRow("trailing dot") << "a.dwg." << false;
        QTest::newRow("trailing blank") << "a.dwg " << false;
        QTest::newRow("CON") << "CON" << false;
        QTest::newRow("nul.dwg") << "nul.dwg" << false;
        QTest::newRow("COM1.txt") << "COM1.txt" << false;
        QTest::newRow("lpt9") << "lpt9" << false;
        // 251 letters plus ".dwg" is 255 characters and is accepted; one more letter makes 256,
        // which is refused.
        QTest::newRow("255") << QString(251, QLatin1Char('a')) + ".dwg" << true;
        QTest::newRow("256") << QString(252, QLatin1Char('a')) + ".dwg" << false;
    }
    void invalidNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, valid);
        // An empty reason means the name is valid.
        QCOMPARE(invalidFileNameReason(name).isEmpty(), valid);
    }

    void invalidNamesRefuseEverythingInOneList()
    {
        Folder f({"A.dwg", "B.dwg", "C.dwg"});
        const QList<RenameEntry> entries{f.entry("A.dwg", "A1.dwg"), f.entry("B.dwg", "B?.dwg"),
                                         f.entry("C.dwg", "CON.dwg")};
        const FinalizePlan plan = planFinalize(entries);
        // One invalid name is enough to refuse the whole list; the valid A1.dwg is not renamed
        // alone.
        QVERIFY(!plan.canRename());
        QCOMPARE(plan.invalidNames.size(), 2);
        QVERIFY(invalidNamesMessage(plan.invalidNames).contains("CON.dwg"));
    }

    void duplicatesAcrossFoldersAndCase()
    {
        Folder f1({"A.dwg"}), f2({"B.dwg"});
        // Duplicate targets are found across different folders, since two entries in different
        // folders both named X.dwg count as duplicates.
        QVERIFY(planFinalize({f1.entry("A.dwg", "X.dwg"), f2.entry("B.dwg", "X.dwg")}).duplicates);
        // Letter case counts: names that differ only in case are not duplicates.
        QVERIFY(!planFinalize({f1.entry("A.dwg", "x.dwg"), f2.entry("B.dwg", "X.DWG")}).duplicates);
        QVERIFY(!planFinalize({f1.entry("A.dwg", "X.dwg"), f2.entry("B.dwg", "Y.dwg")}).duplicates);
    }

    void collisions_data()
    {
        QTest::addColumn<QStringList>("from");
        QTest::addColumn<QStringList>("to");
        QTest::addColumn<int>("names");
        QTest::addColumn<QList<qsizetype>>("colliding");
        // The sensitivity is stored as an int in the data and converted back to
        // Qt::CaseSensitivity when passed to planFinalize.
        const int sensitive = Qt::CaseSensitive, insensitive = Qt::CaseInsensitive;
        // Where names ignore case, the file itself answers to its case-only new name.
        QTest::newRow("case only, case ignored")
            << QStringList{"a.dwg"} << QStringList{"A.dwg"} << insensitive << QList<qsizetype>{0};
        QTest::newRow("case only, case counts")
            << QStringList{"a.dwg"} << QStringList{"A.dwg"} << sensitive << QList<qsizetype>{};
        QTest::newRow("swap") << QStringList{"a.dwg", "b.dwg"} << QStringList{"b.dwg", "a.dwg"} << sensitive
                              << QList<qsizetype>{0, 1};
        // Entry 0 collides because b.dwg exists now, even though b.dwg is itself being renamed
        // away. d.dwg does not exist, so entry 1 is clear.
        QTest::newRow("chain") << QStringList{"a.dwg", "b.dwg"} << QStringList{"b.dwg", "d.dwg"} << sensitive
                               << QList<qsizetype>{0};
        // z.dwg exists, so "Z.DWG" collides only when case is ignored.
        QTest::newRow("unqueued target, other case, case ignored")
            << QStringList{"a.dwg"} << QStringList{"Z.DWG"} << insensitive << QList<qsizetype>{0};
        QTest::newRow("unqueued target, other case, case counts")
            << QStringList{"a.dwg"} << QStringList{"Z.DWG"} << sensitive << QList<qsizetype>{};
        // An entry whose target equals its name is not checked, so a.dwg does not collide with
        // itself.
        QTest::newRow("unchanged entry passed over")
            << QStringList{"a.dwg", "b.dwg"} << QStringList{"a.dwg", "d.dwg"} << insensitive << QList<qsizetype>{};
    }
    void collisions()
    {
        QFETCH(QStringList, from);
        QFETCH(QStringList, to);
        QFETCH(int, names);
        QFETCH(QList<qsizetype>, colliding);
        Folder f({"a.dwg", "b.dwg", "c.dwg", "z.dwg"});
        QList<RenameEntry> entries;
        for (qsizetype i = 0; i < from.size(); ++i)
            entries.append(f.entry(from.at(i), to.at(i)));
        int listed = 0;
        // The folder lister is injected, and the counter wrapping it lets the test check how often
        // the folder is read.
        const FinalizePlan plan = planFinalize(
            entries,
            [&listed](const QString &folder) {
                ++listed;
                return listFolderNames(folder);
            },
            Qt::CaseSensitivity(names));
        QCOMPARE(plan.collisions, colliding);
        // All entries share one folder, so at most one listing is allowed. The unchanged-entry row
        // may need none.
        QVERIFY(listed <= 1); // each folder read once
        // Planning never renames; the folder is unchanged after it.
        QCOMPARE(f.names(), (QStringList{"a.dwg", "b.dwg", "c.dwg", "z.dwg"}));
    }

    void passRenamesWithoutTouchingContents()
    {
        Folder f({"A.dwg", "B.dwg", "C.dwg"});
        const QList<RenameEntry> entries{f.entry("A.dwg", "A1.dwg"), f.entry("B.dwg", "B.dwg"),
                                         f.entry("C.dwg", "C1.dwg")};
        QVERIFY(planFinalize(entries).canRename());
        const RenamePass pass = runRenamePass(entries);
        QVERIFY(pass.complete());
        // The unchanged B.dwg entry is not counted as renamed, so only indexes 0 and 2 appear.
        QCOMPARE(pass.renamed, (QList<qsizetype>{0, 2}));
        QCOMPARE(f.names(), (QStringList{"A1.dwg", "B.dwg", "C1.dwg"}));
        QCOMPARE(contentOf(f.path() + "A1.dwg"), QByteArray("A.dwg"));
        QCOMPARE(contentOf(f.path() + "C1.dwg"), QByteArray("C.dwg"));
    }

    void renameNeverReplaces()
    {
        // A target that appeared after the checks: the real rename refuses it and both files stay.
        Folder f({"A.dwg", "B.dwg"});
        // renameNoReplace reports TargetExists instead of overwriting, so both contents stay as
        // they were.
        const RenameOutcome r = renameNoReplace(f.path() + "A.dwg", f.path() + "B.dwg");
        QCOMPARE(r.failure, RenameFailure::TargetExists);
        QCOMPARE(contentOf(f.path() + "A.dwg"), QByteArray("A.dwg"));
        QCOMPARE(contentOf(f.path() + "B.dwg"), QByteArray("B.dwg"));
        // A missing source gives NotFound rather than TargetExists or Other.
        QCOMPARE(renameNoReplace(f.path() + "gone.dwg", f.path() + "x.dwg").failure, RenameFailure::NotFound);
    }

    // A locked or missing file keeps its name, is told, and the files after it are renamed.
    void passSkipsLockedAndMissingFiles_data()
    {
        QTest::addColumn<int>("failure");
        QTest::addColumn<QString>("text");
        QTest::newRow("locked") << int(RenameFailure::Locked)
                                << "The file\r\nB.dwg\r\nwas not able to be renamed due to the file being locked.";
        QTest::newRow("not found") << int(RenameFailure::NotFound)
                                   << "The file\r\nB.dwg\r\nin the source list, was not found.";
    }
    void passSkipsLockedAndMissingFiles()
    {
        QFETCH(int, failure);
        QFETCH(QString, text);
        Folder f({"A.dwg", "B.dwg", "C.dwg"});
        const QList<RenameEntry> entries{f.entry("A.dwg", "A1.dwg"), f.entry("B.dwg", "B1.dwg"),
                                         f.entry("C.dwg", "C1.dwg")};
        // With B refused as Locked or NotFound, the pass still counts as complete and goes on to
        // C.
        const RenamePass pass = runRenamePass(entries, refusingB(RenameFailure(failure)));
        QVERIFY(pass.complete());
        QCOMPARE(pass.renamed, (QList<qsizetype>{0, 2}));
        QCOMPARE(pass.skipped.size(), 1);
        QCOMPARE(pass.skipped.first().index, qsizetype(1));
        QCOMPARE(f.names(), (QStringList{"A1.dwg", "B.dwg", "C1.dwg"}));
        // The message is built from the skipped entry and its outcome, and it includes the
        // outcome's reason.
        const QString message = skippedFileMessage(entries.at(1), pass.skipped.first().outcome);
        QVERIFY2(message.startsWith(text), qPrintable(message));
        QVERIFY(message.contains("refused"));
    }

    // A failure nobody expects (a target that appeared since the checks, any other error) ends the
    // pass there: the files after it keep their names until Finalize is pressed again.
    void passStopsAtAnUnexpectedFailure_data()
    {
        QTest::addColumn<int>("failure");
        QTest::newRow("target appeared") << int(RenameFailure::TargetExists);
        QTest::newRow("other") << int(RenameFailure::Other);
    }
    void passStopsAtAnUnexpectedFailure()
    {
        QFETCH(int, failure);
        Folder f({"A.dwg", "B.dwg", "C.dwg"});
        const QList<RenameEntry> entries{f.entry("A.dwg", "A1.dwg"), f.entry("B.dwg", "B1.dwg"),
                                         f.entry("C.dwg", "C1.dwg")};
        const RenamePass pass = runRenamePass(entries, refusingB(RenameFailure(failure)));
        // failedIndex marks where the pass stopped. Only index 0 was renamed, and C is neither
        // renamed nor skipped.
        QCOMPARE(pass.failedIndex, qsizetype(1));
        QCOMPARE(pass.renamed, QList<qsizetype>{0});
        QVERIFY(pass.skipped.isEmpty());
        QCOMPARE(f.names(), (QStringList{"A1.dwg", "B.dwg", "C.dwg"}));
        // The stopped message needs the whole list and the pass to list the renames done before
        // the failure.
        const QString message = passStoppedMessage(entries, pass);
        QVERIFY2(message.contains("in procedure cmdDoIt_Click of Form frmFileRenamer"), qPrintable(message));
        QVERIFY(message.contains("A.dwg -> A1.dwg"));
        QVERIFY(message.contains("refused"));

        // Pressed again after the cause is gone: the renamed entry no longer changes, the rest go.
        const QList<RenameEntry> again{f.entry("A1.dwg", "A1.dwg"), f.entry("B.dwg", "B1.dwg"),
                                       f.entry("C.dwg", "C1.dwg")};
        QVERIFY(planFinalize(again).canRename());
        QVERIFY(runRenamePass(again).complete());
        QCOMPARE(f.names(), (QStringList{"A1.dwg", "B1.dwg", "C1.dwg"}));
        QCOMPARE(contentOf(f.path() + "B1.dwg"), QByteArray("B.dwg"));
    }

    // A file deleted after the checks, with the real rename: skipped, the next one renamed.
    void vanishedFile()
    {
        Folder f({"A.dwg", "B.dwg"});
        const QList<RenameEntry> entries{f.entry("A.dwg", "A1.dwg"), f.entry("B.dwg", "B1.dwg")};
        QVERIFY(planFinalize(entries).canRename());
        // The file is removed between planning and the pass, so the plan passes but the rename
        // finds the file gone.
        QVERIFY(QFile::remove(f.path() + "A.dwg"));
        const RenamePass pass = runRenamePass(entries);
        QVERIFY(pass.complete());
        QCOMPARE(pass.skipped.size(), 1);
        QCOMPARE(pass.skipped.first().outcome.failure, RenameFailure::NotFound);
        QVERIFY(skippedFileMessage(entries.first(), pass.skipped.first().outcome)
                    .contains("in the source list, was not found."));
        // Only B1.dwg remains; A.dwg was deleted and so was not renamed.
        QCOMPARE(f.names(), QStringList{"B1.dwg"});
    }
};

QTEST_GUILESS_MAIN(tst_RenamerPlan)
#include "tst_renamerplan.moc"
