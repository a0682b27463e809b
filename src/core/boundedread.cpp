/*
 * Reads a whole file into memory only when it fits a per-kind size bound, turning a larger file
 * into a failure whose reason names its size and the bound. readTextFile decodes what
 * readWholeFile gives, so both refuse the same files.
 */
#include "core/boundedread.h"

#include <QFile>
#include <algorithm>

namespace tess {

QString tooLargeReason(qint64 size, const SizeBound &bound)
{
    return QStringLiteral("The file holds %1 bytes, more than %2 can hold (at most %3 bytes); it is not read.")
        .arg(size)
        .arg(QLatin1String(bound.kind))
        .arg(bound.maxBytes);
}

FileResult readWholeFile(const QString &path, QByteArray &bytes, const SizeBound &bound)
{
    bytes.clear();
    QFile f(path);
    FileResult r = openRegularFile(f, QIODevice::ReadOnly);
    if (!r.ok())
        return r;
    const auto refuse = [&r, &path](const QString &reason) {
        return r = fileFailure(kPathFileAccessError, path, reason);
    };
    if (f.size() > bound.maxBytes)
        return refuse(tooLargeReason(f.size(), bound));
    // A file that grows while it is read is cut off one byte past its bound.
    bytes = f.read(bound.maxBytes + 1);
    if (f.error() != QFileDevice::NoError) {
        bytes.clear();
        return refuse(f.errorString());
    }
    if (bytes.size() > bound.maxBytes) {
        bytes.clear();
        // The extra byte read is what shows that the file grew; the size reported is at least one
        // past the bound even when size() still gives the earlier, smaller length.
        return refuse(tooLargeReason(std::max(f.size(), bound.maxBytes + 1), bound));
    }
    return r;
}

FileResult readTextFile(const QString &path, QString &text, TextEncoding *encoding, const SizeBound &bound)
{
    QByteArray bytes;
    const FileResult r = readWholeFile(path, bytes, bound);
    return textOfReadBytes(r, bytes, text, encoding);
}

} // namespace tess
