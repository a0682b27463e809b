#pragma once
// The program's rule for drops on its text boxes (every QLineEdit, editable combo box included,
// and every QPlainTextEdit or QTextEdit): no text box takes files, and none takes a drop as a move
// from anywhere but itself. A file manager offering files would see a move and could delete the
// originals, and the box would hold their "file:///..." names; a source that offers only a move
// (or a move asked for with Shift) takes its text away once the box has it.
//
// A drag of selected text within one box still moves it there: that is an edit of the box itself,
// seen and undone as any other.

class QCoreApplication;

namespace tess {

// Installs the rule for the whole application, once; later calls do nothing.
void installTextBoxRules(QCoreApplication *app);

} // namespace tess
