/*
 * Maps each pick window to its four stored geometry settings, reads and writes them, builds the
 * "contains" pattern and the queue display names, and runs the open loop with its periodic
 * question. Writing tries every key and reports the failed positions instead of stopping at the
 * first failure.
 */
#include "utilities/pickwindows.h"

#include "core/pathtext.h"

namespace tess {

namespace {

struct GeometryKeys {
    const OtherSetting &left, &top, &width, &height;
};

GeometryKeys keysOf(PickWindow which)
{
    if (which == PickWindow::QuickPick)
        return {OtherKeys::QPLeft, OtherKeys::QPTop, OtherKeys::QPWidth, OtherKeys::QPHeight};
    // Any window other than QuickPick uses the queue window's keys.
    return {OtherKeys::QPQueueLeft, OtherKeys::QPQueueTop, OtherKeys::QPQueueWidth, OtherKeys::QPQueueHeight};
}

} // namespace

PickGeometry readPickGeometry(PickWindow which)
{
    const GeometryKeys k = keysOf(which);
    PickGeometry g;
    g.left = readOtherNumber(k.left);
    g.top = readOtherNumber(k.top);
    g.width = readOtherNumber(k.width);
    g.height = readOtherNumber(k.height);
    return g;
}

QList<int> writePickGeometry(PickWindow which, const PickGeometry &g)
{
    const GeometryKeys k = keysOf(which);
    const OtherSetting *keys[] = {&k.left, &k.top, &k.width, &k.height};
    const int values[] = {g.left, g.top, g.width, g.height};
    QList<int> unwritten;
    // All four keys are tried even after a failure; if only the width fails, the result is {2}.
    for (int i = 0; i < 4; ++i) {
        if (!writeOtherSetting(*keys[i], values[i]))
            unwritten.append(i);
    }
    return unwritten;
}

QString quickPickPattern(const QString &filterText) { return QLatin1Char('*') + filterText + QLatin1Char('*'); }

QStringList queuePickNames(const QStringList &queueEntries)
{
    QStringList names;
    names.reserve(queueEntries.size());
    for (const QString &entry : queueEntries)
        names.append(FileNameOf(entry));
    return names;
}

OpenRun openWithResourceWarning(const QStringList &paths, bool warn, int limit,
                                const std::function<void(const QString &)> &open,
                                const std::function<bool(int limit)> &askContinue)
{
    OpenRun run;
    // Counts files since the start or the last Yes. With a limit of 3 and 7 paths, the question
    // comes after the 3rd and 6th files, and a No after the 3rd leaves opened at 3. It is asked
    // after the last file too when the count lands on the limit, and after every file when the
    // limit is 0 or less.
    int sinceYes = 0;
    for (const QString &path : paths) {
        open(path);
        ++run.opened;
        ++sinceYes;
        if (warn && sinceYes >= limit) {
            if (!askContinue(limit)) {
                run.stopped = true;
                break;
            }
            sinceYes = 0;
        }
    }
    return run;
}

} // namespace tess
