#include "batch/createandrun.h"

#include "batch/autocadlaunch.h"
#include "batch/batchcomposer.h"
#include "core/autocadprogram.h"
#include "core/clock.h"
#include "core/endrequest.h"
#include "core/mainsettings.h"
#include "core/pathtext.h"
#include "core/processhelpers.h"
#include "core/prompts.h"

#include <memory>

namespace tess {

namespace {

void setupIssue(const AutoCadOptions &options)
{
    showSetupIssue();
    if (options.showOptions)
        options.showOptions();
}

// Stands in for the message boxes during a night run: a box that some step shows all the same is
// answered at once with its default button, and its text kept for the run log.
class NightRunPrompter final : public Prompter
{
public:
    int message(const QString &text, int style, const QString &title) override
    {
        texts << QStringLiteral("A message came up and was answered with its default button (") + title +
                     QStringLiteral("): ") + text;
        return defaultAnswer(style);
    }
    QStringList texts;
};

// The run; night is the night run's findings (nullptr for a press by the user), which take the
// place of every box and of the Options.
bool createAndRun(BatchComposer &composer, const AutoCadOptions &options, NightRunFindings *night,
                  const std::shared_ptr<bool> &entryWritten = {})
{
    if (composer.isComposing()) {
        if (night)
            night->stop(QStringLiteral("A batch script was being composed at the start time: the night run "
                                       "composed none of its own."),
                        QStringLiteral("Another run was under way"));
        return false; // one composition at a time
    }
    const QString configured = options.program ? options.program() : QString();
    if (configured.trimmed().isEmpty()) {
        if (night) {
            night->stop(QStringLiteral("No AutoCAD program is set (Tools -> Options, AutoCAD Executable): the "
                                       "batch script was not written."),
                        QStringLiteral("No AutoCAD program is set"));
            return false;
        }
        setupIssue(options);
        return false;
    }
    const ComposedScript script = composer.Command1_Compile_Click(night != nullptr, CompletionVariant::CreateAndRun);
    if (night) {
        NightRunFindings found = script.night;
        found.moment = night->moment;
        found.problems = night->problems + found.problems;
        if (found.stoppedBy.isEmpty())
            found.stoppedBy = night->stoppedBy;
        if (found.script.isEmpty())
            found.script = night->script;
        *night = found;
    }
    if (!script)
        return false; // the composer has said why
    if (endRequested())
        return false; // the program ends: nothing is started
    // The program is looked for after the composition: the batch script stays written either way.
    // A configured name with another extension (acad.bin) starts the ".EXE" beside it.
    const std::optional<QString> program = autoCadProgramToStart(configured);
    if (!program) {
        if (night) {
            night->stop(QStringLiteral("The AutoCAD program set in Tools -> Options (AutoCAD Executable) is "
                                       "missing or may not be run: ") +
                            configured,
                        QStringLiteral("The AutoCAD program is missing"));
            return false;
        }
        setupIssue(options);
        return false;
    }
    const AutoCadStartLine line =
        autoCadStartLine(*program, options.switches ? options.switches() : QString(), script.path);
    // AutoCAD starts in its own folder, as a command line started through the shell does.
    const QString folder = ShlRemoveFileSpec(line.program);
    if (!night)
        return startProgram(line.program, line.arguments, folder, line.commandLine).ok;
    // A failure at once is named below; one that comes only after the entry was written (a desktop
    // opener that ends with an error) gets an entry of its own.
    const QString shown = line.commandLine;
    const LaunchResult r = startProgram(line.program, line.arguments, folder, line.commandLine,
                                        [entryWritten, shown](const LaunchResult &failed) {
                                            if (!entryWritten || !*entryWritten)
                                                return;
                                            NightRunFindings late;
                                            late.moment = Clock::now();
                                            late.script = mainSettings().SCROutputPath;
                                            late.problems << QStringLiteral("AutoCAD ended at once after its start (") +
                                                                 failed.error + QStringLiteral("): ") + shown;
                                            (void)appendRunLog(nightRunFindingsText(late)); // nobody to tell
                                        });
    if (!r.ok) {
        night->stop(QStringLiteral("AutoCAD could not be started (") + r.error + QStringLiteral("): ") + shown,
                    QStringLiteral("AutoCAD could not be started"));
        return false;
    }
    night->autoCadStarted = true;
    night->autoCadCommandLine = shown;
    return true;
}

} // namespace

bool cmdCreateAndRun_Click(BatchComposer &composer, const AutoCadOptions &options, bool nightRun)
{
    if (nightRun)
        return nightCreateAndRun(composer, options).started();
    return createAndRun(composer, options, nullptr);
}

NightRunReport nightCreateAndRun(BatchComposer &composer, const AutoCadOptions &options)
{
    NightRunReport report;
    report.findings.moment = Clock::now();
    report.findings.script = mainSettings().SCROutputPath;
    auto entryWritten = std::make_shared<bool>(false);
    {
        NightRunPrompter boxes;
        const ScopedPrompter answered(&boxes);
        createAndRun(composer, options, &report.findings, entryWritten);
        report.findings.problems << boxes.texts;
    }
    report.entry = nightRunFindingsText(report.findings);
    report.saved = appendRunLog(report.entry);
    *entryWritten = true;
    return report;
}

NightRunReport nightRunNotPressed(const QString &problem)
{
    NightRunReport report;
    report.findings.moment = Clock::now();
    report.findings.script = mainSettings().SCROutputPath;
    report.findings.stop(problem, QStringLiteral("Create & RUN could not be pressed"));
    report.entry = nightRunFindingsText(report.findings);
    report.saved = appendRunLog(report.entry);
    return report;
}

} // namespace tess
