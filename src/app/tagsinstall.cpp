/*
 * Makes the tag managers and puts the user and project tag managers on the Tools menu. The
 * managers read the file selection's folder through a callback, and the user tag manager is
 * configured through a setup callback that routes its status text and its stored settings back to
 * the main window.
 */
#include "app/tagsinstall.h"

#include "app/featurehost.h"
#include "core/fileselection.h"
#include "core/mainsettings.h"
#include "mainwin/frmMain.h"
#include "tags/frmVARSetup.h"
#include "tags/tagmanagers.h"
#include "tags/usertagform.h"

#include <QAction>
#include <QKeySequence>

namespace tess {

TagManagers *makeTagManagers(frmMain &w)
{
    FileSelection *files = w.files();
    // The callback reads the folder each time it is called, so the managers see the folder current
    // at that moment, not at creation.
    return new TagManagers(&w, [files] { return files->folder(); });
}

void installTags(FeatureHost &app, frmMain &w, TagManagers &tags)
{
    TagManagers *managers = &tags;

    // The manager itself is made at its first use; the settings it would have tidied on loading
    // are tidied now, before the main window shows them.
    normalizeUserTagMembers(mainSettings());
    // When a user tag manager is stored, settingsApplied fires, so anything connected to it (the
    // script list folder, the wizard menu rule) is re-applied.
    managers->setUserTagManagerSetup([&app, &w](frmVARSetup *user) {
        user->setStatusReporter([&w](const QString &text) { w.showStatus(text); });
        QObject::connect(user, &frmVARSetup::settingsStored, &app, &FeatureHost::settingsApplied);
    });

    // Both items go before "mnubreak001" and are hidden in simple mode; Ctrl+T opens the user
    // manager, Ctrl+P the project one.
    QAction *userItem =
        w.addMenuItem(MainMenu::Tools, QStringLiteral("mnuUserTagManager"), QStringLiteral("User Tag M&anager"),
                      QStringLiteral("mnubreak001"), ItemTrait::HiddenInSimpleMode);
    userItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    QObject::connect(userItem, &QAction::triggered, managers, [managers, &w] { managers->showUserTagManager(&w); });

    QAction *projectItem =
        w.addMenuItem(MainMenu::Tools, QStringLiteral("mnuProjectTagManager"), QStringLiteral("Project Tag &Manager"),
                      QStringLiteral("mnubreak001"), ItemTrait::HiddenInSimpleMode);
    projectItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    QObject::connect(projectItem, &QAction::triggered, managers,
                     [managers, &w] { managers->showProjectTagManager(&w); });
}

} // namespace tess
