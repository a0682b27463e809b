#pragma once
// The test double of the prompt seam: scripted answers to every box, and a record of what was
// shown.

#include "core/prompts.h"

#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace tess::test {

struct ShownMessage {
    QString text;
    int style = 0;
    QString title;
};

// Answers boxes from a queue filled by the test. A box that finds the queue empty fails the test
// (QTest::qFail) naming its title, and answers Cancel/No, so it never hangs. Installed for its lifetime; the prompter
// found at construction is put back afterwards.
class ScriptedPrompter final : public Prompter
{
public:
    ScriptedPrompter();
    ~ScriptedPrompter() override;
    ScriptedPrompter(const ScriptedPrompter &) = delete;
    ScriptedPrompter &operator=(const ScriptedPrompter &) = delete;

    void expectMessage(int answer = vbOK) { m_answers.append(answer); }
    // Queues an answer with what the user does before giving it (for instance making a file
    // writable before Retry); `act` runs while the box is shown.
    void expectMessage(int answer, std::function<void()> act)
    {
        m_answers.append(answer);
        m_actions.insert(m_answers.size() - 1 + m_answered, std::move(act));
    }
    // Answer every box with its default button, without failing.
    void answerAllWithDefault(bool on = true) { m_answerDefault = on; }

    // The boxes shown, in order.
    const QList<ShownMessage> &shown() const { return m_shown; }
    ShownMessage last() const { return m_shown.isEmpty() ? ShownMessage() : m_shown.last(); }
    void clearShown() { m_shown.clear(); }

    // True when every queued answer was used; otherwise warns with what is left and the boxes that
    // were shown, by title, so the failing QVERIFY comes with its story.
    bool allUsed() const;
    // What is left unused ("" when nothing), followed by what was shown.
    QString unusedAnswers() const;

    int message(const QString &text, int style, const QString &title) override;

private:
    Prompter *m_previous = nullptr;
    QList<int> m_answers;
    qsizetype m_answered = 0;                          // queued answers used so far
    QHash<qsizetype, std::function<void()>> m_actions; // by the answer's place in the whole queue
    QList<ShownMessage> m_shown;
    bool m_answerDefault = false;
};

} // namespace tess::test
