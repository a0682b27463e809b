#include "mainwin/skiplist.h"

#include "core/appenvironment.h"
#include "core/boundedread.h"
#include "core/textfiles.h"

#include <QDir>

namespace tess {

QString skipListPath()
{
    return AppEnvironment::dataFolder() + QStringLiteral("!Skipped_") + AppEnvironment::loginName() +
           QStringLiteral(".lst");
}

FileResult appendToSkipList(const QString &path)
{
    const QString file = skipListPath();
    QDir().mkpath(AppEnvironment::dataFolder());
    QString text;
    TextEncoding encoding = TextEncoding::System;
    constexpr SizeBound bound{256 * 1024 * 1024, "a skip list"};
    FileResult r = readTextFile(file, text, &encoding, bound);
    if (!r.ok() && r.error != kFileNotFound)
        return r;
    // A last line without its line end gets one, so the new path starts a line of its own.
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n')) && !text.endsWith(QLatin1Char('\r')))
        text += QLatin1String("\r\n");
    // The lines already there keep their bytes: the file is written in the encoding it was read in,
    // or whole as UTF-8 with its mark when that cannot hold the new path.
    text += withCrLfLineEnds(path) + QLatin1String("\r\n");
    return writeWholeFile(file, encodeText(text, encoding));
}

} // namespace tess
