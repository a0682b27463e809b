#pragma once
// The one way every part of the program asks the user something: the message box. The core
// declares the seam; the GUI installs the real box and the tests install a scripted double that
// answers from a queue. (Pickers of files and folders are the program's own windows.)

#include <QString>
#include <QStringList>
#include <optional>

namespace tess {

// Button sets, icons and default buttons, combined by addition as the program's message texts assume.
enum MsgStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};

// Answers.
enum MsgResult : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

// Title of every box that names none of its own.
inline const QString &appTitle()
{
    static const QString t = QStringLiteral("Tessaline for AutoCAD");
    return t;
}

class Prompter
{
public:
    virtual ~Prompter() = default;
    virtual int message(const QString &text, int style, const QString &title) = 0;
};

// Installs the prompter used from now on (not owned); nullptr restores the built-in fallback,
// which prints the text to stderr and answers with the box's default button.
void setPrompter(Prompter *p);
Prompter *prompter();

// Puts p in place of the installed prompter for its own life, then the one installed before back.
class ScopedPrompter
{
public:
    explicit ScopedPrompter(Prompter *p);
    ~ScopedPrompter();
    ScopedPrompter(const ScopedPrompter &) = delete;
    ScopedPrompter &operator=(const ScopedPrompter &) = delete;

private:
    Prompter *m_before;
};

// The answer of the box's default button (what pressing Enter gives).
int defaultAnswer(int style);

int msgBox(const QString &text, int style = vbOKOnly, const QString &title = QString());

// The boxes of a procedure that fails item by item: one box per message (OK button, the icon given,
// none by default, the application's title unless another is given), in order. Past the first
// kSeparateMessageBoxes the remaining messages come together in one last box (the first
// kMessagesInLastBox of them and the count of the others), so a failure of hundreds of items never
// takes hundreds of presses.
inline constexpr qsizetype kSeparateMessageBoxes = 10;
inline constexpr qsizetype kMessagesInLastBox = 20;
void showMessagesOneByOne(const QStringList &messages, const QString &title = QString(), int icon = 0);

} // namespace tess
