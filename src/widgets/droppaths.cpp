#include "widgets/droppaths.h"

#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace tess {

QStringList droppedLocalPaths(const QMimeData *data)
{
    QStringList paths;
    if (!data || !data->hasUrls())
        return paths;
    for (const QUrl &url : data->urls()) {
        if (url.isLocalFile())
            paths.append(QDir::toNativeSeparators(url.toLocalFile()));
    }
    return paths;
}

QStringList acceptLocalPathsAsCopy(QDropEvent *event)
{
    // A source that does not offer a copy would be told of a move whatever is set here (Qt falls
    // back to the source's own action), and a file manager deletes what it moved: refuse it.
    const QStringList paths =
        event->possibleActions().testFlag(Qt::CopyAction) ? droppedLocalPaths(event->mimeData()) : QStringList();
    if (paths.isEmpty()) {
        event->ignore();
        return paths;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    return paths;
}

} // namespace tess
