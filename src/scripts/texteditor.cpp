/*
 * Starts the user's configured text editor on a file. Both public openers check that the file
 * exists, but only when an editor is set. Both then hand over to launchEditor. With no editor set,
 * launchEditor shows a message and runs the installed Options opener. Otherwise it builds the
 * command with editorCommand and starts it through launcher(). A start failure and a later failure
 * reported through the callback show the same box. A program that cannot be found gets its own
 * message.
 */
#include "scripts/texteditor.h"

#include "core/launcher.h"
#include "core/mainsettings.h"
#include "core/messages.h"
#include "core/processhelpers.h"
#include "core/prompts.h"

#include <QDir>
#include <QFileInfo>

namespace tess {

namespace {

// A function-local static holds the single opener for the whole program. It stays empty until
// setOptionsOpener sets it.
std::function<void()> &optionsOpener()
{
    static std::function<void()> f;
    return f;
}

const QString &editorTitle()
{
    static const QString t = QStringLiteral("Tessaline");
    return t;
}

// Starts the editor on a file that exists; the shared tail of both openers.
void launchEditor(const QString &file)
{
    const QString setting = mainSettings().TextEditor;
    if (setting.trimmed().isEmpty()) {
        msgBox(QStringLiteral("Please select menu 'Tools -> Options' and setup a text editor"), vbOKOnly,
               editorTitle());
        if (optionsOpener())
            optionsOpener()();
        return;
    }
    const EditorCommand cmd = editorCommand(setting, file);
    // The same box whether the start fails at once or a desktop opener ends with an error later.
    const auto failed = [program = cmd.program](const LaunchResult &r) {
        msgBox(QStringLiteral("The text editor could not be started:\r\n") + program + QStringLiteral("\r\n") + r.error,
               vbOKOnly, editorTitle());
    };
    const LaunchResult r = launcher()->start(cmd.program, cmd.arguments, cmd.workingFolder, failed);
    if (r.ok)
        return;
    // notFound is checked before the general failure, so a missing program gets the message that
    // points to Options instead of the raw error text.
    if (r.notFound) {
        msgBox(QStringLiteral("Sorry the TEXT EDITOR specified does not exist.\rPlease select menu 'Tools -> "
                              "Options' and edit it."),
               vbOKOnly, editorTitle());
        return;
    }
    failed(r);
}

} // namespace

EditorCommand editorCommand(const QString &textEditor, const QString &file)
{
    const CommandLineParts parts = splitCommandLine(textEditor.trimmed());
    EditorCommand cmd;
    cmd.program = parts.program;
    cmd.arguments = parts.arguments;
    // The file in the system's own form: not every Windows editor opens a path written with "/".
    cmd.arguments.append(QDir::toNativeSeparators(file));
    cmd.workingFolder = parts.workingFolder;
    return cmd;
}

void OpenFileInEditor(const QString &file)
{
    // With no editor set the existence check is skipped, so the no-editor message appears even for
    // a missing file.
    if (!mainSettings().TextEditor.trimmed().isEmpty() && !QFileInfo(file).isFile()) {
        msgBox(fileNotFoundMessage(file), vbOKOnly, editorTitle());
        return;
    }
    launchEditor(file);
}

void OpenBatchScriptInEditor() { openBatchScriptInEditor(mainSettings().SCROutputPath); }

void openBatchScriptInEditor(const QString &file)
{
    // An empty path is rejected too, and the message names the path exactly as given.
    if (!mainSettings().TextEditor.trimmed().isEmpty() && (file.isEmpty() || !QFileInfo(file).isFile())) {
        msgBox(QStringLiteral("The batch script has not been created yet:\r\n") + file +
                   QStringLiteral("\r\n\r\nPlease create it first (\"Create Batch Script\")."),
               vbOKOnly, editorTitle());
        return;
    }
    launchEditor(file);
}

// Passing an empty function uninstalls the opener; optionsOpenerInstalled then returns false.
void setOptionsOpener(std::function<void()> opener) { optionsOpener() = std::move(opener); }

bool optionsOpenerInstalled() { return bool(optionsOpener()); }

} // namespace tess
