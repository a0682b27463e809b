#pragma once
// A pick from an editable combo box's list, told apart from a typed name.
//
// An editable QComboBox sends `activated` for an entry picked from its drop-down list (or reached
// with the arrow keys; the wheel picks nothing, see nowheel.h), and also when its editing ends (the focus leaves it, or
// Enter) on a typed text that equals an entry: it then makes that entry current as if it had been picked. A box whose
// pick loads something over what the user typed (a template over all the rows) must not take the second for a pick.

#include <functional>

class QComboBox;
class QObject;

namespace tess {

// Makes the box editable, refuses the wheel's picks (refuseWheelPicks), and calls `picked` with the entry's index for
// every pick from its list, never for a typed text that the box matched to an entry as its editing ended. Called in
// place of setEditable(true), before the line edit's other properties are set: the box gets a new one.
void makeEditableWithListPicks(QComboBox *box, QObject *context, std::function<void(int index)> picked);

} // namespace tess
