#pragma once
// The login name, the platform and the Windows version in the forms the program uses them: the
// name with its trailing NUL, the version codes and the operating-system texts of the run log.

#include <QString>

namespace tess {

QString GetUserNameString(); // login name followed by one NUL
QString GetUserNameClean();  // login name, never empty
qint32 GetPlatformId();
qint32 GetWindowsVersionCode();
// The version code of a platform id and major and minor version (0 for every later Windows).
qint32 windowsVersionCodeFor(qint32 platformId, qint32 major, qint32 minor);
QString osPlatformText(qint32 platformId); // "Windows NT/2K", ...
QString osText(qint32 versionCode);        // "Windows XP", ...
// The operating-system texts of the run log (OS_Platform and OS). On Windows osPlatformText and osText
// of the version the system reports; elsewhere the names of the system the program runs on: its
// kernel ("Linux") and its product name ("Debian GNU/Linux 12 (bookworm)").
QString systemPlatformText();
QString systemOsText();

} // namespace tess
