#pragma once
// The run log: one block per composed batch script appended to "tessaline.log" in DATA, for the user
// and for support. Nothing in the program reads it.

#include "batch/nightrunqueue.h"
#include "core/fileio.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>

namespace tess {

struct MainSettings;

struct RunLogInput {
    QDateTime moment;
    QLocale locale; // the short date form
    QString user;
    QString computer;
    QString osPlatform;
    QString os;
    QString appTitle;
    QString version;
    qint16 R14Compatible = 0;
    qint16 LT = 0;
    QString autoCadExe;
    QString switches;
    bool normalOutputSelected = true;
    QString normalOutput;
    QString alternateOutput;
    QString textEditor;
    // The batch-flow texts and the user script as they stand (any line ends).
    QString preBatch;
    QString preUserScript;
    QString userScript;
    QString postUserScript;
    QString postBatch;
    int delay = 0; // the run switches, 1 ticked or 0
    int testRun = 0;
    int saveAs = 0;
    QString outFormat;
    QString prefix;
    QString suffix;
    QStringList queue;

    // Everything but the moment, the environment texts and the queue from the settings: the batch-flow
    // texts, the run switches and the SAVEAS values as the settings hold them.
    static RunLogInput from(const MainSettings &s, const QString &userScript, const QStringList &queue);
};

// The block: a line of 91 asterisks, the labelled lines, one line per queued drawing, the asterisks
// again; CR LF after every line (multi-line texts keep their own line breaks, as CR LF).
QString runLogBlock(const RunLogInput &in);

// DATA & "tessaline.log".
QString runLogPath();

// Appends the block to the run log (created when missing) in the log's encoding: the system's code
// page, or UTF-8 with its mark once a block held a character the code page cannot (the log is then
// written anew in it whole, its earlier blocks with it).
FileResult appendRunLog(const QString &block, const QString &path = runLogPath());

// The message of a failed append; it names the log file.
QString runLogFailureMessage(const FileResult &r);

// What a night run found, from the press of Create && RUN to AutoCAD's start. A night run shows no
// box and opens no window that waits (nobody is there to answer, and a box would keep AutoCAD
// waiting): its findings go into the run log as one entry, read in the morning.
struct NightRunFindings {
    QDateTime moment;
    QString script;                // the batch script
    QStringList problems;          // what stopped the run or went wrong, each naming its file or setting
    QString readBackFailure;       // why the script could not be read back ("" when it was read)
    QStringList createdFolders;    // folders the script names that did not exist, made without asking
    QStringList failedFolders;     // those of them that could not be made
    QList<LeftOutDrawing> leftOut; // drawings left out of the script (the queue is unchanged)
    QString leftoverProjectTags;   // the project-tag scan's warning ("" when none was left)
    // SAVEAS targets written more than once (saveAsTargetConflicts): the script was not written and
    // nothing was started.
    QStringList saveAsConflicts;
    bool autoCadStarted = false;
    QString autoCadCommandLine; // the line AutoCAD was started with
    QString stoppedBy;          // why the run stopped, in a few words for the window ("" while it went on)
    // A problem that ended the run: its text for the log, and the few words for the window.
    void stop(const QString &problem, const QString &why)
    {
        problems << problem;
        if (stoppedBy.isEmpty())
            stoppedBy = why;
    }
    bool any() const
    {
        return !problems.isEmpty() || !readBackFailure.isEmpty() || !createdFolders.isEmpty() ||
               !failedFolders.isEmpty() || !leftOut.isEmpty() || !leftoverProjectTags.isEmpty() ||
               !saveAsConflicts.isEmpty();
    }
};

// The night run's entry for the run log, CR LF after each line: a heading with the moment and the
// script, one part per finding, and last whether AutoCAD was started.
QString nightRunFindingsText(const NightRunFindings &f);

// The night run's outcome in a few words for its window: when AutoCAD was not started, the first
// problem; else how many drawings were left out, or that the log holds findings ("" when none).
QString nightRunOutcomeText(const NightRunFindings &f);

// The main window's status line when the night run's entry could not be written to the run log.
QString nightRunLogFailureStatus(const NightRunFindings &f, const FileResult &r);

// The lines for the run log (and the standard error) when the program was ended without being able
// to ask (a signal, the console's close, the session's end) and some of its work could not be saved:
// a heading with the moment and the cause, then the failures; CR LF after every line.
QString unsavedAtEndText(const QDateTime &moment, const QString &cause, const QString &failures);

} // namespace tess
