/*
 * Finds META keywords anywhere in a text and turns them into MetaActions, in the fixed order of
 * the checks in scanMetaCommands. A Scanner tests each keyword as a contained pattern, and for
 * value keywords it takes the text between `key="` and the next quote. Values that fail their
 * refuse test are kept but marked refused, and their keywords are recorded, as are markers whose
 * quote never closes. The caller gets all three lists in one MetaScan.
 */
#include "batch/metacommands.h"

#include "core/like.h"
#include "core/markedtext.h"
#include "core/pathtext.h"

#include <QDir>
#include <utility>

namespace tess {

namespace {

// Rejects a name value that could leave a folder: any slash, backslash, colon or "..".
bool holdsPathParts(const QString &value)
{
    return value.contains(QLatin1Char('/')) || value.contains(QLatin1Char('\\')) || value.contains(QLatin1Char(':')) ||
           value.contains(QLatin1String(".."));
}

class Scanner
{
public:
    // Keeps only a reference, so the text must outlive the Scanner; scanMetaCommands keeps it
    // alive for the whole scan.
    explicit Scanner(const QString &text) : m_text(text) {}

    bool has(const char *keyword) const
    {
        // Wrapped in * on both sides, so the keyword may appear anywhere in the text.
        return Like(m_text, QLatin1Char('*') + QLatin1String(keyword) + QLatin1Char('*'));
    }
    void flag(const char *keyword, MetaAction::Kind kind, bool on)
    {
        // Opposite flags can both be present. Each then adds an action, the "true" one first, so
        // the later action applies last.
        if (has(keyword))
            m_scan.actions.append(MetaAction{kind, on, QString(), false});
    }
    void plain(const char *keyword, MetaAction::Kind kind) { flag(keyword, kind, true); }
    // A value keyword "key=": its quoted value; refuse tells a value that must not be used.
    template <typename Refuse> void value(const char *key, MetaAction::Kind kind, Refuse refuse)
    {
        const QString keyword = QLatin1String(key) + QLatin1Char('=');
        if (!has(keyword.toLatin1().constData()))
            return;
        const QString marker = keyword + QLatin1Char('"');
        const MarkedText marked = TextBetweenMarkers(m_text, marker, QStringLiteral("\""));
        // An unclosed marker is recorded here and reported by the caller when sort keywords are
        // included.
        if (marked.status == MarkedText::Unclosed)
            m_scan.unclosedMarkers.append(marker);
        // Without a quoted value the control keeps what the user gave it.
        if (!marked.found())
            return;
        MetaAction a{kind, true, marked.text, false};
        // Example: `saveas.prefix="..\old"` yields a Prefix action marked refused, and
        // `saveas.prefix=` is recorded; `saveas.prefix="Rev_"` yields the value Rev_.
        if (refuse(a.value)) {
            a.refused = true;
            m_scan.refusedKeywords.append(keyword);
        }
        m_scan.actions.append(a);
    }
    // Moves the result out, so it is called once, after all keywords have been checked.
    MetaScan take() { return std::move(m_scan); }

private:
    const QString &m_text;
    MetaScan m_scan;
};

} // namespace

MetaScan scanMetaCommands(const QString &text, bool includeSort)
{
    Scanner s(text);
    s.flag("testrun=true", MetaAction::TestRun, true);
    s.flag("testrun=false", MetaAction::TestRun, false);
    s.flag("delay=true", MetaAction::Delay, true);
    s.flag("delay=false", MetaAction::Delay, false);
    s.flag("saveas=true", MetaAction::SaveAs, true);
    s.flag("saveas=false", MetaAction::SaveAs, false);
    s.value("saveas.prefix", MetaAction::Prefix, holdsPathParts);
    s.value("saveas.suffix", MetaAction::Suffix, holdsPathParts);
    s.plain("saveas.samelocation=true", MetaAction::SameLocation);
    s.value("saveas.thislocation", MetaAction::ThisLocation, [](const QString &v) { return v.trimmed().isEmpty(); });
    s.value("tags.template", MetaAction::TagTemplate,
            [](const QString &v) { return v.trimmed().isEmpty() || holdsPathParts(v); });
    s.flag("saveas.overwrite=true", MetaAction::Overwrite, true);
    s.flag("saveas.overwrite=false", MetaAction::Overwrite, false);
    if (includeSort) {
        s.plain("sort.auto", MetaAction::SortAuto);
        s.plain("sort.ascending", MetaAction::SortAscending);
        s.plain("sort.Descending", MetaAction::SortDescending);
        s.plain("smartsort.ascending", MetaAction::SmartSortAscending);
        s.plain("smartsort.descending", MetaAction::SmartSortDescending);
    }
    MetaScan scan = s.take();
    // Only accepted folder values get a trailing separator, so a refused value stays as it was
    // given.
    for (MetaAction &a : scan.actions)
        if (a.kind == MetaAction::ThisLocation && !a.refused)
            a.value = withTrailingSeparator(a.value);
    return scan;
}

QString metaValueRefusedMessage(const QString &keyword)
{
    return QStringLiteral("The META command ") + keyword +
           QStringLiteral(" was ignored: its value must be given in double quotes, and a name may not hold a "
                          "folder (\\, /, : or ..); a folder may not be empty.");
}

} // namespace tess
