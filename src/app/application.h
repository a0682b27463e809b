#pragma once
// The program from start to end. start() refuses a root program folder and a second copy for the
// same user, records the version and reads the settings, builds the main window with every
// subsystem installed, restores the per-user state files and shows the window. The window's close
// (File "E&xit", the close box, the end of the event loop or of the session) runs the exit save,
// which writes the settings and the state files while the window is still there: when a write
// fails the user chooses between staying and ending without it. The ends that cannot ask (SIGTERM,
// SIGHUP, SIGINT, the console's and the session's end on Windows) make the same writes without a
// box (endWithoutAsking). main() only runs it; tests start, act and finish through it as the
// program does.

#include "app/featurehost.h"

#include <memory>

class QLockFile;
class QSessionManager;

namespace tess {

class frmMain;
class ScriptFacts;
struct StateSaveResult;
struct UserState;

// The install steps see it as a FeatureHost: its signals (settingsApplied, metaScanRequested,
// tipsRequested) are declared there.
class Application final : public FeatureHost
{
    Q_OBJECT
public:
    Application();
    ~Application() override;

    // The whole run: the real dialogs and launcher, start, the event loop and finish. Returns the
    // exit code. The application object comes with the program font (runWithApplication).
    int run();

    // False (after the "Ooops" box) when the program must not run from its folder.
    bool start();
    // The main window with every subsystem installed, loaded from MainSettings as they stand
    // (start() reads the store first), restored from the state files, not yet shown.
    frmMain *buildWindow();
    // Closes the window as the user would: its close stores its state and runs the exit save. The
    // run has ended afterwards unless the save failed and the user chose to stay.
    void finish();

    frmMain *mainWindow() const { return m_window.get(); }

    // "&Save Settings Now": the window's state and the settings now, then the state files.
    void saveSettingsNow();
    // Ends the run after the settings store was emptied: the window closes and its exit save writes
    // the per-user state files (queue, script, name) so nothing typed is lost, but not the
    // settings, so the store stays empty; the event loop ends and finish() writes nothing more.
    // When that save fails and the user stays, the program runs on and its exits still leave the
    // settings unwritten.
    void endWithoutSavingSettings() override;
    // The close that cannot ask (SIGTERM, SIGHUP, SIGINT, the console's close; cause names it): the
    // window's state, the settings and the state files are written as at any exit, a failure goes
    // to the standard error and the run log instead of a box, the lock is released, the settings
    // store's work folder removed, and every event loop ends. Before the window exists it only
    // ends the loops, and run() ends after start() returns.
    void endWithoutAsking(const QString &cause);
    // True once the run has ended (finish() or endWithoutSavingSettings()).
    bool hasFinished() const { return m_finished; }

private:
    // One copy per user and program folder: a lock file in DATA named after the user. False (after
    // saying so) when another copy holds it; true when the lock is taken or DATA cannot hold one.
    bool takeRunLock();
    // The window's queue, script and name from the state files as read (before the window was made).
    void restoreUserState(const UserState &state);
    // The state files written from the window; the result names any failure (no box).
    StateSaveResult writeUserState();
    bool saveUserState();
    // The window's controls into MainSettings, then the settings into the store (the User Set
    // index last, by SaveFace).
    bool SaveMainSettings();
    // The settings into the store; the text naming what could not be written, "" when all was.
    QString unwrittenSettingsText();
    bool writeSettings();
    // The exit save, run by the window's close once its state is in MainSettings: the settings
    // (unless the store was emptied on purpose) and the state files. True when the program may
    // end: everything was written, or the user chose to end without it.
    bool saveForExit();
    // The exit's writes; the failures in one text ("" when none) and the title of their box.
    QString writeForExit(QString &title);
    // The session ends (log-out, shut-down), or the session manager asks for a checkpoint: the
    // exit's writes are made while the user may still be asked; staying after a failure cancels
    // the session's end.
    void saveForSession(QSessionManager &manager);
    // What could not be saved at an end that could not ask, on the standard error and in the run log.
    static void reportUnsaved(const QString &cause, const QString &failures);
    // endWithoutAsking's writes and the loops' end, once no long work is under way.
    void endNow();

    std::unique_ptr<frmMain> m_window;
    std::unique_ptr<QLockFile> m_runLock;
    bool m_finished = false;
    bool m_saveSettingsAtExit = true;
    // Set by endWithoutAsking(): the run ends, with this code.
    bool m_endedWithoutAsking = false;
    QString m_endCause;
    int m_endCode = 0;
};

} // namespace tess
