/*
 * Replaces the $NAME$ tags of a text with the values for one file of a queue. TagContext is built
 * once from the settings and the environment. It formats the queue count, program path, user and
 * computer, and it checks the three count settings, keeping a message in m_error and stopping at
 * the first one that fails. prepare finds every "$" and the row of each run between two of them.
 * substituteInto hands that to CascadeTable, which replaces the rows in order, each on the result
 * of the row before, and reads each row's text through value. compile splits a text into literal
 * and tag pieces and records whether a one-pass fill gives the same result. TagValues serves
 * cached per-row views for one file between calls to reset.
 */
#include "batch/tagsubstitution.h"

#include "batch/tagcascade.h"
#include "batch/tagrows.h"
#include "core/mainsettings.h"
#include "core/messages.h"
#include "core/pathtext.h"
#include "core/settingskeys.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace tess {

using namespace tagsubst;

namespace {

// A count setting read the way the stored text is converted: blanks around it allowed, a decimal number is
// rounded half to even. nullopt with the error number: 13 not a number, 6 too large.
struct CountResult {
    qint64 value = 0;
    int error = 0;
};

CountResult parseCount(const QString &text, qint64 maxAbs)
{
    const QString t = text.trimmed();
    bool ok = false;
    // A plain integer is tried first. Only text that fails, such as "2.5" or "1e3", goes on to the
    // C-locale double parse.
    qint64 v = t.toLongLong(&ok, 10);
    if (!ok) {
        const double d = QLocale::c().toDouble(t, &ok);
        if (!ok || !std::isfinite(d))
            return {0, 13};
        // nearbyint uses the current rounding mode, which by default rounds half to even: 2.5
        // becomes 2 and 3.5 becomes 4.
        const double r = std::nearbyint(d);
        // The check is made on the double before the cast, because casting an out-of-range double
        // to qint64 is undefined.
        if (std::fabs(r) > double(maxAbs))
            return {0, 6};
        v = qint64(r);
    }
    // The range is that of a signed value whose top is maxAbs: for 0x7fff it runs from -32768 to
    // 32767.
    if (v > maxAbs || v < -maxAbs - 1)
        return {0, 6};
    return {v, 0};
}

// The message for a count setting that cannot be read, naming its key and the text it holds.
QString countErrorText(int number, const QString &key, const QString &text, qint64 maxAbs)
{
    // Error 6 reads as too large; any other number reads as not a whole number.
    const QString why =
        number == 6 ? QStringLiteral("is too large (at most %1)").arg(maxAbs) : QStringLiteral("is not a whole number");
    return QStringLiteral("The user tag setting \"%1 = %2\" %3: no batch script was written.\r\n"
                          "Set the count in Tools, \"User Tag Manager\".")
        .arg(key, text, why);
}

} // namespace

// ---------------------------------------------------------------------------------------------------------

TagSettings TagSettings::fromSettings(const MainSettings &s)
{
    // Only the fields that the tags read are copied out of MainSettings.
    TagSettings t;
    t.SHEETCHARS = s.SHEETCHARS;
    t.FIRSTFILECHARS = s.FIRSTFILECHARS;
    t.LASTFILECHARS = s.LASTFILECHARS;
    t.TRIMZEROS = s.TRIMZEROS;
    t.PADCOUNTER = s.PADCOUNTER;
    t.PADDIGITS = s.PADDIGITS;
    t.TAG = s.TAG;
    return t;
}

// ---------------------------------------------------------------------------------------------------------

TagContext::TagContext(const TagSettings &settings, const QStringList &queue, const TagEnvironment &environment)
    : m_settings(settings), m_queue(queue), m_now(environment.now), m_nowMSecs(environment.nowMSecs),
      m_locale(environment.locale)
{
    // The moment's day and second are kept so that refreshDates can tell later whether the date
    // texts must be worked out again.
    m_datesDay = environment.moment.date();
    m_datesSecond = environment.moment.time().msecsSinceStartOfDay() / 1000;
    m_dates = DateTagValues::compute(environment.moment, environment.locale);
    m_headerDate = headerDateText(environment.moment, environment.locale);
    m_headerTime = headerTimeText(environment.moment, environment.locale);
    m_queueCount = QString::number(m_queue.size());
    // Backslashes become "/" before withTrailingSeparator is called with "/" as the separator.
    m_tslPath = withTrailingSeparator(QString(environment.programPath).replace(QLatin1Char('\\'), QLatin1Char('/')),
                                      QLatin1Char('/'));
    m_user = environment.loginName;
    m_computer = environment.computerName;

    // The counts are checked in the order the substitution converts them.
    struct Count {
        QString MainSettings::*member;
        const QString &text;
        qint64 maxAbs;
        CountResult result;
    };
    // Each entry pairs a MainSettings member, used to look up the stored key for the message, with
    // its text and its limit: 0x7fffffff for the file character counts and 0x7fff for the sheet
    // count.
    Count counts[] = {{&MainSettings::FIRSTFILECHARS, settings.FIRSTFILECHARS, 0x7fffffff, {}},
                      {&MainSettings::LASTFILECHARS, settings.LASTFILECHARS, 0x7fffffff, {}},
                      {&MainSettings::SHEETCHARS, settings.SHEETCHARS, 0x7fff, {}}};
    for (Count &c : counts) {
        c.result = parseCount(c.text, c.maxAbs);
        // The first count that fails sets m_error and returns, so the counts after it are never
        // checked.
        if (c.result.error != 0) {
            const StoredSetting *entry = findStoredSetting(c.member);
            m_error = countErrorText(c.result.error, entry ? entry->key : QString(), c.text, c.maxAbs);
            return;
        }
    }
    const CountResult &first = counts[0].result, &last = counts[1].result, &sheet = counts[2].result;
    // Negative counts become 0, so left, right and mid take nothing. The casts stay in range
    // because parseCount bounded each value by its maxAbs.
    m_firstChars = qint32(qMax<qint64>(0, first.value));
    m_lastChars = qint32(qMax<qint64>(0, last.value));
    m_sheetChars = qint32(qMax<qint64>(0, sheet.value));
}

const QStringList &TagContext::tagNames()
{
    // Built once: each bare name is wrapped in "$", e.g. "$MM/DD/YY$", and kept in row order.
    static const QStringList names = [] {
        QStringList n;
        for (const QString &b : bareNames())
            n << QLatin1Char('$') + b + QLatin1Char('$');
        return n;
    }();
    return names;
}

// One reading of the clock for a text; the texts are worked out again only when the second has changed.
void TagContext::refreshDates() const
{
    // Without a clock function, the date texts stay those of the constructor's moment.
    if (!m_now)
        return;
    if (m_nowMSecs) {
        // A local day and second change only when the epoch second does.
        const qint64 ms = m_nowMSecs();
        // This is floor division. For ms = -1500, ms / 1000 is -1 and ms % 1000 is -500, so the
        // second is -2, the second that holds the moment.
        const qint64 second = ms / 1000 - (ms % 1000 < 0 ? 1 : 0);
        if (second == m_epochSecond)
            return;
        m_epochSecond = second;
    }
    const QDateTime moment = m_now();
    const QDate day = moment.date();
    const int second = moment.time().msecsSinceStartOfDay() / 1000;
    // Only a change of the local day or second works out the texts again and bumps m_datesVersion.
    if (day == m_datesDay && second == m_datesSecond)
        return;
    m_datesDay = day;
    m_datesSecond = second;
    m_dates = DateTagValues::compute(moment, m_locale);
    ++m_datesVersion;
}

QString TagContext::counterText(qint64 counter) const
{
    // The counter is padded only when PADCOUNTER is 1 and PADDIGITS is positive; otherwise it is
    // the plain number.
    if (m_settings.PADCOUNTER != 1 || m_settings.PADDIGITS <= 0)
        return QString::number(counter);
    // The magnitude is taken unsigned so that negating the lowest qint64 cannot overflow. The sign
    // goes before the padded digits, e.g. -7 with 3 digits gives "-007".
    const quint64 magnitude = counter < 0 ? 0 - quint64(counter) : quint64(counter);
    QString digits = QString::number(magnitude).rightJustified(m_settings.PADDIGITS, QLatin1Char('0'));
    return counter < 0 ? QLatin1Char('-') + digits : digits;
}

QString TagContext::sheetValue(const QString &path) const
{
    QString v;
    // The sheet is the count of characters that ends four before the path's end. For
    // "C:/a/x0012.tif" with 4 sheet characters, start = 14 - 4 - 4 = 6, which gives "0012".
    const qsizetype start = path.size() - m_sheetChars - 4; // 0-based
    if (path.size() > 3 && start >= 0)
        v = path.mid(start, m_sheetChars);
    // With TRIMZEROS at 1, "0012" becomes "12", and a sheet of all zeros becomes empty.
    if (m_settings.TRIMZEROS == 1) {
        qsizetype i = 0;
        while (i < v.size() && v.at(i) == QLatin1Char('0'))
            ++i;
        v.remove(0, i);
    }
    return v;
}

const QString &TagContext::Call::fileTitle()
{
    // The title is cut once per Call and reused by every row that needs it.
    if (!haveTitle) {
        title = FileTitleOf(filename);
        haveTitle = true;
    }
    return title;
}

const QString &TagContext::value(int row, Call &c) const
{
    // The neighbours are looked up once per Call. A place outside the queue leaves prev or next as
    // it was.
    auto neighbours = [&] {
        if (!c.haveNeighbours) {
            // Places are 1-based, so the file before the current one sits at index filenumber - 2.
            const qsizetype before = c.filenumber - 1, after = c.filenumber + 1; // 1-based places
            if (before >= 1 && before <= m_queue.size())
                c.prev = m_queue.at(before - 1);
            if (after >= 1 && after <= m_queue.size())
                c.next = m_queue.at(after - 1);
            c.haveNeighbours = true;
        }
    };
    switch (row) {
    case RowMMDDYY: return m_dates.MMDDYY;
    case RowDDMMYY: return m_dates.DDMMYY;
    case RowYYMMDD: return m_dates.YYMMDD;
    case RowDate: return m_dates.LONGDATE;
    case RowYYYY: return m_dates.YYYY;
    case RowYY: return m_dates.YY;
    case RowMM: return m_dates.MM;
    case RowMM1: return m_dates.MM_1;
    case RowMM2: return m_dates.MM_2;
    case RowMM3: return m_dates.MM_3;
    case RowDD: return m_dates.DD;
    case RowTime12: return m_dates.TodayTime_12;
    case RowTime24: return m_dates.TodayTime_24;
    // Computed values go into c.scratch, so the returned reference holds only until the next row
    // that writes scratch. Fixed texts are returned straight from the context.
    case RowCounter: return c.scratch = counterText(c.counter);
    case RowFileCount: return m_queueCount;
    case RowTslPath: return m_tslPath;
    case RowUser: return m_user;
    case RowComputer: return m_computer;
    case RowFilename: return c.fileTitle();
    case RowFilenamePrev: neighbours(); return c.scratch = FileTitleOf(c.prev);
    case RowFilenameNext: neighbours(); return c.scratch = FileTitleOf(c.next);
    case RowFilepath: return c.scratch = FolderOf(c.filename);
    case RowFiledrive: return c.scratch = ParentFolderOf(c.filename, 99);
    case RowFirstChars: return c.scratch = c.fileTitle().left(m_firstChars);
    case RowLastChars: return c.scratch = c.fileTitle().right(m_lastChars);
    case RowSheet: return c.scratch = sheetValue(c.filename);
    case RowSheetPrev: neighbours(); return c.scratch = sheetValue(c.prev);
    case RowSheetNext: neighbours(); return c.scratch = sheetValue(c.next);
    default: break;
    }
    // Rows 23 to 31 pass levels 1 to 9; rows 33 to 41 pass theirs to FolderFromRoot in the same
    // way.
    if (row >= RowFilepath1 && row < RowFilepath1 + 9)
        return c.scratch = ParentFolderOf(c.filename, row - RowFilepath1 + 1);
    if (row >= RowFiledrive1 && row < RowFiledrive1 + 9)
        return c.scratch = FolderFromRoot(c.filename, row - RowFiledrive1 + 1);
    // The user tags come from the settings' TAG list, with TAG1 at index 0.
    if (row >= RowTag1 && row <= kRowCount)
        return m_settings.TAG[size_t(row - RowTag1)];
    // Row 0 or a row out of range gives an empty text. It still goes through scratch so that a
    // reference can be returned.
    return c.scratch = QString();
}

QString TagContext::tagValue(int row, qint64 Counter, const QString &filename, qsizetype filenumber) const
{
    // Only the date rows read the clock.
    if (row >= RowMMDDYY && row <= RowTime24)
        refreshDates();
    Call c(Counter, filename, filenumber);
    return value(row, c);
}

PreparedTagText TagContext::prepare(const QString &text) const
{
    PreparedTagText p;
    p.m_text = text;
    const QChar *data = text.constData();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (data[i] == QLatin1Char('$'))
            p.m_dollars.push_back(i);
    }
    // With fewer than two "$" there is no inner run, so there are no rows and m_hasTags stays
    // false.
    if (p.m_dollars.size() >= 2) {
        p.m_rows.resize(p.m_dollars.size() - 1);
        // m_rows[i] is the row of the run between "$" number i and i+1, or 0 when the run is no
        // name. A row fits in quint8 because kRowCount is 96.
        for (size_t i = 0; i + 1 < p.m_dollars.size(); ++i) {
            const qsizetype from = p.m_dollars[i] + 1;
            const int row = rowOfView(QStringView(data + from, p.m_dollars[i + 1] - from));
            p.m_rows[i] = quint8(row);
            p.m_hasTags = p.m_hasTags || row != 0;
        }
    }
    return p;
}

static_assert(RowMMDDYY == 1 && RowTime24 == 13, "isDateRow");
static_assert(RowFileCount == 15 && RowComputer == 18 && RowTag1 == 47 && kRowCount == 96, "isConstantRow");

// A replacement joins the tag's two neighbouring runs and the value into one run, which later rows judge
// afresh. The pass is safe when such a joined run can never be a tag: it is the text's first or last run
// (no "$" on one side), or a neighbour holds a character no name has, or the two neighbours are longer
// than any name. With no two tags sharing a "$", each tag is then replaced at its own row exactly where
// it stands.
TagTemplate TagContext::compile(const QString &text) const
{
    TagTemplate t;
    t.prepared = prepare(text);
    const PreparedTagText &p = t.prepared;
    const QChar *data = text.constData();
    const size_t dollars = p.m_dollars.size();
    auto runStart = [&](size_t seg) { return seg == 0 ? 0 : p.m_dollars[seg - 1] + 1; };
    auto runEnd = [&](size_t seg) { return seg < dollars ? p.m_dollars[seg] : text.size(); };
    auto run = [&](size_t seg) { return QStringView(data + runStart(seg), runEnd(seg) - runStart(seg)); };
    auto isTag = [&](size_t seg) { return seg >= 1 && seg < dollars && p.m_rows[seg - 1] != 0; };

    // A template starts as direct and turns indirect at the first tag whose replacement could join
    // into a new tag.
    t.direct = true;
    qsizetype literalFrom = 0;
    for (size_t seg = 1; seg < dollars; ++seg) {
        if (!isTag(seg))
            continue;
        // In "$DD$MM$", both DD and MM are tags. The cascade replaces DD first and consumes the
        // "$" the two share, so MM is no longer a tag there and a direct fill would give a
        // different result.
        if (isTag(seg - 1) || isTag(seg + 1)) {
            t.direct = false;
        } else if (seg - 1 != 0 && seg + 1 != dollars) {
            const QStringView left = run(seg - 1), right = run(seg + 1);
            if (left.size() + right.size() <= kMaxNameLength && !spellsNoName(left) && !spellsNoName(right))
                t.direct = false;
        }
        const int row = p.m_rows[seg - 1];
        // tagFrom is the index of the opening "$", and the piece's length spans both "$": "$DD$"
        // starting at 5 gives tagFrom 5 and length 4.
        const qsizetype tagFrom = runStart(seg) - 1;
        if (tagFrom > literalFrom)
            t.pieces.push_back({text.mid(literalFrom, tagFrom - literalFrom), 0, 0});
        t.pieces.push_back({QString(), row, runEnd(seg) + 1 - tagFrom});
        t.hasDates = t.hasDates || isDateRow(row);
        literalFrom = runEnd(seg) + 1;
    }
    // Any text after the last tag becomes a final literal piece.
    if (literalFrom < text.size())
        t.pieces.push_back({text.mid(literalFrom), 0, 0});
    return t;
}

TagValues::TagValues(const TagContext &context) : m_context(context) {}

TagValues::~TagValues() = default;

void TagValues::reset(qint64 counter, const QString &filename, qsizetype filenumber)
{
    // emplace replaces the previous Call, dropping its cached title, neighbours and scratch.
    m_call.emplace(counter, filename, filenumber);
    // Only a pointer is kept, so the filename must outlive every view returned until the next
    // reset.
    m_filename = &filename;
    m_lastSeparator = lastSeparatorIndex(filename);
    // A new generation makes every cached view stale at once. When the counter wraps to 0, the
    // stamps are cleared so that old stamps cannot look current.
    if (++m_generation == 0) {
        m_stamp.fill(0);
        m_generation = 1;
    }
}

// The rows that are parts of the path are taken from it as FileTitleOf, FolderOf and the sheet value cut
// them; the rest are worked out by TagContext::value.
QStringView TagValues::value(int row)
{
    // Date rows and rows out of range skip the cache and go to TagContext::value each time.
    if (row < 1 || row > kRowCount || TagContext::isDateRow(row))
        return m_context.value(row, *m_call);
    const size_t r = size_t(row);
    // A cached view points into the filename or into m_owned[r], and neither has changed since
    // reset.
    if (m_stamp[r] == m_generation)
        return m_views[r];
    const QStringView path(*m_filename);
    const QStringView name = path.mid(m_lastSeparator + 1);
    // The title drops the last four characters of the name, so "x0012.tif" gives "x0012". A path
    // of three characters or fewer, or a name shorter than four, gives an empty view.
    const QStringView title = path.size() <= 3 || name.size() < 4 ? QStringView() : name.left(name.size() - 4);
    QStringView v;
    switch (row) {
    case RowFilename: v = title; break;
    // The folder keeps its trailing separator.
    case RowFilepath: v = path.left(m_lastSeparator + 1); break;
    case RowFirstChars: v = title.left(m_context.m_firstChars); break;
    case RowLastChars: v = title.right(m_context.m_lastChars); break;
    case RowSheet: {
        const qsizetype start = path.size() - m_context.m_sheetChars - 4;
        if (path.size() > 3 && start >= 0)
            v = path.mid(start, m_context.m_sheetChars);
        if (m_context.m_settings.TRIMZEROS == 1) {
            qsizetype i = 0;
            while (i < v.size() && v.at(i) == QLatin1Char('0'))
                ++i;
            v = v.mid(i);
        }
        break;
    }
    case RowCounter:
        if (m_context.m_settings.PADCOUNTER != 1 || m_context.m_settings.PADDIGITS <= 0) {
            // The digits written into the kept buffer, as QString::number writes them.
            const qint64 counter = m_call->counter;
            quint64 magnitude = counter < 0 ? 0 - quint64(counter) : quint64(counter);
            // 24 places hold the 20 digits of the largest magnitude plus a sign.
            char16_t digits[24];
            int k = 24;
            do {
                digits[--k] = char16_t(u'0' + magnitude % 10);
                magnitude /= 10;
            } while (magnitude != 0);
            if (counter < 0)
                digits[--k] = u'-';
            // The digits are written into m_owned[r] so that the view outlives this call.
            QString &s = m_owned[r];
            s.resize(24 - k);
            std::copy(digits + k, digits + 24, reinterpret_cast<char16_t *>(s.data()));
            v = s;
            break;
        }
        // Padded counters fall through to TagContext::value, which pads them with counterText.
        [[fallthrough]];
    default: {
        const QString &computed = m_context.value(row, *m_call);
        // Texts that live in the context or in the settings are viewed in place, without a copy.
        if (&computed == &m_call->scratch) {
            m_owned[r] = computed; // the next row would overwrite the scratch text
            v = m_owned[r];
        } else {
            v = computed;
        }
        break;
    }
    }
    m_views[r] = v;
    m_stamp[r] = m_generation;
    return v;
}

QString TagContext::SubstituteTAGS(const QString &Text1, qint64 Counter, const QString &filename,
                                   qsizetype filenumber) const
{
    // A text that passes the bound comes back as an empty text.
    return trySubstituteTAGS(Text1, Counter, filename, filenumber).value_or(QString());
}

std::optional<QString> TagContext::trySubstituteTAGS(const QString &Text1, qint64 Counter, const QString &filename,
                                                     qsizetype filenumber) const
{
    // An invalid context gives an empty text; passing the bound gives nullopt instead.
    if (!isValid())
        return QString();
    // A value of 0 or less in m_maxTextSize means there is no bound.
    if (m_maxTextSize > 0 && Text1.size() > m_maxTextSize)
        return std::nullopt;
    // When the text has no "$", or no run that names a tag, it comes back unchanged without a
    // table being built.
    if (!Text1.contains(QLatin1Char('$')))
        return Text1;
    const PreparedTagText p = prepare(Text1);
    if (!p.hasTags())
        return Text1;
    QString out;
    if (!substituteInto(out, p, Counter, filename, filenumber))
        return std::nullopt;
    return out;
}

// The whole-text replacement of every row in order, each on the result of the row before, bounded by
// maxTextSize().
bool TagContext::substituteInto(QString &out, const PreparedTagText &text, qint64 Counter, const QString &filename,
                                qsizetype filenumber) const
{
    if (!isValid())
        return true;
    const qsizetype limit = m_maxTextSize > 0 ? m_maxTextSize : std::numeric_limits<qsizetype>::max();
    // A text already over the bound fails before any replacement is made.
    if (text.m_text.size() > limit)
        return false;
    if (!text.m_hasTags) {
        out += text.m_text;
        return true;
    }

    CascadeTable table(limit);
    table.start(text.m_text, text.m_dollars, text.m_rows);

    // Rows 1 to 13, the date and time tags, come first: a later row's value cannot bring one in, so one look
    // at the text's own tags tells whether the clock is needed.
    constexpr quint64 dateRows = ((quint64(1) << (RowTime24 + 1)) - 1) & ~quint64(1);
    if (table.holdsRows(dateRows))
        refreshDates();

    // One Call is shared by every row, so the title and neighbours are found only once. Each
    // reference from value is copied into the table's kept values before the next row is asked
    // for.
    Call call(Counter, filename, filenumber);
    // run returns false once the text grows past the limit, and out is then left untouched.
    if (!table.run([&](int row) -> const QString & { return value(row, call); }))
        return false;
    table.appendTo(out);
    return true;
}

} // namespace tess
