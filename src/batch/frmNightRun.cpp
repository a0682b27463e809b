#include "batch/frmNightRun.h"

#include "batch/nightrun.h"
#include "batch/runlog.h"
#include "core/clock.h"
#include "widgets/controlfactory.h"
#include "widgets/escapekey.h"
#include "widgets/keptwindow.h"
#include "widgets/placement.h"
#include "widgets/screenplacement.h"
#include "widgets/twips.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <utility>

namespace tess {

namespace {

const QString kCaption = QStringLiteral(" Tessaline - Night Run");
const QString kRunCaption = QStringLiteral("Create && &RUN Batch Script");

// "Activate" is bold Arial at 12 points; where the system has another face in its place the caption
// may need more room, and the check box grows into the free space to its right.
const QList<Placement> &placements()
{
    static const QList<Placement> table = {
        {"Label1", 480, 480, 1455, 255},        {"tbRunTime", 2040, 480, 1215, 285},
        {"Label2", 2040, 840, 1335, 255, 2400}, {"chkActivate", 2040, 1200, 1335, 375, 2400},
        {"lblCountDown", 240, 1800, 4695, 375}, {"lblOutcome", 240, 2220, 3240, 480},
        {"cmdClose", 3600, 2280, 1335, 375},
    };
    return table;
}

QFont boldArial12(QFont f)
{
    f.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), f.family()});
    f.setPointSize(12);
    f.setBold(true);
    return f;
}

// The outcome as the label shows it whole, wrapped in its box: a reason too long for it is cut short
// (the whole text is the label's tip and in the run log), never the pointer to the run log after it.
QString outcomeThatFits(const QString &outcome, const QLabel &label)
{
    const QFontMetrics fm(label.font());
    const QRect box = label.contentsRect();
    const auto fits = [&](const QString &text) {
        const QRect needed = fm.boundingRect(QRect(0, 0, box.width(), QWIDGETSIZE_MAX),
                                             int(Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap), text);
        return needed.width() <= box.width() && needed.height() <= box.height();
    };
    if (fits(outcome))
        return outcome;
    const qsizetype colon = outcome.lastIndexOf(QStringLiteral(": "));
    const QString reason = colon < 0 ? outcome : outcome.left(colon);
    const QString pointer = colon < 0 ? QString() : outcome.mid(colon);
    for (qsizetype keep = reason.size() - 1; keep >= 0; --keep) {
        const QString text = reason.left(keep).trimmed() + QChar(0x2026) + pointer;
        if (fits(text))
            return text;
    }
    return pointer.isEmpty() ? QString(QChar(0x2026)) : pointer.mid(2);
}

} // namespace

frmNightRun::frmNightRun(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("frmNightRun"));
    setWindowTitle(kCaption);
    Label1 = makeLabel(QStringLiteral("Label1"), QStringLiteral("Run Script at"), this);
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    tbRunTime = new QLineEdit(QStringLiteral("8:30:00 PM"), this);
    tbRunTime->setObjectName(QStringLiteral("tbRunTime"));
    Label2 = makeLabel(QStringLiteral("Label2"), QStringLiteral("eg: 9:00:00 PM"), this);
    chkActivate = new QCheckBox(QStringLiteral("Activate"), this);
    chkActivate->setObjectName(QStringLiteral("chkActivate"));
    chkActivate->setFont(boldArial12(chkActivate->font()));
    lblCountDown = makeLabel(QStringLiteral("lblCountDown"), QString(), this);
    lblCountDown->setAlignment(Qt::AlignCenter);
    lblCountDown->setFont(boldArial12(lblCountDown->font()));
    lblOutcome = makeLabel(QStringLiteral("lblOutcome"), QString(), this);
    lblOutcome->setWordWrap(true);
    lblOutcome->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    cmdClose = makeButton(QStringLiteral("cmdClose"), QStringLiteral("&Close"), this);
    placeControls(this, placements());
    setFixedSize(twipsToPixels(5235), twipsToPixels(2760));

    connect(chkActivate, &QCheckBox::toggled, this, &frmNightRun::chkActivate_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmNightRun::cmdClose_Click);
    // Escape is "&Close": it hides the window only while the run is not armed.
    setEscapeKey(this, EscapeKey::PressesCancel, cmdClose);
    // The one timer of the program: it ticks while the window lives; a tick does nothing unarmed.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &frmNightRun::Timer1_Timer);
    Timer1->start();
    // Opens in the middle of the screen.
    centreOnScreen(this, parent);
}

bool frmNightRun::isArmed() const { return chkActivate->isChecked(); }

void frmNightRun::chkActivate_Click(bool armed)
{
    if (armed) {
        m_armedAt = Clock::now();
        lblOutcome->clear();
        lblOutcome->setToolTip(QString());
        setWindowTitle(kCaption + QStringLiteral(" - ACTIVATED"));
        cmdClose->setEnabled(false);
        Q_EMIT armedChanged(true);
        return;
    }
    setWindowTitle(kCaption);
    cmdClose->setEnabled(true);
    lblCountDown->clear();
    Q_EMIT armedChanged(false);
    Q_EMIT runCaptionChanged(kRunCaption);
}

void frmNightRun::cmdClose_Click() { hide(); }

void frmNightRun::showOutcome(const NightRunFindings &found)
{
    // In the form of the start time the user typed ("8:30:00 PM").
    const QString at = found.moment.toString(QStringLiteral("h:mm:ss AP"));
    lblCountDown->setText(found.autoCadStarted ? QStringLiteral(" AutoCAD started at ") + at
                                               : QStringLiteral(" NOT started at ") + at);
    const QString detail = nightRunOutcomeText(found);
    lblOutcome->setText(outcomeThatFits(detail, *lblOutcome));
    lblOutcome->setToolTip(detail);
    setAttribute(Qt::WA_ShowWithoutActivating, true);
    show();
    setAttribute(Qt::WA_ShowWithoutActivating, false);
}

void frmNightRun::closeEvent(QCloseEvent *event)
{
    chkActivate->setChecked(false);
    QDialog::closeEvent(event);
    releaseOnClose(this, event);
}

void frmNightRun::Timer1_Timer()
{
    if (!isArmed())
        return;
    const std::optional<QTime> start = parseRunTime(tbRunTime->text());
    if (!start) {
        lblCountDown->setText(QStringLiteral(" Please Correct your Start-Time"));
        return;
    }
    // The start moment follows the text as it stands, from the moment of arming: a start time that
    // passed before arming means the next day, and a late tick still starts the run.
    const QDateTime now = Clock::now();
    const QDateTime at = nightRunStart(*start, m_armedAt);
    const QString left = countdownText(now.secsTo(at));
    lblCountDown->setText(QStringLiteral(" Batch will Start in ") + left);
    Q_EMIT runCaptionChanged(QStringLiteral(" Batch Starts in ") + left);
    if (!nightRunDue(at, now))
        return;
    // Disarmed before the press, so a tick during the run finds nothing to do.
    chkActivate->setChecked(false);
    cmdClose->setEnabled(true);
    cmdClose->click();
    QCoreApplication::processEvents();
    Q_EMIT createAndRunRequested();
}

} // namespace tess
