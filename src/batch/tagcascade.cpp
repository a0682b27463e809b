#include "batch/tagcascade.h"

#include <algorithm>
#include <bit>
#include <iterator>
#include <utility>

namespace tess::tagsubst {

void CascadeTable::mark(int row, int delta)
{
    if (row == 0)
        return;
    m_counts[row] += delta;
    const int word = row >> 6;
    const quint64 bit = quint64(1) << (row & 63);
    if (m_counts[row] > 0)
        m_present[word] |= bit;
    else
        m_present[word] &= ~bit;
}

void CascadeTable::addPiece(int seg, const QChar *data, qsizetype size)
{
    if (size <= 0)
        return;
    m_pieces.append(Piece{data, size, -1});
    const int idx = int(m_pieces.size() - 1);
    Seg &s = m_segs[seg];
    if (s.tail >= 0)
        m_pieces[s.tail].next = idx;
    else
        s.head = idx;
    s.tail = idx;
    s.size += size;
}

// Moves the pieces of `from` to the end of `to`.
void CascadeTable::appendSegPieces(int to, int from)
{
    Seg &a = m_segs[to];
    const Seg &b = m_segs[from];
    if (b.head < 0)
        return;
    if (a.tail >= 0)
        m_pieces[a.tail].next = b.head;
    else
        a.head = b.head;
    a.tail = b.tail;
    a.size += b.size;
}

void CascadeTable::classify(int seg)
{
    Seg &s = m_segs[seg];
    if (s.prev < 0 || s.next < 0 || s.size == 0 || s.size > kMaxNameLength) {
        s.row = 0;
        return;
    }
    const QChar *parts[kMaxNameLength];
    qsizetype lengths[kMaxNameLength];
    int n = 0;
    for (int p = s.head; p >= 0; p = m_pieces[p].next) {
        parts[n] = m_pieces[p].data;
        lengths[n] = m_pieces[p].size;
        ++n;
    }
    s.row = rowOf(parts, lengths, n, s.size);
    mark(s.row, +1);
}

// The segments of a whole text split at the given "$" positions; the rows of the inner segments are given
// (a prepared text) or found.
void CascadeTable::split(const QChar *base, qsizetype total, const std::vector<qsizetype> &dollars,
                         const std::vector<quint8> *rows)
{
    m_pieces.clear();
    m_segs.clear();
    std::fill(std::begin(m_counts), std::end(m_counts), 0);
    m_present[0] = m_present[1] = 0;
    const size_t dollarCount = dollars.size();
    m_segs.resize(qsizetype(dollarCount + 1));
    qsizetype from = 0;
    for (size_t i = 0; i <= dollarCount; ++i) {
        const qsizetype to = i < dollarCount ? dollars[i] : total;
        m_segs[qsizetype(i)].prev = int(i) - 1;
        m_segs[qsizetype(i)].next = i < dollarCount ? int(i) + 1 : -1;
        addPiece(int(i), base + from, to - from);
        from = to + 1;
    }
    for (size_t i = 1; i < dollarCount; ++i) {
        if (rows) {
            m_segs[qsizetype(i)].row = (*rows)[i - 1];
            mark(m_segs[qsizetype(i)].row, +1);
        } else {
            classify(int(i));
        }
    }
}

// The segments joined with their "$".
void CascadeTable::join(QString &into, qsizetype size) const
{
    into.reserve(into.size() + size);
    for (int s = 0; s >= 0; s = m_segs[s].next) {
        for (int p = m_segs[s].head; p >= 0; p = m_pieces[p].next)
            into.append(m_pieces[p].data, m_pieces[p].size);
        if (m_segs[s].next >= 0)
            into.append(QLatin1Char('$'));
    }
}

// Between two rows: joins and splits again when the dead weight outgrows the text. Every segment then
// counts as made before the next pass; the rows done are never looked at again.
void CascadeTable::compactIfWasteful()
{
    if (m_replaced * 8 <= m_live + 4096)
        return;
    QString flat;
    join(flat, m_live);
    std::vector<qsizetype> dollars;
    for (qsizetype i = 0; i < flat.size(); ++i)
        if (flat.at(i) == QLatin1Char('$'))
            dollars.push_back(i);
    m_flats.push_back(std::move(flat));
    split(m_flats.back().constData(), m_flats.back().size(), dollars, nullptr);
    m_flats.erase(m_flats.begin(), m_flats.end() - 1);
    m_keep.clear();
    m_replaced = 0;
}

// The next row above `row` that has a segment; 0 when there is none.
int CascadeTable::nextRow(int row) const
{
    int next = 0;
    for (int w = (row + 1) >> 6; w < 2 && next == 0; ++w) {
        quint64 bits = m_present[w];
        if (w == (row + 1) >> 6)
            bits &= ~quint64(0) << ((row + 1) & 63);
        if (bits)
            next = (w << 6) + std::countr_zero(bits);
    }
    return next > kRowCount ? 0 : next;
}

// One pass: every segment of `row` made before this pass replaced by the value, from left to right.
bool CascadeTable::replaceRow(int row, const QString &value)
{
    const QChar *vd = value.constData();
    const qsizetype vn = value.size();
    for (int s = 0; s >= 0;) {
        if (m_segs[s].row != row || m_segs[s].pass >= m_pass) {
            s = m_segs[s].next;
            continue;
        }
        m_live += vn - (m_segs[s].size + 2);
        if (m_live > m_limit)
            return false;
        ++m_replaced;
        s = m_segs[replaceSegment(s, vd, vn)].next;
    }
    return true;
}

// Replaces "$" + segment `seg` + "$" by the value; `seg` is inner, so both neighbours exist. Gives the last
// segment the replacement made or grew, after which the search goes on.
int CascadeTable::replaceSegment(int seg, const QChar *vd, qsizetype vn)
{
    const int left = m_segs[seg].prev;
    const int right = m_segs[seg].next;
    mark(m_segs[left].row, -1);
    mark(m_segs[seg].row, -1);
    mark(m_segs[right].row, -1);
    const int after = m_segs[right].next;

    qsizetype d = 0;
    while (d < vn && vd[d] != QLatin1Char('$'))
        ++d;
    if (d == vn) {
        // No "$" in the value: left + value + right become one segment.
        addPiece(left, vd, vn);
        appendSegPieces(left, right);
        m_segs[left].next = after;
        if (after >= 0)
            m_segs[after].prev = left;
        m_segs[left].pass = m_pass;
        classify(left);
        return left;
    }

    addPiece(left, vd, d);
    m_segs[left].pass = m_pass;
    int prevSeg = left;
    QVarLengthArray<int, 8> made;
    qsizetype start = d + 1;
    for (;;) {
        qsizetype e = start;
        while (e < vn && vd[e] != QLatin1Char('$'))
            ++e;
        Seg ns;
        ns.prev = prevSeg;
        ns.pass = m_pass;
        m_segs.append(ns);
        const int idx = int(m_segs.size() - 1);
        m_segs[prevSeg].next = idx;
        addPiece(idx, vd + start, e - start);
        made.append(idx);
        prevSeg = idx;
        if (e == vn)
            break;
        start = e + 1;
    }
    const int last = prevSeg;
    appendSegPieces(last, right);
    m_segs[last].next = after;
    if (after >= 0)
        m_segs[after].prev = last;
    classify(left);
    for (const int m : made)
        classify(m);
    return last;
}

} // namespace tess::tagsubst
