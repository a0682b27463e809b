#pragma once
// What the main window needs to know of the user script, whichever pane shows it: whether it is
// empty, and its text and name for the state files and the User Sets. The script pane's install step provides it; the
// main window never looks into the pane's controls.

#include "core/textfiles.h"

#include <QString>

namespace tess {

class ScriptFacts
{
public:
    virtual ~ScriptFacts() = default;
    virtual bool scriptIsEmpty() const = 0;
    // The script text ("\n" between lines) and its name without extension.
    virtual QString scriptText() const = 0;
    virtual QString scriptName() const = 0;
    // Whether the file of the script's name holds the script text (false without a name or file).
    virtual bool matchesItsFile() const = 0;
    // Every writer says what its text is; all of them run the pane's change and name rules.
    // A script put in place of the one shown (a load, a copy, a capture): its text, its name and
    // the encoding of the file it was read from, in which "&Save" writes it. No edit: the box's
    // undo history starts afresh, so "&Undo" never brings back another script's text.
    virtual void loadScript(const QString &text, const QString &name, TextEncoding encoding) = 0;
    // The same for a script the program kept (the state files, a User Set): its encoding is that of
    // the file of its name in the script list's folder, when there is one.
    virtual void restoreScript(const QString &text, const QString &name) = 0;
    // A change the user asked for that keeps the script's name and encoding (the larger editor's OK,
    // a wizard's blocks): one undoable edit.
    virtual void editScriptText(const QString &text) = 0;
    // The script is kept elsewhere now (a User Set snapshot): it no longer counts as changed.
    virtual void markKept() = 0;
};

} // namespace tess
