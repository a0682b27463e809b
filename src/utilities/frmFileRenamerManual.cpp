/*
 * A one-field dialog for editing a single name by hand: a fixed-pitch line edit and an "&Ok"
 * button that accepts the dialog. No button rejects it, so it ends by "&Ok" or the close box, with
 * the edited text left in tbFileName.
 */
#include "utilities/frmFileRenamerManual.h"

#include "widgets/escapekey.h"
#include "widgets/placement.h"
#include "widgets/screenplacement.h"

#include <QFont>
#include <QLineEdit>
#include <QPushButton>

namespace tess {

namespace {

const QList<Placement> &placements()
{
    // Static, so the table is built once and the returned reference stays valid for every caller.
    static const QList<Placement> table = {
        {"tbFileName", 120, 120, 4800, 315},
        {"cmdRename", 3840, 540, 1080, 375},
    };
    return table;
}

} // namespace

frmFileRenamerManual::frmFileRenamerManual(QWidget *parent) : QDialog(parent)
{
    centreOnOwnerWhenShown(this);
    setObjectName(QStringLiteral("frmFileRenamerManual"));
    setWindowTitle(QStringLiteral(" Manual Edit"));
    // No button cancels: Escape presses nothing.
    setEscapeKey(this, EscapeKey::Ignored);
    tbFileName = new QLineEdit(this);
    tbFileName->setObjectName(QStringLiteral("tbFileName"));
    // The TypeWriter hint lets Qt fall back to another fixed-pitch font where Courier is missing,
    // so the characters of names still line up.
    QFont courier(QStringLiteral("Courier"));
    courier.setStyleHint(QFont::TypeWriter);
    courier.setPointSizeF(9.75);
    tbFileName->setFont(courier);
    cmdRename = new QPushButton(QStringLiteral("&Ok"), this);
    cmdRename->setObjectName(QStringLiteral("cmdRename"));
    cmdRename->setAutoDefault(false); // no default button
    placeControls(this, placements());
    // The whole client area goes through the same placement conversion as the controls, as one
    // extra entry with an empty name, and the window cannot be resized.
    setFixedSize(QRect(placementRect({"", 0, 0, 5160, 1080})).size());
    connect(cmdRename, &QPushButton::clicked, this, &frmFileRenamerManual::cmdRename_Click);
}

// Only accepts; the dialog itself renames nothing.
void frmFileRenamerManual::cmdRename_Click() { accept(); }

} // namespace tess
