/*
 * Finds a value between a start and an end marker, both matched ignoring case, and builds the
 * message shown when the end marker is missing.
 */
#include "core/markedtext.h"

namespace tess {

MarkedText TextBetweenMarkers(const QString &text, const QString &startMarker, const QString &endMarker)
{
    MarkedText r;
    const qsizetype s = text.indexOf(startMarker, 0, Qt::CaseInsensitive);
    if (s < 0)
        return r;
    const qsizetype b = s + startMarker.size();
    // The end is sought from b, so for "Name=(x)" with "Name=(" and ")", b is 6, e is 7 and the
    // text is "x".
    const qsizetype e = text.indexOf(endMarker, b, Qt::CaseInsensitive);
    if (e < 0) {
        r.status = MarkedText::Unclosed;
        return r;
    }
    r.status = MarkedText::Found;
    r.text = text.mid(b, e - b);
    return r;
}

QString unclosedMarkerMessage(const QString &startMarker)
{
    return QStringLiteral("There is an error in ") + startMarker;
}

} // namespace tess
