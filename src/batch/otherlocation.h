#pragma once
// The batch script written into a .SCR file of the user's choice for one run: the path made of the
// browser's folder and the typed name.

#include <QString>
#include <optional>

namespace tess {

// What keeps a typed name from naming the batch script's file in the folder shown.
enum class OtherLocationName {
    Ok,
    Blank,        // empty, or blanks alone
    NotAFileName, // a path separator (or, on Windows, ":"), or the name "." or "..": it would leave the
                  // folder, or name a hidden "..SCR"
    BadCharacter, // a wildcard or another character no Windows file name holds (* ? " < > |, control
                  // characters)
};
OtherLocationName checkOtherLocationName(const QString &name);
// The message for a refused name.
QString otherLocationNameMessage(OtherLocationName problem);

// folder, a separator unless it ends in one (the one it uses, else the system's), then name, with
// ".SCR" appended unless the name already ends in .scr (any case). nullopt for an empty folder and
// for a name checkOtherLocationName refuses: the script goes into the folder shown, nowhere else.
std::optional<QString> otherLocationScriptPath(const QString &folder, const QString &name);

// "A batch script has been created in the following location:" CR LF path.
QString scriptWrittenMessage(const QString &path);

} // namespace tess
