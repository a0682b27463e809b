/*
 * Lists, reads and writes the project files of the data folder and the active-project index. A
 * read first checks the name, then finds the file whatever its letter case, decodes its bytes as
 * text, parses them and pads the values to forty. A write joins the pattern and the values into
 * lines and passes the bytes to writeWholeFile. writeProjectIndex filters its list to acceptable
 * ".PRJ" names before it writes. pickedFolderPattern turns a folder into a pattern that matches
 * that folder literally.
 */
#include "tags/projectfiles.h"

#include "batch/projecttags.h"
#include "core/filequeries.h"
#include "core/like.h"
#include "core/pathtext.h"
#include "core/textfiles.h"
#include "tags/datafilenames.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace tess {

QString activeProjectExtension() { return QStringLiteral(".PRJ"); }
QString inactiveProjectExtension() { return QStringLiteral(".PRX"); }

bool hasProjectExtension(const QString &name)
{
    return name.endsWith(activeProjectExtension(), Qt::CaseInsensitive) ||
           name.endsWith(inactiveProjectExtension(), Qt::CaseInsensitive);
}

QString projectSaveFileName(const QString &typedName, bool activeTab)
{
    if (hasProjectExtension(typedName))
        return typedName;
    return typedName + (activeTab ? activeProjectExtension() : inactiveProjectExtension());
}

// Drops the last four characters, the length of ".PRJ" or ".PRX": "JOB1.PRJ" gives "JOB1". The max
// with 0 keeps a name shorter than four characters from giving a negative count, so "AB" gives "".
QString projectTitle(const QString &fileName) { return fileName.left(std::max<qsizetype>(0, fileName.size() - 4)); }

QStringList projectFileNames(const QString &dataFolder, const QString &extension)
{
    QStringList names;
    for (const QString &file : filesWithExtension(dataFolder, extension)) {
        // The check runs on the title, so the extension itself is never judged as part of the
        // name.
        if (isAcceptableDataFileName(projectTitle(file)))
            names << file;
    }
    // textCompare orders the names first. When it finds two names equal, the plain QString
    // comparison decides, so the result does not depend on the order the folder listed them in.
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int c = textCompare(a, b);
        return c != 0 ? c < 0 : a < b;
    });
    return names;
}

ProjectRead readProjectFile(const QString &dataFolder, const QString &fileName)
{
    ProjectRead r;
    const QString folder = withTrailingSeparator(dataFolder);
    if (!isAcceptableDataFileName(fileName)) {
        // A name that could lead outside DATA is never read.
        r.failure.error = kFileNotFound;
        // The path is filled in only so that the failure can name the file it refers to.
        r.failure.path = joinPath(folder, fileName);
        r.failure.reason = fileErrorDescription(kFileNotFound);
        return r;
    }
    // When no file matches the name in any letter case, the name as given is read, so the failure
    // reports the expected path.
    const QString onDisk = findFileIgnoringCase(dataFolder, fileName);
    QByteArray bytes;
    r.failure = readProjectFileBytes(joinPath(folder, onDisk.isEmpty() ? fileName : onDisk), bytes);
    if (r.failure.ok()) {
        const DecodedText decoded = decodeTextBytes(bytes);
        r.encoding = decoded.encoding;
        // Bytes that cannot be decoded turn a successful read into kPathFileAccessError, with a
        // reason from notTextReason. The encoding has already been recorded at this point.
        if (!decoded.ok) {
            r.notText = true;
            r.failure.error = kPathFileAccessError;
            r.failure.reason = notTextReason(bytes);
        }
    }
    // This single exit serves both a read failure and a not-text failure.
    if (!r.failure.ok())
        return r;
    const ProjectTagFile file = ProjectTagFile::parse(bytes);
    r.ok = true;
    r.pattern = file.pattern;
    r.values = file.values;
    // Pads with empty values so callers can index all forty: a file that gives 10 values ends up
    // with 30 empty ones after them.
    while (r.values.size() < kProjectValueCount)
        r.values << QString();
    return r;
}

QByteArray projectFileBytes(const QString &pattern, const QStringList &values, TextEncoding encoding)
{
    QStringList lines;
    // The pattern comes first, then exactly forty values. values.value(i) gives "" past the end of
    // the list, so a short list still produces 41 lines.
    lines << withoutLineBreaks(pattern);
    for (int i = 0; i < kProjectValueCount; ++i)
        lines << withoutLineBreaks(values.value(i));
    return fileBytesFromText(lines.join(QLatin1Char('\n')), encoding);
}

FileResult writeProjectFile(const QString &dataFolder, const QString &fileName, const QString &pattern,
                            const QStringList &values, TextEncoding encoding)
{
    return writeWholeFile(filePathForWriting(dataFolder, fileName), projectFileBytes(pattern, values, encoding));
}

QByteArray projectIndexBytes(const QStringList &activeFiles)
{
    // No names gives zero bytes, not one empty line.
    if (activeFiles.isEmpty())
        return QByteArray();
    return fileBytesFromText(activeFiles.join(QLatin1Char('\n')));
}

FileResult writeProjectIndex(const QString &dataFolder, const QStringList &activeFiles)
{
    QStringList names;
    for (const QString &f : activeFiles) {
        // Only acceptable names that end in ".PRJ" reach the index, whatever the caller passes.
        if (f.endsWith(activeProjectExtension(), Qt::CaseInsensitive) && isAcceptableDataFileName(f))
            names << f;
    }
    return writeWholeFile(filePathForWriting(dataFolder, projectIndexFileName()), projectIndexBytes(names));
}

FileResult ensureDataFolder(const QString &dataFolder)
{
    FileResult r;
    r.path = dataFolder;
    // A folder that already exists returns a result with only its path set. MakeFolderPath is
    // tried only when the folder is missing.
    if (QFileInfo(dataFolder).isDir() || MakeFolderPath(dataFolder))
        return r;
    r.error = kPathNotFound;
    r.reason = QStringLiteral("The folder could not be created");
    return r;
}

QString pickedFolderPattern(const QString &folder)
{
    // Worked example: "c:\a[1]" becomes "C:\A[1]\" here and then "C:\A[[]1]\" after the loop. The
    // "]" is left as it is.
    const QString upper = upperEachCharacter(withTrailingSeparator(folder));
    QString pattern;
    pattern.reserve(upper.size() + 8);
    for (const QChar c : upper) {
        if (c == QLatin1Char('[') || c == QLatin1Char('#') || c == QLatin1Char('?') || c == QLatin1Char('*'))
            pattern += QLatin1Char('[') + c + QLatin1Char(']');
        else
            pattern += c;
    }
    return pattern;
}

} // namespace tess
