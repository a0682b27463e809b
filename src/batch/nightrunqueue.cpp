/*
 * Decides which queued drawings a night run's script leaves out, and why. nightRunLeftOutReason
 * judges one drawing from its file, its cached access state and the run settings.
 * prepareNightRunQueue removes those drawings from in.queue, keeping in.states aligned. With
 * SAVEAS on, it repeatedly works out the save targets and makes their missing folders, until every
 * remaining drawing's folder exists or the targets fail.
 */
#include "batch/nightrunqueue.h"

#include "core/filequeries.h"
#include "core/pathtext.h"

#include <QFileInfo>
#include <QSet>

namespace tess {

namespace {

// Appended to the hidden and in-use reasons as well as to read-only.
const QString kUnanswered = QStringLiteral(
    ": it gets no save line, and the open method leaves AutoCAD's question about the unsaved changes unanswered");

// Keeps the entries of in.queue (and their states) whose index is not in `out`.
void removeFromQueue(BatchScriptInput &in, const QSet<qsizetype> &out)
{
    // States may be fewer than queue entries; they are copied only while an index has one, so the
    // kept pairs stay aligned.
    QStringList queue;
    QList<BatchDrawingState> states;
    for (qsizetype i = 0; i < in.queue.size(); ++i) {
        if (out.contains(i))
            continue;
        queue << in.queue.at(i);
        if (i < in.states.size())
            states << in.states.at(i);
    }
    in.queue = queue;
    in.states = states;
}

} // namespace

bool openMethodAnswersUnsavedChanges(const BatchScriptInput &in)
{
    // Matches the LT 0 branches of load methods 0 and 1 in openLineForm, whose open lines test
    // DBMOD.
    return in.LT == 0 && (in.LoadOpen == 0 || in.LoadOpen == 1);
}

bool noDrawingIsSaved(const BatchScriptInput &in) { return in.testRun && in.LT == 0 && !in.saveAs; }

QString nightRunLeftOutReason(const QString &path, const DrawingAccess &access, const BatchScriptInput &in)
{
    // Missing is checked first, so a deleted drawing is left out whatever the settings.
    const QFileInfo fi(path);
    if (!fi.exists() || fi.isDir())
        return QStringLiteral("missing");
    // Saved: available and writable, or available with SAVEAS on (the writer's save step).
    const bool saved = access.usable && (in.saveAs || !access.readOnly);
    if (saved || openMethodAnswersUnsavedChanges(in) || noDrawingIsSaved(in))
        return QString();
    // Example: a read-only drawing with SAVEAS off and LT 1 gets "read-only" followed by
    // kUnanswered.
    if (!access.usable)
        return (isHiddenOrSystemFile(path) ? QStringLiteral("hidden") : QStringLiteral("in use or cannot be opened")) +
               kUnanswered;
    return QStringLiteral("read-only") + kUnanswered;
}

NightRunQueue prepareNightRunQueue(BatchScriptInput &in, const ProjectTagSet &projects)
{
    NightRunQueue r;
    // Caches the access state of each path, so a path queued twice is examined once.
    DrawingAccessCache access;
    QSet<qsizetype> out;
    for (qsizetype i = 0; i < in.queue.size(); ++i) {
        const QString &path = in.queue.at(i);
        const QString why = nightRunLeftOutReason(path, access.of(path), in);
        if (why.isEmpty())
            continue;
        r.leftOut << LeftOutDrawing{path, why};
        out.insert(i);
    }
    removeFromQueue(in, out);
    // With one drawing left there is no next open to block, so no warning is given.
    if (noDrawingIsSaved(in) && !openMethodAnswersUnsavedChanges(in) && in.queue.size() > 1)
        r.warning = QStringLiteral(
            "Test Run is ticked and the open method leaves AutoCAD's question about the unsaved changes "
            "unanswered: no drawing is saved, so the batch stops at the second drawing if the user script "
            "changes the first. Every drawing was kept in the batch script.");
    if (!in.saveAs)
        return r;
    // The targets depend on each drawing's place in the script: after a drawing is left out they are
    // worked out again, until every remaining drawing's folder is there.
    QSet<QString> made;
    // Ends because each pass either breaks or removes at least one entry; removing shifts later
    // places, so the targets are worked out again.
    while (!in.queue.isEmpty()) {
        QStringList targets;
        r.targets = batchSaveAsTargets(in, projects, targets);
        // On a target failure the drawings already left out stay out, and r.targets carries the
        // failure.
        if (!r.targets.ok())
            return r;
        out.clear();
        for (qsizetype i = 0; i < in.queue.size() && i < targets.size(); ++i) {
            const QString folder = FolderOf(targets.at(i));
            if (folder.isEmpty() || QFileInfo(folder).isDir())
                continue;
            if (MakeFolderPath(withoutTrailingSeparator(folder))) {
                // A folder made in an earlier pass, or shared by several drawings, is listed once.
                if (!made.contains(folder)) {
                    made.insert(folder);
                    r.createdFolders << folder;
                }
                continue;
            }
            r.leftOut << LeftOutDrawing{in.queue.at(i),
                                        QStringLiteral("its SAVEAS folder could not be made: ") + folder};
            out.insert(i);
        }
        if (out.isEmpty())
            break;
        removeFromQueue(in, out);
    }
    return r;
}

} // namespace tess
