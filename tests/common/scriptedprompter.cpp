/*
 * Answers each message box from the queue that expectMessage fills, runs any action stored for
 * that answer, and records every box shown; unusedAnswers and allUsed report queued answers that
 * no box took.
 */
#include "scriptedprompter.h"

#include <QTest>

namespace tess::test {

ScriptedPrompter::ScriptedPrompter() : m_previous(prompter()) { setPrompter(this); }

ScriptedPrompter::~ScriptedPrompter() { setPrompter(m_previous); }

int ScriptedPrompter::message(const QString &text, int style, const QString &title)
{
    m_shown.append({text, style, title});
    if (!m_answers.isEmpty()) {
        // The answer is taken before the action runs: a box the action shows takes the next one.
        const int answer = m_answers.takeFirst();
        // m_answered counts every answer taken over the prompter's life, matching the key
        // expectMessage stored; take removes the action, so it runs once.
        const std::function<void()> act = m_actions.take(m_answered++);
        if (act)
            act();
        return answer;
    }
    if (m_answerDefault)
        return defaultAnswer(style);
    QTest::qFail(qPrintable(QStringLiteral("unexpected message box [%1]: %2").arg(title, text)), __FILE__, __LINE__);
    // The button set in the style's low bits picks the fallback: No for Yes/No, OK for OK only,
    // Cancel otherwise.
    const int buttons = style & 7;
    return buttons == vbYesNo ? vbNo : buttons == vbOKOnly ? vbOK : vbCancel;
}

QString ScriptedPrompter::unusedAnswers() const
{
    QStringList left;
    for (int a : m_answers)
        left << QStringLiteral("message box answer %1").arg(a);
    if (left.isEmpty())
        return QString();
    QStringList shown;
    for (const ShownMessage &m : m_shown)
        shown << QStringLiteral("message box \"%1\": %2").arg(m.title, m.text);
    return QStringLiteral("unused: ") + left.join(QStringLiteral("; ")) + QStringLiteral(" | shown: ") +
           (shown.isEmpty() ? QStringLiteral("nothing") : shown.join(QStringLiteral("; ")));
}

bool ScriptedPrompter::allUsed() const
{
    const QString left = unusedAnswers();
    if (!left.isEmpty())
        qWarning("%s", qPrintable(left));
    return left.isEmpty();
}

} // namespace tess::test
