#pragma once
// The larger editor of the four batch-flow boxes (" Batch Script Settings"). Every showing copies
// the main window's boxes in; "&Ok" copies its boxes back, "&Cancel" drops the edits.

#include "widgets/typedwork.h"

#include <QDialog>
#include <QList>
#include <QPointer>

class QPlainTextEdit;

namespace tess {

class frmSettings : public QDialog, public KeepsTypedWork
{
    Q_OBJECT
public:
    // mainBoxes: the main window's four boxes, each matched to this window's box of its name. The
    // window has no parent of its own; `owner` (the main window) owns it: it stands above it and
    // opens centred on it.
    frmSettings(const QList<QPlainTextEdit *> &mainBoxes, QWidget *owner);

    void setVisible(bool visible) override;

    void GetTextFromMain();
    void cmdOk_Click();
    void cmdCancel_Click();
    // An end that cannot ask: the four boxes go to the main window's, as "&Ok" puts them.
    void keepTypedWork() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QPlainTextEdit *mainBox(const QPlainTextEdit *own) const;

    QList<QPlainTextEdit *> m_mainBoxes;
    QPointer<QWidget> m_owner;
    QPlainTextEdit *tbPreBatch = nullptr;
    QPlainTextEdit *tbPreUserScript = nullptr;
    QPlainTextEdit *tbPostUserScript = nullptr;
    QPlainTextEdit *tbPostBatch = nullptr;
};

} // namespace tess
