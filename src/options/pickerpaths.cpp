/*
 * Builds the path of the batch script file in any given folder or in the program folder's SUPPORT
 * sub-folder, and the file pattern that selects program files on this platform.
 */
#include "options/pickerpaths.h"

#include "core/pathtext.h"

namespace tess {

namespace {
const QString &batchScriptName()
{
    static const QString n = QStringLiteral("tessaline.scr");
    return n;
}
} // namespace

QString batchScriptInFolder(const QString &folder) { return joinPath(folder, batchScriptName()); }

QString supportBatchScript(const QString &programFolder)
{
    return joinPath(joinPath(programFolder, QStringLiteral("SUPPORT")), batchScriptName());
}

QString programFilePattern()
{
#ifdef Q_OS_WIN
    return QStringLiteral("*.exe");
#else
    return QStringLiteral("*");
#endif
}

} // namespace tess
