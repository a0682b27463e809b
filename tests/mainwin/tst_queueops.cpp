// The queue's list work: what may enter, the orders with their ties, the moves of the selected run,
// and the control-state rule.

#include "core/like.h"
#include "core/queueops.h"
#include "mainwin/queuecontrols.h"
#include "mainwin/queuedrop.h"
#include "testsupport.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTest>

using namespace tess;

namespace {

// The selection procedure exactly as the queue's sorts describe it, for comparison.
QList<qsizetype> selectionByHand(const QStringList &keys)
{
    // Indexes start in input order. Then, for each last position p from the end down, the largest
    // key in 0..p is swapped into p. The comparison is strictly greater, and best starts at p, so
    // a tie never displaces the current best. Example: keys [b, b, a] give p=2, best=0, swap,
    // at=[2,1,0]; at p=1 the two b's tie and nothing moves. The result 2,1,0 lists the equal b's
    // in reverse order.
    QList<qsizetype> at(keys.size());
    for (qsizetype i = 0; i < at.size(); ++i)
        at[i] = i;
    for (qsizetype p = at.size() - 1; p >= 0; --p) {
        qsizetype best = p;
        for (qsizetype i = 0; i <= p; ++i) {
            if (textCompare(keys.at(at.at(i)), keys.at(at.at(best))) > 0)
                best = i;
        }
        if (best < p)
            std::swap(at[best], at[p]);
    }
    return at;
}

// Empty parts are dropped, so "" gives an empty list and a trailing "|" adds nothing.
QStringList split(const char *text) { return QString::fromUtf8(text).split(QLatin1Char('|'), Qt::SkipEmptyParts); }

// The queue's rules written plainly, one character at a time, for comparison.
bool acceptableByHand(const QString &entry)
{
    if (entry.isEmpty())
        return false;
    for (QChar c : entry) {
        const char16_t u = c.unicode();
        // Refused units are the quote, C0 controls, DEL through the C1 controls, the two Unicode
        // line separators and U+FFFD. Lone surrogates are accepted.
        if (u == u'"' || u < 0x20 || (u >= 0x7f && u <= 0x9f) || u == 0x2028 || u == 0x2029 || u == 0xfffd)
            return false;
    }
    return true;
}
bool textFileByHand(const QString &entry)
{
    // right(3) of a shorter string is the whole string, so "xt" fails. No dot is needed, so "ctxt"
    // passes. The case-insensitive compare uses Unicode case folding.
    const QStringView tail = QStringView(entry).right(3);
    return tail.compare(u"csv", Qt::CaseInsensitive) == 0 || tail.compare(u"txt", Qt::CaseInsensitive) == 0;
}

// Paths of printable ASCII with, now and then, a unit from anywhere in UTF-16 (controls, quotes,
// surrogates, the separators, letters that fold to ASCII ones).
QString randomEntry(QRandomGenerator &rng)
{
    // The table mixes problem units with the letters of "csv" and "txt" in both cases, so
    // text-file endings come up often.
    static const char16_t rare[] = {u'"',   0x00,   0x1f,   0x7f,   0x80,   0x9f, 0xa0,   0x17f, 0x2028,
                                    0x2029, 0xfffd, 0xd800, 0xdc00, 0x212a, u'C', u'S',   u'V',  u'T',
                                    u'X',   u'c',   u's',   u'v',   u't',   u'x', 0xff43, 0xe9};
    QString s;
    // An entry has 0 to 7 units. Six in ten are printable ASCII, three in ten come from the table,
    // and one in ten is any 16-bit unit.
    const int n = rng.bounded(8);
    for (int i = 0; i < n; ++i) {
        const quint32 pick = rng.bounded(10);
        if (pick < 6)
            s += QChar(char16_t(0x20 + rng.bounded(0x5f)));
        else if (pick < 9)
            s += QChar(rare[rng.bounded(int(std::size(rare)))]);
        else
            s += QChar(char16_t(rng.bounded(0x10000)));
    }
    return s;
}

} // namespace

// Tests of queue entry filtering, sort orders, case changes, moves, the control-state rule and
// dropped lists.
class TestQueueOps : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void refusesQuotesAndControlCharacters()
    {
        QStringList in{QStringLiteral("C:\\A\\ok.dwg"),          QStringLiteral("C:\\A\\bad\".dwg"),
                       QStringLiteral("C:\\A\\line\nbreak.dwg"), QString(),
                       QStringLiteral("/a/b\x7f.dwg"),           QStringLiteral("/a/ümlaut.dwg")};
        // Refused entries keep their input order, just like the accepted ones.
        QStringList refused{in.at(1), in.at(2), in.at(3), in.at(4)};
#ifndef Q_OS_WIN
        // A name of bytes that are not UTF-8, as a POSIX folder may hold it (Windows names are UTF-16:
        // there are no such names there).
        in << QFile::decodeName("/a/latin1-\xe9.dwg");
        refused << in.back();
#endif
        const QueueEntryFilter f = filterQueueEntries(in);
        QCOMPARE(f.accepted, (QStringList{in.at(0), in.at(5)}));
        QCOMPARE(f.refused, refused);
        const QString msg = refusedEntriesMessage(f.refused);
        // The message opens with the refused count followed by " entries".
        QVERIFY(msg.startsWith(QString::number(refused.size()) + QStringLiteral(" entries")));
        QVERIFY(msg.contains(QStringLiteral("C:\\A\\bad\".dwg")));
        QVERIFY(msg.contains(QStringLiteral("line<0x0a>break"))); // the break is named, not printed
        // An empty refused list gives an empty message.
        QVERIFY(refusedEntriesMessage({}).isEmpty());
    }

    // Every refused unit is refused wherever it stands in a long path, and its neighbours are not.
    void refusedUnits_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<bool>("refused");
        // Each refused unit is paired with its accepted neighbours in the next row set: 0x20 after
        // 0x1f, 0x21 and 0x23 around the quote, 0x7e before DEL, 0xa0 after 0x9f, 0x2027 and
        // 0x202a around the separators, and 0xfffc and 0xfffe around U+FFFD.
        for (int u : {0x00, 0x09, 0x0a, 0x0d, 0x1f, 0x22, 0x7f, 0x80, 0x85, 0x9f, 0x2028, 0x2029, 0xfffd})
            QTest::addRow("U+%04X", u) << u << true;
        for (int u : {0x20, 0x21, 0x23, 0x7e, 0xa0, 0xe9, 0x2027, 0x202a, 0xfffc, 0xfffe, 0xd800})
            QTest::addRow("U+%04X", u) << u << false;
    }
    void refusedUnits()
    {
        QFETCH(int, unit);
        QFETCH(bool, refused);
        const QString path = QStringLiteral("C:\\Projects\\JOB12\\DWG\\A-0345.dwg");
        // Insert positions are the start, the second place, the middle, the last place, and past
        // the end as an append.
        for (qsizetype at : {qsizetype(0), qsizetype(1), path.size() / 2, path.size() - 1, path.size()}) {
            QString entry = path;
            entry.insert(at, QChar(char16_t(unit)));
            QVERIFY2(isAcceptableQueueEntry(entry) != refused, qPrintable(QString::number(at)));
        }
        // The unit alone also forms a one-character entry.
        QCOMPARE(isAcceptableQueueEntry(QString(QChar(char16_t(unit)))), !refused);
    }

    // An entry as long as the longest path the system opens goes in; one unit, or one byte of the
    // file-name encoding, more is refused, and the box names it by its start and its length.
    void entriesLongerThanAPathAreRefused_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("accepted");
        const qsizetype n = kLongestOpenablePath;
        const QString head = QStringLiteral("/d/");
        // "/d/" is three units, so the entry is exactly kLongestOpenablePath units long.
        QTest::newRow("longest") << head + QString(n - head.size(), QLatin1Char('a')) << true;
        QTest::newRow("one more") << head + QString(n + 1 - head.size(), QLatin1Char('a')) << false;
        // The ten-million row checks that the message stays short, not only that the entry is
        // refused.
        QTest::newRow("10 million") << QString(10'000'000, QLatin1Char('a')) << false;
#ifndef Q_OS_WIN
        // Letters of two and three bytes: fewer units reach the same number of bytes.
        const QString twoBytes = QString(n / 2, QChar(0xe9)) + QString(n % 2, QLatin1Char('a'));
        QTest::newRow("two-byte letters, longest") << twoBytes << true;
        QTest::newRow("two-byte letters, one byte more") << twoBytes + QLatin1Char('a') << false;
        // U+20AC takes three bytes in UTF-8. With n=7, two of them plus one "a" make 7 bytes.
        const QString threeBytes = QString(n / 3, QChar(0x20ac)) + QString(n % 3, QLatin1Char('a'));
        QTest::newRow("three-byte letters, longest") << threeBytes << true;
        QTest::newRow("three-byte letters, one byte more") << threeBytes + QLatin1Char('a') << false;
#endif
    }
    void entriesLongerThanAPathAreRefused()
    {
        QFETCH(QString, entry);
        QFETCH(bool, accepted);
        QCOMPARE(isAcceptableQueueEntry(entry), accepted);
        // A short valid entry goes first, so accepted holds 2 entries or 1.
        const QueueEntryFilter f = filterQueueEntries({QStringLiteral("/d/a.dwg"), entry});
        QCOMPARE(f.accepted.size(), accepted ? 2 : 1);
        if (accepted)
            return;
        const QString msg = refusedEntriesMessage(f.refused);
        // The entry is shown only by its first 100 units and its length, so even ten million units
        // give a message under 1000 characters.
        QVERIFY2(msg.size() < 1000, qPrintable(msg.left(1000)));
        QVERIFY(msg.contains(QStringLiteral("longer than the longest path the system can open")));
        QVERIFY(msg.contains(entry.left(100)));
        QVERIFY(msg.contains(QStringLiteral("... (%1 characters)").arg(entry.size())));
    }

    void entryTestsMatchThePlainRules()
    {
        // A fixed seed makes all 20000 entries the same on every run, so any failure can be
        // reproduced.
        QRandomGenerator rng(31);
        QStringList entries;
        for (int i = 0; i < 20000; ++i) {
            const QString e = randomEntry(rng);
            QCOMPARE(isAcceptableQueueEntry(e), acceptableByHand(e));
            QCOMPARE(isTextFileEntry(e), textFileByHand(e));
            // Prefixing "a." with the last two units tests extensions that sit right after a
            // point.
            QCOMPARE(isTextFileEntry(QStringLiteral("a.") + e.right(2)),
                     textFileByHand(QStringLiteral("a.") + e.right(2)));
            entries << e;
        }
        const QueueEntryFilter f = filterQueueEntries(entries);
        QStringList accepted, refused;
        for (const QString &e : entries)
            (acceptableByHand(e) ? accepted : refused) << e;
        // Filtering must split the entries exactly as the plain rule does and keep input order on
        // both sides.
        QCOMPARE(f.accepted, accepted);
        QCOMPARE(f.refused, refused);
    }

    void orders_data()
    {
        QTest::addColumn<QStringList>("queue");
        QTest::addColumn<int>("sortType");
        QTest::addColumn<QStringList>("expected");
        const QStringList sheets = split("C:\\JOB\\SHEET10.DWG|C:\\JOB\\SHEET9.DWG|C:\\JOB\\A.DWG");
        QTest::newRow("ascending") << sheets << 0 << split("C:\\JOB\\A.DWG|C:\\JOB\\SHEET10.DWG|C:\\JOB\\SHEET9.DWG");
        QTest::newRow("descending") << sheets << 1 << split("C:\\JOB\\SHEET9.DWG|C:\\JOB\\SHEET10.DWG|C:\\JOB\\A.DWG");
        QTest::newRow("smart") << sheets << 2 << split("C:\\JOB\\A.DWG|C:\\JOB\\SHEET9.DWG|C:\\JOB\\SHEET10.DWG");
        QTest::newRow("smart reversed") << sheets << 3
                                        << split("C:\\JOB\\SHEET10.DWG|C:\\JOB\\SHEET9.DWG|C:\\JOB\\A.DWG");
        QTest::newRow("other type keeps") << sheets << 7 << sheets;
        // The longest title of the whole queue sets the padding, across folders.
        QTest::newRow("smart across folders") << split("C:\\P\\X.DWG|C:\\P\\SUB\\Y.DWG|C:\\P\\LONG.DWG") << 2
                                              << split("C:\\P\\X.DWG|C:\\P\\LONG.DWG|C:\\P\\SUB\\Y.DWG");
        QTest::newRow("posix smart") << split("/job/b10.dwg|/job/b9.dwg") << 2 << split("/job/b9.dwg|/job/b10.dwg");
        // Ties: the order the selection procedure leaves.
        QTest::newRow("ascending tie") << split("C:\\A\\X.DWG|c:\\a\\x.dwg") << 0 << split("C:\\A\\X.DWG|c:\\a\\x.dwg");
        // On a tie, descending reverses the ascending result rather than keeping input order.
        QTest::newRow("descending tie") << split("C:\\A\\X.DWG|c:\\a\\x.dwg") << 1
                                        << split("c:\\a\\x.dwg|C:\\A\\X.DWG");
        QTest::newRow("smart tie") << split("C:\\A\\X.DWG|c:\\a\\x.dwg") << 2 << split("c:\\a\\x.dwg|C:\\A\\X.DWG");
        QTest::newRow("smart three cases")
            << split("C:\\A\\X.DWG|c:\\a\\x.dwg|C:\\a\\X.dwg") << 2 << split("c:\\a\\x.dwg|C:\\a\\X.dwg|C:\\A\\X.DWG");
        QTest::newRow("smart one") << split("C:\\A\\X.DWG") << 2 << split("C:\\A\\X.DWG");
        QTest::newRow("smart none") << QStringList() << 2 << QStringList();
    }
    void orders()
    {
        QFETCH(QStringList, queue);
        QFETCH(int, sortType);
        QFETCH(QStringList, expected);
        QCOMPARE(performSortOrder(queue, sortType), expected);
    }

    // The fast procedure leaves exactly the order of the step-by-step one, ties included.
    void selectionOrderMatchesTheProcedure()
    {
        // A fixed seed makes the 300 rounds repeatable. Each round uses 0 to 13 keys, about one in
        // eight of them empty.
        QRandomGenerator rng(4711);
        const QStringList alphabet = split("a|A|b|B|_|1|a1|A1|ab|AB|Ab|x.dwg|X.DWG|x_|");
        for (int round = 0; round < 300; ++round) {
            QStringList keys;
            const int n = rng.bounded(0, 14);
            for (int i = 0; i < n; ++i)
                keys.append(rng.bounded(8) == 0 ? QString() : alphabet.at(rng.bounded(int(alphabet.size()))));
            QCOMPARE(selectionOrder(keys), selectionByHand(keys));
            QStringList byHand;
            for (qsizetype i : selectionByHand(keys))
                byHand.append(keys.at(i));
            // sortedAscending must return the keys in exactly the order selectionOrder gives.
            QCOMPARE(sortedAscending(keys), byHand);
        }
    }

    void caseChangesKeepOrder()
    {
        const QStringList q = split("C:\\a\\Ü.dwg|/x/Y.DWG");
        // The entries keep their positions, and "Ü" and "ü" change case under the C locale too.
        QCOMPARE(upperCasedEntries(q, QLocale::c()), split("C:\\A\\Ü.DWG|/X/Y.DWG"));
        QCOMPARE(lowerCasedEntries(q, QLocale::c()), split("c:\\a\\ü.dwg|/x/y.dwg"));
    }

    // The locale's case mapping, not the invariant one: Turkish has a dotted capital I and a
    // dotless small i.
    void caseChangesFollowTheLocale()
    {
        test::Fixture fx;
        const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
        // The test is skipped when Qt cannot map a Turkish "i" to U+0130.
        if (turkish.toUpper(QStringLiteral("i")) != QStringLiteral("\u0130"))
            QSKIP("Qt was built without the locale case mappings (no ICU)");
        const QStringList q{QStringLiteral("C:\\Pi\\LIST.dwg")};
        QCOMPARE(upperCasedEntries(q, turkish), QStringList{QStringLiteral("C:\\P\u0130\\LIST.DWG")});
        QCOMPARE(lowerCasedEntries(q, turkish), QStringList{QStringLiteral("c:\\pi\\l\u0131st.dwg")});
        fx.setLocale(turkish);
        // The one-argument call follows the locale the fixture set.
        const QStringList upper = upperCasedEntries(q);
        QCOMPARE(upper, QStringList{QStringLiteral("C:\\P\u0130\\LIST.DWG")});
    }

    void moves_data()
    {
        QTest::addColumn<QList<qsizetype>>("selected");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("afterUp");
        QTest::addColumn<QString>("afterDown");
        // Entries are the letters; the selected indexes move.
        QTest::newRow("run 5-7") << QList<qsizetype>{5, 6, 7} << "abcdefghij"
                                 << "abcdfgheij"
                                 << "abcdeifghj";
        // With runs at 1-2 and 5-6, only the run at 5-6 moves. "e" and "h" are the entries moved.
        QTest::newRow("two runs: only the lower moves") << QList<qsizetype>{1, 2, 5, 6} << "abcdefgh"
                                                        << "abcdfgeh"
                                                        << "abcdehfg";
        // A run already at an edge does not move that way, and the list stays the same.
        QTest::newRow("run at the top") << QList<qsizetype>{0, 1} << "abcd"
                                        << "abcd"
                                        << "cabd";
        QTest::newRow("run at the bottom") << QList<qsizetype>{2, 3} << "abcd"
                                           << "acdb"
                                           << "abcd";
        QTest::newRow("nothing selected") << QList<qsizetype>{} << "abcd"
                                          << "abcd"
                                          << "abcd";
        QTest::newRow("single") << QList<qsizetype>{2} << "abcd"
                                << "acbd"
                                << "abdc";
    }
    void moves()
    {
        QFETCH(QList<qsizetype>, selected);
        QFETCH(QString, before);
        QFETCH(QString, afterUp);
        QFETCH(QString, afterDown);
        // An invalid move leaves the letters unchanged. An index out of range returns "(refused)",
        // so a bad move fails the comparison instead of crashing in takeAt.
        auto apply = [&](const QueueMove &m) -> QString {
            QStringList l;
            for (QChar c : before)
                l.append(QString(c));
            if (m.isValid()) {
                if (m.source < 0 || m.source >= l.size() || m.target < 0 || m.target >= l.size())
                    return QStringLiteral("(refused)");
                // The target counts positions after the source is removed. For run 5-7 moving up,
                // source 4 and target 7 put "e" after "h".
                l.insert(m.target, l.takeAt(m.source));
            }
            return l.join(QString());
        };
        QCOMPARE(apply(moveUpStep(selected, before.size())), afterUp);
        QCOMPARE(apply(moveDownStep(selected, before.size())), afterDown);
    }

    void controlStates_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("k");
        QTest::addColumn<int>("f");
        QTest::addColumn<bool>("scriptEmpty");
        QTest::addColumn<int>("c");
        QTest::addColumn<bool>("armed"); // a night run is armed
        // name=state pairs; 1 on, 0 off, - unchanged
        QTest::addColumn<QString>("expect");
        QTest::newRow("empty queue") << 0 << 0 << 0 << false << 0 << false
                                     << "cmdRemoveAllDwg=0 cmdQueueQuickPick=0 Command1_Compile=0 cmdCreateAndRun=0 "
                                        "cmdRemoveDwg=0 mnuCopySelectedtoClip=0 mnuSort=0 mnuRenamer=0 "
                                        "mnuCombineText=0 cmdAddAll=0 cmdAddDwg=0 mnuCopyListtoClip=0 mnuCopy=0 "
                                        "mnuOpen=0 mnuSkip=0 mnuSelected=0";
        QTest::newRow("one entry, script") << 1 << 0 << 3 << false << 0 << false
                                           << "Command1_Compile=1 cmdCreateAndRun=1 cmdQueueQuickPick=1 "
                                              "cmdAddAll=1 cmdAddDwg=- mnuCopyListtoClip=1 mnuCopy=1 mnuOpen=0 "
                                              "mnuSkip=0 mnuSelected=0 mnuCopySelectedtoClip=- cmdRemoveDwg=0";
        QTest::newRow("entries, empty script")
            << 4 << 0 << 1 << true << 0 << false << "Command1_Compile=- cmdCreateAndRun=- cmdQueueQuickPick=1";
        QTest::newRow("one selected") << 4 << 1 << 1 << false << 0 << false
                                      << "mnuOpen=1 mnuSkip=1 mnuGotoDir=1 mnuOpenDirInExplorer=1 "
                                         "mnuRemoveSelectedFiles=1 mnuSelected=1 mnuCopySelectedtoClip=1 "
                                         "cmdRemoveDwg=-";
        QTest::newRow("two selected") << 4 << 2 << 1 << false << 0 << false
                                      << "mnuOpen=1 mnuSkip=0 mnuGotoDir=0 mnuOpenDirInExplorer=0 "
                                         "mnuRemoveSelectedFiles=1 mnuSelected=1";
        QTest::newRow("text files only") << 2 << 0 << 1 << false << 2 << false << "mnuCombineText=1";
        QTest::newRow("one drawing among text files") << 3 << 0 << 1 << false << 2 << false << "mnuCombineText=0";
        // In the armed row, those two commands are forced off while quick pick and add-all stay
        // on.
        QTest::newRow("night run armed") << 2 << 1 << 3 << false << 0 << true
                                         << "Command1_Compile=0 cmdCreateAndRun=0 cmdQueueQuickPick=1 cmdAddAll=1";
    }
    void controlStates()
    {
        QFETCH(int, n);
        QFETCH(int, k);
        QFETCH(int, f);
        QFETCH(bool, scriptEmpty);
        QFETCH(int, c);
        QFETCH(bool, armed);
        QFETCH(QString, expect);
        // Items as other parts add them, each with what it declared it needs.
        const QList<QPair<QString, QueueNeed>> items{
            {QStringLiteral("mnuRenamer"), QueueNeed::Entries},
            {QStringLiteral("mnuCombineText"), QueueNeed::TextFilesOnly},
            {QStringLiteral("mnuOpen"), QueueNeed::Selection},
            {QStringLiteral("mnuSkip"), QueueNeed::SingleSelection},
            {QStringLiteral("mnuGotoDir"), QueueNeed::SingleSelection},
            {QStringLiteral("mnuOpenDirInExplorer"), QueueNeed::SingleSelection},
            {QStringLiteral("mnuSelected"), QueueNeed::Selection},
            {QStringLiteral("mnuCopy"), QueueNeed::Entries},
            {QStringLiteral("mnuCopyListtoClip"), QueueNeed::Entries},
            {QStringLiteral("mnuCopySelectedtoClip"), QueueNeed::SelectionCommand},
        };
        // The aggregate's fields are given in the order of the data columns, followed by the items
        // and armed.
        const QueueControlStates s = computeQueueControlStates({n, k, f, scriptEmpty, c, items, armed});
        QCOMPARE(s.queueCaption, QStringLiteral("Queue = %1").arg(n));
        for (const QString &pair : expect.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString name = pair.section(QLatin1Char('='), 0, 0);
            const QString want = pair.section(QLatin1Char('='), 1);
            const int got = s.stateOf(name);
            QVERIFY2(want == QLatin1String("-") ? got == -1 : got == want.toInt(), qPrintable(pair));
        }
        // The rule knows the other parts' items only by what they declared: undeclared, none is set.
        const QueueControlStates bare = computeQueueControlStates({n, k, f, scriptEmpty, c, {}, armed});
        for (const auto &[name, need] : items)
            QVERIFY2(bare.stateOf(name) == -1, qPrintable(name));
    }

    // An item that declares several needs is enabled only while every one of them holds.
    void declaredNeedsCombine_data()
    {
        QTest::addColumn<QList<QueueNeed>>("needs");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("k");
        QTest::addColumn<int>("c");
        QTest::addColumn<int>("expect"); // 1 on, 0 off, -1 left as it is
        // An item declares several needs by appearing once per need under the same name.
        const QList<QueueNeed> queueAndSelection{QueueNeed::Entries, QueueNeed::Selection};
        const QList<QueueNeed> textAndSingle{QueueNeed::TextFilesOnly, QueueNeed::SingleSelection};
        const QList<QueueNeed> commandAndText{QueueNeed::SelectionCommand, QueueNeed::TextFilesOnly};
        QTest::newRow("queue and selection, none selected") << queueAndSelection << 3 << 0 << 0 << 0;
        QTest::newRow("queue and selection, one selected") << queueAndSelection << 3 << 1 << 0 << 1;
        QTest::newRow("selection and queue, declared the other way")
            << QList<QueueNeed>{QueueNeed::Selection, QueueNeed::Entries} << 3 << 0 << 0 << 0;
        QTest::newRow("text files and one selected, none") << textAndSingle << 2 << 0 << 2 << 0;
        QTest::newRow("text files and one selected, two") << textAndSingle << 2 << 2 << 2 << 0;
        QTest::newRow("text files and one selected, a drawing among them") << textAndSingle << 2 << 1 << 1 << 0;
        QTest::newRow("text files and one selected, holds") << textAndSingle << 2 << 1 << 2 << 1;
        QTest::newRow("selection command, text files, selected") << commandAndText << 2 << 1 << 2 << 1;
        // Together with a selection command need, this row leaves the item untouched (-1) rather
        // than turning it off. The empty-queue row turns it off.
        QTest::newRow("selection command, text files, none selected") << commandAndText << 2 << 0 << 2 << -1;
        QTest::newRow("selection command, a drawing queued") << commandAndText << 2 << 1 << 1 << 0;
        QTest::newRow("selection command, empty queue") << commandAndText << 0 << 0 << 0 << 0;
    }
    void declaredNeedsCombine()
    {
        QFETCH(QList<QueueNeed>, needs);
        QFETCH(int, n);
        QFETCH(int, k);
        QFETCH(int, c);
        QFETCH(int, expect);
        QList<QPair<QString, QueueNeed>> items;
        for (QueueNeed need : needs)
            items.append({QStringLiteral("xItem"), need});
        // The third and fourth fields are fixed at 1 and false, and the item is not armed.
        const QueueControlStates s = computeQueueControlStates({n, k, 1, false, c, items, false});
        QCOMPARE(s.stateOf(QStringLiteral("xItem")), expect);
        // Several needs still give one entry per name in enabled, and none when the item is left
        // alone.
        QCOMPARE(std::count_if(s.enabled.cbegin(), s.enabled.cend(),
                               [](const auto &e) { return e.first == QLatin1String("xItem"); }),
                 expect == -1 ? 0 : 1);
    }

    // A dropped file list: one drive path per line matching "?:\" and the drawing filter.
    void droppedLists_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QStringList>("expected");
        // Kept entries are the quoted path, with its quotes removed, and the uppercase one, so the
        // filter ignores case. The path with a trailing blank, the network path, the empty line,
        // the comment, the relative path and the lone quote are dropped.
        QTest::newRow("quoted, blanks, network, empty, comment")
            << QStringLiteral("\"C:\\A\\one.dwg\"\r\nC:\\A\\two.dwg \r\n\\\\srv\\s\\x.dwg\r\n\r\n; note\r\n"
                              "rel\\y.dwg\r\n\"\r\nD:\\B\\THREE.DWG")
            << QStringLiteral("*.dwg") << split("C:\\A\\one.dwg|D:\\B\\THREE.DWG");
        QTest::newRow("lone CR and LF end lines too")
            << QStringLiteral("C:\\a.dwg\rC:\\b.dwg\nC:\\c.dwg\r\n") << QStringLiteral("*.dwg")
            << split("C:\\a.dwg|C:\\b.dwg|C:\\c.dwg");
        // "C:\P1.dwg" is kept under "P?.dwg", while "C:\a.dwg" and "C:\b.dxf" are dropped.
        QTest::newRow("the filter decides") << QStringLiteral("C:\\a.dwg\r\nC:\\b.dxf\r\nC:\\P1.dwg")
                                            << QStringLiteral("P?.dwg") << split("C:\\P1.dwg");
        // Quotes are removed only when they stand at both ends. An opening quote alone drops the
        // line, and a quote inside is kept as written.
        QTest::newRow("kept as written, unquoted only at both ends")
            << QStringLiteral("c:\\A b\\x.DWG\r\n\"C:\\q.dwg\r\nC:\\in\"side.dwg") << QStringLiteral("*.dwg")
            << split("c:\\A b\\x.DWG|C:\\in\"side.dwg");
#ifndef Q_OS_WIN
        // This row runs only off Windows, where a path starting with "/" is absolute.
        QTest::newRow("absolute POSIX paths")
            << QStringLiteral("/job/a.dwg\nrel/b.dwg\n/job/c.txt") << QStringLiteral("*.dwg") << split("/job/a.dwg");
#endif
    }
    void droppedLists()
    {
        QFETCH(QString, text);
        QFETCH(QString, pattern);
        QFETCH(QStringList, expected);
        QCOMPARE(droppedListEntries(text, pattern), expected);
    }

    void textFileEntries()
    {
        // Five match: a.TXT, b.csv, ctxt, .tXt and a.csV. "xt" is too short, and "a.c@v", "a.dsv"
        // and "b.Csvx" do not end in csv or txt.
        QCOMPARE(countTextFileEntries(split("a.TXT|b.csv|ctxt|d.dwg|xt|.tXt|a.csV|a.cs|a.c@v|a.dsv|b.Csvx")),
                 qsizetype(5));
        // Beyond ASCII a letter counts by its case folding: the long s is an "s".
        QVERIFY(isTextFileEntry(QStringLiteral("a.c\u017Fv")));
        // "ç" does not fold to "c", so "çsv" is not a text extension.
        QVERIFY(!isTextFileEntry(QStringLiteral("a.\u00E7sv")));
    }
};

QTEST_GUILESS_MAIN(TestQueueOps)
#include "tst_queueops.moc"
