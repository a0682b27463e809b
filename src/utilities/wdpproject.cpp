/*
 * Extracts the drawing lines of a project file and turns them into queue paths.
 * readWdpDrawingLines splits the file's text into lines and keeps the ones that name drawings.
 * wdpQueuePaths prefixes each line with the project folder, and wdpNotInProjectPaths keeps the
 * folder's names that no drawing line matches.
 */
#include "utilities/wdpproject.h"

#include "core/boundedread.h"
#include "core/pathtext.h"
#include "core/textfiles.h"

#include <QSet>

namespace tess {

WdpDrawings readWdpDrawingLines(const QString &projectFile)
{
    WdpDrawings result;
    // Read by the program's rule for text files: a project saved as UTF-16 reads as text, and a file
    // that is not text fails.
    QString text;
    // A project lists its drawings a line each: tens of thousands come nowhere near this.
    constexpr SizeBound bound{64 * 1024 * 1024, "a project file"};
    result.file = readTextFile(projectFile, text, nullptr, bound);
    if (!result.file.ok())
        return result;
    // start marks where the current line begins; take(end) keeps text[start, end) unless it is
    // empty or begins with *, + or ?.
    qsizetype start = 0;
    const qsizetype n = text.size();
    auto take = [&](qsizetype end) {
        const QString line = text.mid(start, end - start);
        if (!line.isEmpty() && line.at(0) != QLatin1Char('*') && line.at(0) != QLatin1Char('+') &&
            line.at(0) != QLatin1Char('?'))
            result.lines.append(line);
    };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            take(i);
            // CR LF ends one line, not two: "a\r\n\r\nb" gives "a", an empty line that is dropped,
            // and "b".
            if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            start = i + 1;
        }
    }
    // A last line without a line end is kept; a final line end leaves start == n and adds nothing.
    if (start < n)
        take(n);
    return result;
}

QString wdpProjectFolder(const QString &projectFile) { return ShlRemoveFileSpec(projectFile); }

QStringList wdpQueuePaths(const QString &projectFolder, const QStringList &drawingLines)
{
    const QString prefix = withTrailingSeparator(projectFolder, QLatin1Char('\\'));
    QStringList paths;
    paths.reserve(drawingLines.size());
    for (const QString &line : drawingLines)
        paths.append(prefix + line);
    return paths;
}

QStringList wdpNotInProjectPaths(const QString &projectFolder, const QStringList &folderNames,
                                 const QStringList &drawingLines)
{
    QSet<QString> listed;
    listed.reserve(drawingLines.size());
    // Whole lines are case-folded, with no path handling: "Sub\A.dwg" matches the folder name
    // "sub\a.dwg" but not "A.dwg".
    for (const QString &line : drawingLines)
        listed.insert(line.toCaseFolded());
    QStringList names;
    for (const QString &name : folderNames) {
        if (!name.isEmpty() && !listed.contains(name.toCaseFolded()))
            names.append(name);
    }
    return wdpQueuePaths(projectFolder, names);
}

} // namespace tess
