/*
 * Decides what each item dropped on the queue is taken for, and reads a dropped text file as a
 * list of drawing paths. classifyDroppedItem tries its rules in a fixed order. droppedListEntries
 * splits text into lines, strips enclosing quotes and keeps the lines that match a drive or rooted
 * drawing pattern. readDroppedFileList reads and decodes the file's bytes, then hands the text to
 * droppedListEntries.
 */
#include "mainwin/queuedrop.h"

#include "core/fileio.h"
#include "core/like.h"
#include "core/textfiles.h"

#include <QFileInfo>

namespace tess {

DroppedItemKind classifyDroppedItem(const QString &path, const QString &filterText)
{
    if (path.isEmpty())
        return DroppedItemKind::Ignored;
    // isDir is false for a path that does not exist, so a missing folder falls through to the
    // pattern tests.
    if (QFileInfo(path).isDir())
        return DroppedItemKind::Folder;
    // The filter test comes first, so a ".txt" file that the filter matches is queued itself and
    // is not read as a list.
    if (Like(path, filterText))
        return DroppedItemKind::Entry;
    if (Like(path, QStringLiteral("*.TXT")))
        return DroppedItemKind::FileList;
    return DroppedItemKind::Ignored;
}

QStringList droppedListEntries(QStringView text, const QString &dwgPattern)
{
    // The patterns are built once per call rather than once per line. With dwgPattern "*.dwg",
    // "C:\a\b.dwg" matches, because "?" stands for the drive letter.
    const LikePattern drivePath(QStringLiteral("?:\\") + dwgPattern);
#ifndef Q_OS_WIN
    const LikePattern rootedPath(QStringLiteral("/") + dwgPattern);
#endif
    QStringList out;
    qsizetype start = 0;
    const qsizetype n = text.size();
    // A break at the very end of the text gives no extra empty line, because the loop stops once
    // start reaches n.
    while (start < n) {
        qsizetype end = start;
        while (end < n && text.at(end) != u'\r' && text.at(end) != u'\n')
            ++end;
        QString line = text.mid(start, end - start).toString();
        // The line break: CR LF, CR or LF.
        start = end;
        if (start < n && text.at(start) == u'\r') {
            ++start;
            if (start < n && text.at(start) == u'\n')
                ++start;
        } else if (start < n) {
            ++start; // LF
        }

        // For example, "\"C:\x.dwg\"" becomes C:\x.dwg. A lone quote is too short for the first
        // test, so the second test empties it.
        if (line.size() >= 2 && line.front() == u'"' && line.back() == u'"')
            line = line.mid(1, line.size() - 2);
        else if (line == QLatin1String("\""))
            line.clear();
        if (line.isEmpty())
            continue;
#ifdef Q_OS_WIN
        const bool taken = drivePath.matches(line);
#else
        const bool taken = drivePath.matches(line) || rootedPath.matches(line);
#endif
        if (taken)
            out.append(line);
    }
    return out;
}

FileResult readDroppedFileList(const QString &path, const QString &dwgPattern, QStringList &entries,
                               QStringList *undecodable)
{
    const QFileInfo info(path);
    // Only a path that exists and is not a file is refused here; a missing path goes on to
    // readWholeFile, which reports it.
    if (info.exists() && !info.isFile())
        return {kPathFileAccessError, path, QStringLiteral("Not a regular file")};
    // A UTF-8 list with its mark sets a line that is not UTF-8 apart alone; any other list is read by
    // the program's reading rule, and one that is not text is refused whole.
    QByteArray bytes;
    FileResult r = readWholeFile(path, bytes);
    if (!r.ok())
        return r;
    QString text;
    if (bytes.startsWith(utf8ByteOrderMark())) {
        // The lines are decoded one by one after the mark and joined with LF, so
        // droppedListEntries splits them again at the same places.
        text = decodeLinesApart(bytes, QStringConverter::Utf8, utf8ByteOrderMark().size(), undecodable)
                   .join(QLatin1Char('\n'));
    } else {
        const DecodedText decoded = decodeTextBytes(bytes);
        // The failure reuses the result of the successful read, with its error and reason
        // replaced, and returns before entries is written.
        if (!decoded.ok) {
            r.error = kPathFileAccessError;
            r.reason = notTextReason(bytes);
            return r;
        }
        text = decoded.text;
    }
    entries = droppedListEntries(text, dwgPattern);
    return r;
}

} // namespace tess
