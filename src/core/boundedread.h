#pragma once
// Reads bounded by the kind of file: no file of a kind holds more than its bound, so a larger one
// (a huge or runaway file put at the name) is refused before it is read, naming its size and the
// bound, instead of holding the program for minutes.

#include "core/fileio.h"
#include "core/textfiles.h"

#include <QByteArray>
#include <QString>

namespace tess {

// A reader's bound: no file of its kind holds more than maxBytes; kind names the kind in the
// refusal ("a filter list").
struct SizeBound {
    qint64 maxBytes = 0;
    const char *kind = "";
};

// The refusal of a file of size bytes, larger than its kind may be: "The file holds <size> bytes,
// more than <kind> can hold (at most <max> bytes); it is not read."
QString tooLargeReason(qint64 size, const SizeBound &bound);

// readWholeFile for a file of a kind with a bound: a larger file (also one that grows past it while
// it is read) fails with 75 and tooLargeReason, and is not read past its bound.
FileResult readWholeFile(const QString &path, QByteArray &bytes, const SizeBound &bound);

// readTextFile for a file of a kind with a bound (the same refusal of a larger file).
FileResult readTextFile(const QString &path, QString &text, TextEncoding *encoding, const SizeBound &bound);

} // namespace tess
