#pragma once
// The drawing-version report: one line per queued drawing, in queue order, naming the release that
// wrote it, in the per-user file login name + "-DWGVersion.csv" in DATA. The file is written whole
// through the file module, so a report that cannot be written leaves the previous one as it was.

#include "core/fileio.h"
#include "core/listutils.h"
#include "utilities/dwgrevision.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tess {

// DATA + login name + "-DWGVersion.csv".
QString dwgVersionReportPath();

struct DwgVersionReport {
    QByteArray bytes;       // release name + ", " + entry + CR LF for each entry
    QStringList readErrors; // the messages of drawings whose header could not be read
};

// The report of the queue's entries (each written as the queue holds it, its case unchanged). With a
// progress, its label counts the drawings read ("<n> of <total> drawings read"), and its stop request
// ends the report after the drawing in hand: `stopped` is then set and the report is not whole.
struct DwgVersionReportRun {
    DwgVersionReport report;
    bool stopped = false;
};
DwgVersionReportRun dwgVersionReport(const QStringList &entries, const DwgHeaderReader &reader = readDwgHeader,
                                     ScanProgress *progress = nullptr);

// The report written to dwgVersionReportPath(); the result names a failure. A report stopped before
// its last drawing is not written (`stopped`), so the file holds the previous report or none.
struct DwgVersionReportResult {
    FileResult file;
    QStringList readErrors;
    bool stopped = false;
};
DwgVersionReportResult writeDwgVersionReport(const QStringList &entries, const DwgHeaderReader &reader = readDwgHeader,
                                             ScanProgress *progress = nullptr);

// The message of a report that could not be written: the file and the reason.
QString dwgVersionReportFailureMessage(const FileResult &r);

} // namespace tess
