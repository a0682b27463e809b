/*
 * Checks the wildcard matcher, the name upper-casing and the text order. Each row of like_data
 * goes through both the free function Like and a LikePattern object, so the two must agree. The
 * textCompare rows fix the sign in both directions. For textOrder, orderIsTheStableSort builds its
 * own expected permutation by stable-sorting indices with textCompare and compares it with
 * textOrder's result. The random and crafted lists in textOrderIsTheStableSort are fed through
 * that helper.
 */
#include "core/like.h"

#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <numeric>
#include <random>

using namespace tess;

namespace {

// textOrder against a stable sort by textCompare; false after a failed comparison.
bool orderIsTheStableSort(const QStringList &texts)
{
    // expected starts as the identity permutation 0..n-1 of indices into texts, so the sort yields
    // positions directly comparable with got.order.
    std::vector<qsizetype> expected(texts.size());
    std::iota(expected.begin(), expected.end(), qsizetype(0));
    // A stable sort keeps equal texts in input order: for {"a", "A"}, which compare 0, the
    // expected order stays {0, 1}, and textOrder must break ties the same way.
    std::stable_sort(expected.begin(), expected.end(),
                     [&](qsizetype a, qsizetype b) { return textCompare(texts.at(a), texts.at(b)) < 0; });
    const TextOrder got = textOrder(texts);
    // QCOMPARE returns from the enclosing function on failure, which only compiles in a void
    // function; the immediately invoked lambda gives it one while the helper still returns bool.
    [&] {
        QCOMPARE(got.order, expected);
        for (size_t k = 0; k < expected.size(); ++k) {
            // equalsPrevious[k] must be true exactly when the text at sorted position k compares
            // equal to the one before it; position 0 has no predecessor and is always false.
            const bool equal = k > 0 && textCompare(texts.at(expected[k - 1]), texts.at(expected[k])) == 0;
            QCOMPARE(bool(got.equalsPrevious[k]), equal);
        }
    }();
    // Reports a failed QCOMPARE from the lambda, so the caller's QVERIFY fails too and stops the
    // round.
    return !QTest::currentTestFailed();
}

} // namespace

class TestLike : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void like_data();
    void like();
    void longTextWithManyStars();
    void upperEachCharacterStillMatches();
    void textCompareOrder_data();
    void textCompareOrder();
    void textOrderIsTheStableSort();
};

// Rows of text, pattern and the expected answer, grouped by literals, stars, one-character atoms
// and lists.
void TestLike::like_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("expected");

    // Literals and case.
    QTest::newRow("exact") << "abc.dwg"
                           << "abc.dwg" << true;
    QTest::newRow("case ignored") << "ABC.DWG"
                                  << "abc.dwg" << true;
    QTest::newRow("longer text") << "abc.dwgx"
                                 << "abc.dwg" << false;
    QTest::newRow("shorter text") << "abc.dw"
                                  << "abc.dwg" << false;
    QTest::newRow("empty both") << ""
                                << "" << true;
    // An empty pattern matches only empty text.
    QTest::newRow("empty pattern") << "a"
                                   << "" << false;
    QTest::newRow("non-ASCII case") << QString::fromUtf8("ÄBÇ") << QString::fromUtf8("äbç") << true;
    // Stars.
    QTest::newRow("star alone") << "anything"
                                << "*" << true;
    QTest::newRow("star empty text") << ""
                                     << "*" << true;
    QTest::newRow("stars only") << ""
                                << "***" << true;
    QTest::newRow("extension") << "Plan.DWG"
                               << "*.dwg" << true;
    QTest::newRow("extension bak") << "plan.dwg.bak"
                                   << "*.dwg" << false;
    QTest::newRow("short name long pattern") << "-A.dwg"
                                             << "*-A*.dwg" << true;
    QTest::newRow("single letter") << "x"
                                   << "*x*" << true;
    // The head "a" and tail "a" each need their own character, so a one-character text cannot meet
    // both.
    QTest::newRow("head and tail overlap") << "a"
                                           << "a*a" << false;
    QTest::newRow("head and tail") << "aba"
                                   << "a*a" << true;
    // The first "ab" after "x" is followed by "c", so the tail "abd" must be found at the later
    // place, 4.
    QTest::newRow("middle needs later place") << "xabcabd"
                                              << "x*abd" << true;
    QTest::newRow("middle segments in order") << "a1b2c3"
                                              << "*b*c*" << true;
    QTest::newRow("middle segments out of order") << "a1c2b3"
                                                  << "*b*c*" << false;
    // "ab" has one "b": the middle segment may not take the character the tail needs.
    QTest::newRow("middle may not eat the tail") << "ab"
                                                 << "*b*b" << false;
    QTest::newRow("double star") << "abc"
                                 << "a**c" << true;
    // One-character atoms.
    QTest::newRow("question") << "a1c"
                              << "a?c" << true;
    QTest::newRow("question needs one") << "ac"
                                        << "a?c" << false;
    QTest::newRow("hash digit") << "A-101"
                                << "A-###" << true;
    QTest::newRow("hash letter") << "A-10x"
                                 << "A-###" << false;
    QTest::newRow("hash with star") << "S12.dwg"
                                    << "S#*" << true;
    // Lists.
    QTest::newRow("list hit") << "b"
                              << "[abc]" << true;
    QTest::newRow("list case") << "B"
                               << "[abc]" << true;
    QTest::newRow("list miss") << "d"
                               << "[abc]" << false;
    QTest::newRow("range") << "m"
                           << "[a-z]" << true;
    // Range bounds are compared ignoring case, so "m" falls within "A-Z".
    QTest::newRow("range upper bounds, lower text") << "m"
                                                    << "[A-Z]" << true;
    QTest::newRow("range miss") << "5"
                                << "[a-z]" << false;
    QTest::newRow("negated hit") << "5"
                                 << "[!a-z]" << true;
    QTest::newRow("negated miss") << "q"
                                  << "[!a-z]" << false;
    // The negation also ignores case: "Q" lies in a-z ignoring case and is refused.
    QTest::newRow("negated case") << "Q"
                                  << "[!a-z]" << false;
    QTest::newRow("leading dash literal") << "-"
                                          << "[-a]" << true;
    QTest::newRow("trailing dash literal") << "-"
                                           << "[a-]" << true;
    QTest::newRow("star in list is literal") << "*"
                                             << "[*]" << true;
    QTest::newRow("star in list not wildcard") << "ab"
                                               << "[*]" << false;
    // Inside a list "?" is a literal question mark, so "x" does not match.
    QTest::newRow("question in list is literal") << "x"
                                                 << "[?]" << false;
    QTest::newRow("hash in list is literal") << "#"
                                             << "[#]" << true;
    QTest::newRow("list inside stars") << "drawing-B.dwg"
                                       << "*-[ab].dwg" << true;
    // "[]" consumes no character, so "a[]b" matches "ab".
    QTest::newRow("empty list matches nothing extra") << "ab"
                                                      << "a[]b" << true;
    QTest::newRow("unclosed bracket literal") << "a[b"
                                              << "a[b" << true;
}

void TestLike::like()
{
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(bool, expected);
    QCOMPARE(Like(text, pattern), expected);
    // Both entry points are held to the same table.
    QCOMPARE(LikePattern(pattern).matches(text), expected);
}

// The classic backtracking matcher takes exponential time here; this one answers at once.
void TestLike::longTextWithManyStars()
{
    const QString text = QString(200000, QLatin1Char('a'));
    QVERIFY(!Like(text, QStringLiteral("*a*a*a*a*a*a*a*a*b")));
    // Appending the missing "b" gives a match, so the fast refusal above is a real answer, not a
    // blanket false.
    QVERIFY(Like(text + QLatin1Char('b'), QStringLiteral("*a*a*a*a*a*a*a*a*b")));
}

// A name upper-cased one character at a time keeps its length and is still the same name to the
// matcher and to the name comparisons, for every character: a folder picked as a pattern matches
// its own drawings, and a listed template name finds its file.
void TestLike::upperEachCharacterStillMatches()
{
    const QString name = QStringLiteral("Straße-ŉ-ǆ-ﬁ-İ-ı-\U0001F600-x");
    const QString upper = upperEachCharacter(name);
    // Only ǆ and x are raised; ß, ŉ and ﬁ, whose upper forms are two characters long, and İ, ı and
    // the emoji are left as they are, so the length stays the same.
    QCOMPARE(upper, QStringLiteral("STRAßE-ŉ-Ǆ-ﬁ-İ-ı-\U0001F600-X"));
    QVERIFY(Like(name, upper));
    QCOMPARE(name.compare(upper, Qt::CaseInsensitive), 0);

    const QString wildcards = QStringLiteral("*?#[");
    QStringList failed;
    // char16_t wraps from 0xFFFF to 0 and ends the loop, so every UTF-16 unit from 1 up is tried
    // once.
    for (char16_t u = 1; u != 0; ++u) {
        const QChar c(u);
        // A lone surrogate is no character, and the wildcard characters have a meaning of their
        // own in a pattern.
        if (c.isSurrogate() || wildcards.contains(c))
            continue;
        const QString one(c);
        const QString up = upperEachCharacter(one);
        // Each character must stay one unit long, match itself as a pattern, and compare equal to
        // its original ignoring case.
        if (up.size() != 1 || !Like(one, up) || one.compare(up, Qt::CaseInsensitive) != 0)
            failed << QString::number(u, 16);
    }
    // The message lists failing code units in hex.
    QVERIFY2(failed.isEmpty(), qPrintable(failed.join(QLatin1Char(' '))));
}

void TestLike::textCompareOrder_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("sign");

    // sign is the expected sign of textCompare(a, b); the reversed call must give its negation.
    QTest::newRow("case only") << "Plan.DWG"
                               << "plan.dwg" << 0;
    QTest::newRow("letters") << "apple"
                             << "Banana" << -1;
    QTest::newRow("digit before letter") << "9"
                                         << "a" << -1;
    // Code order would put "_" (0x5F) after "0" (0x30); textCompare puts punctuation first.
    QTest::newRow("punctuation before digit") << "_"
                                              << "0" << -1;
    QTest::newRow("space before digit") << " "
                                        << "0" << -1;
    QTest::newRow("punctuation before letter") << "~"
                                               << "A" << -1;
    QTest::newRow("underscore before letter") << "a_b"
                                              << "ab" << -1;
    QTest::newRow("prefix first") << "abc"
                                  << "abcd" << -1;
    QTest::newRow("backslash before letter") << "C:\\A\\x"
                                             << "C:\\Ab" << -1;
    // Digits compare character by character, not as numbers: "1" sorts before "9".
    QTest::newRow("digits by code") << "10"
                                    << "9" << -1;
    QTest::newRow("empty first") << ""
                                 << "a" << -1;
}

void TestLike::textCompareOrder()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, sign);
    // qBound clamps any magnitude textCompare returns to -1, 0 or 1.
    QCOMPARE(qBound(-1, textCompare(a, b), 1), sign);
    QCOMPARE(qBound(-1, textCompare(b, a), 1), -sign);
}

// Random lists built to meet every case of the keyed order: long shared prefixes (several key
// stretches deep), entries equal or differing only in case, prefixes of one another, empty
// entries, non-ASCII letters, digits and symbols, and alphabets large enough to shrink the keys.
void TestLike::textOrderIsTheStableSort()
{
    // A fixed seed makes every round, and any failure, repeat exactly.
    QRandomGenerator rng(2024);
    // Pieces of the texts, "|" between them (the last one empty).
    const QStringList pieces =
        QStringLiteral("C:\\Projects\\Job|c:\\PROJECTS\\job|\\Sheets\\|A-|Arch-|.dwg|.DWG|_| |0|9|"
                       "x|X|\u00e9|\u00c9|\u00df|\u03a3|\u03c3|\u03c2|\u0663|\u4e2d|~|-|")
            .split(QLatin1Char('|'));
    const QString longPrefix = QStringLiteral("D:\\Drawings\\A very long folder name shared by all\\");
    // Every fifth round adds wide characters, every third shares the long prefix, and the last 10
    // rounds grow to as many as 2999 entries instead of 59.
    for (int round = 0; round < 400; ++round) {
        const bool wideAlphabet = round % 5 == 0;
        const bool sharedStart = round % 3 == 0;
        const int n = int(rng.bounded(1, round < 390 ? 60 : 3000));
        QStringList texts;
        for (int i = 0; i < n; ++i) {
            // One entry in six repeats an earlier one, half of these upper-cased, to exercise
            // ties.
            if (i > 0 && rng.bounded(6) == 0) { // an earlier entry again, maybe in the other case
                const QString &again = texts.at(rng.bounded(i));
                texts.append(rng.bounded(2) ? again.toUpper() : again);
                continue;
            }
            QString t = sharedStart ? longPrefix : QString();
            for (int k = 0, parts = int(rng.bounded(0, 8)); k < parts; ++k) {
                // Code units 0x80 to 0xD7FF stay below the surrogates, so each is a whole
                // character.
                if (wideAlphabet && rng.bounded(3) == 0)
                    t += QChar(char16_t(rng.bounded(0x80, 0xd800)));
                else
                    t += pieces.at(rng.bounded(pieces.size()));
            }
            if (i > 0 && rng.bounded(8) == 0) { // a prefix of an earlier entry
                const QString &earlier = texts.at(rng.bounded(i));
                // The length can be 0 or the whole earlier entry, giving empty texts and exact
                // duplicates too.
                t = earlier.left(rng.bounded(earlier.size() + 1));
            }
            texts.append(t);
        }

        QVERIFY(orderIsTheStableSort(texts));
    }
    // An empty list yields an empty order.
    QVERIFY(textOrder({}).order.empty());

    // Texts that part one at a time, far apart along one long text (and in another case): every
    // level of keys sets only one of them apart, deeper than the keys are taken.
    QString along;
    for (int i = 0; i < 100 * 200; ++i)
        along += QChar(char16_t(u'a' + rng.bounded(3)));
    QStringList parting = {along};
    for (int level = 0; level < 100; ++level) {
        // Branch L shares the first L*200+10 characters with along and then has "z", which along
        // never holds; level 3 parts at position 610.
        const QString branch = along.left(level * 200 + 10) + QLatin1Char('z');
        // Odd levels are upper-cased, so the shared stretch counts as equal only when compared
        // ignoring case.
        parting.append(level % 2 ? branch.toUpper() : branch);
    }
    // The fixed-seed shuffle keeps the input from arriving already ordered.
    std::shuffle(parting.begin(), parting.end(), std::mt19937(7));
    QVERIFY(orderIsTheStableSort(parting));
}

QTEST_GUILESS_MAIN(TestLike)
#include "tst_like.moc"
