/*
 * Checks each queued drawing path for access problems, formats the progress percentage, and drops
 * chosen paths from a queue. verifyQueueFiles makes one pass, asking a DrawingAccessCache about
 * each path and reporting through a paced ScanProgress.
 */
#include "batch/queueverification.h"

#include "batch/drawingaccess.h"

#include "core/endrequest.h"
#include "core/listutils.h"

namespace tess {

QString QueueProblem::shown() const { return kind == Missing ? path.toUpper() : path.toLower(); }

QString percentText(qint64 part, qint64 whole)
{
    if (whole <= 0)
        return QStringLiteral("0");
    // Exact integer rounding of part / whole to two decimals: q hundredths and a remainder r / whole.
    const qint64 scaled = part * 100;
    // Ties round to even: 1 of 8 gives 100 / 8 = 12 remainder 4, an exact half with q even, so
    // "12"; 3 of 8 gives 37 remainder 4 with q odd, so "38".
    qint64 q = scaled / whole;
    const qint64 r = scaled % whole;
    if (2 * r > whole || (2 * r == whole && q % 2 != 0))
        ++q;
    return QString::number(q);
}

QList<QueueProblem> verifyQueueFiles(const QStringList &queue, ScanProgress *progress)
{
    QList<QueueProblem> problems;
    ScanPacer pacer(progress);
    pacer.update(QStringLiteral("Buffering File Names"));
    const qint64 total = queue.size();
    qint64 tested = 0;
    DrawingAccessCache access;
    for (const QString &path : queue) {
        const DrawingAccess a = access.of(path);
        if (!a.exists) {
            problems.append({path, QueueProblem::Missing});
        } else {
            if (!a.usable)
                problems.append({path, QueueProblem::Locked});
            if (a.readOnly)
                problems.append({path, QueueProblem::ReadOnly});
        }
        ++tested;
        // The last path always forces an update, so an unstopped check ends by showing "100%
        // Complete" even when the pacer is not due.
        if (pacer.due() || tested == total)
            pacer.update(percentText(tested, total) + QStringLiteral("% Complete"));
        if (progress && (progress->stopRequested() || endRequested())) // Stop, or the program's end
            break;
    }
    return problems;
}

QStringList removeQueueEntries(const QStringList &queue, const QSet<QString> &paths)
{
    if (paths.isEmpty())
        return queue;
    QStringList kept;
    kept.reserve(queue.size());
    for (const QString &entry : queue)
        if (!paths.contains(entry))
            kept.append(entry);
    return kept;
}

} // namespace tess
