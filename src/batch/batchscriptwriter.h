#pragma once
// The batch script's lines: header, pre-batch part, one block per queued drawing (open lines, pre part,
// user script, delay, save step, post part) and the post-batch part, every line ended by CR LF.
//
// The writer is pure: it reads only its input (and, for the overwrite answer of a SAVEAS line, asks
// whether the target exists) and streams the lines to a device as it makes them; it never holds the
// whole script. Everything that can stop a composition (a bad count setting, an unreadable project
// file, a matching project file without its 41 lines) is found before the first byte is written. A
// character the output encoding cannot hold stops the writing with a message naming the drawing; the
// device then holds a partial script, so write through a QSaveFile and do not commit on failure.

#include "batch/batchscriptinput.h"
#include "batch/projecttags.h"
#include "batch/tagsubstitution.h"

#include <QList>
#include <QString>
#include <QStringConverter>
#include <QStringList>
#include <functional>
#include <optional>

class QIODevice;

namespace tess {

struct BatchWriteResult {
    enum Status {
        Written,
        BadSettings,      // a count setting that is not a number: nothing written
        ProjectFileError, // an unreadable or short project file: nothing written
        Unencodable,      // a character the encoding cannot hold: partial output
        TooLarge,         // a substituted text or a drawing's block passes maxBlockSize: partial output
        WriteFailed,      // the device refused bytes: partial output
        Stopped,          // the program's end stopped it after a drawing: partial output
    };
    Status status = Written;
    QString message;        // the text to show, for every status but Written
    qsizetype drawing = -1; // 0-based queue index of the drawing the message names, else -1
    qsizetype drawingsWritten = 0;
    qint64 bytesWritten = 0;
    // The date and time texts the composition showed last (those of its start when no text held a date or
    // time tag); unset when it stopped before its first byte.
    std::optional<DateTagValues> dates;
    bool ok() const { return status == Written; }
};

// Writes the whole batch script to `out` (open for writing).
BatchWriteResult writeBatchScript(QIODevice &out, const BatchScriptInput &in, const ProjectTagSet &projects);

// The SAVEAS target (folder and name) that writeBatchScript gives each queued drawing, in queue order,
// whatever the drawing's state and whether or not SAVEAS is on. The result says why they could not be
// made (the statuses that stop writeBatchScript before its first byte, or TooLarge); targets is then empty.
BatchWriteResult batchSaveAsTargets(const BatchScriptInput &in, const ProjectTagSet &projects, QStringList &targets);

// The lines that open one drawing, each ended by CR LF. lockedSeen: a drawing of this composition already
// got the locked form of load method 3 (set by the call that writes the first one).
QString batchOpenLines(const BatchScriptInput &in, const QString &path, bool normalForm, bool &lockedSeen);

} // namespace tess
