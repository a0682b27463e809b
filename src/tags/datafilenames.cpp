/*
 * Checks names of files kept in a data folder, and finds, lists and deletes such files with letter
 * case ignored. dataFileNameProblem reports the first rule a name breaks, and
 * isAcceptableDataFileName gates findFileIgnoringCase, filesWithExtension and dataFileTitles, so
 * those never return a refused name. filePathForWriting and deleteDataFile resolve a name through
 * findFileIgnoringCase, so a file that exists in another letter case is the one written or
 * deleted. refuseTemplateName and fileErrorDescription turn the checks and the file error numbers
 * into message text.
 */
#include "tags/datafilenames.h"

#include "core/fileio.h"
#include "core/like.h"
#include "core/messages.h"
#include "core/pathtext.h"
#include "core/prompts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace tess {

namespace {

// Only the part before the first dot counts, with trailing blanks dropped and upper-cased: "com3
// .txt" gives "COM3" and is reserved, while "COM0" and "COM10" are not.
bool isReservedDeviceName(const QString &name)
{
    // Windows reserves the device names whatever extension follows them, and ignores blanks
    // before the dot.
    QString base = name.section(QLatin1Char('.'), 0, 0);
    while (base.endsWith(QLatin1Char(' ')))
        base.chop(1);
    base = base.toUpper();
    static const QStringList fixed = {QStringLiteral("CON"), QStringLiteral("PRN"), QStringLiteral("AUX"),
                                      QStringLiteral("NUL")};
    if (fixed.contains(base))
        return true;
    // Four characters exactly, so the digit is the fourth: "LPT9" is reserved, "LPT" and "LPTX"
    // are not.
    if (base.size() == 4 && (base.startsWith(QLatin1String("COM")) || base.startsWith(QLatin1String("LPT"))))
        return base.at(3) >= QLatin1Char('1') && base.at(3) <= QLatin1Char('9');
    return false;
}

} // namespace

// The checks run in this order and the first one broken is returned, so "a:." reports
// ReservedCharacter rather than TrailingDotOrBlank; "." and ".." fail the trailing-dot check.
NameProblem dataFileNameProblem(const QString &name)
{
    if (name.isEmpty())
        return NameProblem::Empty;
    static const QString reserved = QStringLiteral("\\/:*?<>|");
    for (const QChar c : name) {
        if (reserved.contains(c))
            return NameProblem::ReservedCharacter;
    }
    for (const QChar c : name) {
        // Control characters are those below 32 together with DEL (127).
        if (c == QLatin1Char('"') || c.unicode() < 32 || c.unicode() == 127)
            return NameProblem::OtherCharacter;
    }
    if (name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' ')))
        return NameProblem::TrailingDotOrBlank;
    if (isReservedDeviceName(name))
        return NameProblem::ReservedDeviceName;
    return NameProblem::None;
}

QString findFileIgnoringCase(const QString &folder, const QString &fileName)
{
    if (!isAcceptableDataFileName(fileName))
        return QString();
    const QDir dir(folder);
#ifndef Q_OS_WIN
    // A system that tells letter cases apart finds the name as typed at once. (On Windows the name as
    // typed finds the file in any case: its own case comes from the listing.)
    if (QFileInfo(dir.filePath(fileName)).isFile())
        return fileName;
#endif
    // Hidden and system files are listed too, so they can be matched; the listing is sorted by
    // name, so when several entries differ only in case, the first in name order wins.
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString &entry : entries) {
        if (entry.compare(fileName, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return QString();
}

QString filePathForWriting(const QString &folder, const QString &fileName)
{
    const QString onDisk = findFileIgnoringCase(folder, fileName);
    // Example: when the folder holds "A.TAG", asking for "a.tag" gives the path of "A.TAG", so no
    // second file of that name is created beside it.
    return joinPath(withTrailingSeparator(folder), onDisk.isEmpty() ? fileName : onDisk);
}

QStringList filesWithExtension(const QString &folder, const QString &extension, QDir::SortFlags sort)
{
    QStringList names;
    const QStringList entries = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, sort);
    for (const QString &entry : entries) {
        // An entry no longer than the extension (".TAG" alone) would have an empty title, so it is
        // skipped.
        if (entry.size() <= extension.size() || !entry.endsWith(extension, Qt::CaseInsensitive))
            continue;
        if (isAcceptableDataFileName(entry))
            names << entry;
    }
    return names;
}

QStringList dataFileTitles(const QString &folder, const QString &extension, TitleOrder order)
{
    QStringList titles;
    for (const QString &file :
         filesWithExtension(folder, extension, order == TitleOrder::Folder ? QDir::Unsorted : QDir::Name)) {
        const QString title = file.left(file.size() - extension.size());
        // The title is checked on its own as well: "x..TAG" is an acceptable file name, but its
        // title "x." ends with a dot and is dropped.
        if (!isAcceptableDataFileName(title))
            continue;
        const QString entry = upperEachCharacter(title);
        // In Ascending order "a.tag" and "A.TAG" both give "A" and are listed once; Folder order
        // keeps one entry per file.
        if (order == TitleOrder::Folder || !titles.contains(entry))
            titles << entry;
    }
    if (order == TitleOrder::Ascending)
        std::sort(titles.begin(), titles.end(),
                  [](const QString &a, const QString &b) { return textCompare(a, b) < 0; });
    return titles;
}

// The path is filled in even on failure, so the caller can name the file in its message.
FileResult deleteDataFile(const QString &folder, const QString &fileName)
{
    FileResult r;
    const QString onDisk = findFileIgnoringCase(folder, fileName);
    r.path = joinPath(withTrailingSeparator(folder), onDisk.isEmpty() ? fileName : onDisk);
    if (onDisk.isEmpty()) {
        r.error = kFileNotFound;
        r.reason = fileErrorDescription(kFileNotFound);
        return r;
    }
    if (isReadOnlyFile(r.path)) {
        r.error = kPermissionDenied;
        r.reason = fileErrorDescription(kPermissionDenied);
        return r;
    }
    QFile f(r.path);
    if (!f.remove()) {
        // A file still present after a failed remove counts as permission denied; a file that
        // vanished counts as not found. The reason comes from QFile in either case.
        r.error = f.exists() ? kPermissionDenied : kFileNotFound;
        r.reason = f.errorString();
    }
    return r;
}

bool refuseTemplateName(const QString &name)
{
    switch (dataFileNameProblem(name)) {
    case NameProblem::None: return false;
    case NameProblem::Empty:
        msgBox(QStringLiteral("You must provide a name for your template!"), vbOKOnly | vbExclamation,
               QStringLiteral("Tessaline"));
        return true;
    case NameProblem::ReservedCharacter: msgBox(fileNameCharactersMessage(), vbOKOnly, alertTitle()); return true;
    case NameProblem::OtherCharacter:
    case NameProblem::TrailingDotOrBlank:
    case NameProblem::ReservedDeviceName:
        msgBox(QStringLiteral("Template names cannot hold double quotes or control characters, end with a dot or a "
                              "blank, or be a device name (CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9)."),
               vbOKOnly, alertTitle());
        return true;
    }
    // A value outside the cases above counts as refused.
    return true;
}

QString withoutLineBreaks(const QString &text)
{
    // A text with no CR or LF is returned as it is, without a copy.
    if (!text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n')))
        return text;
    QString t = text;
    t.remove(QLatin1Char('\r'));
    t.remove(QLatin1Char('\n'));
    return t;
}

QString fileErrorDescription(int error)
{
    switch (error) {
    case kFileNotFound: return fileNotFoundText();
    case kPermissionDenied: return QStringLiteral("Permission denied");
    case kPathNotFound: return pathNotFoundText();
    default: return pathFileAccessErrorText();
    }
}

} // namespace tess
