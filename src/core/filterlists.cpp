/*
 * Finds, reads and extends the stored filter lists. filterListPath builds a list's file name in
 * the data folder from a window's config. loadFilterList reads that file in the favourites' format
 * and creates it empty when it is missing. addFilterPattern inserts into the list loadFilterList
 * returns sorted.
 */
#include "core/filterlists.h"

#include "core/appenvironment.h"
#include "core/favourites.h"

#include <QFile>

namespace tess {

const FilterWindowConfig &drawingFilterConfig()
{
    static const FilterWindowConfig config{
        "frmDWGFilter",   " Manage Filters",           "*.dwg", "Show Personal Filters", "DWGFilter.DAT",
        "-DWGFilter.DAT", OtherKeys::DWGFilterPersonal};
    return config;
}

QString filterListPath(const FilterWindowConfig &config, bool personal)
{
    if (personal)
        return AppEnvironment::dataFolder() + AppEnvironment::loginName() + QString::fromLatin1(config.personalEnding);
    return AppEnvironment::dataFolder() + QString::fromLatin1(config.sharedFile);
}

FilterListRead loadFilterList(const QString &path)
{
    // The list file has the favourites' format: one entry a line, blank lines included.
    FavoritesRead read = readFavoritesFile(path);
    FilterListRead out;
    out.result = read.result;
    out.entries = read.entries;
    out.encoding = read.encoding;
    // A read that succeeded on a file that does not exist gets the file created empty; created
    // tells whether that write worked.
    if (out.result.ok() && !QFile::exists(path)) {
        out.result = writeWholeFile(path, QByteArray());
        out.created = out.result.ok();
    }
    // Sorted whether or not the creation failed.
    sortIgnoringCase(out.entries);
    return out;
}

bool addFilterPattern(QStringList &sorted, const QString &text)
{
    // Only an exact duplicate is refused, so "A.dwg" is added beside "a.dwg".
    if (text.isEmpty() || sorted.contains(text, Qt::CaseSensitive))
        return false;
    sorted.insert(sortedInsertPosition(sorted, text), text);
    return true;
}

} // namespace tess
