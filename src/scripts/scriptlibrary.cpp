#include "scripts/scriptlibrary.h"

#include "core/boundedread.h"
#include "core/like.h"
#include "core/messages.h"
#include "core/pathtext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringConverter>
#include <algorithm>

namespace tess {

namespace {

// File lists know two wildcards, "*" and "?": every other character of a list pattern, "#" and "["
// among them, stands for itself.
QString fileListPatternAsLike(const QString &pattern)
{
    QString like;
    like.reserve(pattern.size());
    for (const QChar c : pattern) {
        if (c == QLatin1Char('#') || c == QLatin1Char('['))
            like += QLatin1Char('[') + c + QLatin1Char(']');
        else
            like += c;
    }
    return like;
}

// The parts of a script name between its separators ("\\" or "/").
QStringList scriptNameParts(const QString &name)
{
    return QString(name).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
}

// Windows reserves the device names in every part of a path, also when an extension follows them
// ("NUL.x.scr").
bool isDeviceName(const QString &part)
{
    const QString stem = part.section(QLatin1Char('.'), 0, 0).trimmed().toUpper();
    static const QStringList devices = {QStringLiteral("CON"),    QStringLiteral("PRN"),    QStringLiteral("AUX"),
                                        QStringLiteral("NUL"),    QStringLiteral("CLOCK$"), QStringLiteral("CONIN$"),
                                        QStringLiteral("CONOUT$")};
    if (devices.contains(stem))
        return true;
    return stem.size() == 4 && (stem.startsWith(QLatin1String("COM")) || stem.startsWith(QLatin1String("LPT"))) &&
           stem.at(3) >= QLatin1Char('1') && stem.at(3) <= QLatin1Char('9');
}

#ifdef Q_OS_WIN
constexpr bool kNamesTellCaseApart = false;
#else
constexpr bool kNamesTellCaseApart = true;
#endif

// folder + the parts, each the existing entry of that name when there is one (its own case where
// only the case differs), else the part as given.
QString entryPathIgnoringCase(const QString &folder, const QStringList &parts)
{
    QString path = withoutTrailingSeparator(folder);
    for (const QString &part : parts) {
        const QString exact = joinPath(path, part);
        QString found = exact;
        // On Windows the part as typed finds the entry in any case: its own case comes from the
        // listing (a save through the typed case would rename the file).
        if (!kNamesTellCaseApart || !QFileInfo::exists(exact)) {
            const QStringList entries = QDir(path).entryList(
                QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::NoSort);
            for (const QString &e : entries) {
                if (e.compare(part, Qt::CaseInsensitive) == 0) {
                    found = joinPath(path, e);
                    break;
                }
            }
        }
        path = found;
    }
    return path;
}

} // namespace

ScriptNameProblem checkScriptName(const QString &name)
{
    if (name.isEmpty())
        return ScriptNameProblem::Empty;
    for (const QChar c : name) {
        if (c.unicode() < 32 || QStringLiteral(":*?\"<>|").contains(c))
            return ScriptNameProblem::BadCharacter;
    }
    // A part "." or ".." names a folder, not a script; dots inside a name ("R1..final") are its own.
    const QStringList parts = scriptNameParts(name);
    if (std::any_of(parts.cbegin(), parts.cend(),
                    [](const QString &part) { return part == QLatin1String(".") || part == QLatin1String(".."); }))
        return ScriptNameProblem::DotDot;
    if (std::any_of(parts.cbegin(), parts.cend(), [](const QString &part) { return part.isEmpty(); }))
        return ScriptNameProblem::EmptyPart;
    if (std::any_of(parts.cbegin(), parts.cend(), isDeviceName))
        return ScriptNameProblem::DeviceName;
    return ScriptNameProblem::None;
}

ScriptNameProblem checkScriptNameIn(const QString &folder, const QString &name)
{
    const ScriptNameProblem problem = checkScriptName(name);
    if (problem != ScriptNameProblem::None)
        return problem;
    const QStringList parts = scriptNameParts(name);
    if (parts.size() > 1 && !QFileInfo(entryPathIgnoringCase(folder, parts.first(parts.size() - 1))).isDir())
        return ScriptNameProblem::MissingFolder;
    return ScriptNameProblem::None;
}

QString scriptNameMessage(ScriptNameProblem problem, const QString &name, const QString &folder)
{
    switch (problem) {
    case ScriptNameProblem::BadCharacter: return fileNameCharactersMessage(23);
    case ScriptNameProblem::DeviceName:
        return QStringLiteral("\"%1\" is a name reserved for a device.\r\nPlease choose another script name.")
            .arg(name);
    case ScriptNameProblem::DotDot:
        return QStringLiteral("A script name, or a sub-folder in it, cannot be \".\" or \"..\".\r\nPlease choose "
                              "another script name.");
    case ScriptNameProblem::EmptyPart:
        return QStringLiteral(
            "A script name may start with a sub-folder of the script list's folder (\"Folder\\Name\"), "
            "but cannot start or end with \\ or /, nor hold two of them in a row.\r\nPlease "
            "choose another script name.");
    case ScriptNameProblem::MissingFolder: {
        const QStringList parts = scriptNameParts(name);
        const QString sub = parts.first(parts.size() - 1).join(QLatin1Char('/'));
        return QStringLiteral("The folder \"%1\" does not exist: the script was not saved.\r\nPlease create the "
                              "folder first, or choose another script name.")
            .arg(QDir::toNativeSeparators(joinPath(folder, sub)));
    }
    case ScriptNameProblem::None:
    case ScriptNameProblem::Empty: break;
    }
    return QString();
}

QString scriptPathOfName(const QString &folder, const QString &name)
{
    const QStringList parts = scriptNameParts(name);
    const QString parent = parts.size() > 1 ? entryPathIgnoringCase(folder, parts.first(parts.size() - 1)) : folder;
    return scriptPathInFolder(parent, scriptFileName(parts.last()));
}

QString scriptNameOfFile(const QString &fileName) { return fileName.size() < 4 ? QString() : fileName.chopped(4); }

QString scriptListPattern(const QString &filterText) { return QLatin1Char('*') + filterText + QLatin1String("*.scr"); }

bool isAcceptableScriptPattern(const QString &pattern)
{
    for (const QChar c : pattern) {
        if (c.unicode() < 32 || QStringLiteral("\\/:\"<>|").contains(c))
            return false;
    }
    return true;
}

bool isScriptFileName(const QString &fileName)
{
    if (fileName.size() <= 4 || fileName.contains(QLatin1Char('/')) || fileName.contains(QLatin1Char('\\')))
        return false;
    return fileName.endsWith(QLatin1String(".scr"), Qt::CaseInsensitive);
}

QStringList listScriptFiles(const QString &folder, const QString &pattern)
{
    QStringList names;
    if (folder.isEmpty())
        return names;
    const QDir dir(folder);
    const LikePattern matcher(fileListPatternAsLike(pattern));
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
    for (const QFileInfo &fi : entries) {
        const QString n = fi.fileName();
        if (isScriptFileName(n) && fi.isFile() && matcher.matches(n))
            names.append(n);
    }
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int c = textCompare(a, b);
        return c != 0 ? c < 0 : a < b;
    });
    return names;
}

QString scriptPathInFolder(const QString &folder, const QString &fileName)
{
    const QString f = withTrailingSeparator(folder);
    const QDir dir(f);
#ifndef Q_OS_WIN
    // A system that tells letter cases apart finds the name as typed at once. (On Windows the name as
    // typed finds the file in any case, and a save through it would rename the file to that case:
    // the file's own case comes from the listing.)
    if (QFileInfo::exists(f + fileName))
        return f + fileName;
#endif
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
    for (const QString &e : entries) {
        if (e.compare(fileName, Qt::CaseInsensitive) == 0)
            return f + e;
    }
    return f + fileName;
}

ScriptFileResult readScriptFile(const QString &path)
{
    QByteArray bytes;
    // A user script is edited in a text box: none comes near this.
    constexpr SizeBound bound{64 * 1024 * 1024, "a user script"};
    ScriptFileResult r = readWholeFile(path, bytes, bound);
    if (!r.ok())
        return r;
    bool text = true;
    r.text = textFromFileBytes(bytes, &r.encoding, &text);
    if (!text)
        return fileFailure(kPathFileAccessError, path, notTextReason(bytes));
    return r;
}

ScriptFileResult writeScriptFile(const QString &path, const QString &text, TextEncoding encoding)
{
    TextEncoding written = encoding;
    const QByteArray bytes = fileBytesFromText(text, encoding, &written);
    ScriptFileResult r = writeWholeFile(path, bytes);
    r.encoding = written;
    return r;
}

ScriptFileResult deleteScriptFile(const QString &path)
{
    const QFileInfo fi(path);
    if (!isScriptFileName(fi.fileName()) || fi.isDir())
        return fileFailure(kPathFileAccessError, path, QStringLiteral("Only script files (.scr) can be deleted here"));
    if (!fi.exists())
        return fileFailure(kFileNotFound, path, fileNotFoundText());
    if (isReadOnlyFile(path))
        return fileFailure(kPermissionDenied, path, QStringLiteral("The script is read-only"));
    QFile f(path);
    if (!f.remove())
        return fileFailure(kPathFileAccessError, path, f.errorString());
    ScriptFileResult r;
    r.path = path;
    return r;
}

QString batchScriptCopyPath(const QString &batchScriptPath, const QString &login)
{
    const QString folder = FolderOf(batchScriptPath);
    if (folder.isEmpty())
        return QString();
    return folder + QStringLiteral("tessaline-") + login + QStringLiteral(".scr");
}

} // namespace tess
