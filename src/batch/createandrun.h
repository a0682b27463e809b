#pragma once
// "Create && &RUN Batch Script": makes sure an AutoCAD program is set, runs the composer with the
// completion window's run variant and, after a composition that wrote the batch script, starts
// AutoCAD on it without waiting.

#include "batch/runlog.h"
#include "core/fileio.h"

#include <QString>
#include <functional>

namespace tess {

class BatchComposer;

// The Options the run reads as the dialog shows them, and showing the dialog without waiting.
struct AutoCadOptions {
    std::function<QString()> program;  // tbAutoCadEXE
    std::function<QString()> switches; // tbSwitches
    std::function<void()> showOptions;
};

// True when AutoCAD was started. An empty or missing AutoCAD program shows "Setup Issue" and the
// Options dialog (not modal); a composer that stopped starts nothing and says nothing more.
// nightRun: the night run started it (the composer's argument).
bool cmdCreateAndRun_Click(BatchComposer &composer, const AutoCadOptions &options, bool nightRun = false);

// What a night run's Create && RUN did: its entry in the run log, and whether the entry was written.
struct NightRunReport {
    NightRunFindings findings;
    QString entry;    // the run log's entry (nightRunFindingsText)
    FileResult saved; // its append to the run log
    bool started() const { return findings.autoCadStarted; }
};

// Create && RUN as the night run presses it, with nobody there to answer: no box, no Options, no
// editor and no completion window at any step (a box that some step shows all the same is answered
// with its default button and named in the entry). Every way it ends (no or no usable AutoCAD
// program, a composition that wrote nothing, a start that failed) and every finding of the
// composition goes into one entry of the run log, which ends with whether AutoCAD was started. A
// start that fails only after this returns appends an entry of its own.
NightRunReport nightCreateAndRun(BatchComposer &composer, const AutoCadOptions &options);

// The entry of a night run that could not press Create && RUN at all, for the reason given.
NightRunReport nightRunNotPressed(const QString &problem);

} // namespace tess
