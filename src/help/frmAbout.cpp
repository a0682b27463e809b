/*
 * Shows the modal About box: the program's title and version, two underlined labels that open the
 * README, a trademark line and a Close button, all placed from a table of twip positions and
 * sizes. The link labels have no click signal of their own. makeLink installs the dialog as their
 * event filter, and the dialog's eventFilter turns a left-button release on either label into
 * openReadme.
 */
#include "help/frmAbout.h"

#include "core/startup.h"
#include "help/readme.h"
#include "widgets/controlfactory.h"
#include "widgets/escapekey.h"
#include "widgets/placement.h"
#include "widgets/screenplacement.h"

#include <QEvent>
#include <QMouseEvent>

namespace tess {

namespace {

// Each row names a control and gives its position and size in twips. The table is built once, on
// the first call, and the returned reference stays valid for the whole run.
const QList<Placement> &placements()
{
    static const QList<Placement> table = {
        {"lblTitle", 240, 180, 4800, 420},          {"lblVersion", 240, 660, 4800, 255},
        {"lblSupportSales", 240, 1140, 4800, 255},  {"lblQuelm", 240, 1440, 4800, 255},
        {"lblSupportCaption", 240, 1740, 780, 255}, {"lblSupport", 1080, 1740, 3960, 255},
        {"lblTrademark", 240, 2220, 4800, 255},     {"cmdOk", 1905, 2700, 1455, 375},
    };
    return table;
}

// A label that reads like a link and reacts to a click.
QLabel *makeLink(const QString &name, const QString &caption, QWidget *parent, QObject *filter)
{
    // A plain label is turned into a link by its looks alone: an underline, a dark blue text
    // colour and a pointing-hand cursor. What a click does is left to filter.
    QLabel *l = makeLabel(name, caption, parent);
    QFont f = l->font();
    f.setUnderline(true);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, QColor(0, 0, 192));
    l->setPalette(p);
    l->setCursor(Qt::PointingHandCursor);
    l->setToolTip(QStringLiteral("Opens the README: setting up, common questions, reporting problems"));
    // The label's mouse events go first to filter (here the dialog), which decides what a click on
    // it does.
    l->installEventFilter(filter);
    return l;
}

} // namespace

frmAbout::frmAbout(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint)
{
    // A message: Escape hides it, as "&Close" does.
    setEscapeKey(this, EscapeKey::Closes);
    centreOnOwnerWhenShown(this);
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About Tessaline"));
    setModal(true);

    lblTitle = makeLabel(QStringLiteral("lblTitle"), QStringLiteral("Tessaline for AutoCAD"), this);
    QFont title = lblTitle->font();
    title.setBold(true);
    // The title is drawn half as large again as the dialog's font; for example, 8 points becomes
    // 12.
    title.setPointSizeF(title.pointSizeF() * 1.5);
    lblTitle->setFont(title);
    lblVersion = makeLabel(QStringLiteral("lblVersion"), QStringLiteral("Version ") + ProgramVersionString(), this);
    // The caption "Support, Sales && Updates" of a label: shown with one "&".
    lblSupportSales = makeLabel(QStringLiteral("lblSupportSales"), QStringLiteral("Support, Sales & Updates"), this);
    lblSupportSales->setTextFormat(Qt::PlainText);
    // Both link labels show "README.md" and both click handlers call openReadme, so either one
    // opens the same file.
    lblQuelm = makeLink(QStringLiteral("lblQuelm"), QStringLiteral("README.md"), this, this);
    lblSupportCaption = makeLabel(QStringLiteral("lblSupportCaption"), QStringLiteral("Support"), this);
    lblSupport = makeLink(QStringLiteral("lblSupport"), QStringLiteral("README.md"), this, this);
    lblTrademark = makeLabel(QStringLiteral("lblTrademark"),
                             QStringLiteral("AutoCAD\u00AE is a registered trademark of AutoDesk Inc."), this);
    cmdOk = makeButton(QStringLiteral("cmdOk"), QStringLiteral("&Close"), this);
    cmdOk->setDefault(true);

    placeControls(this, placements());
    // The size is fixed at 5280 by 3300 twips, which holds the lowest control: cmdOk ends at 2700
    // + 375 = 3075.
    setFixedSize(twipsToPixels(5280), twipsToPixels(3300));
    connect(cmdOk, &QPushButton::clicked, this, &frmAbout::cmdOk_Click);
}

void frmAbout::cmdOk_Click() { accept(); }

void frmAbout::lblQuelm_Click() { openReadme(); }

void frmAbout::lblSupport_Click() { openReadme(); }

bool frmAbout::eventFilter(QObject *watched, QEvent *event)
{
    // Only a release of the left button counts as a click; a press, or any other button, does
    // nothing here.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched == lblQuelm)
            lblQuelm_Click();
        else if (watched == lblSupport)
            lblSupport_Click();
    }
    // Whatever happened above, the base class's answer decides whether the event goes on to the
    // label.
    return QDialog::eventFilter(watched, event);
}

} // namespace tess
