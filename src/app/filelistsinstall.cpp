/*
 * Hooks the File Lists window into the main window. The queue pane's button and the Queue menu
 * item share one opener. It shows a window that is made at the first opening and then kept. Each
 * time that window closes, its list is refreshed and the main window's queue controls are brought
 * up to date.
 */
#include "app/filelistsinstall.h"

#include "app/featurehost.h"
#include "core/drawingqueue.h"
#include "core/scriptfacts.h"
#include "mainwin/frmMain.h"
#include "mainwin/queuepane.h"
#include "utilities/frmFileLists.h"
#include "widgets/keptwindow.h"

#include <QAction>
#include <QPointer>
#include <QPushButton>
#include <memory>

namespace tess {

void installFileLists(FeatureHost &app, frmMain &w)
{
    // The window is made at its first opening; "&Close" and a load only hide it, its close box
    // discards it.
    auto window = std::make_shared<KeptWindow<frmFileLists>>([&app, &w] {
        auto *lists = new frmFileLists(*w.queue(), &w);
        QObject::connect(lists, &frmFileLists::listLoaded, &w, &frmMain::showLoadedList);
        QObject::connect(lists, &frmFileLists::metaScanRequested, &app, &FeatureHost::metaScanRequested);
        return lists;
    });
    auto open = [&w, window] {
        // The guarded pointer becomes null if the window is deleted during exec(), so a discarded
        // window is never refreshed.
        QPointer<frmFileLists> lists = window->get();
        lists->exec();
        if (lists)
            lists->refreshFileList();
        w.RefreshQueueControls();
    };
    QObject::connect(w.queuePane(), &QueuePane::fileListsRequested, &w, open);
    QAction *item = w.addMenuItem(MainMenu::Queue, QStringLiteral("mnuFileLists"), QStringLiteral("&File Lists"));
    QObject::connect(item, &QAction::triggered, &w, open);
}

} // namespace tess
