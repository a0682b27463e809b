#pragma once
// What the batch-script writer composes from: the batch-flow texts, the queue and its drawings' states,
// the QSAVE and SAVEAS options, the line forms, the counter and the tags. The writer
// (batchscriptwriter.h) and its parts (openlines.h, saveasnamer.h) all read it.

#include "batch/tagsubstitution.h"
#include "core/messages.h"

#include <QList>
#include <QString>
#include <QStringConverter>
#include <QStringList>
#include <functional>

namespace tess {

struct MainSettings;

// The state of one queued drawing at the moment of composing.
struct BatchDrawingState {
    bool available = true; // false: missing, hidden or held by another program
    bool readOnly = false; // the read-only attribute (also a missing file in an existing folder)
};

struct BatchScriptInput {
    QString programVersion; // the header's version text

    // The texts of the batch-flow settings, as they stand (inner line breaks become CR LF).
    QString preBatch;
    QString preUserScript;
    QString postUserScript;
    QString postBatch;
    bool includeStatus = false; // the status line in front of the pre-user-script
    QString userScript;

    // The queue snapshot, in processing order, and the state of each drawing (an entry missing from
    // `states` counts as available and writable).
    QStringList queue;
    QList<BatchDrawingState> states;

    // QSAVE and SAVEAS options.
    bool testRun = false;
    bool saveAs = false;
    bool overwriteExisting = false;
    QString outFormat = dontChangeFormatText(); // the format list's text
    QString prefix;
    QString suffix;
    bool originalLocation = true; // false: the folder is specFolder (tags allowed, used as it stands)
    QString specFolder;

    // Line forms.
    qint16 DebugComments = 0; // 1: marker lines
    qint16 UseDelay = 0;      // not 0: the delay line
    QString Delay = QStringLiteral("2000");
    qint16 LoadOpen = 0; // 0 OPEN, 1 RECOVER, 2 OpenOther, 3 the add-on's open command
    QString OpenOther = QStringLiteral("_OPEN");
    qint16 LT = 0; // not 0: lines without AutoLISP

    // The counter: its first value and the step per drawing.
    qint64 counterStart = 1;
    qint64 counterStep = 1;

    // The tag values, the header's moment and the clock the date and time tags read for every text.
    TagSettings tags;
    TagEnvironment environment = TagEnvironment::current();

    // The character set of the script: the system's code page on Windows, UTF-8 elsewhere.
    QStringConverter::Encoding encoding = QStringConverter::System;

    // Whether the SAVEAS target exists (asked only when overwriteExisting is set, once per drawing that
    // gets a SAVEAS line, in queue order); default Path_ExistsAnyFile (a hidden file counts: AutoCAD
    // asks to replace it).
    std::function<bool(const QString &target, const QString &name)> targetExists;
    // The state of a drawing that `states` does not hold, asked as its block is made (default: available
    // and writable).
    std::function<BatchDrawingState(qsizetype index, const QString &path)> drawingState;
    // Called after every drawing with the number done and the total.
    std::function<void(qsizetype done, qsizetype total)> progress;

    // The most characters one substituted text, and one drawing's block, may take: tag values may hold
    // further tags, so a short text can grow without end; one that passes the bound stops the writing.
    qsizetype maxBlockSize = TagContext::kDefaultMaxTextSize;

    // Fills the parts kept in settings members: the line forms, the counter settings and the tags.
    void applySettings(const MainSettings &s);
};

} // namespace tess
