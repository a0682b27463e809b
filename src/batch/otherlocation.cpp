#include "batch/otherlocation.h"

#include "core/messages.h"
#include "core/pathtext.h"

namespace tess {

OtherLocationName checkOtherLocationName(const QString &name)
{
    if (name.trimmed().isEmpty())
        return OtherLocationName::Blank;
    // A name leaves the folder through a separator or as "..", and "." would make the hidden
    // "..SCR". Dots inside a name ("R1..final") are part of it. On Windows a ":" names a drive
    // ("D:x") or a stream of another file.
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name == QLatin1String(".") ||
        name == QLatin1String(".."))
        return OtherLocationName::NotAFileName;
#ifdef Q_OS_WIN
    if (name.contains(QLatin1Char(':')))
        return OtherLocationName::NotAFileName;
#endif
    for (const QChar c : name) {
        if (c.unicode() < 32 || QStringLiteral("*?\"<>|").contains(c))
            return OtherLocationName::BadCharacter;
    }
    return OtherLocationName::Ok;
}

QString otherLocationNameMessage(OtherLocationName problem)
{
    switch (problem) {
    case OtherLocationName::Ok: break;
    case OtherLocationName::Blank: return QStringLiteral("Please type a name for the batch script.");
    case OtherLocationName::NotAFileName:
        return QStringLiteral("Please type a file name only: the batch script is written into the folder shown.");
    case OtherLocationName::BadCharacter: return fileNameCharactersMessage();
    }
    return QString();
}

std::optional<QString> otherLocationScriptPath(const QString &folder, const QString &name)
{
    if (folder.isEmpty() || checkOtherLocationName(name) != OtherLocationName::Ok)
        return std::nullopt;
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
