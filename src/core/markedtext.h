#pragma once
// A value marked in a text by a start and an end marker (the META commands' quoted values).

#include <QString>

namespace tess {

struct MarkedText {
    enum Status { Found, NoStart, Unclosed };
    Status status = NoStart;
    QString text; // the value when Found
    bool found() const { return status == Found; }
};
// The text between startMarker and the next endMarker (both found ignoring case).
MarkedText TextBetweenMarkers(const QString &text, const QString &startMarker, const QString &endMarker);
// The text a caller shows (OK button, no icon, the application's title) for an Unclosed result:
// "There is an error in " followed by the start marker.
QString unclosedMarkerMessage(const QString &startMarker);

} // namespace tess
