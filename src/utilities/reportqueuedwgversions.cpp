#include "utilities/reportqueuedwgversions.h"

#include "core/endrequest.h"
#include "core/messages.h"
#include "core/prompts.h"
#include "scripts/texteditor.h"
#include "utilities/dwgversionreport.h"
#include "widgets/frmScanStop.h"
#include "widgets/waitcursor.h"

namespace tess {

void ReportQueueDwgVersions(const QStringList &queue, const DwgHeaderReader &reader)
{
    // The scan window lets the program's events run; a second press meanwhile starts nothing.
    static bool running = false;
    if (running)
        return;
    running = true;
    const WorkUnderWay work; // an end of the program stops it, then saves
    frmScanStop *scan = frmScanStop::instance();
    scan->setStopRequested(false);
    DwgVersionReportResult result;
    {
        WaitCursor wait;
        scan->label(QStringLiteral("0 of %1 drawings read").arg(queue.size()));
        scan->showScan();
        result = writeDwgVersionReport(queue, reader, scan);
        scan->hideScan();
        scan->setStopRequested(false);
    }
    running = false;
    // Stopped: the previous report stays as it was and nothing is opened.
    if (result.stopped)
        return;
    showMessagesOneByOne(result.readErrors, appTitle());
    if (!result.file.ok()) {
        msgBox(dwgVersionReportFailureMessage(result.file), vbOKOnly | vbExclamation, alertTitle());
        return;
    }
    OpenFileInEditor(dwgVersionReportPath());
}

} // namespace tess
