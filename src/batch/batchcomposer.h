#pragma once
// "&Create Batch Script" and the checks around it, on the window's side: the script's syntax warnings,
// the simple-mode reload, the queue check with its report, the composition with progress while the
// window takes no input, and the close-out (run log, favourite folder, processed total, the two
// read-back scans, the editor, the completion window, minimising). The main window is reached only
// through its host (ComposerHost), which its install step fills in.

#include "batch/composition.h"
#include "batch/runlog.h"
#include "widgets/onepress.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>

class QWidget;

namespace tess {

class DrawingQueue;

class frmFileErrorReport;
class frmScrComplete;

struct ComposerHost {
    QWidget *owner = nullptr; // the main window: owner of the modal windows

    // Every input of a composition as the window shows it, over the settings.
    std::function<CompositionSnapshot()> snapshot;
    // Simple mode: loads the selected simple-mode script into the user script; false (after its own
    // message) when none can be loaded.
    std::function<bool()> reloadSimpleScript;
    // The window takes no input while true (it repaints; a close is put off until false).
    std::function<void(bool)> setBusy;
    std::function<void(const QString &)> setStatus; // the progress label
    std::function<void()> processedTotalChanged;    // the processed-drawings label
    std::function<void()> afterComposition;         // the queue's selection buttons after a composition
    std::function<void()> addDirToFavorites;
    std::function<void()> showOptions;    // not modal
    std::function<bool()> optionsVisible; // the Options dialog is on screen
    std::function<void(QWidget *owner)> showOptionsModal;
    std::function<void(const QString &path)> openBatchScriptInEditor;
    std::function<void()> minimizeWindow;
};

// The completion window's texts after a composition: those of "&Create Batch Script", or those of
// Create && RUN, which starts AutoCAD on the script once the window is closed.
enum class CompletionVariant { Create, CreateAndRun };

// What a run of the composer gave back.
struct ComposedScript {
    bool written = false; // false after every way out that wrote nothing (StopBatch is True)
    QString path;         // the full path of the batch script written; empty when none was
    // A night run: what the composition found, for the run log (the caller writes it); the boxes of
    // every other run are not shown then.
    NightRunFindings night;
    explicit operator bool() const { return written; }
};

class BatchComposer final : public QObject
{
    Q_OBJECT
public:
    // queue: the drawings composed; the file report's removals come out of it.
    BatchComposer(DrawingQueue &queue, ComposerHost host, QObject *parent = nullptr);
    ~BatchComposer() override;

    // The composer. Returns the batch script it wrote, or that it wrote none; StopBatch is True after
    // every way out that wrote nothing (a cancelled check, an empty script, a failed step). nightRun:
    // the night run started it, and nobody is there to answer: no syntax warnings, no queue check,
    // no box, no Options, no editor and no completion window; the drawings that would stop the batch
    // are left out, missing folders are made without asking, and every finding is returned for the
    // run log. variant: the texts the completion window shows after this composition.
    ComposedScript Command1_Compile_Click(bool nightRun = false, CompletionVariant variant = CompletionVariant::Create);
    // Composes into outputPath instead of the configured batch script, for this run only, and
    // without the queue check (the caller is a modal window of its own). True when it was written.
    bool composeInto(const QString &outputPath);
    bool isComposing() const { return m_composing; }
    // The presses of the Create buttons (Create Batch Script, Create && RUN and the night run's
    // start through it): one press, one run, across both buttons.
    OnePress &createPress() { return m_createPress; }

    // The queue check: tests every queued drawing with the scan window showing and, when something is
    // wrong, shows the report modally; returns when it is hidden. False when the report was
    // cancelled (the batch stops), true when nothing was wrong or the user went on.
    bool VerifyQueueFiles();
    // "&Verify Files": the check, then "All Files in Queue are Available." when nothing is left to report.
    void mnuVerifyFilesInQueue_Click();
    // "&Check Script Syntax": the warnings of the script as the window shows it.
    void mnuCheckScriptSyntax_Click();

    // Created on first use, owned by the main window, only hidden afterwards.
    frmFileErrorReport *fileErrorReport();
    frmScrComplete *completionWindow();

private:
    ComposedScript compose(const QString &outputPath, bool queueCheck, bool nightRun, CompletionVariant variant);
    // night: a night run's findings, which take the place of the boxes (nullptr in any other run).
    void report(const CompositionResult &r, const QString &path, NightRunFindings *night);
    void closeOut(const CompositionSnapshot &snap, const CompositionResult &r, CompletionVariant variant,
                  NightRunFindings *night);
    void status(const QString &text);

    // The window takes no input while one lives (they nest).
    class BusyScope
    {
    public:
        explicit BusyScope(BatchComposer &c);
        ~BusyScope();
        BusyScope(const BusyScope &) = delete;
        BusyScope &operator=(const BusyScope &) = delete;

    private:
        BatchComposer &m_c;
    };

    DrawingQueue &m_queue;
    ComposerHost m_host;
    int m_busyDepth = 0;
    QPointer<frmFileErrorReport> m_report;
    QPointer<frmScrComplete> m_complete;
    bool m_composing = false;
    OnePress m_createPress;
};

} // namespace tess
