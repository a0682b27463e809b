/*
 * Reads and writes the wizard row files and builds the texts of their failure boxes. The two
 * RowFileKind singletons fix each family's extension, state suffix, line count and the names its
 * error boxes use. readRowFile finds the file ignoring letter case, reads it within a 16 MiB bound
 * and trims it to the kind's line count. writeRowFile turns texts into bytes through rowFileBytes
 * and writes them whole. The encoding a RowFileRead reports can be passed back to a later write.
 */
#include "wizards/rowfiles.h"

#include "core/boundedread.h"
#include "core/messages.h"
#include "core/pathtext.h"
#include "core/statefiles.h"
#include "core/systemfacts.h"
#include "core/textfiles.h"
#include "tags/datafilenames.h"
#include "wizards/wizardscript.h"

namespace tess {

const RowFileKind &RowFileKind::titleBlock()
{
    // A function-local static is built once, on the first call, so every caller gets a reference
    // to the same object for the whole run.
    static const RowFileKind kind{QStringLiteral(".TBW"), QStringLiteral("-tbw.tmp"), kTitleBlockFileLines,
                                  QStringLiteral("SaveTBW"), QStringLiteral("frmTBWiz")};
    return kind;
}

const RowFileKind &RowFileKind::layout()
{
    static const RowFileKind kind{QStringLiteral(".ltw"), QStringLiteral("-LTW.tmp"), kLayoutFileLines,
                                  QStringLiteral("SaveLTW"), QStringLiteral("frmLayWiz")};
    return kind;
}

QString RowFileKind::stateFileName() const { return GetUserNameClean() + stateSuffix; }

QByteArray rowFileBytes(const QStringList &texts, TextEncoding encoding)
{
    // Each text is first reduced to one line, so a text holding a line break still takes exactly
    // one line and the file keeps its fixed line count.
    QStringList lines;
    lines.reserve(texts.size());
    for (const QString &t : texts)
        lines << singleLineAnswer(t);
    // The System encoding goes through the state-file writer. Any other encoding ends each line
    // with CR LF and then encodes: texts "A" and "" give "A\r\n\r\n".
    if (encoding == TextEncoding::System)
        return stateLinesBytes(lines);
    QString text;
    for (const QString &line : std::as_const(lines))
        text += line + QLatin1String("\r\n");
    return encodeText(text, encoding);
}

RowFileRead readRowFile(const QString &dataFolder, const QString &fileName, const RowFileKind &kind)
{
    RowFileRead r;
    r.expected = kind.lines;
    const QString onDisk = findFileIgnoringCase(dataFolder, fileName);
    // With no match on disk, the path is still built from the name asked for, so callers can show
    // it; status keeps its default, NotFound.
    r.path = joinPath(withTrailingSeparator(dataFolder), onDisk.isEmpty() ? fileName : onDisk);
    if (onDisk.isEmpty())
        return r;
    QString text;
    constexpr SizeBound bound{16 * 1024 * 1024, "a wizard's list file"};
    const FileResult read = readTextFile(r.path, text, &r.encoding, bound);
    if (!read.ok()) {
        // A file that disappears between the lookup and the read still counts as NotFound rather
        // than Failed.
        r.status = read.error == kFileNotFound ? RowFileRead::NotFound : RowFileRead::Failed;
        r.failure = read;
        return r;
    }
    r.status = RowFileRead::Read;
    r.lines = splitTextLines(text);
    // Extra lines are dropped. A shorter file keeps what it has and cutShort() reports it, for
    // example 60 lines read for the 101-line title-block kind.
    if (r.lines.size() > kind.lines)
        r.lines.resize(kind.lines);
    return r;
}

FileResult writeRowFile(const QString &dataFolder, const QString &fileName, const QStringList &texts,
                        TextEncoding encoding)
{
    return writeWholeFile(filePathForWriting(dataFolder, fileName), rowFileBytes(texts, encoding));
}

QStringList rowTemplateNames(const QString &dataFolder, const RowFileKind &kind)
{
    return dataFileTitles(dataFolder, kind.templateExtension, TitleOrder::Folder);
}

QString rowFileSaveFailureText(const FileResult &r, const RowFileKind &kind)
{
    // Only a denied permission and a missing path get their own texts; every other error falls
    // through to the unexpected-failure text.
    switch (r.error) {
    case kPermissionDenied: return QStringLiteral("File is Write protected...\r\n") + r.path + QStringLiteral("\r\n");
    case kPathNotFound:
        return QStringLiteral("\\DATA\\ directory does not exist in the Tessaline directory...\r\n Please create it, "
                              "and try saving again.");
    default: break;
    }
    // The result's own reason is preferred over the generic description of its error code.
    const QString reason = r.reason.isEmpty() ? fileErrorDescription(r.error) : r.reason;
    return unexpectedErrorText(r.error, reason, kind.saveProcedure, QStringLiteral("Form ") + kind.formName);
}

QString rowFileCutShortText(const QString &path)
{
    return QStringLiteral("Input past end-of file... file may be corrupted...\r\n") + path;
}

} // namespace tess
