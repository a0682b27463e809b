#pragma once
// Every process the program starts (AutoCAD, the text editor, the file manager) and every shell
// "open" goes through the launcher. Tests install a recorder and assert on program and arguments.

#include <QString>
#include <QStringList>
#include <functional>

namespace tess {

struct LaunchResult {
    bool ok = false;
    bool notFound = false; // the program does not exist
    QString error;         // the system's reason when !ok
};

class Launcher
{
public:
    virtual ~Launcher() = default;
    // What to do when a start or an opening fails after it has returned ok: the desktop opener
    // started, then ended with an error. Called on the GUI thread, with the result as the call would
    // have returned it; empty, the launcher reports the failure itself.
    using LateFailure = std::function<void(const LaunchResult &)>;
    // Starts a program detached; never waits for it. The program and each argument are passed
    // apart, no command interpreter comes between. On Windows the shell starts it first (as the Run
    // box does: App Paths, a name without ".exe"), a plain start being the fallback. An empty
    // workingFolder keeps the current folder. A desktop
    // opener (isDesktopOpener) hands its argument to another program and ends: its exit status is
    // read when it ends, and an error is reported then (lateFailure, else the box of a failed
    // opening, openFailureMessage, naming the last argument).
    virtual LaunchResult start(const QString &program, const QStringList &arguments, const QString &workingFolder,
                               const LateFailure &lateFailure = {});
    // Opens a document, folder or web/e-mail address with its associated program. A workingFolder
    // that is not empty is the folder the associated program starts in. Never waits for the opener.
    virtual LaunchResult open(const QString &target, const QString &workingFolder = QString(),
                              const LateFailure &lateFailure = {});
};

// One argument as it stands on a Windows command line, so that the program reads it back whole
// (CommandLineToArgvW's rules, and the C runtime's): quoted when it is empty or holds a blank, a
// quote, or one of cmd's own characters (& | < > ^ ( ) , ; =), which are plain text inside quotes
// when the program is a batch file that cmd runs; a quote inside is escaped, and the backslashes
// before a quote or the closing quote are doubled.
QString windowsCommandLineArgument(const QString &arg);

// Whether the program is one of the desktop's openers (xdg-open and its kind): it hands its
// argument to the program the desktop associates with it and ends, telling by its exit status
// whether one took it.
bool isDesktopOpener(const QString &program);

// Starts a desktop opener without waiting for it and watches its end, the program going on
// meanwhile (an opener may stay until the program it started ends): an opener that ends with an
// error or is killed calls failed with the reason, on the GUI thread, unless the program is ending.
// ok when the opener started; else error says why.
LaunchResult startWatchedOpener(const QString &program, const QStringList &arguments, const QString &workingFolder,
                                std::function<void(const QString &reason)> failed);

void setLauncher(Launcher *l); // not owned; nullptr restores the built-in one
Launcher *launcher();

} // namespace tess
