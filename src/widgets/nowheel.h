#pragma once
// The one rule of the program's combo boxes for the mouse wheel: a wheel turned over a closed box
// is no pick and changes no text. It goes on to the box's parent (a scrolled page scrolls), and an
// open drop-down list still scrolls with it.

class QComboBox;

namespace tess {

// Called for every combo box the program makes, as soon as it is made.
void refuseWheelPicks(QComboBox *box);

} // namespace tess
