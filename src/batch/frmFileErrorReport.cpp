/*
 * Builds the modal report of queue problems and carries out the user's choice about them.
 * setProblems fills the list, tagging each row with its kind and drawing path under two item data
 * roles, and enables the label and removal button for each kind it meets; problems() reads those
 * roles back. Every removal runs through removeKinds, which drops the matching rows and hands
 * their paths to the remover given by setQueueRemover, so the queue loses exactly the drawings the
 * rows name. Continue and Ignore end the dialog with done(Accepted), Cancel with done(Rejected).
 */
#include "batch/frmFileErrorReport.h"

#include "core/mainsettings.h"
#include "widgets/controlfactory.h"
#include "widgets/escapekey.h"
#include "widgets/listwidgets.h"
#include "widgets/placement.h"
#include "widgets/screenplacement.h"

#include <QGroupBox>
#include <QListWidget>

namespace tess {

namespace {

// Each row keeps its kind and path under these two roles, so removals and problems() never depend
// on the shown text, whose case differs by kind.
constexpr int kKindRole = Qt::UserRole;
constexpr int kPathRole = Qt::UserRole + 1;

// The report in twips: the frame on the window, everything else in the frame. The read-only caption
// takes two lines in the program's font: it starts a little higher so that both lines clear the list;
// the clipboard button may grow towards the removal button.
const QList<Placement> &placements()
{
    // Built on the first call and shared by every report afterwards.
    static const QList<Placement> table = {
        {"Frame1", 120, 120, 12495, 6735},
        {"lblNonExist", 360, 360, 11895, 255},
        {"lblReadOnly", 360, 630, 11895, 435},
        {"lstFileErrors", 120, 1080, 12255, 3960},
        {"cmdCopytoClip", 120, 5400, 1935, 495, 3480},
        {"cmdRemoveREADONLY", 3840, 5400, 3615, 495},
        {"lblOR", 7560, 5520, 375, 255},
        {"cmdContinue", 7920, 5400, 1935, 495},
        {"cmdCancel", 10320, 6000, 1935, 495},
        {"Label1", 9960, 5520, 375, 255},
        {"cmdIgnore", 10320, 5400, 1935, 495},
    };
    return table;
}

// The constructor passes a double quote and showEvent a single quote, so once the window has been
// shown the caption always carries the single-quote form.
QString readOnlyCaption(QChar quote)
{
    return QStringLiteral("Files shown in ") + quote + QStringLiteral("lowercase") + quote +
           QStringLiteral(" are marked READONLY or are LOCKED by another user - (These files can be processed, but "
                          "the changes WILL NOT BE SAVED)");
}

QLabel *centredLabel(const QString &name, const QString &caption, QWidget *parent)
{
    QLabel *l = makeLabel(name, caption, parent);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

} // namespace

frmFileErrorReport::frmFileErrorReport(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("frmFileErrorReport"));
    setWindowTitle(QStringLiteral(" File Access Error Report"));
    setModal(true);

    Frame1 = new QGroupBox(QStringLiteral("There are problems with the following files:"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    lblNonExist =
        makeLabel(QStringLiteral("lblNonExist"),
                  QStringLiteral("Files shown in \"uppercase\" - DO NOT EXIST - (They will be AUTOMATICALLY be "
                                 "removed from the queue)"),
                  Frame1);
    lblReadOnly = makeLabel(QStringLiteral("lblReadOnly"), readOnlyCaption(QLatin1Char('"')), Frame1);
    lblReadOnly->setWordWrap(true);
    lstFileErrors = new QListWidget(Frame1);
    lstFileErrors->setObjectName(QStringLiteral("lstFileErrors"));
    lstFileErrors->setSelectionMode(QAbstractItemView::NoSelection);
    // Long paths scroll sideways rather than being cut.
    lstFileErrors->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    lstFileErrors->setTextElideMode(Qt::ElideNone);
    cmdCopytoClip = makeButton(QStringLiteral("cmdCopytoClip"), QStringLiteral("Copy &List to Clipboard"), Frame1);
    cmdRemoveREADONLY =
        makeButton(QStringLiteral("cmdRemoveREADONLY"), QStringLiteral("R&emove READ-ONLY Files from Queue"), Frame1);
    lblOR = centredLabel(QStringLiteral("lblOR"), QStringLiteral("OR"), Frame1);
    cmdContinue = makeButton(QStringLiteral("cmdContinue"), QStringLiteral("&Continue"), Frame1);
    cmdCancel = makeButton(QStringLiteral("cmdCancel"), QStringLiteral("C&ancel"), Frame1);
    Label1 = centredLabel(QStringLiteral("Label1"), QStringLiteral("OR"), Frame1);
    cmdIgnore = makeButton(QStringLiteral("cmdIgnore"), QStringLiteral("&Ignore"), Frame1);
    cmdIgnore->setToolTip(QStringLiteral("Goes on without removing any file from the queue"));
    // Tab order as the controls stand in the frame.
    setTabOrder(lstFileErrors, cmdCopytoClip);
    setTabOrder(cmdCopytoClip, cmdRemoveREADONLY);
    setTabOrder(cmdRemoveREADONLY, cmdContinue);
    setTabOrder(cmdContinue, cmdCancel);
    setTabOrder(cmdCancel, cmdIgnore);

    placeControls(this, placements());
    // The window leaves a margin of 105 twips right of the frame (120 + 12495 = 12615 against
    // 12720) and 90 below it (120 + 6735 = 6855 against 6945).
    setFixedSize(twipsToPixels(12720), twipsToPixels(6945));

    // At first load the labels and the removal button wait for problems of their kind.
    lblNonExist->setEnabled(false);
    lblReadOnly->setEnabled(false);
    cmdRemoveREADONLY->setEnabled(false);

    connect(cmdContinue, &QPushButton::clicked, this, &frmFileErrorReport::cmdContinue_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmFileErrorReport::cmdCancel_Click);
    connect(cmdIgnore, &QPushButton::clicked, this, &frmFileErrorReport::cmdIgnore_Click);
    connect(cmdRemoveREADONLY, &QPushButton::clicked, this, &frmFileErrorReport::cmdRemoveREADONLY_Click);
    connect(cmdCopytoClip, &QPushButton::clicked, this, &frmFileErrorReport::cmdCopytoClip_Click);
    // Escape stops the batch, as Cancel does; so does the close box (a rejected report).
    setEscapeKey(this, EscapeKey::PressesCancel, cmdCancel);
}

// The list is cleared but nothing is turned off, so a label enabled by an earlier check stays
// enabled until a removal or Cancel disables it.
void frmFileErrorReport::setProblems(const QList<QueueProblem> &problems)
{
    lstFileErrors->clear();
    for (const QueueProblem &p : problems) {
        auto *item = new QListWidgetItem(p.shown(), lstFileErrors);
        item->setData(kKindRole, int(p.kind));
        item->setData(kPathRole, p.path);
        // Any kind other than Missing, such as Locked or ReadOnly, enables the removal button and
        // the read-only label.
        if (p.kind == QueueProblem::Missing) {
            lblNonExist->setEnabled(true);
        } else {
            cmdRemoveREADONLY->setEnabled(true);
            lblReadOnly->setEnabled(true);
        }
    }
}

// Rebuilt from the stored roles, so a list of one Missing and two ReadOnly rows comes back as
// those three problems in list order.
QList<QueueProblem> frmFileErrorReport::problems() const
{
    QList<QueueProblem> out;
    for (int i = 0; i < lstFileErrors->count(); ++i) {
        const QListWidgetItem *item = lstFileErrors->item(i);
        out.append({item->data(kPathRole).toString(), QueueProblem::Kind(item->data(kKindRole).toInt())});
    }
    return out;
}

int frmFileErrorReport::problemCount() const { return lstFileErrors->count(); }

// Runs on every showing, so the removal button and its OR label are made visible again and the
// window is centred on its parent each time.
void frmFileErrorReport::showEvent(QShowEvent *event)
{
    cmdRemoveREADONLY->setVisible(true);
    lblOR->setVisible(true);
    lblReadOnly->setText(readOnlyCaption(QLatin1Char('\'')));
    centreOnScreen(this, parentWidget());
    QDialog::showEvent(event);
}

int frmFileErrorReport::removeKinds(const QSet<int> &kinds)
{
    QSet<QString> paths;
    int removed = 0;
    // Walking backwards keeps takeItem(i) from shifting rows not yet visited: with rows 0 to 3,
    // removing row 3 and then row 1 leaves rows 2 and 0 still at their indexes.
    for (int i = lstFileErrors->count() - 1; i >= 0; --i) {
        const QListWidgetItem *item = lstFileErrors->item(i);
        if (!kinds.contains(item->data(kKindRole).toInt()))
            continue;
        // A set, so two rows with the same path give one path, and the remover is called once for
        // all of them.
        paths.insert(item->data(kPathRole).toString());
        delete lstFileErrors->takeItem(i);
        ++removed;
    }
    // The remover is not called when no row matched; with no remover set, the rows still leave the
    // list while the queue is untouched.
    if (!paths.isEmpty() && m_removeFromQueue)
        m_removeFromQueue(paths);
    return removed;
}

// The label is disabled only when at least one row went; otherwise it keeps its state.
void frmFileErrorReport::RemoveMissingFiles()
{
    if (removeKinds({QueueProblem::Missing}) > 0)
        lblNonExist->setEnabled(false);
}

void frmFileErrorReport::cmdRemoveREADONLY_Click()
{
    if (removeKinds({QueueProblem::Locked, QueueProblem::ReadOnly}) > 0) {
        cmdRemoveREADONLY->setEnabled(false);
        lblReadOnly->setEnabled(false);
    }
}

// Missing drawings go first as one remover call, then, with LT set, read-only and locked ones as a
// second call, before the dialog is accepted.
void frmFileErrorReport::cmdContinue_Click()
{
    RemoveMissingFiles();
    if (mainSettings().LT != 0)
        cmdRemoveREADONLY_Click();
    done(QDialog::Accepted);
}

void frmFileErrorReport::cmdIgnore_Click() { done(QDialog::Accepted); }

// Nothing is removed from the list or the queue here; only the labels and the button are turned
// off before the report is rejected.
void frmFileErrorReport::cmdCancel_Click()
{
    cmdRemoveREADONLY->setEnabled(false);
    lblNonExist->setEnabled(false);
    lblReadOnly->setEnabled(false);
    done(QDialog::Rejected);
}

void frmFileErrorReport::cmdCopytoClip_Click() { CopyListToClipboard(lstFileErrors); }

} // namespace tess
