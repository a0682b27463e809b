/*
 * Builds the tip-of-the-day window and carries out its buttons. The constructor makes and places
 * the controls, connects them and only then loads the tips, so the window keeps one reading of the
 * tips file for its whole life. Paging moves m_current through the wrapping index functions and
 * redraws the text and the "Tip n/m" label. Close hides the window and stores m_current, while the
 * check box stores the start-up choice as soon as it changes. When the file is missing, empty or
 * unreadable, only its message and the Close button remain.
 */
#include "help/frmTips.h"

#include "core/mainsettings.h"
#include "core/settingskeys.h"
#include "widgets/controlfactory.h"
#include "widgets/escapekey.h"
#include "widgets/placement.h"
#include "widgets/screenplacement.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QTextOption>

namespace tess {

namespace {

const QList<Placement> &placements()
{
    static const QList<Placement> table = {
        {"Text1", 120, 120, 6240, 2655},           {"lblTipNum", 120, 2910, 1695, 255},
        {"cmdPreviousTip", 4200, 2880, 1035, 375}, {"cmdNextTip", 5325, 2880, 1035, 375},
        {"Check1", 120, 3420, 3735, 255, 4000},    {"cmdClose", 4200, 3360, 2160, 375},
    };
    return table;
}

} // namespace

frmTips::frmTips(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint)
{
    // Escape hides the window, as its close box does.
    setEscapeKey(this, EscapeKey::Closes);
    centreOnOwnerWhenShown(this);
    setObjectName(QStringLiteral("frmTips"));
    setWindowTitle(QStringLiteral(" Tip of the Day"));
    setModal(true);

    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A long word (a path) breaks where it must rather than running out of the box.
    Text1->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QFont arial = Text1->font();
    arial.setFamily(QStringLiteral("Arial"));
    arial.setPointSize(10);
    Text1->setFont(arial);
    lblTipNum = makeLabel(QStringLiteral("lblTipNum"), QString(), this);
    cmdPreviousTip = makeButton(QStringLiteral("cmdPreviousTip"), QStringLiteral("<<"), this);
    cmdNextTip = makeButton(QStringLiteral("cmdNextTip"), QStringLiteral(">>"), this);
    Check1 = new QCheckBox(QStringLiteral("Show Tip of the Day at Startup"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    cmdClose = makeButton(QStringLiteral("cmdClose"), QStringLiteral("&Close"), this);
    cmdClose->setDefault(true);

    placeControls(this, placements());
    // The size is fixed at 6480 by 3840 twips; the lowest controls end at 3420 + 255 = 3675
    // (Check1) and 3360 + 375 = 3735 (cmdClose).
    setFixedSize(twipsToPixels(6480), twipsToPixels(3840));

    connect(cmdPreviousTip, &QPushButton::clicked, this, &frmTips::cmdPreviousTip_Click);
    connect(cmdNextTip, &QPushButton::clicked, this, &frmTips::cmdNextTip_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmTips::cmdClose_Click);
    connect(Check1, &QCheckBox::toggled, this, &frmTips::Check1_Click);
    // Form_Load runs after the connections, so setting Check1 from the settings runs Check1_Click.
    // toggled fires only on a change, so from the unticked start only a TipsShow of 1 writes
    // anything.
    Form_Load();
}

void frmTips::showModal(QWidget *owner)
{
    // The window is re-parented only for a new owner. Passing its own window flags keeps them,
    // since setParent would otherwise reset them and the dialog would become a child widget of
    // owner.
    if (parentWidget() != owner)
        setParent(owner, windowFlags());
    // exec() blocks until the window is hidden, as cmdClose_Click does with hide().
    exec();
}

void frmTips::Form_Load()
{
    m_file = readTipsFile(tipsFilePath());
    switch (m_file.status) {
    case TipsFile::Status::Loaded:
        // The stored number is the last tip shown, so the window opens on the tip after it; with 5
        // tips and "2" stored, index 3 is shown as "Tip 4/5".
        m_current = firstTipIndex(readOtherSetting(OtherKeys::TipNumber), tipCount());
        showTip();
        break;
    case TipsFile::Status::Missing: showWithoutTips(tipsFileMissingText()); break;
    case TipsFile::Status::Empty: showWithoutTips(tipsFileEmptyText()); break;
    case TipsFile::Status::Unreadable: showWithoutTips(tipsFileUnreadableText(m_file)); break;
    }
    // Ticking the box from the setting stores it, as a click does.
    Check1->setChecked(mainSettings().TipsShow == 1);
}

void frmTips::showWithoutTips(const QString &text)
{
    // The position is set to 0 so that a later Close stores 0 for a file without tips.
    m_current = 0;
    cmdPreviousTip->hide();
    cmdNextTip->hide();
    Check1->hide();
    lblTipNum->hide();
    // The messages and tips carry CR LF line ends; each pair becomes a single LF, so every line
    // end counts once in the box.
    Text1->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void frmTips::showTip()
{
    // This guards the at() below when no tips were loaded.
    if (tipCount() == 0)
        return;
    // m_current stays within 0..tipCount()-1, because for a positive count firstTipIndex,
    // nextTipIndex and previousTipIndex return only indices in that range.
    Text1->setPlainText(QString(m_file.tips.at(m_current)).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    lblTipNum->setText(tipPositionText(m_current, tipCount()));
}

void frmTips::cmdPreviousTip_Click()
{
    // Paging back wraps from the first tip to the last: index 0 of 5 goes to 4.
    m_current = previousTipIndex(m_current, tipCount());
    showTip();
}

void frmTips::cmdNextTip_Click()
{
    // Paging forward wraps from the last tip to the first: index 4 of 5 goes to 0.
    m_current = nextTipIndex(m_current, tipCount());
    showTip();
}

void frmTips::cmdClose_Click()
{
    hide();
    // Without tips the position is 0, and it is stored as any other. A failed write stays in the
    // store for its next write.
    (void)writeOtherSetting(OtherKeys::TipNumber, m_current);
}

void frmTips::Check1_Click(bool ticked)
{
    // A remembered choice: a failed write stays in the store for its next write.
    (void)writeOtherSetting(OtherKeys::TipsShow, ticked ? 1 : 0);
}

} // namespace tess
