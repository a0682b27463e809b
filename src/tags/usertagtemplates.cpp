/*
 * Lists, reads, writes and deletes tag templates, which are ".TAG" files in the data folder, and
 * sets them read-only. Lookups go through findFileIgnoringCase, so a template is found whatever
 * its letter case on disk. readTemplate returns a status with at most fifty lines, and a write
 * puts one tag per line.
 */
#include "tags/usertagtemplates.h"

#include "batch/projecttags.h"
#include "core/boundedread.h"
#include "core/pathtext.h"
#include "core/textfiles.h"
#include "tags/datafilenames.h"

namespace tess {

namespace {

FileResult notFound(const QString &path)
{
    FileResult r;
    r.error = kFileNotFound;
    r.path = path;
    r.reason = fileErrorDescription(kFileNotFound);
    return r;
}

// The existing template file of that name (without extension), or "".
QString existingTemplatePath(const QString &dataFolder, const QString &name)
{
    const QString onDisk = findFileIgnoringCase(dataFolder, name + templateExtension());
    return onDisk.isEmpty() ? QString() : joinPath(withTrailingSeparator(dataFolder), onDisk);
}

} // namespace

QString templateExtension() { return QStringLiteral(".TAG"); }

QStringList templateNames(const QString &dataFolder) { return dataFileTitles(dataFolder, templateExtension()); }

TemplateRead readTemplate(const QString &dataFolder, const QString &fileName)
{
    TemplateRead r;
    // Only the length of the extension is removed: "ABC.TAG" leaves "ABC", and ".TAG" leaves 0,
    // which returns before any lookup.
    const qsizetype titleSize = fileName.size() - templateExtension().size();
    // An unacceptable name or a missing file returns r with its default status and no failure.
    if (titleSize <= 0 || !isAcceptableDataFileName(fileName.left(titleSize)))
        return r;
    const QString onDisk = findFileIgnoringCase(dataFolder, fileName);
    if (onDisk.isEmpty())
        return r;
    QString text;
    // A template larger than 16 MiB is refused by readTextFile.
    constexpr SizeBound bound{16 * 1024 * 1024, "a tag template"};
    const FileResult read = readTextFile(joinPath(withTrailingSeparator(dataFolder), onDisk), text, &r.encoding, bound);
    if (!read.ok()) {
        // A file that disappears between the lookup and the read counts as NotFound. Any other
        // error counts as Failed.
        r.status = read.error == kFileNotFound ? TemplateRead::NotFound : TemplateRead::Failed;
        r.failure = read;
        return r;
    }
    r.status = TemplateRead::Found;
    r.lines = splitTextLines(text);
    // Lines past the fiftieth are dropped. A shorter file keeps only the lines it has.
    if (r.lines.size() > kUserTagCount)
        r.lines.resize(kUserTagCount);
    return r;
}

QByteArray templateFileBytes(const std::array<QString, kUserTagCount> &tags, TextEncoding encoding)
{
    QStringList lines;
    // Line breaks are removed so that line i of the file always holds tag i+1.
    for (const QString &t : tags)
        lines << withoutLineBreaks(t);
    return fileBytesFromText(lines.join(QLatin1Char('\n')), encoding);
}

FileResult writeTemplate(const QString &dataFolder, const QString &fileName,
                         const std::array<QString, kUserTagCount> &tags, TextEncoding encoding)
{
    return writeWholeFile(filePathForWriting(dataFolder, fileName), templateFileBytes(tags, encoding));
}

TemplateFileState templateFileState(const QString &dataFolder, const QString &name)
{
    const QString path = existingTemplatePath(dataFolder, name);
    if (path.isEmpty())
        return TemplateFileState::Missing;
    return isReadOnlyFile(path) ? TemplateFileState::ReadOnly : TemplateFileState::Writable;
}

FileResult deleteTemplate(const QString &dataFolder, const QString &name)
{
    return deleteDataFile(dataFolder, name + templateExtension());
}

FileResult setTemplateReadOnly(const QString &dataFolder, const QString &name, bool readOnly)
{
    const QString path = existingTemplatePath(dataFolder, name);
    // A missing template reports not found, with the path built from the name as given.
    if (path.isEmpty())
        return notFound(joinPath(withTrailingSeparator(dataFolder), name + templateExtension()));
    return setReadOnlyFile(path, readOnly);
}

} // namespace tess
