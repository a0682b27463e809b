#pragma once
// The control-state refresh of the main window as a pure rule: from the queue and its selection,
// the file list and the user script it computes the enabled state of every control it governs and
// the queue count caption. A control it leaves unchanged is absent from the result. The window
// applies the result by object name. The items other parts add are governed by what they declared
// (QueueNeed), never by their names; the script pane keeps its own Save and Delete buttons.

#include <QList>
#include <QPair>
#include <QString>

namespace tess {

// What a menu item that follows the queue needs to be enabled: entries, entries that are all text
// files, a selection of one entry or more, or a selection of exactly one entry. A selection command
// is switched on by any selection and off by an empty queue; a selection of none leaves it as it
// is (the window switches it with "<-- Remove" besides).
enum class QueueNeed { Entries, TextFilesOnly, Selection, SingleSelection, SelectionCommand };

struct QueueControlInputs {
    qsizetype entries = 0;         // n: queue entries
    qsizetype selected = 0;        // k: selected queue entries
    qsizetype filesListed = 0;     // f: entries of the file list
    bool scriptEmpty = true;       // the user script is empty
    qsizetype textFileEntries = 0; // c: entries ending in "csv" or "txt"
    // The menu items other parts added that follow the queue, by object name.
    QList<QPair<QString, QueueNeed>> queueItems;
    // A night run is armed: both Create buttons stay off until it is disarmed or starts.
    bool nightRunArmed = false;
};

struct QueueControlStates {
    // Object names with their enabled state, each name once, in the order the rule sets them.
    QList<QPair<QString, bool>> enabled;
    QString queueCaption; // "Queue = n"

    // The state set for a control; -1 when the rule leaves it unchanged.
    int stateOf(const QString &name) const;
};

QueueControlStates computeQueueControlStates(const QueueControlInputs &in);

} // namespace tess
