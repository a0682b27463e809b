#pragma once
// The ends the program can neither refuse nor ask about: SIGTERM, SIGHUP and SIGINT on POSIX (a
// log-out without a session manager, a service stop, a closed terminal), and on Windows the
// console's Ctrl+C, Ctrl+Break, close, log-off and shut-down events and the session's end
// (WM_ENDSESSION, reported while the message is handled). Each is taken into the event
// loop and reported there, once the loop runs, as endRequested(cause): the program saves what it
// can and ends. A signal handler only writes the signal's number into a pipe that a socket notifier
// reads; a console event, which comes on a thread of its own, posts to the event loop and waits
// until endHandled() says the work is done (the system ends the process when its handler returns).
// One watcher at a time; its end puts the earlier handling back.

#include <QObject>
#include <QString>

class QSocketNotifier;

namespace tess {

class EndSignals final : public QObject
{
    Q_OBJECT
public:
    explicit EndSignals(QObject *parent = nullptr);
    ~EndSignals() override;
    EndSignals(const EndSignals &) = delete;
    EndSignals &operator=(const EndSignals &) = delete;

    // False when the handling could not be set up (the ends then act as they did before).
    bool isWatching() const { return m_watching; }
    // The end's work is done: a console event waiting for it may return (Windows).
    void endHandled();
    // POSIX: an end signal the event loop has not taken within this many seconds (30 unless set;
    // it is blocked on something that may never come back) ends the process as it stands.
    static void setAnswerTime(int seconds);

Q_SIGNALS:
    // cause: the signal's or event's name ("SIGTERM", "the console's close").
    void endRequested(const QString &cause);

private:
    void readPending();

    QSocketNotifier *m_notifier = nullptr;
    bool m_watching = false;
};

} // namespace tess
