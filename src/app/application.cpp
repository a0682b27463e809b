#include "app/application.h"

#include "app/captureinstall.h"
#include "app/composerinstall.h"
#include "app/createruninstall.h"
#include "app/endsignals.h"
#include "app/fontwarmup.h"
#include "app/helpinstall.h"
#include "app/optionsinstall.h"
#include "app/previewinstall.h"
#include "app/queueextrasinstall.h"
#include "app/renamerinstall.h"
#include "app/scriptsinstall.h"
#include "app/tagsinstall.h"
#include "app/utilitiesinstall.h"
#include "app/wizardsinstall.h"
#include "batch/batchcomposer.h"
#include "batch/runlog.h"
#include "core/appenvironment.h"
#include "core/clock.h"
#include "core/drawingqueue.h"
#include "core/endrequest.h"
#include "core/fileio.h"
#include "core/leftovers.h"
#include "core/mainsettings.h"
#include "core/mainsettingsio.h"
#include "core/messages.h"
#include "core/pathtext.h"
#include "core/prompts.h"
#include "core/queueops.h"
#include "core/scriptfacts.h"
#include "core/settingskeys.h"
#include "core/settingsstore.h"
#include "core/startup.h"
#include "core/statefiles.h"
#include "core/systemfacts.h"
#include "mainwin/batchflowtab.h"
#include "mainwin/frmMain.h"
#include "mainwin/queuepane.h"
#include "mainwin/saveastab.h"
#include "widgets/textboxrules.h"
#include "widgets/typedwork.h"
#include "widgets/uiprompter.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QThread>
#include <cstdio>
#include <exception>
#if QT_CONFIG(sessionmanager)
#include <QSessionManager>
#endif

namespace tess {

namespace {

// A value the store already holds as it is is not written again: a start with nothing new to note
// leaves the store, and the disk, alone. A failed write stays in the store for its next write.
void noteOtherSetting(const OtherSetting &k, const QString &value)
{
    if (!SettingsStore::instance().contains(k.section, k.key) || readOtherSetting(k) != value)
        (void)writeOtherSetting(k, value);
}

// The lock a running copy holds, in DATA beside the user's state files.
QString runLockPath() { return AppEnvironment::dataFolder() + GetUserNameClean() + QStringLiteral("-running.lock"); }

QString alreadyRunningText(const QString &lockPath)
{
    return QStringLiteral("Tessaline is already running for ") + GetUserNameClean() +
           QStringLiteral(" from this program folder: only one copy may run for each user, so that "
                          "neither overwrites what the other saves.\r\n\r\n"
                          "Use the copy that is running. If none is (it ended on another computer "
                          "without closing), delete ") +
           QDir::toNativeSeparators(lockPath) + QStringLiteral(" and start Tessaline again.");
}

// DATA refused the lock file (cause: why, in lower case): the start goes on, with the user told that
// a second copy would not be noticed.
QString lockRefusedText(const QString &lockPath, const QString &cause)
{
    return QStringLiteral("Tessaline could not create its lock file ") + QDir::toNativeSeparators(lockPath) +
           QStringLiteral(" (") + cause + QStringLiteral("), so it cannot tell whether another copy is running for ") +
           GetUserNameClean() +
           QStringLiteral(" from this program folder.\r\n\r\nIf one is, the two overwrite each other's queue, "
                          "script and settings: use only one of them.");
}

// The files whose save in place an earlier run's end cut short, and whose old content could not be
// put back: each with the copy that keeps it.
QString unrestoredCopiesText(const QList<UnrestoredCopy> &kept)
{
    QString text = QStringLiteral("Tessaline ended last time while it saved a file in place, and could not put "
                                  "back the file's earlier content:");
    for (const UnrestoredCopy &k : kept)
        text += QStringLiteral("\r\n\r\n") +
                (k.file.isEmpty() ? QStringLiteral("(the file it belongs to cannot be read from it)")
                                  : QDir::toNativeSeparators(k.file)) +
                QStringLiteral("\r\nits earlier content is kept in ") + QDir::toNativeSeparators(k.copy) +
                QStringLiteral(" (") + k.reason + QStringLiteral(")");
    return text + QStringLiteral("\r\n\r\nThe file may hold the start of the new content over the end of the old. "
                                 "Tessaline tries again at its next start; delete the copy to keep the file as it is.");
}

// The box after an exit save that failed: its failures as they are reported elsewhere, then the
// choice. Only an explicit Yes ends the program: Enter, Escape and the box's close keep it running.
bool endWithoutSaving(const QString &failures, const QString &title)
{
    const QString text = failures + QStringLiteral("\r\n\r\nIf Tessaline ends now, what could not be saved is lost. "
                                                   "End Tessaline without saving it?\r\n\r\n"
                                                   "No keeps Tessaline running with your queue and script: free some "
                                                   "space or repair the folder, then exit again.");
    return msgBox(text, vbYesNo | vbExclamation | vbDefaultButton2, title) == vbYes;
}

} // namespace

// A new application is a new run: an end asked of an earlier one (in the same process: tests) is over.
Application::Application() { clearEndRequest(); }

Application::~Application()
{
    // The window goes before the seams and settings it uses; the lock goes last.
    m_window.reset();
    setInPlaceCopies(QString(), QString());
    m_runLock.reset();
}

int Application::run()
{
    installUiSeams();
    // From here on SIGTERM, SIGHUP and SIGINT (the console's events on Windows) close the program
    // without asking, and not before the loop that takes them in.
    EndSignals ends;
    connect(&ends, &EndSignals::endRequested, this, [this, &ends](const QString &cause) {
        endWithoutAsking(cause);
        ends.endHandled();
    });
    // A failure anywhere in the start is shown and ends the program with a non-zero code; the
    // settings are not written (nothing of the window was loaded to write back).
    bool started = false;
    try {
        started = start();
    } catch (const std::exception &e) {
        msgBox(startFailureText(1, QString::fromLocal8Bit(e.what())), vbOKOnly, appTitle());
    } catch (...) {
        msgBox(startFailureText(1, QStringLiteral("Unknown failure")), vbOKOnly, appTitle());
    }
    if (m_endedWithoutAsking) {
        // Ended while the start still ran (a box of the start, the tip of the day).
        endWithoutAsking(m_endCause);
        m_runLock.reset();
        SettingsStore::instance().removeWorkFolder();
        return started ? m_endCode : 1;
    }
    if (!started) {
        m_finished = true;
        return 1;
    }
#if QT_CONFIG(sessionmanager)
    connect(qApp, &QGuiApplication::commitDataRequest, this, &Application::saveForSession, Qt::DirectConnection);
#endif
    // The window's close ends the event loop once its exit save went through. A loop ended
    // otherwise (the session's end) closes the window here; when the user chooses to stay after a
    // failed save, the program runs on.
    int rc = 0;
    for (;;) {
        rc = QApplication::exec();
        finish();
        if (m_finished)
            return m_endedWithoutAsking ? m_endCode : rc;
        m_window->show();
        m_window->raise();
    }
}

bool Application::start()
{
    // A second copy for the same user ends before it writes anything (a root folder holds no DATA).
    if (!isRootFolder(AppEnvironment::programFolder()) && !takeRunLock())
        return false;
    // The version and the program's path go to the settings store in one write, before the first
    // window that may write settings itself (the tip of the day), or before the refusal.
    SettingsBatch batch;
    noteOtherSetting(OtherKeys::Version, ProgramVersionString());
    if (isRootFolder(AppEnvironment::programFolder())) {
        (void)batch.end(); // the refusal below ends the run; the next start notes the version again
        msgBox(rootFolderRefusalText(), vbOKOnly | vbCritical, QStringLiteral("Ooops"));
        return false;
    }
    // DATA holds the state files the exit writes: made now, not discovered missing after a day's work.
    const QString data = AppEnvironment::dataFolder();
    if (!QFileInfo(data).isDir() && !QDir().mkpath(data))
        msgBox(QStringLiteral("The folder ") + QDir::toNativeSeparators(data) +
                   QStringLiteral(" could not be created: the queue and the user script cannot be kept."),
               vbOKOnly | vbExclamation, appTitle());
    // A save in place keeps the file's old content in DATA until it is done; what one that an earlier
    // run's end cut short kept is put back before anything is read, once this copy holds the lock.
    setInPlaceCopies(data, GetUserNameClean() + QLatin1Char('-'));
    if (m_runLock)
        if (const QList<UnrestoredCopy> kept = restoreInPlaceCopies(); !kept.isEmpty())
            msgBox(unrestoredCopiesText(kept), vbOKOnly | vbExclamation, appTitle());
    loadMainSettings(mainSettings());
    // What saves of an earlier run cut short left behind, once this copy holds the lock.
    if (m_runLock)
        removeLeftovers({data,
                         runLockPath(),
                         {mainSettings().SCROutputPath, mainSettings().SCROutputPathNorm},
                         QDir::tempPath(),
                         {FolderOf(SettingsStore::instance().fileName()), mainSettings().SCRIPTSDir}});
    frmMain *w = buildWindow();
    w->setWindowTitle(QStringLiteral("Tessaline v") + ProgramVersionString());
    w->show();
    // The tip of the day is shown (modal) only when TipsShow is exactly 1; any other number shows
    // nothing. The tips window installs itself through tipsRequested.
    if (mainSettings().TipsShow == 1) {
        (void)batch.end(); // a failed write stays in the store for its next write
        Q_EMIT tipsRequested();
    }
    // Ended while the tip of the day was shown: nothing more is written.
    if (m_endedWithoutAsking)
        return true;
    noteOtherSetting(OtherKeys::ApplicationPath, AppEnvironment::programPath());
    return true;
}

bool Application::takeRunLock()
{
    const QString data = AppEnvironment::dataFolder();
    if (!QFileInfo(data).isDir() && !QDir().mkpath(data))
        return true; // no DATA: the start names the folder
    // Only a regular file is a lock: a lock reads what stands at its name, and a pipe would hold the
    // start for ever.
    if (const QString refusal = lockNameRefusal(runLockPath()); !refusal.isEmpty()) {
        msgBox(lockRefusedText(runLockPath(), refusal.left(1).toLower() + refusal.mid(1)), vbOKOnly | vbExclamation,
               appTitle());
        return true;
    }
    auto lock = std::make_unique<QLockFile>(runLockPath());
    // A lock is stale only when its copy is gone (its process ended, on this computer); a copy
    // that runs for days keeps it.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        m_runLock = std::move(lock);
        return true;
    }
    if (lock->error() != QLockFile::LockFailedError) {
        // DATA refuses the lock file: the start goes on without one, and says so.
        const QString cause = lock->error() == QLockFile::PermissionError
                                  ? QStringLiteral("the folder does not allow it")
                                  : QStringLiteral("the system refused to create it");
        msgBox(lockRefusedText(runLockPath(), cause), vbOKOnly | vbExclamation, appTitle());
        return true;
    }
    msgBox(alreadyRunningText(runLockPath()), vbOKOnly | vbExclamation, appTitle());
    return false;
}

frmMain *Application::buildWindow()
{
    m_finished = false;
    // The state files are read before the window is made: reading them needs no font, while the
    // fonts may still be loading on their own threads.
    const UserState state = readUserStateFiles();
    // No text box of any window takes files, nor a drop as a move.
    installTextBoxRules(QCoreApplication::instance());
    waitForFontConfiguration();
    m_window = std::make_unique<frmMain>();
    frmMain &w = *m_window;
    connect(&w, &frmMain::saveSettingsRequested, this, &Application::saveSettingsNow);
    w.setExitSave([this] { return saveForExit(); });
    connect(w.queuePane(), &QueuePane::metaScanRequested, this, &Application::metaScanRequested);

    // One install step per subsystem.
    TagManagers &tags = *makeTagManagers(w);
    SimpleScriptSelector *simple = installScripts(*this, w, tags);
    installTags(*this, w, tags);
    installWizards(*this, w, tags);
    installPreview(*this, w);
    installQueueExtras(*this, w);
    installOptions(*this, w);
    BatchComposer *composer = installComposer(*this, w, simple);
    installCreateRun(*this, w, composer, tags);
    installRenamer(*this, w, composer);
    installUtilities(*this, w);
    installCapture(*this, w);
    installHelp(*this, w);

    // The batch options and the SAVEAS location option as stored: the restored script's meta
    // commands never override them (they may set the SAVEAS folder and name parts).
    const MainSettings stored = mainSettings();
    w.load(mainSettings());
    restoreUserState(state);
    w.batchFlowTab()->load(stored);
    w.saveAsTab()->loadOutputLocationOption(stored);
    w.applySettings(mainSettings());
    connect(this, &Application::settingsApplied, &w, [&w] { w.applySettings(mainSettings()); });
    return &w;
}

void Application::finish()
{
    if (!m_window || m_finished)
        return;
    // Hidden or not, the window gets its close event: that runs the exit save.
    m_window->close();
}

void Application::saveSettingsNow()
{
    if (!m_window)
        return;
    m_window->showStatus(QStringLiteral("Saving"));
    SaveMainSettings();
    saveUserState();
    m_window->showStatus(readyStatusText());
}

void Application::endWithoutAsking(const QString &cause)
{
    if (!m_endedWithoutAsking) {
        m_endedWithoutAsking = true;
        m_endCause = cause;
    }
    // Long work under way (a composition, a walk, a renamer pass, ...) stops at its next step, and
    // the exit's writes wait until it has unwound; the loops end now, so that a box or a modal
    // window of that work closes as a cancel.
    requestEnd([this] { endNow(); });
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(m_endCode);
}

void Application::endNow()
{
    if (m_window && !m_finished) {
        // An open script editor or larger editor hands its typed text to its box first.
        keepTypedWorkOfOpenWindows();
        m_window->store(mainSettings());
        QString title;
        const QString failures = writeForExit(title);
        if (!failures.isEmpty()) {
            reportUnsaved(m_endCause, failures);
            m_endCode = 1;
        }
        m_finished = true;
        m_window->hide();
        m_runLock.reset();
        SettingsStore::instance().removeWorkFolder();
    }
    // Every loop ends, the modal ones too (their callers take it as a cancel); later ones end at once.
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(m_endCode);
}

void Application::reportUnsaved(const QString &cause, const QString &failures)
{
    const QString text = unsavedAtEndText(Clock::now(), cause, failures);
    std::fputs(text.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
    if (const FileResult r = appendRunLog(text); !r.ok()) {
        std::fputs(runLogFailureMessage(r).toLocal8Bit().constData(), stderr);
        std::fputs("\n", stderr);
    }
}

void Application::endWithoutSavingSettings()
{
    if (!m_window || m_finished)
        return;
    m_saveSettingsAtExit = false;
    if (!m_window->close())
        return;
    // Only a running event loop is ended (a later one must not end at once).
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(0);
}

bool Application::SaveMainSettings()
{
    m_window->store(mainSettings());
    return writeSettings();
}

QString Application::unwrittenSettingsText()
{
    QStringList failed;
    if (writeMainSettings(mainSettings(), &failed))
        return QString();
    // The store's file and the cause, as every writer names a failure, then the settings.
    return fileFailureMessage(QStringLiteral("These settings could not be written"),
                              SettingsStore::instance().lastWriteFailure()) +
           QStringLiteral("\r\n\r\n") + failed.join(QStringLiteral("\r\n"));
}

bool Application::writeSettings()
{
    const QString unwritten = unwrittenSettingsText();
    if (unwritten.isEmpty())
        return true;
    msgBox(unwritten, vbOKOnly | vbExclamation, appTitle());
    return false;
}

bool Application::saveForExit()
{
    if (m_finished)
        return true;
    QString title;
    const QString failures = writeForExit(title);
    if (!failures.isEmpty() && !endWithoutSaving(failures, title))
        return false;
    m_finished = true;
    return true;
}

QString Application::writeForExit(QString &title)
{
    QStringList failures;
    title = appTitle();
    if (m_saveSettingsAtExit) {
        const QString unwritten = unwrittenSettingsText();
        // A store refused since the start, as the start said: the exit has nothing to add, and
        // staying would not help (a removed file was taken up by this write; a repaired one is
        // read by the next start).
        if (!unwritten.isEmpty() && !SettingsStore::instance().refusalWasAnnounced())
            failures << unwritten;
    }
    const StateSaveResult state = writeUserState();
    if (!state.ok) {
        failures << state.text();
        title = state.title;
    }
    return failures.join(QStringLiteral("\r\n\r\n"));
}

void Application::saveForSession(QSessionManager &manager)
{
#if QT_CONFIG(sessionmanager)
    if (!m_window || m_finished)
        return;
    // A checkpoint leaves the program running: nothing ends here, and the close at the session's
    // real end saves once more.
    m_window->store(mainSettings());
    QString title;
    const QString failures = writeForExit(title);
    if (failures.isEmpty())
        return;
    if (!manager.allowsInteraction()) {
        reportUnsaved(QStringLiteral("the session's end"), failures);
        return;
    }
    const bool end = endWithoutSaving(failures, title);
    manager.release();
    if (!end)
        manager.cancel();
#else
    Q_UNUSED(manager);
#endif
}

// The queue, the user script and its name as the per-user state files hold them. A file that
// exists but could not be read or decoded, or whose entries the queue refused, is kept as a copy
// beside it (the exit writes the file anew) and named in one message: a file not loaded, or the
// refused entries of a queue whose other entries were loaded.
void Application::restoreUserState(const UserState &state)
{
    QStringList messages;
    // Empty lines and unsafe entries are refused, as on every other way into the queue, and named
    // below with the copy of the file.
    if (m_window->queue()->replace(state.queue, false) < state.queue.size()) {
        const QString list = userStateFilePath(StateFile::List);
        messages << refusedQueueEntriesMessage(list, keepStateFileCopy(list), filterQueueEntries(state.queue).refused);
    }
    // A restored script that no file of its name holds counts as changed, so the next load from
    // the script list asks before it replaces an edit made before the restart.
    bool scriptChanged = false;
    if (ScriptFacts *script = m_window->scriptFacts()) {
        script->restoreScript(state.script, state.name);
        scriptChanged = !script->scriptIsEmpty() && !script->matchesItsFile();
    }
    if (!state.unreadable.isEmpty()) {
        QStringList copies;
        for (const StateFileTrouble &file : state.unreadable)
            copies << keepStateFileCopy(file.path);
        messages.prepend(unreadableStateFilesMessage(state.unreadable, copies));
    }
    if (!messages.isEmpty())
        msgBox(messages.join(QStringLiteral("\r\n\r\n")), vbOKOnly | vbExclamation, appTitle());
    mainSettings().SCRChanged = scriptChanged;
    m_window->RefreshQueueControls();
}

StateSaveResult Application::writeUserState()
{
    UserState state;
    state.queue = m_window->queue()->entries();
    if (const ScriptFacts *script = m_window->scriptFacts()) {
        state.script = script->scriptText();
        state.name = script->scriptName();
    }
    return writeUserStateFiles(state);
}

bool Application::saveUserState()
{
    const StateSaveResult r = writeUserState();
    if (!r.ok)
        msgBox(r.text(), vbOKOnly, r.title);
    return r.ok;
}

} // namespace tess
