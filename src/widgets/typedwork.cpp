/*
 * Walks the top-level windows and has each visible one that implements KeepsTypedWork keep its
 * typed work.
 */
#include "widgets/typedwork.h"

#include <QApplication>
#include <QWidget>

namespace tess {

void keepTypedWorkOfOpenWindows()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        if (auto *keeper = dynamic_cast<KeepsTypedWork *>(window))
            keeper->keepTypedWork();
    }
}

} // namespace tess
