#include "utilities/queuelistfile.h"

#include "core/textfiles.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace tess {

namespace {

const QByteArray &utf8Bom()
{
    static const QByteArray bom("\xEF\xBB\xBF");
    return bom;
}

} // namespace

QString QueueListFile::extension() { return QStringLiteral(".LST"); }

QString QueueListFile::fileNameFor(const QString &listName, bool personal, const QString &login)
{
    return (personal ? login + QLatin1Char('-') : QString()) + listName + extension();
}

QByteArray QueueListFile::bytesOf(const QStringList &entries)
{
    QString text;
    for (const QString &e : entries)
        text += e + QStringLiteral("\r\n");
    // UTF-8 with its mark when the system's code page cannot carry every character of the queue.
    return encodeText(text, TextEncoding::System);
}

QStringList QueueListFile::linesOf(const QByteArray &bytes, QStringList *undecodable)
{
    // A UTF-8 list with its mark: a line that is not UTF-8 is set apart alone.
    if (bytes.startsWith(utf8Bom()))
        return decodeLinesApart(bytes, QStringConverter::Utf8, utf8Bom().size(), undecodable);
    const DecodedText decoded = decodeTextBytes(bytes);
    return decoded.ok ? splitTextLines(decoded.text) : QStringList();
}

FileResult QueueListFile::read(const QString &path, QStringList &lines, QStringList *undecodable)
{
    QByteArray bytes;
    FileResult r = readWholeFile(path, bytes);
    if (!r.ok())
        return r;
    if (!bytes.startsWith(utf8Bom()) && !decodeTextBytes(bytes).ok) {
        r.error = kPathFileAccessError;
        r.reason = path + QStringLiteral(": ") + notTextReason(bytes);
        return r;
    }
    lines = linesOf(bytes, undecodable);
    return r;
}

FileResult QueueListFile::write(const QString &path, const QStringList &entries)
{
    return writeWholeFile(path, bytesOf(entries));
}

} // namespace tess
