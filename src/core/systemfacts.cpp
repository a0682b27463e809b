/*
 * Supplies the login name used in state-file prefixes and the texts that name the running system.
 * windowsVersionCodeFor turns a platform id and version numbers into a code from 0 to 6, which
 * osText uses as an index into its names. Built for Windows, the system texts come from these;
 * elsewhere they come from QSysInfo.
 */
#include "core/systemfacts.h"

#include "core/appenvironment.h"
#include "core/systeminfo.h"

#include <QSysInfo>

namespace tess {

QString GetUserNameString()
{
    QString name = AppEnvironment::loginName().trimmed();
    if (name.isEmpty())
        name = QStringLiteral("user");
    // The name ends in one NUL character; GetUserNameClean chops exactly that one off, so the two
    // must change together.
    return name + QChar(0);
}

QString GetUserNameClean() { return GetUserNameString().chopped(1); }

qint32 windowsVersionCodeFor(qint32 platformId, qint32 major, qint32 minor)
{
    if (platformId == 0)
        return 0;
    // For platform 1 only the minor number counts: minor 10, for example, gives code 2, which
    // osText shows as "Windows 98".
    if (platformId == 1) {
        switch (minor) {
        case 0: return 1;
        case 10: return 2;
        case 90: return 3;
        default: return 0;
        }
    }
    // Any major below 5 gives 4, 5.0 gives 5 and 5.1 gives 6; later versions fall through to 0.
    if (platformId == 2) {
        if (major < 5)
            return 4;
        if (major == 5 && minor == 0)
            return 5;
        if (major == 5 && minor == 1)
            return 6;
    }
    return 0;
}

qint32 GetPlatformId() { return systemWindowsVersion().platformId; }

qint32 GetWindowsVersionCode()
{
    const WindowsVersion v = systemWindowsVersion();
    return windowsVersionCodeFor(v.platformId, v.major, v.minor);
}

QString osPlatformText(qint32 platformId)
{
    switch (platformId) {
    case 0: return QStringLiteral("Windows 32");
    case 1: return QStringLiteral("Windows 95/98/ME");
    case 2: return QStringLiteral("Windows NT/2K");
    default: return QString();
    }
}

QString osText(qint32 versionCode)
{
    static const char *const texts[] = {"Windows 32", "Windows 95", "Windows 98", "Windows ME",
                                        "Windows NT", "Windows 2K", "Windows XP"};
    if (versionCode < 0 || versionCode > 6)
        return QString();
    return QString::fromLatin1(texts[versionCode]);
}

QString systemPlatformText()
{
#ifdef Q_OS_WIN
    return osPlatformText(GetPlatformId());
#else
    QString kernel = QSysInfo::kernelType();
    // Only the first letter is raised; an empty kernel type stays empty.
    if (!kernel.isEmpty())
        kernel[0] = kernel.at(0).toUpper();
    return kernel;
#endif
}

QString systemOsText()
{
#ifdef Q_OS_WIN
    return osText(GetWindowsVersionCode());
#else
    return QSysInfo::prettyProductName();
#endif
}

} // namespace tess
