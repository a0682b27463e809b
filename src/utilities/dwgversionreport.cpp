/*
 * Builds the drawing-version report. dwgVersionReport asks ReturnDWGFileREV about each queued
 * path, in queue order, and collects one text line per drawing, plus the message of each drawing
 * whose header could not be read. It encodes the text once, at the end. writeDwgVersionReport
 * wraps it and writes the whole file to the per-user path only when the run reached the last
 * entry, so a stopped run leaves the file as it was.
 */
#include "utilities/dwgversionreport.h"

#include "core/appenvironment.h"
#include "core/endrequest.h"
#include "core/messages.h"
#include "core/textfiles.h"

namespace tess {

QString dwgVersionReportPath()
{
    return AppEnvironment::dataFolder() + AppEnvironment::loginName() + QStringLiteral("-DWGVersion.csv");
}

DwgVersionReportRun dwgVersionReport(const QStringList &entries, const DwgHeaderReader &reader, ScanProgress *progress)
{
    DwgVersionReportRun run;
    ScanPacer pacer(progress);
    const QString total = QString::number(entries.size());
    QString text;
    qsizetype read = 0;
    for (const QString &entry : entries) {
        // Checked before each drawing, so a stop falls between drawings and the text built so far
        // holds only whole lines.
        if (progress && (progress->stopRequested() || endRequested())) { // Stop, or the program's end
            run.stopped = true;
            break;
        }
        // A drawing whose code is none of the eight still gets its line, with nothing before the
        // comma.
        const DwgRevision rev = ReturnDWGFileREV(entry, reader);
        if (!rev.error.isEmpty())
            run.report.readErrors.append(rev.error);
        text += rev.name + QStringLiteral(", ") + entry + QStringLiteral("\r\n");
        ++read;
        if (pacer.due())
            pacer.update(QStringLiteral("%1 of %2 drawings read").arg(read).arg(total));
    }
    // The system's code page, as every text file of the program (UTF-8 with its mark when it cannot
    // hold every path).
    run.report.bytes = encodeText(text, TextEncoding::System);
    return run;
}

DwgVersionReportResult writeDwgVersionReport(const QStringList &entries, const DwgHeaderReader &reader,
                                             ScanProgress *progress)
{
    DwgVersionReportRun run = dwgVersionReport(entries, reader, progress);
    DwgVersionReportResult result;
    result.readErrors = std::move(run.report.readErrors);
    result.stopped = run.stopped;
    if (!run.stopped)
        result.file = writeWholeFile(dwgVersionReportPath(), run.report.bytes);
    return result;
}

QString dwgVersionReportFailureMessage(const FileResult &r)
{
    return fileFailureMessage(QStringLiteral("The drawing-version report could not be written"), r);
}

} // namespace tess
