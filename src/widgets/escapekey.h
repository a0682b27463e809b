#pragma once
// What the Escape key does in a dialog. Every dialog of the program says it once, in its
// constructor, through setEscapeKey; nothing else in the program handles the key.
//
//  - Closes: the dialog hides, as a dialog's Escape does by default (its reject()). For windows
//    with nothing to lose: a list to pick from, a message, a browser.
//  - PressesCancel: Escape clicks the given button, when it is enabled, and does nothing when it is
//    not (a wizard's Cancel, the file report's Cancel that stops the batch, the night run's Close
//    that may not be pressed while the run is armed).
//  - Ignored: the key does nothing. For a window where no button answers Escape, and for one
//    whose closing would drop what was typed or captured unasked.
//
// The close box is not the key: a dialog's close box still runs its closeEvent.

class QAbstractButton;
class QDialog;

namespace tess {

enum class EscapeKey { Closes, PressesCancel, Ignored };

// From now on Escape pressed anywhere in dialog does what rule says; cancel is the button that
// PressesCancel clicks (ignored by the other rules). A later call replaces the rule.
void setEscapeKey(QDialog *dialog, EscapeKey rule, QAbstractButton *cancel = nullptr);

} // namespace tess
