#pragma once
// The cascade of tag substitution: the text under substitution, every row replaced in turn on the result
// of the row before, bounded. Internal to the tag substitution (tagsubstitution.h).

#include "batch/tagrows.h"

#include <QString>
#include <QVarLengthArray>
#include <vector>

namespace tess::tagsubst {

// The text under substitution, kept as a list of segments, the runs of characters between two "$" (a "$"
// stands between every two neighbouring segments). A tag is a segment with a "$" on both sides whose
// characters are the tag's name. One row's whole-text replacement, searched from the first character,
// takes its segments from left to right; a match consumes both of its "$", so the segment right after a
// match cannot match in the same row. The replacement joins the segment before, the value and the segment
// after into new segments; these are judged afresh for the later rows only (a row never sees what it
// inserted itself).
//
// A segment's characters are a chain of pieces that point into the text, into the values put in (kept
// until the next compaction) or into the joined text of the last compaction; counts of the segments of
// every row tell which row comes next without walking the list.
//
// The bound: `m_live` counts the characters of the text as it stands after every replacement, and the
// first replacement that takes it past the bound ends the substitution. Within a row the text only grows
// or only shrinks (every match is replaced by the same value), so this is the same as looking after every
// row. The names replaced and the segments they leave behind are dead weight; once it outweighs the text,
// the text is joined and split again between two rows, so memory stays in proportion to the text.
//
// It lives on the stack of one substitution; short texts need no allocation for the table itself.
class CascadeTable
{
public:
    explicit CascadeTable(qsizetype limit) : m_limit(limit) {}

    // Starts from a whole text, its "$" positions and the rows of the segments between them.
    void start(const QString &text, const std::vector<qsizetype> &dollars, const std::vector<quint8> &rows)
    {
        split(text.constData(), text.size(), dollars, &rows);
        m_live = text.size();
    }
    // True when a segment of one of the rows in `mask` (rows 1 to 63) stands in the text.
    bool holdsRows(quint64 mask) const { return (m_present[0] & mask) != 0; }
    // Replaces the rows in order, valueOf(row) giving the value of a row that has a segment. False as soon
    // as the text passes the bound.
    template <typename ValueOf> bool run(ValueOf &&valueOf);
    // Appends the text as it stands.
    void appendTo(QString &out) const { join(out, m_live); }

private:
    struct Piece {
        const QChar *data;
        qsizetype size;
        int next;
    };
    struct Seg {
        int head = -1, tail = -1; // pieces
        qsizetype size = 0;
        int prev = -1, next = -1;
        int row = 0;
        int pass = 0; // the pass that made it; only segments of earlier passes can match
    };

    void mark(int row, int delta);
    void addPiece(int seg, const QChar *data, qsizetype size);
    void appendSegPieces(int to, int from);
    void classify(int seg);
    void split(const QChar *base, qsizetype total, const std::vector<qsizetype> &dollars,
               const std::vector<quint8> *rows);
    void join(QString &into, qsizetype size) const;
    void compactIfWasteful();
    int nextRow(int row) const;
    bool replaceRow(int row, const QString &value);
    int replaceSegment(int seg, const QChar *vd, qsizetype vn);

    const qsizetype m_limit;
    QVarLengthArray<Piece, 96> m_pieces;
    QVarLengthArray<Seg, 64> m_segs;
    QVarLengthArray<QString, 16> m_keep; // values the pieces point into
    std::vector<QString> m_flats;        // the joined text of the last compaction, which the pieces point into
    int m_counts[kRowCount + 1] = {};
    quint64 m_present[2] = {0, 0}; // rows with a count
    qsizetype m_live = 0;
    qsizetype m_replaced = 0; // since the last compaction
    int m_pass = 0;
};

template <typename ValueOf> inline bool CascadeTable::run(ValueOf &&valueOf)
{
    int row = 0;
    for (;;) {
        compactIfWasteful();
        row = nextRow(row);
        if (row == 0)
            return true;
        ++m_pass;
        m_keep.append(valueOf(row));
        if (!replaceRow(row, m_keep.last()))
            return false;
    }
}

} // namespace tess::tagsubst
