#pragma once
// What a user sees wrong in a window's looks: a caption that does not show whole in its control's
// own font, and two visible controls of one parent that lie on each other or side by side with no
// room between them. Measured in the fonts the window really has, so the check holds on any
// platform's fonts.

#include <QPair>
#include <QStringList>

class QWidget;

namespace tess::test {

// Two controls (by object name, else class name) that the window places on or against each other
// on purpose.
using MeantOverlap = QPair<QString, QString>;

// The faults of the window as it stands, one line each, naming the window, the controls and the
// pixels: every visible label, push button, check box, radio button and frame title shows its
// whole caption; no two visible controls of one parent overlap (a label by its text, the others by their whole
// rectangle), and none stands right against another beside it (two push buttons neither above one another). Qt's own
// parts of a control (a list's scroll bars, a combo box's arrow) are not looked at.
QStringList layoutFaults(QWidget *window, const QList<MeantOverlap> &meant = {});

// The faults of a shown window on each page of each of its tab controls, at its size as opened and
// again at its least size when the user may size it; each line says at which size.
QStringList layoutFaultsAtBothSizes(QWidget *window, const QList<MeantOverlap> &meant = {});

} // namespace tess::test
