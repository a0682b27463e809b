/*
 * Drops on text boxes are screened by one filter on the whole application. For each drag-enter,
 * drag-move or drop event, textBoxOf finds the text box that receives it, and refused decides
 * whether to turn it away. A refused event is ignored and filtered, so the box never sees it.
 * installTextBoxRules keeps the filter in a guarded pointer, so a second call returns early.
 */
#include "widgets/textboxrules.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace tess {

namespace {

// The text box a drag event is delivered to: a line edit itself, a multi-line box by its viewport.
QWidget *textBoxOf(QObject *receiver)
{
    if (auto *line = qobject_cast<QLineEdit *>(receiver))
        return line;
    auto *viewport = qobject_cast<QWidget *>(receiver);
    if (!viewport)
        return nullptr;
    // A multi-line box takes its drag events on its viewport, so only a widget that is its scroll
    // area's own viewport counts. Any other child of a scroll area is passed over.
    auto *area = qobject_cast<QAbstractScrollArea *>(viewport->parentWidget());
    if (!area || area->viewport() != viewport)
        return nullptr;
    if (qobject_cast<QPlainTextEdit *>(area) || qobject_cast<QTextEdit *>(area))
        return area;
    return nullptr;
}

bool fromTheBoxItself(const QDropEvent *event, const QWidget *box)
{
    const auto *source = qobject_cast<const QWidget *>(event->source());
    return source && (source == box || box->isAncestorOf(source));
}

bool refused(const QDropEvent *event, const QWidget *box)
{
    // A drag carrying URLs is refused even as a copy from the box itself.
    if (event->mimeData() && event->mimeData()->hasUrls())
        return true;
    // Only a copy is taken from elsewhere: a move, and a link, are refused.
    return !fromTheBoxItself(event, box) && event->proposedAction() != Qt::CopyAction;
}

class TextBoxRules final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
            return false;
        const QWidget *box = textBoxOf(watched);
        if (!box || !refused(static_cast<QDropEvent *>(event), box))
            return false;
        // Ignoring marks the drag as not accepted. Returning true keeps the box from accepting it
        // on its own.
        event->ignore();
        return true;
    }
};

QPointer<TextBoxRules> installed;

} // namespace

void installTextBoxRules(QCoreApplication *app)
{
    if (!app || installed)
        return;
    installed = new TextBoxRules(app);
    app->installEventFilter(installed);
}

} // namespace tess
