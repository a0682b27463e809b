/*
 * Builds the table of tag names in row order and finds the row of a name without regard to case.
 * buildNames lays out the 96 bare names once, bareNames keeps them in a static list, and rowByName
 * turns that list into a hash from the upper-case Latin-1 name to its 1-based row. rowOf folds a
 * name given in pieces to ASCII upper case in a stack buffer and asks that hash. mayBeInName and
 * spellsNoName tell which characters no name holds.
 */
#include "batch/tagrows.h"

#include <QByteArray>
#include <QHash>
#include <algorithm>

namespace tess::tagsubst {

namespace {

QStringList buildNames()
{
    QStringList n = {"MM/DD/YY",
                     "DD/MM/YY",
                     "YY/MM/DD",
                     "DATE",
                     "YYYY",
                     "YY",
                     "MM",
                     "MM-1",
                     "MM-2",
                     "MM-3",
                     "DD",
                     "TIME_12",
                     "TIME_24",
                     "COUNTER",
                     "FILECOUNTINQUEUE",
                     "TSL_PATH",
                     "USER",
                     "COMPUTER",
                     "FILENAME",
                     "FILENAME-PREV",
                     "FILENAME-NEXT",
                     "FILEPATH"};
    // Rows 23 to 31: the numbered FILEPATH names follow FILEPATH, which is row 22.
    for (int i = 1; i <= 9; ++i)
        n << QStringLiteral("FILEPATH-%1").arg(i);
    n << QStringLiteral("FILEDRIVE");
    for (int i = 1; i <= 9; ++i)
        n << QStringLiteral("FILEDRIVE+%1").arg(i);
    n << QStringLiteral("FIRSTFILECHARS") << QStringLiteral("LASTFILECHARS") << QStringLiteral("SHEET")
      << QStringLiteral("SHEET-PREV") << QStringLiteral("SHEET-NEXT");
    // Rows 47 to 96, TAG1 to TAG50, matching RowTag1.
    for (int i = 1; i <= 50; ++i)
        n << QStringLiteral("TAG%1").arg(i);
    Q_ASSERT(n.size() == kRowCount);
    return n;
}

// Upper-case ASCII name (without the "$") -> row.
const QHash<QByteArray, int> &rowByName()
{
    // Built on first use; toLatin1 loses nothing because every name is ASCII. Rows start at 1, so
    // 0 is left to mean no tag.
    static const QHash<QByteArray, int> table = [] {
        QHash<QByteArray, int> t;
        const QStringList &names = bareNames();
        for (int i = 0; i < names.size(); ++i)
            t.insert(names.at(i).toLatin1(), i + 1);
        return t;
    }();
    return table;
}

} // namespace

const QStringList &bareNames()
{
    static const QStringList names = buildNames();
    return names;
}

int rowOf(const QChar *const *parts, const qsizetype *lengths, int partCount, qsizetype total)
{
    // The buffer holds kMaxNameLength characters, so a longer or empty name has no row, provided
    // total is the sum of the lengths.
    if (total <= 0 || total > kMaxNameLength)
        return 0;
    char buf[kMaxNameLength];
    qsizetype k = 0;
    for (int p = 0; p < partCount; ++p) {
        for (qsizetype i = 0; i < lengths[p]; ++i) {
            char16_t c = parts[p][i].unicode();
            // A non-ASCII character stays only when its case fold is ASCII; otherwise no name can
            // match.
            if (c >= 0x80) {
                c = parts[p][i].toCaseFolded().unicode();
                if (c >= 0x80)
                    return 0;
            }
            // ASCII letters are upper-cased to match the stored names, e.g. "mm/dd/yy" becomes
            // "MM/DD/YY", which is row 1.
            buf[k++] = (c >= 'a' && c <= 'z') ? char(c - 32) : char(c);
        }
    }
    // fromRawData wraps the stack buffer without copying it, and the lookup is over before the
    // buffer goes out of scope.
    return rowByName().value(QByteArray::fromRawData(buf, k), 0);
}

int rowOfView(QStringView name)
{
    const QChar *p = name.data();
    const qsizetype n = name.size();
    // One piece: the view's pointer and length stand in as one-element arrays.
    return rowOf(&p, &n, 1, n);
}

bool mayBeInName(QChar ch)
{
    char16_t c = ch.unicode();
    if (c >= 0x80) {
        c = ch.toCaseFolded().unicode();
        if (c >= 0x80)
            return false;
    }
    // Letters, digits and the four punctuation characters that the names use.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' || c == '-' ||
           c == '+' || c == '_';
}

bool spellsNoName(QStringView run)
{
    return std::any_of(run.begin(), run.end(), [](QChar c) { return !mayBeInName(c); });
}

} // namespace tess::tagsubst
