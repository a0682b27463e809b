/*
 * Keeps the installed prompter in one global pointer; prompter() never returns null, falling back
 * to a static prompter that prints to stderr and answers with the default button. ScopedPrompter
 * saves and restores that pointer, so nested scopes must end in reverse order. msgBox sends every
 * box through prompter() with the application title filled in.
 */
#include "core/prompts.h"

#include <cstdio>

namespace tess {

namespace {

class FallbackPrompter final : public Prompter
{
public:
    int message(const QString &text, int style, const QString &title) override
    {
        std::fprintf(stderr, "[%s] %s\n", qPrintable(title), qPrintable(text));
        return defaultAnswer(style);
    }
};

FallbackPrompter g_fallback;
Prompter *g_prompter = nullptr;

} // namespace

void setPrompter(Prompter *p) { g_prompter = p; }

Prompter *prompter() { return g_prompter ? g_prompter : &g_fallback; }

ScopedPrompter::ScopedPrompter(Prompter *p) : m_before(g_prompter) { g_prompter = p; }

ScopedPrompter::~ScopedPrompter() { g_prompter = m_before; }

int defaultAnswer(int style)
{
    // The low three bits pick the button set, the 256 and 512 bits pick the default column; for
    // example, vbYesNo + vbDefaultButton2 = 260 gives row 4, column 1, so vbNo. Sets 6 and 7
    // answer vbOK.
    const int buttons = style & 7;
    const int def = (style & vbDefaultButton3) ? 2 : (style & vbDefaultButton2) ? 1 : 0;
    static const int answers[6][3] = {
        {vbOK, vbOK, vbOK},      {vbOK, vbCancel, vbCancel}, {vbAbort, vbRetry, vbIgnore},
        {vbYes, vbNo, vbCancel}, {vbYes, vbNo, vbNo},        {vbRetry, vbCancel, vbCancel},
    };
    return buttons < 6 ? answers[buttons][def] : vbOK;
}

int msgBox(const QString &text, int style, const QString &title)
{
    return prompter()->message(text, style, title.isEmpty() ? appTitle() : title);
}

void showMessagesOneByOne(const QStringList &messages, const QString &title, int icon)
{
    // With 35 messages: ten separate boxes, then one box with the next 20 and "(5 more)".
    for (qsizetype i = 0; i < messages.size() && i < kSeparateMessageBoxes; ++i)
        msgBox(messages.at(i), vbOKOnly | icon, title);
    if (messages.size() <= kSeparateMessageBoxes)
        return;
    const QStringList rest = messages.mid(kSeparateMessageBoxes);
    QStringList shown = rest.mid(0, kMessagesInLastBox);
    if (rest.size() > kMessagesInLastBox)
        shown.append(QStringLiteral("(") + QString::number(rest.size() - kMessagesInLastBox) +
                     QStringLiteral(" more)"));
    msgBox(shown.join(QStringLiteral("\r\n")), vbOKOnly | icon, title);
}

} // namespace tess
