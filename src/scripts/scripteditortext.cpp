/*
 * Fixed choice lists for the script editor's insert menus, a find-all and replace-all over plain
 * text, and the editor window's stored size and place. Each list is built once in a function-local
 * static and returned by reference, so every caller shares one copy. replaceAllText takes its hits
 * from findAllOccurrences, so both count matches alike: left to right and never overlapping. The
 * geometry is read with the minimum width and height enforced, and written back field by field
 * under the settings keys.
 */
#include "scripts/scripteditortext.h"

#include "core/settingskeys.h"

#include <algorithm>

namespace tess {

namespace {

// Gives prefix + n + "$" for n from 1 to last: numbered("$TAG", 3) gives "$TAG1$", "$TAG2$",
// "$TAG3$"; a last of 0 gives an empty list.
QStringList numbered(const QString &prefix, int last)
{
    QStringList out;
    out.reserve(last);
    for (int n = 1; n <= last; ++n)
        out.append(prefix + QString::number(n) + QLatin1Char('$'));
    return out;
}

} // namespace

const QStringList &dynamicTagChoices()
{
    // Built on the first call only; callers get the tags in this order.
    static const QStringList tags{QStringLiteral("$DATE$"),
                                  QStringLiteral("$MM/DD/YY$"),
                                  QStringLiteral("$DD/MM/YY$"),
                                  QStringLiteral("$YY/MM/DD$"),
                                  QStringLiteral("$YYYY$"),
                                  QStringLiteral("$YY$"),
                                  QStringLiteral("$MM$"),
                                  QStringLiteral("$MM-1$"),
                                  QStringLiteral("$MM-2$"),
                                  QStringLiteral("$MM-3$"),
                                  QStringLiteral("$DD$"),
                                  QStringLiteral("$TIME_12$"),
                                  QStringLiteral("$TIME_24$"),
                                  QStringLiteral("$FILENAME$"),
                                  QStringLiteral("$FILENAME-PREV$"),
                                  QStringLiteral("$FILENAME-NEXT$"),
                                  QStringLiteral("$FILEPATH$"),
                                  QStringLiteral("$FILEPATH-1$"),
                                  QStringLiteral("$FILEPATH-2$"),
                                  QStringLiteral("$FILEPATH-3$"),
                                  QStringLiteral("$FILEDRIVE$"),
                                  QStringLiteral("$FILEDRIVE+1$"),
                                  QStringLiteral("$FILEDRIVE+2$"),
                                  QStringLiteral("$FILEDRIVE+3$"),
                                  QStringLiteral("$FIRSTFILECHARS$"),
                                  QStringLiteral("$LASTFILECHARS$"),
                                  QStringLiteral("$SHEET$"),
                                  QStringLiteral("$SHEET-PREV$"),
                                  QStringLiteral("$SHEET-NEXT$"),
                                  QStringLiteral("$COUNTER$"),
                                  QStringLiteral("$FILECOUNTINQUEUE$"),
                                  QStringLiteral("$TSL_PATH$"),
                                  QStringLiteral("$USER$"),
                                  QStringLiteral("$COMPUTER$")};
    return tags;
}

const QStringList &userTagChoices()
{
    // Fifty entries, "$TAG1$" through "$TAG50$".
    static const QStringList tags = numbered(QStringLiteral("$TAG"), 50);
    return tags;
}

const QStringList &projectTagChoices()
{
    // Forty entries, "$PROJECTTAG1$" through "$PROJECTTAG40$".
    static const QStringList tags = numbered(QStringLiteral("$PROJECTTAG"), 40);
    return tags;
}

const QStringList &metaCommandChoices()
{
    // Lines ending in "=" carry no value after it.
    static const QStringList lines{QStringLiteral(";TESTRUN=FALSE"),
                                   QStringLiteral(";TESTRUN=TRUE"),
                                   QStringLiteral(";DELAY=FALSE"),
                                   QStringLiteral(";DELAY=TRUE"),
                                   QStringLiteral(";SAVEAS=FALSE"),
                                   QStringLiteral(";SAVEAS=TRUE"),
                                   QStringLiteral(";SAVEAS.PREFIX="),
                                   QStringLiteral(";SAVEAS.SUFFIX="),
                                   QStringLiteral(";SAVEAS.SAMELOCATION=TRUE"),
                                   QStringLiteral(";SAVEAS.THISLOCATION="),
                                   QStringLiteral(";SAVEAS.OVERWRITE=TRUE"),
                                   QStringLiteral(";SAVEAS.OVERWRITE=FALSE"),
                                   QStringLiteral(";TAGS.TEMPLATE="),
                                   QStringLiteral(";SORT.AUTO"),
                                   QStringLiteral(";SORT.ASCENDING"),
                                   QStringLiteral(";SORT.DESCENDING"),
                                   QStringLiteral(";SMARTSORT.ASCENDING"),
                                   QStringLiteral(";SMARTSORT.DESCENDING")};
    return lines;
}

QList<qsizetype> findAllOccurrences(const QString &text, const QString &search, Qt::CaseSensitivity cs)
{
    QList<qsizetype> hits;
    // An empty search must stop here: each next search would start at at + 0 and find the same
    // place forever. A text shorter than the search cannot hold it.
    if (search.isEmpty() || text.size() < search.size())
        return hits;
    // The next search starts after the whole hit, so hits never overlap: "aa" in "aaaa" gives 0
    // and 2, not 0, 1 and 2.
    for (qsizetype at = text.indexOf(search, 0, cs); at >= 0; at = text.indexOf(search, at + search.size(), cs))
        hits.append(at);
    return hits;
}

ReplaceAllResult replaceAllText(const QString &text, const QString &search, const QString &replacement,
                                Qt::CaseSensitivity cs)
{
    ReplaceAllResult r;
    // One pass: the pieces between the hits are copied once into a buffer sized for the result.
    const QList<qsizetype> hits = findAllOccurrences(text, search, cs);
    r.hits = hits.size();
    // No hits gives the text unchanged and a count of 0.
    if (hits.isEmpty()) {
        r.text = text;
        return r;
    }
    // The exact size of the result: a 10-character text with two hits of "ab" replaced by "xyz"
    // reserves 10 + 2 × (3 − 2) = 12. A shorter replacement makes the difference negative and
    // still gives the exact size.
    r.text.reserve(text.size() + hits.size() * (replacement.size() - search.size()));
    qsizetype from = 0;
    for (const qsizetype at : hits) {
        // The piece from the end of the previous hit, or from the start, up to this hit.
        r.text.append(QStringView(text).mid(from, at - from));
        r.text.append(replacement);
        from = at + search.size();
    }
    // The tail after the last hit, empty when the text ends with a hit.
    r.text.append(QStringView(text).mid(from));
    return r;
}

ScriptEditorGeometry readScriptEditorGeometry()
{
    ScriptEditorGeometry g;
    g.left = readOtherNumber(OtherKeys::SCREditLeftOnActivate);
    g.top = readOtherNumber(OtherKeys::SCREditTopOnActivate);
    // Width and height never come back below the minimum constants, even from a missing or too
    // small stored value; left and top are taken as stored.
    g.width = std::max(readOtherNumber(OtherKeys::SCREditWidth), kScriptEditorMinWidthTwips);
    g.height = std::max(readOtherNumber(OtherKeys::SCREditHeight), kScriptEditorMinHeightTwips);
    return g;
}

void writeScriptEditorGeometry(const ScriptEditorGeometry &g)
{
    // A window's place: a failed write stays in the store for its next write, the exit's at the latest.
    (void)writeOtherSetting(OtherKeys::SCREditLeft, g.left);
    (void)writeOtherSetting(OtherKeys::SCREditTop, g.top);
    (void)writeOtherSetting(OtherKeys::SCREditWidth, g.width);
    (void)writeOtherSetting(OtherKeys::SCREditHeight, g.height);
}

} // namespace tess
