#include "widgets/listpick.h"

#include "widgets/nowheel.h"

#include <QComboBox>
#include <QLineEdit>
#include <memory>

namespace tess {

// The box matches a typed text to an entry in its own handler of the line edit's editingFinished
// and sends `activated` from there. Handlers of a signal run in the order they were connected: the
// one connected before the box's marks the time of that handler, the one connected after it ends
// the mark, and an `activated` sent within the mark is no pick.
void makeEditableWithListPicks(QComboBox *box, QObject *context, std::function<void(int index)> picked)
{
    auto *edit = new QLineEdit(box);
    const auto ending = std::make_shared<bool>(false);
    QObject::connect(edit, &QLineEdit::editingFinished, box, [ending] { *ending = true; });
    box->setLineEdit(edit);
    refuseWheelPicks(box);
    QObject::connect(edit, &QLineEdit::editingFinished, box, [ending] { *ending = false; });
    QObject::connect(box, &QComboBox::activated, context, [ending, picked = std::move(picked)](int index) {
        if (!*ending)
            picked(index);
    });
}

} // namespace tess
