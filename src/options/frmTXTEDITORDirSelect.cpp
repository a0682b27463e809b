/*
 * Lets the user pick a program in the picker's file list and writes its full path into the line
 * edit given to the constructor, then accepts the dialog. The constructor adds three buttons,
 * places all six controls, sets the tab order and wires the buttons and the file list. OK starts
 * disabled and follows fileSelectionChanged, which the base picker calls on each file selection
 * change and, through folderChanged, after each folder change. Double-click and Enter in the file
 * list take the same path as OK.
 */
#include "options/frmTXTEDITORDirSelect.h"

#include "core/pathtext.h"
#include "core/processhelpers.h"
#include "widgets/dirlistbox.h"
#include "widgets/drivelistbox.h"
#include "widgets/filelistbox.h"

#include <QLineEdit>
#include <QPushButton>

namespace tess {

frmTXTEDITORDirSelect::frmTXTEDITORDirSelect(QLineEdit *textEditor, QWidget *parent)
    : OptionsPicker("frmTXTEDITORDirSelect", QStringLiteral("Select Text Editor EXE"), true, parent),
      m_editor(textEditor)
{
    TXTEDITORCommandOk = addButton("TXTEDITORCommandOk", QStringLiteral("&Ok"));
    TXTEDITORCommandOk->setDefault(true);
    TXTEDITORCommandCancel = addButton("TXTEDITORCommandCancel", QStringLiteral("&Cancel"));
    TXTEDITORExplorer = addButton("TXTEDITORExplorer", QStringLiteral("&Explorer"));
    place({{"Drive1", 120, 120, 3135, 315},
           {"Dir1", 120, 540, 3135, 3135},
           {"File1", 3375, 120, 3240, 3555},
           {"TXTEDITORCommandOk", 1320, 3810, 1335, 375},
           {"TXTEDITORCommandCancel", 2775, 3810, 1335, 375},
           {"TXTEDITORExplorer", 4230, 3810, 1335, 375}},
          6735, 4305);
    setTabOrder(Drive1, Dir1);
    setTabOrder(Dir1, File1);
    setTabOrder(File1, TXTEDITORCommandOk);
    setTabOrder(TXTEDITORCommandOk, TXTEDITORCommandCancel);
    setTabOrder(TXTEDITORCommandCancel, TXTEDITORExplorer);
    // Stays disabled until fileSelectionChanged finds a selected file name.
    TXTEDITORCommandOk->setEnabled(false);
    connect(TXTEDITORCommandOk, &QPushButton::clicked, this, &frmTXTEDITORDirSelect::TXTEDITORCommandOk_Click);
    connect(TXTEDITORCommandCancel, &QPushButton::clicked, this, &frmTXTEDITORDirSelect::TXTEDITORCommandCancel_Click);
    connect(TXTEDITORExplorer, &QPushButton::clicked, this, &frmTXTEDITORDirSelect::TXTEDITORExplorer_Click);
    connect(File1, &QListWidget::itemDoubleClicked, this, &frmTXTEDITORDirSelect::File1_DblClick);
    connect(File1, &FileListBox::enterPressed, this, &frmTXTEDITORDirSelect::File1_DblClick);
}

void frmTXTEDITORDirSelect::fileSelectionChanged() { TXTEDITORCommandOk->setEnabled(!FileName().isEmpty()); }

void frmTXTEDITORDirSelect::TXTEDITORCommandOk_Click()
{
    // Only a chosen program is taken: a folder alone is no editor.
    const QString name = FileName();
    // Double-click and Enter call this directly, whatever OK's enabled state, so the selection is
    // checked again here.
    if (name.isEmpty() || Dir1->path().isEmpty())
        return;
    // m_editor is used without a null check, so textEditor must be non-null and live while the
    // dialog can accept.
    m_editor->setText(joinPath(Dir1->path(), name));
    accept();
}

void frmTXTEDITORDirSelect::TXTEDITORExplorer_Click()
{
    // Hands the folder currently shown in Dir1 to the file manager.
    RunCommandLine(QStringLiteral("explorer.exe /n,/e, ") + Dir1->path(), 1);
}

} // namespace tess
