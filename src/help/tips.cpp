/*
 * Finds and reads the tips file, turns its lines into tips, and supplies the index arithmetic and
 * the texts the tips window shows. readTipsFile is the entry point. It reads the whole file under
 * a size bound, sorts the outcome into a status, and splits the text into one tip per line. The
 * index functions keep a position within 0..count-1, wrapping at both ends, and give 0 when the
 * count is zero or less.
 */
#include "help/tips.h"

#include "core/appenvironment.h"
#include "core/boundedread.h"
#include "core/fileio.h"
#include "core/textfiles.h"

#include <QDir>
#include <QFileInfo>

namespace tess {

namespace {

const QString &tipsFileName()
{
    static const QString name = QStringLiteral("tips.txt");
    return name;
}

} // namespace

QString tipsFilePath()
{
    const QString data = AppEnvironment::programFolder() + QStringLiteral("/DATA");
    const QString exact = data + QLatin1Char('/') + tipsFileName();
    if (QFileInfo::exists(exact))
        return exact;
    // File names in the program's own folders are found whatever their letter case ("TIPS.TXT").
    const QStringList found = QDir(data).entryList({tipsFileName()}, QDir::Files | QDir::Hidden, QDir::Name);
    // With no match the exact path is returned, and readTipsFile then reports the file as missing.
    return found.isEmpty() ? exact : data + QLatin1Char('/') + found.first();
}

QString tipWithParagraphs(const QString &line)
{
    QString text = line;
    // Two spaces inside a line mark a paragraph break: "Open it.  Save it." becomes two paragraphs
    // with a blank line between them. Replacements do not overlap, so four spaces give two breaks
    // and three give one break followed by a space.
    text.replace(QStringLiteral("  "), QStringLiteral("\r\n\r\n"));
    return text;
}

QStringList tipsFromBytes(const QByteArray &bytes)
{
    // An empty file gives no tips, which readTipsFile reports as Empty.
    if (bytes.isEmpty())
        return {};
    // One final line end is dropped, every other CR LF, lone LF or lone CR ends a line.
    const QStringList lines = textFromFileBytes(bytes).split(QLatin1Char('\n'));
    QStringList tips;
    tips.reserve(lines.size());
    for (const QString &line : lines)
        tips.append(tipWithParagraphs(line));
    return tips;
}

TipsFile readTipsFile(const QString &path)
{
    TipsFile file;
    file.path = path;
    QByteArray bytes;
    // At most 16 * 1024 * 1024 = 16,777,216 bytes are read.
    constexpr SizeBound bound{16 * 1024 * 1024, "a tips file"};
    const FileResult r = readWholeFile(path, bytes, bound);
    // No DATA folder means no tips file either: the same message as for a missing file.
    if (r.error == kFileNotFound || r.error == kPathNotFound) {
        file.status = TipsFile::Status::Missing;
        return file;
    }
    // Any other failure keeps its reason, which tipsFileUnreadableText shows together with the
    // path stored above.
    if (!r.ok()) {
        file.status = TipsFile::Status::Unreadable;
        file.reason = r.reason;
        return file;
    }
    file.tips = tipsFromBytes(bytes);
    file.status = file.tips.isEmpty() ? TipsFile::Status::Empty : TipsFile::Status::Loaded;
    return file;
}

int firstTipIndex(const QString &storedTipNumber, int count)
{
    if (count <= 0)
        return 0;
    bool ok = false;
    // The number is read as 64 bits, so a very large stored value fails the range test below
    // rather than overflowing.
    const qint64 stored = storedTipNumber.trimmed().toLongLong(&ok);
    // A stored value that does not parse, is negative, or lies past the end (a file now shorter
    // than the one it was stored for) starts at the first tip.
    if (!ok || stored < 0 || stored >= count)
        return 0;
    // The last tip wraps to the first: with 5 tips, a stored "4" gives 0 and " 2 " gives 3.
    return stored + 1 < count ? int(stored + 1) : 0;
}

int nextTipIndex(int current, int count)
{
    if (count <= 0)
        return 0;
    return current + 1 >= count || current < 0 ? 0 : current + 1;
}

int previousTipIndex(int current, int count)
{
    if (count <= 0)
        return 0;
    // Position 0 wraps to count - 1; with 5 tips, 0 gives 4 and 3 gives 2.
    return current - 1 < 0 || current > count ? count - 1 : current - 1;
}

QString tipPositionText(int current, int count)
{
    // The zero-based position is shown one-based: 0 of 12 gives "Tip 1/12".
    return QStringLiteral("Tip ") + QString::number(current + 1) + QLatin1Char('/') + QString::number(count);
}

QString tipsFileMissingText() { return QStringLiteral("TIPS.TXT file not found in Tessaline directory"); }

QString tipsFileEmptyText() { return QStringLiteral("TIPS.TXT file is empty"); }

QString tipsFileUnreadableText(const TipsFile &file)
{
    return QStringLiteral("TIPS.TXT file could not be read:\r\n") + QDir::toNativeSeparators(file.path) +
           QStringLiteral("\r\n\r\n") + file.reason;
}

} // namespace tess
