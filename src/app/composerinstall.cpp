/*
 * Builds the batch composer for the main window and connects it to that window. A ComposerHost of
 * callbacks is all the composer sees of the window: the snapshot gathers what a composition needs,
 * and the others block input, show status, minimize and open the Options dialog. The composer is
 * parented to the window. It is then reached through the window's create request and three menu
 * items.
 */
#include "app/composerinstall.h"
#include "app/queueextrasinstall.h"

#include "app/featurehost.h"
#include "batch/batchcomposer.h"
#include "core/drawingqueue.h"
#include "core/mainsettings.h"
#include "core/scriptfacts.h"
#include "core/startup.h"
#include "mainwin/batchflowtab.h"
#include "mainwin/frmMain.h"
#include "mainwin/queuepane.h"
#include "mainwin/saveastab.h"
#include "options/optionsfields.h"
#include "scripts/simplescriptselector.h"
#include "scripts/texteditor.h"

#include <QAction>
#include <QMenu>

namespace tess {

BatchComposer *installComposer(FeatureHost &app, frmMain &w, SimpleScriptSelector *simple)
{
    Q_UNUSED(app);
    ComposerHost host;
    host.owner = &w;
    // Starts from MainSettings and then takes the batch-flow and SAVEAS tab values as the window
    // shows them, so edits not yet saved still go into the composition.
    host.snapshot = [&w] {
        CompositionSnapshot snap;
        snap.settings = mainSettings();
        // The batch-flow texts, the run switches and the SAVEAS values as the window shows them.
        w.batchFlowTab()->store(snap.settings);
        w.saveAsTab()->store(snap.settings);
        snap.queue = w.queue()->entries();
        // Without script facts, userScript keeps its default value.
        if (const ScriptFacts *script = w.scriptFacts())
            snap.userScript = script->scriptText();
        snap.programVersion = ProgramVersionString();
        return snap;
    };
    // With no simple selector there is nothing to reload, so this reports true; otherwise the
    // selector's reload result is passed on.
    host.reloadSimpleScript = [simple] { return !simple || simple->reloadBeforeComposing(); };
    host.setBusy = [&w](bool busy) { w.setInputBlocked(busy); };
    host.setStatus = [&w](const QString &text) { w.showStatus(text); };
    host.processedTotalChanged = [&w] { w.showComposedTotal(); };
    host.afterComposition = [&w] { w.disableSelectionCommands(); };
    host.addDirToFavorites = [&w] { addDirToFavoritesAutomatically(w); };
    host.openBatchScriptInEditor = [](const QString &path) { openBatchScriptInEditor(path); };
    host.minimizeWindow = [&w] { w.showMinimized(); };
    // The Options dialog, whichever installed it (none in some tests: then nothing shows).
    host.showOptions = [] { optionsFields()->showOutputSetting(); };
    host.optionsVisible = [] { return optionsFields()->isOnScreen(); };
    host.showOptionsModal = [](QWidget *owner) { optionsFields()->showModal(owner); };

    auto *composer = new BatchComposer(*w.queue(), host, &w);
    composer->setObjectName(QStringLiteral("BatchComposer"));
    // Compile goes through the composer's createPress, the same press the Create & RUN request
    // uses.
    QObject::connect(&w, &frmMain::createRequested, composer,
                     [composer] { composer->createPress().press([composer] { composer->Command1_Compile_Click(); }); });

    QAction *syntax =
        w.addMenuItem(MainMenu::Script, QStringLiteral("mnuCheckScriptSyntax"), QStringLiteral("&Check Script Syntax"),
                      QStringLiteral("mnublank001"), ItemTrait::HiddenInSimpleMode);
    QObject::connect(syntax, &QAction::triggered, composer, &BatchComposer::mnuCheckScriptSyntax_Click);
    QAction *verify =
        w.addMenuItem(MainMenu::Queue, QStringLiteral("mnuVerifyFilesInQueue"), QStringLiteral("&Verify Files"),
                      QStringLiteral("mnublank004"), ItemTrait::NeedsQueue);
    QObject::connect(verify, &QAction::triggered, composer, &BatchComposer::mnuVerifyFilesInQueue_Click);
    // The second Verify Files item is added only when the window has this submenu; both items run
    // the same handler.
    if (QMenu *checks = w.menuByName(QStringLiteral("mnuFileSystemChecks"))) {
        QAction *verify2 = w.addMenuItem(checks, QStringLiteral("mnuVerifyFiles2"), QStringLiteral("&Verify Files"),
                                         ItemTrait::NeedsQueue);
        QObject::connect(verify2, &QAction::triggered, composer, &BatchComposer::mnuVerifyFilesInQueue_Click);
    }
    return composer;
}

} // namespace tess
