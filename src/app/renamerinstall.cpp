/*
 * Adds the Tools item "&File Renamer" (Ctrl+R). It opens the renamer modally on the main window's
 * queue and file selection, after duplicates are removed, the composer checks the queue and the
 * user confirms a warning. The composer may be null; the check is then skipped and the renamer is
 * told of zero problems.
 */
#include "app/renamerinstall.h"

#include "app/featurehost.h"
#include "batch/batchcomposer.h"
#include "batch/frmFileErrorReport.h"
#include "core/drawingqueue.h"
#include "core/fileselection.h"
#include "core/mainsettings.h"
#include "core/prompts.h"
#include "mainwin/frmMain.h"
#include "utilities/frmFileRenamer.h"

#include <QAction>
#include <QKeySequence>

namespace tess {

namespace {

QString renamerWarning()
{
    return QStringList{QStringLiteral("WARNING"),
                       QStringLiteral("The Renamer function must be used with care!!"),
                       QString(),
                       QStringLiteral("--Use it at Your Own Risk--"),
                       QString(),
                       QStringLiteral("Please rename copies of your files, and"),
                       QStringLiteral("keep the originals in a safe place."),
                       QString(),
                       QStringLiteral("Continue?")}
        .join(QStringLiteral("\r\n"));
}

// "&File Renamer": duplicates out of the queue, the queue checked, the warning, then the renamer.
void mnuRenamer_Click(frmMain &w, BatchComposer *composer)
{
    // Duplicates are removed first, so the check and the renamer both see the cleaned queue.
    w.removeQueueDuplicates();
    if (composer && !composer->VerifyQueueFiles())
        return;
    // The second button, Cancel, is the default. Any answer but OK ends here.
    if (msgBox(renamerWarning(), vbOKCancel | vbInformation | vbDefaultButton2) != vbOK)
        return;
    // The count is taken from the report that the check just before it filled.
    const int problems = composer ? composer->fileErrorReport()->problemCount() : 0;
    frmFileRenamer renamer(*w.queue(), w.files(), problems, &w);
    renamer.exec();
}

} // namespace

void installRenamer(FeatureHost &app, frmMain &w, BatchComposer *composer)
{
    Q_UNUSED(app);
    QAction *item = w.addMenuItem(MainMenu::Tools, QStringLiteral("mnuRenamer"), QStringLiteral("&File Renamer"),
                                  QStringLiteral("mnuNightRun"), ItemTrait::HiddenInSimpleMode | ItemTrait::NeedsQueue);
    item->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    QObject::connect(item, &QAction::triggered, &w, [&w, composer] { mnuRenamer_Click(w, composer); });
}

} // namespace tess
