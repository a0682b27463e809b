/*
 * Gives every wizard dialog its frame: the constructor fixes the flags, modality and Escape
 * behaviour, and the add helpers create named controls on the window or a given parent. placeAll
 * and placeMore position them from tables and gather the results in one placement record.
 * showModal runs the window's activation steps before the blocking show, and closeEvent marks a
 * window closed by its close box so the opener can discard it.
 */
#include "wizards/wizardwindow.h"

#include "widgets/escapekey.h"
#include "widgets/screenplacement.h"
#include "widgets/twips.h"
#include "wizards/wizardscript.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace tess {

WizardWindow::WizardWindow(const QString &name, const QString &caption, QWidget *parent) : QDialog(parent)
{
    centreOnOwnerWhenShown(this);
    setObjectName(name);
    setWindowTitle(caption);
    // These flags leave no minimise or maximise buttons on the window.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    // Without a Cancel button Escape does nothing, so the window and the choices in it stay.
    setEscapeKey(this, EscapeKey::Ignored);
}

void WizardWindow::showModal()
{
    // The activation steps run before exec, so the fields are filled before the window appears;
    // exec returns only when the window is hidden or closed.
    Form_Activate();
    exec();
}

void WizardWindow::placeAll(const QList<Placement> &table, int widthTwips, int heightTwips)
{
    // This replaces the record, so placeAll must come before any placeMore, which only adds to it.
    m_placement = placeControls(this, table);
    setFixedSize(twipsToPixels(widthTwips), twipsToPixels(heightTwips));
}

void WizardWindow::placeMore(QWidget *root, const QList<Placement> &table, int pageTopTwips)
{
    const PlacementResult r = placeControls(root, table, pageTopTwips);
    m_placement.missing += r.missing;
    m_placement.unfit += r.unfit;
}

QLabel *WizardWindow::addLabel(const QString &name, const QString &caption, QWidget *parent)
{
    auto *l = new QLabel(caption, parent ? parent : this);
    l->setObjectName(name);
    return l;
}

QLineEdit *WizardWindow::addField(const QString &name, const QString &text, QWidget *parent)
{
    auto *e = new QLineEdit(parent ? parent : this);
    e->setObjectName(name);
    e->setText(text);
    keepSingleLine(e);
    return e;
}

void WizardWindow::keepSingleLine(QLineEdit *box)
{
    // The setText below fires textChanged again, but that second pass finds no break and returns,
    // so the change settles in one step.
    connect(box, &QLineEdit::textChanged, box, [box](const QString &t) {
        const QString single = singleLineAnswer(t);
        if (single == t)
            return;
        // Only the breaks go: the caret keeps its place among the characters that stay.
        const int caret = int(singleLineAnswer(t.left(box->cursorPosition())).size());
        box->setText(single);
        box->setCursorPosition(caret);
    });
}

QPushButton *WizardWindow::addButton(const QString &name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent ? parent : this);
    b->setObjectName(name);
    // This stops Enter in the dialog from pressing whichever button has focus.
    b->setAutoDefault(false);
    return b;
}

QCheckBox *WizardWindow::addCheck(const QString &name, const QString &caption, bool ticked, QWidget *parent)
{
    auto *c = new QCheckBox(caption, parent ? parent : this);
    c->setObjectName(name);
    c->setChecked(ticked);
    return c;
}

QRadioButton *WizardWindow::addOption(const QString &name, const QString &caption, bool selected, QWidget *parent)
{
    auto *o = new QRadioButton(caption, parent ? parent : this);
    o->setObjectName(name);
    o->setChecked(selected);
    return o;
}

QGroupBox *WizardWindow::addFrame(const QString &name, const QString &caption)
{
    auto *f = new QGroupBox(caption, this);
    f->setObjectName(name);
    return f;
}

void WizardWindow::setCancelButton(QPushButton *button) { setEscapeKey(this, EscapeKey::PressesCancel, button); }

void WizardWindow::closeEvent(QCloseEvent *event)
{
    // The close box: no button runs; the opener discards the window once its modal show returns.
    m_unloaded = true;
    QDialog::closeEvent(event);
}

} // namespace tess
