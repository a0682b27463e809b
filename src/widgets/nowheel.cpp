#include "widgets/nowheel.h"

#include <QComboBox>
#include <QEvent>

namespace tess {

namespace {

// A box's own handler would make the next or previous entry current and send `activated` for it,
// as if the user had picked it (and an editable box's text would become the entry's). The filter
// keeps the event from the box and leaves it ignored, so that Qt offers it to the parents.
class WheelRefusal final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::Wheel)
            return false;
        event->ignore();
        return true;
    }
};

} // namespace

void refuseWheelPicks(QComboBox *box)
{
    // The filter belongs to the box and goes with it.
    box->installEventFilter(new WheelRefusal(box));
}

} // namespace tess
