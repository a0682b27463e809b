#include "batch/createandrun.h"

#include "batch/autocadlaunch.h"
#include "batch/batchcomposer.h"
#include "core/autocadprogram.h"
#include "core/endrequest.h"
#include "core/processhelpers.h"

namespace tess {

namespace {

void setupIssue(const AutoCadOptions &options)
{
    showSetupIssue();
    if (options.showOptions)
        options.showOptions();
}

} // namespace

bool cmdCreateAndRun_Click(BatchComposer &composer, const AutoCadOptions &options, bool nightRun)
{
    if (composer.isComposing())
        return false; // one composition at a time
    const QString configured = options.program ? options.program() : QString();
    if (configured.trimmed().isEmpty()) {
        setupIssue(options);
        return false;
    }
    const ComposedScript script = composer.Command1_Compile_Click(nightRun, CompletionVariant::CreateAndRun);
    if (!script)
        return false; // the composer has said why
    if (endRequested())
        return false; // the program ends: nothing is started
    // The program is looked for after the composition: the batch script stays written either way.
    // A configured name with another extension (acad.bin) starts the ".EXE" beside it.
    const std::optional<QString> program = autoCadProgramToStart(configured);
    if (!program) {
        setupIssue(options);
        return false;
    }
    const AutoCadStartLine line =
        autoCadStartLine(*program, options.switches ? options.switches() : QString(), script.path);
    return startProgram(line.program, line.arguments, QString(), line.commandLine).ok;
}

} // namespace tess
