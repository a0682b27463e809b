#include "mainwin/queuecontrols.h"

#include <algorithm>

namespace tess {

namespace {

// Sets a state; a control set twice ends with the later state.
void set(QueueControlStates &s, const QString &name, bool on)
{
    for (auto &entry : s.enabled) {
        if (entry.first == name) {
            entry.second = on;
            return;
        }
    }
    s.enabled.append({name, on});
}

void set(QueueControlStates &s, std::initializer_list<const char *> names, bool on)
{
    for (const char *n : names)
        set(s, QString::fromLatin1(n), on);
}

enum class NeedAnswer { On, Off, Unchanged };

NeedAnswer answerOf(QueueNeed need, const QueueControlInputs &in)
{
    const auto onIf = [](bool holds) { return holds ? NeedAnswer::On : NeedAnswer::Off; };
    switch (need) {
    case QueueNeed::Entries: return onIf(in.entries >= 1);
    case QueueNeed::TextFilesOnly: return onIf(in.entries >= 1 && in.textFileEntries == in.entries);
    case QueueNeed::Selection: return onIf(in.selected >= 1);
    case QueueNeed::SingleSelection: return onIf(in.selected == 1);
    case QueueNeed::SelectionCommand:
        if (in.entries == 0)
            return NeedAnswer::Off;
        return in.selected >= 1 ? NeedAnswer::On : NeedAnswer::Unchanged;
    }
    return NeedAnswer::Unchanged;
}

// Every declared need must hold: one that fails switches the item off whatever the others say.
NeedAnswer combined(NeedAnswer a, NeedAnswer b)
{
    if (a == NeedAnswer::Off || b == NeedAnswer::Off)
        return NeedAnswer::Off;
    if (a == NeedAnswer::Unchanged || b == NeedAnswer::Unchanged)
        return NeedAnswer::Unchanged;
    return NeedAnswer::On;
}

} // namespace

int QueueControlStates::stateOf(const QString &name) const
{
    for (const auto &entry : enabled) {
        if (entry.first == name)
            return entry.second ? 1 : 0;
    }
    return -1;
}

QueueControlStates computeQueueControlStates(const QueueControlInputs &in)
{
    QueueControlStates s;
    const qsizetype n = in.entries;
    const qsizetype k = in.selected;

    // 1. Selection.
    if (k == 0)
        set(s, {"cmdRemoveDwg", "mnuRemoveSelectedFiles"}, false);
    else
        set(s, {"mnuRemoveSelectedFiles"}, true);

    // 2. Queue empty or not.
    set(s,
        {"cmdRemoveAllDwg", "mnuRemoveDuplicates", "mnuRemoveDuplicates2", "mnuRemove", "mnuSort2", "mnuSort",
         "mnuSmartSort2", "mnuSmartSort", "mnuReverseOrder", "mnuCase", "mnuQueueUpperCase", "mnuQueueLowerCase",
         "mnuFont", "mnuFileSystemChecks", "cmdQueueQuickPick"},
        n >= 1);
    if (n == 0)
        set(s, {"cmdRemoveDwg", "Command1_Compile", "cmdCreateAndRun"}, false);

    // 3. File list.
    if (in.filesListed == 0)
        set(s, {"cmdAddAll", "cmdAddDwg"}, false);
    else
        set(s, {"cmdAddAll"}, true);

    // 4. Create buttons.
    if (n >= 1 && !in.scriptEmpty)
        set(s, {"Command1_Compile", "cmdCreateAndRun", "cmdQueueQuickPick"}, true);
    // A press now would run the drawings that the armed night run is going to run.
    if (in.nightRunArmed)
        set(s, {"Command1_Compile", "cmdCreateAndRun"}, false);

    // 5. Count label.
    s.queueCaption = QStringLiteral("Queue = ") + QString::number(n);

    // 6. The items other parts added: each needs everything it declared. A need that leaves its item
    // as it is (a selection command while entries but no selection remain) leaves the item so unless
    // another of its needs switches it off.
    QList<QPair<QString, NeedAnswer>> items;
    for (const QPair<QString, QueueNeed> &declared : in.queueItems) {
        const QString &name = declared.first;
        const NeedAnswer answer = answerOf(declared.second, in);
        auto it = std::find_if(items.begin(), items.end(), [&name](const auto &item) { return item.first == name; });
        if (it == items.end())
            items.append({name, answer});
        else
            it->second = combined(it->second, answer);
    }
    for (const auto &[name, answer] : std::as_const(items)) {
        if (answer != NeedAnswer::Unchanged)
            set(s, name, answer == NeedAnswer::On);
    }
    return s;
}

} // namespace tess
