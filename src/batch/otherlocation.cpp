#include "batch/otherlocation.h"

#include "core/pathtext.h"

namespace tess {

std::optional<QString> otherLocationScriptPath(const QString &folder, const QString &name)
{
    if (name.trimmed().isEmpty() || folder.isEmpty())
        return std::nullopt;
    // A name leaves the folder through a separator or as "..". A ".." inside a name ("R1..final") is
    // part of it. On Windows a ":" names a drive ("D:x") or a stream of another file.
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name == QLatin1String(".."))
        return std::nullopt;
#ifdef Q_OS_WIN
    if (name.contains(QLatin1Char(':')))
        return std::nullopt;
#endif
    QString path = withTrailingSeparator(folder);
    path += name;
    if (!path.toUpper().endsWith(QLatin1String(".SCR")))
        path += QStringLiteral(".SCR");
    return path;
}

QString scriptWrittenMessage(const QString &path)
{
    return QStringLiteral("A batch script has been created in the following location:\r\n") + path;
}

} // namespace tess
