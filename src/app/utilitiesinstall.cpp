/*
 * Installs the file lists, the two pick windows, "Combine Text Files", the revision scan and the
 * project-file prompt. Each KeptWindow holds a factory that captures the main window, and the
 * window is built only when it is needed; the shared pointers live in the connected lambdas, so
 * each KeptWindow lasts as long as its connection.
 */
#include "app/utilitiesinstall.h"

#include "app/featurehost.h"
#include "app/filelistsinstall.h"
#include "app/revscaninstall.h"
#include "core/drawingqueue.h"
#include "core/fileselection.h"
#include "mainwin/fileselectorpane.h"
#include "mainwin/frmMain.h"
#include "utilities/frmCombineTextFiles.h"
#include "utilities/frmQueueQuickPick.h"
#include "utilities/frmQuickPick.h"
#include "utilities/frmWDPPrompt.h"
#include "widgets/keptwindow.h"

#include <QAction>
#include <QPointer>

namespace tess {

void installUtilities(FeatureHost &app, frmMain &w)
{
    installFileLists(app, w);
    FileSelectorPane *files = w.fileSelector();
    // The pick windows are made at their opening and released by their closing.
    auto quickPick = std::make_shared<KeptWindow<frmQuickPick>>([&w] { return new frmQuickPick(*w.files(), &w); });
    QObject::connect(files, &FileSelectorPane::quickPickRequested, &w, [quickPick] { cmdQuickPick_Click(*quickPick); });
    auto queuePick = std::make_shared<KeptWindow<frmQueueQuickPick>>(
        [&w] { return new frmQueueQuickPick(*w.queue(), *w.files(), &w); });
    QObject::connect(&w, &frmMain::queueQuickPickRequested, &w, [queuePick] { cmdQueueQuickPick_Click(*queuePick); });

    QAction *combine =
        w.addMenuItem(MainMenu::Tools, QStringLiteral("mnuCombineText"), QStringLiteral("Combine &Text Files"),
                      QStringLiteral("mnubreak002"), ItemTrait::NeedsTextFileQueue);
    QObject::connect(combine, &QAction::triggered, &w, [&w] {
        // The dialog takes the queue entries and the folder as they stand at the click, and it is
        // destroyed when exec returns.
        frmCombineTextFiles dialog(w.queue()->entries(), w.files()->folder(), &w);
        dialog.exec();
    });
    installRevScan(w);
    w.RefreshQueueControls();

    // The prompt is created at its first opening; "&Close" only hides it.
    auto prompt =
        std::make_shared<KeptWindow<frmWDPPrompt>>([&w] { return new frmWDPPrompt(*w.queue(), *w.files(), &w); });
    // Each prompt reuses the one kept dialog: the project is set first, so an earlier project
    // shown in a hidden dialog is replaced before it opens modally.
    files->setProjectFilePrompt([prompt](const QString &project) {
        frmWDPPrompt *dialog = prompt->get();
        dialog->setProjectFile(project);
        dialog->exec();
    });
}

} // namespace tess
