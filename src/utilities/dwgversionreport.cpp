#include "utilities/dwgversionreport.h"

#include "core/appenvironment.h"
#include "core/messages.h"
#include "core/textfiles.h"

namespace tess {

QString dwgVersionReportPath()
{
    return AppEnvironment::dataFolder() + AppEnvironment::loginName() + QStringLiteral("-DWGVersion.csv");
}

DwgVersionReport dwgVersionReport(const QStringList &entries, const DwgHeaderReader &reader)
{
    DwgVersionReport report;
    QString text;
    for (const QString &entry : entries) {
        const DwgRevision rev = ReturnDWGFileREV(entry, reader);
        if (!rev.error.isEmpty())
            report.readErrors.append(rev.error);
        text += rev.name + QStringLiteral(", ") + entry + QStringLiteral("\r\n");
    }
    // The system's code page, as every text file of the program (UTF-8 with its mark when it cannot
    // hold every path).
    report.bytes = encodeText(text, TextEncoding::System);
    return report;
}

DwgVersionReportResult writeDwgVersionReport(const QStringList &entries, const DwgHeaderReader &reader)
{
    DwgVersionReport report = dwgVersionReport(entries, reader);
    DwgVersionReportResult result;
    result.readErrors = std::move(report.readErrors);
    result.file = writeWholeFile(dwgVersionReportPath(), report.bytes);
    return result;
}

QString dwgVersionReportFailureMessage(const FileResult &r)
{
    return fileFailureMessage(QStringLiteral("The drawing-version report could not be written"), r);
}

} // namespace tess
