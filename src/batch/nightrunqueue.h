#pragma once
// The drawings a night run's batch script holds. Nobody is there to answer AutoCAD at night, so a
// block that would stop the batch is left out of the script and named in the run log; the queue
// itself is not changed. Left out: a drawing missing at fire time (its open would fail), and one that
// gets no save line because it is read-only, hidden or held by another program while the open method
// leaves AutoCAD's question about the unsaved changes unanswered (the next drawing's open would wait
// for it); in a test run no drawing gets a save line, so none is left out for that, and the run log
// says where the batch may stop. With SAVEAS on, the target folders are made when missing, whatever
// the folder warning option says; a drawing whose folder cannot be made is left out.

#include "batch/batchscriptwriter.h"
#include "batch/drawingaccess.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tess {

struct LeftOutDrawing {
    QString path;
    QString reason; // why, in the words of the run log
    bool operator==(const LeftOutDrawing &o) const = default;
};

// Whether the open lines answer AutoCAD's question about the unsaved changes of the drawing open
// before: the two "(with DBMOD)" methods, OPEN and RECOVER with AutoLISP.
bool openMethodAnswersUnsavedChanges(const BatchScriptInput &in);

// Whether no drawing gets a save line whatever its state: a test run on full AutoCAD.
bool noDrawingIsSaved(const BatchScriptInput &in);

// Why a drawing of this state is left out of a night run's script ("" when it stays in).
QString nightRunLeftOutReason(const QString &path, const DrawingAccess &access, const BatchScriptInput &in);

struct NightRunQueue {
    QList<LeftOutDrawing> leftOut;
    QStringList createdFolders; // SAVEAS target folders that were missing, made
    BatchWriteResult targets;   // a failure to work out the SAVEAS targets (nothing is left out then)
    // A test run whose open method leaves the unsaved-changes question unanswered: no drawing gets
    // a save line, so leaving blocks out would leave the whole queue out; they stay, and this says
    // where the batch may stop ("" otherwise).
    QString warning;
};

// Takes the drawings out of in.queue that the night's script cannot hold, in queue order, and
// makes the missing SAVEAS target folders of the others.
NightRunQueue prepareNightRunQueue(BatchScriptInput &in, const ProjectTagSet &projects);

} // namespace tess
