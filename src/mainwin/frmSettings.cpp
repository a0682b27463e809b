/*
 * Edits the four batch-flow boxes in a larger dialog, matching each of its boxes to the main
 * window's box of the same object name. Each showing copies the main window's text in, so edits
 * dropped by "&Cancel" never reach the next opening. "&Ok" copies the text back before accepting.
 * The grid lays the boxes out in run order, with the fixed steps between them and a "Loop" label
 * beside the part that repeats for each file.
 */
#include "mainwin/frmSettings.h"

#include "widgets/boxtext.h"
#include "widgets/commandbox.h"
#include "widgets/escapekey.h"
#include "widgets/screenplacement.h"
#include "widgets/twips.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>

namespace tess {

namespace {

// An editable flow box of at least 5500 x 900 twips; its object name is what mainBox later matches
// against the main window's boxes.
QPlainTextEdit *flowBox(const char *name, const QString &tip)
{
    QPlainTextEdit *box = makeCommandBox(QLatin1String(name), tip);
    box->setMinimumSize(twipsToPixels(5500), twipsToPixels(900));
    return box;
}

// Step labels (the fixed parts of a run) are centred and framed so they stand apart from the plain
// captions of the editable boxes.
QLabel *flowLabel(const char *name, const QString &text, bool step = false)
{
    auto *l = new QLabel(text);
    l->setObjectName(QLatin1String(name));
    if (step) {
        l->setAlignment(Qt::AlignCenter);
        l->setFrameShape(QFrame::StyledPanel);
    }
    return l;
}

} // namespace

frmSettings::frmSettings(const QList<QPlainTextEdit *> &mainBoxes, QWidget *owner)
    : QDialog(nullptr), m_mainBoxes(mainBoxes), m_owner(owner)
{
    // Centred on its owner, the window it is kept above.
    centreOnOwnerWhenShown(this);
    setObjectName(QStringLiteral("frmSettings"));
    setWindowTitle(QStringLiteral(" Batch Script Settings"));
    setModal(true);
    // "&Cancel" drops whatever was typed here without a question: Escape must not do the same.
    setEscapeKey(this, EscapeKey::Ignored);

    // These object names must equal the main window's box names: mainBox matches by name, and a
    // box without a match is skipped both when loading and when keeping.
    tbPreBatch = flowBox("tbPreBatch", QStringLiteral("This happens BEFORE any drawings are openend."));
    tbPreUserScript = flowBox("tbPreUserScript",
                              QStringLiteral("This is the first thing that happens on every file when it is opened."));
    tbPostUserScript = flowBox(
        "tbPostUserScript", QStringLiteral("This is the last thing that happens on every file (after it is saved)."));
    tbPostBatch = flowBox("tbPostBatch",
                          QStringLiteral("This is the last thing that happens, after all files have been processed."));

    auto *frame = new QGroupBox(QStringLiteral("Batch Script Flow"));
    frame->setObjectName(QStringLiteral("Frame1"));
    // Column 0 holds the captions, column 1 the boxes and the fixed steps in the order a run takes
    // them, and column 2 the loop marker.
    auto *grid = new QGridLayout(frame);
    grid->setVerticalSpacing(twipsToPixels(75));
    grid->addWidget(flowLabel("lblPreBatch", QStringLiteral("PreBatch")), 0, 0, Qt::AlignTop);
    grid->addWidget(tbPreBatch, 0, 1);
    grid->addWidget(flowLabel("lblOpenFile", QStringLiteral("OPEN FILE (File from Queue)"), true), 1, 1);
    grid->addWidget(flowLabel("lblPreUserScript", QStringLiteral("PreUserScript")), 2, 0, Qt::AlignTop);
    grid->addWidget(tbPreUserScript, 2, 1);
    grid->addWidget(flowLabel("lblUserScript", QStringLiteral("USER SCRIPT (Specified in User Script Editor)"), true),
                    3, 1);
    grid->addWidget(flowLabel("lblQSave", QStringLiteral("QSAVE"), true), 4, 1);
    grid->addWidget(flowLabel("lblPostUserScript", QStringLiteral("PostUserScript")), 5, 0, Qt::AlignTop);
    grid->addWidget(tbPostUserScript, 5, 1);
    QLabel *loop = flowLabel("lblLoop", QStringLiteral("Loop"));
    loop->setAlignment(Qt::AlignCenter);
    loop->setFrameShape(QFrame::Box);
    // The loop box is as wide as its text plus 240 twips of padding.
    loop->setMinimumWidth(loop->fontMetrics().horizontalAdvance(loop->text()) + twipsToPixels(240));
    // Spanning rows 1 to 5 marks OPEN FILE through PostUserScript as the part repeated for every
    // file; PreBatch and PostBatch lie outside it.
    grid->addWidget(loop, 1, 2, 5, 1);
    grid->addWidget(flowLabel("lblPostBatch", QStringLiteral("PostBatch")), 6, 0, Qt::AlignTop);
    grid->addWidget(tbPostBatch, 6, 1);

    auto *ok = new QPushButton(QStringLiteral("&Ok"));
    ok->setObjectName(QStringLiteral("cmdOk"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("&Cancel"));
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto *top = new QVBoxLayout(this);
    top->addWidget(frame, 1);
    top->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, &frmSettings::cmdOk_Click);
    connect(cancel, &QPushButton::clicked, this, &frmSettings::cmdCancel_Click);
}

void frmSettings::setVisible(bool visible)
{
    // Owned by the main window (kept above it, centred on it) without becoming its child, so the
    // main window's boxes remain the only ones of their names below it.
    if (visible && m_owner) {
        // winId() makes both native windows exist now; without it windowHandle() can still be null
        // and the transient parent would silently not be set.
        QWidget *top = m_owner->window();
        top->winId();
        winId();
        if (top->windowHandle() && windowHandle())
            windowHandle()->setTransientParent(top->windowHandle());
    }
    QDialog::setVisible(visible);
}

void frmSettings::showEvent(QShowEvent *event)
{
    // The copy runs before the base show, so the boxes hold the main window's current text by the
    // time the dialog paints.
    GetTextFromMain();
    QDialog::showEvent(event);
}

QPlainTextEdit *frmSettings::mainBox(const QPlainTextEdit *own) const
{
    // Returns the first non-null main box with this box's name, or nullptr; callers then leave
    // that box alone.
    for (QPlainTextEdit *main : m_mainBoxes) {
        if (main && main->objectName() == own->objectName())
            return main;
    }
    return nullptr;
}

void frmSettings::GetTextFromMain()
{
    for (QPlainTextEdit *own : {tbPreBatch, tbPreUserScript, tbPostUserScript, tbPostBatch}) {
        if (QPlainTextEdit *main = mainBox(own))
            setBoxText(own, plainBoxText(main));
    }
}

void frmSettings::keepTypedWork()
{
    // The reverse of GetTextFromMain, so "&Ok" and an end that cannot ask store the text the same
    // way.
    for (QPlainTextEdit *own : {tbPreBatch, tbPreUserScript, tbPostUserScript, tbPostBatch}) {
        if (QPlainTextEdit *main = mainBox(own))
            setBoxText(main, plainBoxText(own));
    }
}

void frmSettings::cmdOk_Click()
{
    // The text goes back before the dialog closes, so the main window's boxes hold it by the time
    // exec() returns Accepted.
    keepTypedWork();
    QApplication::processEvents();
    accept();
}

void frmSettings::cmdCancel_Click() { reject(); }

} // namespace tess
