/*
 * Base for wizards that append to or overwrite the user's script. It adds the Append/Overwrite
 * option pair. createScript combines the current script text with a writer's output into
 * assignments, and writeScript applies them one by one and then hides the window. Without
 * ScriptFacts it starts from an empty script and writes nothing, but still hides and reports done.
 */
#include "wizards/scriptwizard.h"

#include "core/scriptfacts.h"
#include "widgets/boxtext.h"
#include "wizards/wizardscript.h"

#include <QGroupBox>
#include <QRadioButton>

namespace tess {

ScriptWizard::ScriptWizard(ScriptFacts *script, const QString &name, const QString &caption, QWidget *parent)
    : WizardWindow(name, caption, parent), m_script(script)
{
}

void ScriptWizard::addOptionPair()
{
    frameOptions = addFrame(QStringLiteral("frameOptions"), QStringLiteral("Options"));
    optAppend = addOption(QStringLiteral("optAppend"), QStringLiteral("Append to User Script"), true, frameOptions);
    optOverWrite = addOption(QStringLiteral("optOverWrite"), QStringLiteral("Overwrite"), false, frameOptions);
}

QList<Placement> ScriptWizard::optionPairPlacements()
{
    return {{"optAppend", 120, 285, 2295, 255}, {"optOverWrite", 120, 570, 2295, 255}};
}

void ScriptWizard::createScript(const Writer &writer)
{
    // Overwrite asks for confirmation first; declining writes nothing and leaves the window open.
    const bool overwrite = optOverWrite && optOverWrite->isChecked();
    if (overwrite && !ConfirmOverwrite())
        return;
    // Box text is turned into CR LF lines for building the assignments and turned back into box
    // text when each one is written.
    const QString script = m_script ? crLfFromBoxText(m_script->scriptText()) : QString();
    writeScript(createAssignments(script, overwrite, writer));
}

void ScriptWizard::writeScript(const QStringList &texts)
{
    if (m_script) {
        // One assignment per text: the script's change handling runs for each.
        for (const QString &text : texts)
            m_script->editScriptText(boxTextFromCrLf(text));
    }
    hide();
    ShowWizardDone();
}

} // namespace tess
