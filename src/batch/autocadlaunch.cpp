/*
 * Builds the AutoCAD start line twice from the same parts: as a program with a list of separate
 * arguments for the launcher, and as one quoted string for messages.
 */
#include "batch/autocadlaunch.h"

#include "core/processhelpers.h"

#include <QDir>

namespace tess {

AutoCadStartLine autoCadStartLine(const QString &program, const QString &switches, const QString &scriptPath)
{
    const QChar q(QLatin1Char('"'));
    const QString script = QDir::toNativeSeparators(scriptPath);
    AutoCadStartLine line;
    line.program = program;
    // Blank switches add no arguments and no extra space, giving "program" /b "script".
    const bool withSwitches = !switches.trimmed().isEmpty();
    if (withSwitches)
        line.arguments = splitArguments(switches);
    line.arguments << QStringLiteral("/b") << script;
    // With program C:\acad.exe, switches "/nologo" and script C:/x/a.scr on Windows, the line is
    // "C:\acad.exe" /nologo /b "C:\x\a.scr"; the switches are copied as typed.
    line.commandLine = q + program + q + (withSwitches ? QStringLiteral(" ") + switches : QString()) +
                       QStringLiteral(" /b ") + q + script + q;
    return line;
}

} // namespace tess
