#include "widgets/escapekey.h"

#include <QAbstractButton>
#include <QDialog>
#include <QKeyEvent>
#include <QPointer>

namespace tess {

namespace {

const char *const kHandlerName = "tessEscapeKey";

// Sees the key when it reaches the dialog: a control that uses Escape itself (an open list of a
// combo box, a menu) has taken it before.
class EscapeHandler final : public QObject
{
public:
    explicit EscapeHandler(QDialog *dialog) : QObject(dialog) { setObjectName(QLatin1String(kHandlerName)); }

    EscapeKey rule = EscapeKey::Closes;
    QPointer<QAbstractButton> cancel;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent *>(event)->key() != Qt::Key_Escape ||
            static_cast<QKeyEvent *>(event)->modifiers() != Qt::NoModifier)
            return QObject::eventFilter(watched, event);
        switch (rule) {
        case EscapeKey::Closes: return false; // the dialog's own key handling rejects it
        case EscapeKey::PressesCancel:
            if (cancel)
                cancel->click(); // nothing while the button is disabled
            break;
        case EscapeKey::Ignored: break;
        }
        event->accept();
        return true;
    }
};

EscapeHandler *handlerOf(const QDialog *dialog)
{
    return static_cast<EscapeHandler *>(
        dialog->findChild<QObject *>(QLatin1String(kHandlerName), Qt::FindDirectChildrenOnly));
}

} // namespace

void setEscapeKey(QDialog *dialog, EscapeKey rule, QAbstractButton *cancel)
{
    EscapeHandler *handler = handlerOf(dialog);
    if (!handler) {
        handler = new EscapeHandler(dialog);
        dialog->installEventFilter(handler);
    }
    handler->rule = rule;
    handler->cancel = rule == EscapeKey::PressesCancel ? cancel : nullptr;
}

} // namespace tess
