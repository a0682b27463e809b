#include "app/endsignals.h"

#include <QSocketNotifier>
#include <iterator>

#ifdef Q_OS_WIN
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <windows.h>
#else
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace tess {

namespace {

EndSignals *g_watcher = nullptr;

#ifdef Q_OS_WIN

HANDLE g_done = nullptr;

QString consoleEventName(DWORD type)
{
    switch (type) {
    case CTRL_C_EVENT: return QStringLiteral("Ctrl+C");
    case CTRL_BREAK_EVENT: return QStringLiteral("Ctrl+Break");
    case CTRL_CLOSE_EVENT: return QStringLiteral("the console's close");
    case CTRL_LOGOFF_EVENT: return QStringLiteral("the log-off");
    default: return QStringLiteral("the shut-down");
    }
}

// Runs on a thread the system makes for it.
BOOL WINAPI onConsoleEvent(DWORD type)
{
    EndSignals *watcher = g_watcher;
    if (!watcher)
        return FALSE;
    const QString cause = consoleEventName(type);
    QMetaObject::invokeMethod(
        watcher, [watcher, cause] { Q_EMIT watcher->endRequested(cause); }, Qt::QueuedConnection);
    // After a close, log-off or shut-down the system ends the process once this returns: wait for the
    // end's work, within the few seconds the system grants.
    if (type == CTRL_CLOSE_EVENT || type == CTRL_LOGOFF_EVENT || type == CTRL_SHUTDOWN_EVENT)
        WaitForSingleObject(g_done, 4500);
    return TRUE;
}

// The session's end reaches a window program as WM_ENDSESSION: the system ends the process once the
// message has been answered, so the end's work is done before.
class SessionEndFilter final : public QAbstractNativeEventFilter
{
public:
    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type != "windows_generic_MSG" && type != "windows_dispatcher_MSG")
            return false;
        const MSG *msg = static_cast<const MSG *>(message);
        if (msg->message == WM_ENDSESSION && msg->wParam && g_watcher)
            Q_EMIT g_watcher->endRequested(QStringLiteral("the session's end"));
        return false;
    }
};

SessionEndFilter *g_sessionFilter = nullptr;

bool startWatching()
{
    if (SetConsoleCtrlHandler(onConsoleEvent, TRUE) == 0)
        return false;
    if (QCoreApplication *app = QCoreApplication::instance()) {
        g_sessionFilter = new SessionEndFilter;
        app->installNativeEventFilter(g_sessionFilter);
    }
    return true;
}

void stopWatching()
{
    SetConsoleCtrlHandler(onConsoleEvent, FALSE);
    if (g_sessionFilter) {
        if (QCoreApplication *app = QCoreApplication::instance())
            app->removeNativeEventFilter(g_sessionFilter);
        delete g_sessionFilter;
        g_sessionFilter = nullptr;
    }
}
int watchedDescriptor() { return -1; }
QString takePendingCause() { return QString(); }

#else

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};
int g_pipe[2] = {-1, -1};
struct sigaction g_previous[std::size(kSignals)];
struct sigaction g_previousAlarm;
volatile sig_atomic_t g_answerSeconds = 30;

extern "C" void onEndSignal(int sig)
{
    const int saved = errno;
    const unsigned char number = static_cast<unsigned char>(sig);
    // A full pipe already holds an end to act on.
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &number, 1);
    // An event loop that does not take the end in time is held by something that may never come
    // back (an open of a pipe, a stalled network folder): the alarm then ends the process, as its
    // default action does. Taking the end stops it.
    const unsigned left = ::alarm(0);
    ::alarm(left > 0 ? left : unsigned(g_answerSeconds));
    errno = saved;
}

bool setFlags(int fd)
{
    return ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK) == 0 &&
           ::fcntl(fd, F_SETFD, ::fcntl(fd, F_GETFD) | FD_CLOEXEC) == 0;
}

void closePipe()
{
    for (int &fd : g_pipe) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

bool startWatching()
{
    if (::pipe(g_pipe) != 0)
        return false;
    if (!setFlags(g_pipe[0]) || !setFlags(g_pipe[1])) {
        closePipe();
        return false;
    }
    struct sigaction action = {};
    action.sa_handler = onEndSignal;
    sigfillset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
        ::sigaction(kSignals[i], &action, &g_previous[i]);
    struct sigaction alarmAction = {};
    alarmAction.sa_handler = SIG_DFL;
    ::sigaction(SIGALRM, &alarmAction, &g_previousAlarm);
    return true;
}

void stopWatching()
{
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
        ::sigaction(kSignals[i], &g_previous[i], nullptr);
    ::alarm(0);
    ::sigaction(SIGALRM, &g_previousAlarm, nullptr);
    closePipe();
}

int watchedDescriptor() { return g_pipe[0]; }

QString signalName(int sig)
{
    switch (sig) {
    case SIGTERM: return QStringLiteral("SIGTERM");
    case SIGHUP: return QStringLiteral("SIGHUP");
    case SIGINT: return QStringLiteral("SIGINT");
    default: return QStringLiteral("signal %1").arg(sig);
    }
}

// The first signal the pipe holds ("" when none); the others are read away with it.
QString takePendingCause()
{
    QString cause;
    unsigned char numbers[64];
    for (;;) {
        const ssize_t n = ::read(g_pipe[0], numbers, sizeof numbers);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return cause;
        if (cause.isEmpty())
            cause = signalName(numbers[0]);
    }
}

#endif

} // namespace

EndSignals::EndSignals(QObject *parent) : QObject(parent)
{
    if (g_watcher)
        return; // one watcher at a time
#ifdef Q_OS_WIN
    g_done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
#endif
    if (!startWatching())
        return;
    g_watcher = this;
    m_watching = true;
    if (const int fd = watchedDescriptor(); fd >= 0) {
        m_notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, &EndSignals::readPending);
    }
}

EndSignals::~EndSignals()
{
    if (!m_watching)
        return;
    delete m_notifier;
    stopWatching();
    g_watcher = nullptr;
#ifdef Q_OS_WIN
    if (g_done) {
        SetEvent(g_done);
        CloseHandle(g_done);
        g_done = nullptr;
    }
#endif
}

void EndSignals::endHandled()
{
#ifdef Q_OS_WIN
    if (g_done)
        SetEvent(g_done);
#endif
}

void EndSignals::setAnswerTime(int seconds)
{
#ifndef Q_OS_WIN
    g_answerSeconds = seconds;
#else
    Q_UNUSED(seconds);
#endif
}

void EndSignals::readPending()
{
#ifndef Q_OS_WIN
    ::alarm(0); // the event loop took the end
#endif
    const QString cause = takePendingCause();
    if (!cause.isEmpty())
        Q_EMIT endRequested(cause);
}

} // namespace tess
