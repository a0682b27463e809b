/*
 * Builds the texts used at program start: the version string from the build's version numbers, the
 * root-folder check (delegated to isPathRoot), the root-folder refusal message and the
 * start-failure message naming the support address.
 */
#include "core/startup.h"

#include "core/pathtext.h"
#include "core/projectaddresses.h"
#include "tessaline_version.h"

#include <QDir>

namespace tess {

QString makeVersionString(int major, int minor, int revision)
{
    // Each arg() fills the lowest remaining placeholder, so (2, 0, 5) gives "2.0.5"; integers
    // never carry leading zeros.
    return QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(revision);
}

QString ProgramVersionString() { return makeVersionString(version::major, version::minor, version::patch); }

bool isRootFolder(const QString &folder) { return isPathRoot(folder); }

QString rootFolderRefusalText()
{
    return QStringLiteral("You have attempted to launch Tessaline from the ROOT directory on a drive.\r\n\r\n"
                          "Please place the Tessaline files into a directory, then relaunch Tessaline\r\n\r\n"
                          "Thanks.");
}

QString startFailureText(int number, const QString &description, int helpContext, const QString &helpFile,
                         int systemError)
{
    // With the defaults, (7, "x") gives "System Issue #7", "x", "0", an empty line for the empty
    // help file, "0", an empty line, then the contact line.
    return QStringLiteral("System Issue #") + QString::number(number) + QStringLiteral("\r\n") + description +
           QStringLiteral("\r\n") + QString::number(helpContext) + QStringLiteral("\r\n") + helpFile +
           QStringLiteral("\r\n") + QString::number(systemError) + QStringLiteral("\r\n\r\nPlease contact ") +
           supportEmailAddress() + QStringLiteral(".");
}

} // namespace tess
