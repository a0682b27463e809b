/*
 * Starts AutoCAD on the reset script and opens that script for editing. startResetScript works out
 * the program to run from the configured one, checks that reset.scr exists in the data folder, and
 * launches the program with " /b " and the quoted script path. Each failed step stops there and
 * returns its own ResetOutcome. editResetScript uses the same existence check before handing the
 * script to the editor.
 */
#include "wizards/resetsysvars.h"

#include "core/appenvironment.h"
#include "core/autocadprogram.h"
#include "core/messages.h"
#include "core/processhelpers.h"
#include "core/prompts.h"
#include "scripts/texteditor.h"

#include <QFileInfo>

namespace tess {

namespace {

// Wraps the path in double quotes so a path with spaces reaches the command line as one argument:
// C:\My Data\reset.scr becomes "C:\My Data\reset.scr".
QString quotedPath(const QString &path) { return QLatin1Char('"') + path + QLatin1Char('"'); }

// A missing script is named, never handed to AutoCAD or the editor.
bool resetScriptExists(const QString &script)
{
    // isFile is false for a directory too, so a folder named reset.scr is reported as missing.
    if (QFileInfo(script).isFile())
        return true;
    msgBox(fileNotFoundMessage(script), vbOKOnly | vbExclamation, appTitle());
    return false;
}

// Opens the script in the system's text editor: Notepad on Windows, the configured editor elsewhere.
void openInSystemEditor(const QString &script)
{
#ifdef Q_OS_WIN
    RunCommandLine(notepadCommandLine(script), 1);
#else
    OpenFileInEditor(script);
#endif
}

} // namespace

QString resetScriptPath() { return AppEnvironment::dataFolder() + QStringLiteral("reset.scr"); }

std::optional<QString> resetProgramToStart(const QString &configured) { return autoCadProgramToStart(configured); }

QString resetCommandLine(const QString &program, const QString &script)
{
    // For example, program C:\acad.exe and script D:\data\reset.scr give "C:\acad.exe" /b
    // "D:\data\reset.scr".
    return quotedPath(program) + QStringLiteral(" /b ") + quotedPath(script);
}

QString notepadCommandLine(const QString &script) { return QStringLiteral("NOTEPAD.EXE ") + quotedPath(script); }

ResetOutcome startResetScript(const QString &configuredProgram)
{
    const std::optional<QString> program = resetProgramToStart(configuredProgram);
    // With no program to start, the setup-issue box is shown here and the script is never checked.
    if (!program) {
        showSetupIssue();
        return ResetOutcome::SetupIssue;
    }
    const QString script = resetScriptPath();
    if (!resetScriptExists(script))
        return ResetOutcome::ScriptMissing;
    const LaunchResult r = RunCommandLine(resetCommandLine(*program, script), 1);
    return r.ok ? ResetOutcome::Started : ResetOutcome::StartFailed;
}

void editResetScript()
{
    const QString script = resetScriptPath();
    if (resetScriptExists(script))
        openInSystemEditor(script);
}

} // namespace tess
