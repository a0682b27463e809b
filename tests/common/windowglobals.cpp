// The globals of the windows that the fixture watches (fixture.h): linked into every window test as
// an object, so they are registered before its first test runs.

#include "fixture.h"

#include "options/optionsfields.h"
#include "preview/frmDWGPreview.h"
#include "scripts/texteditor.h"
#include "widgets/frmScanStop.h"
#include "wizards/frmResetAcadSysVars.h"

namespace tess::test {

namespace {

QString yesNo(bool on) { return on ? QStringLiteral("yes") : QStringLiteral("no"); }

[[maybe_unused]] const bool registered = [] {
    // The scan window is loaded once and kept for the run: a later scan finds it as this test left
    // it (a stop request stops that scan at its first step).
    watchGlobal(QStringLiteral("scan window"), [] {
        if (!frmScanStop::isLoaded())
            return QStringLiteral("shown no, modal no, stop no");
        const frmScanStop *scan = frmScanStop::instance();
        return QStringLiteral("shown %1, modal %2, stop %3")
            .arg(yesNo(scan->isVisible()), yesNo(scan->windowModality() != Qt::NonModal), yesNo(scan->stopRequested()));
    });
    // The Options dialog's ways, installed by the main window and removed with it.
    watchGlobal(QStringLiteral("Options dialog"), [] {
        return QStringLiteral("dialog %1, maker %2, editor's opener %3, reset window's ways \"%4\"")
            .arg(yesNo(installedOptionsFields() != nullptr), yesNo(optionsFieldsMakerInstalled()),
                 yesNo(optionsOpenerInstalled()), frmResetAcadSysVars::installedOptionsWays());
    });
    // The preview window, which goes with its owner (the main window), and that owner.
    watchGlobal(QStringLiteral("preview window"), [] {
        return QStringLiteral("loaded %1, owner %2")
            .arg(yesNo(frmDWGPreview::loadedInstance() != nullptr), yesNo(frmDWGPreview::owner() != nullptr));
    });
    return true;
}();

} // namespace

} // namespace tess::test
