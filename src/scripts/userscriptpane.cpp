/*
 * Holds the user script being composed: an editor box on the left, and on the right a framed list
 * of script files with a filter, a name box, Save, Delete, Read-Only and Browse. Picking an entry
 * or a load method fills the box. Every edit sets mainSettings().SCRChanged, which gates the
 * discard question. The name box and the listed folder together give nameRulePath, which drives
 * the Read-Only box and, through it, Save and Delete. Work the pane does not do itself is
 * requested through signals. The Editor, Browse and Filter buttons wait for a listener on their
 * signal.
 */
#include "scripts/userscriptpane.h"

#include "core/appenvironment.h"
#include "core/drawingqueue.h"
#include "core/fileselection.h"
#include "core/fileselector.h"
#include "core/mainsettings.h"
#include "core/messages.h"
#include "core/pathtext.h"
#include "core/processhelpers.h"
#include "core/prompts.h"
#include "scripts/scriptfilelist.h"
#include "scripts/scriptlibrary.h"
#include "widgets/boxtext.h"
#include "widgets/commandbox.h"
#include "widgets/placement.h"
#include "widgets/twips.h"
#include "widgets/wrapcheckbox.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>

namespace tess {

namespace {

// The title of the delete script boxes.
QString confirmDeleteTitle() { return QStringLiteral("Confirm Delete"); }

// The busy pointer for the length of a handler.
struct BusyPointer {
    // The wait cursor is set on construction and restored on destruction, so every way out of the
    // scope undoes it, including the early return after a failed save.
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
};

// Sizes are design twips turned into pixels. An empty tip leaves the button without a tooltip.
QPushButton *makeButton(const QString &name, const QString &caption, const QString &tip, int w, int h)
{
    auto *b = new QPushButton(caption);
    b->setObjectName(name);
    if (!tip.isEmpty())
        b->setToolTip(tip);
    b->setMinimumSize(twipsToPixels(w), twipsToPixels(h));
    return b;
}

} // namespace

UserScriptPane::UserScriptPane(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("UserScriptPane"));
    buildControls();
}

// Runs once, from the constructor. It builds every child, lays the children out and wires their
// signals. The event filters installed here feed eventFilter.
void UserScriptPane::buildControls()
{
    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setToolTip(QStringLiteral("Enter AutoCAD Script (do not include OPEN and QSAVE commands)"));
    Text1->setFont(commandBoxFont(9));
    setCommandBoxMargin(Text1);
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tab moves the focus on, as in every other box: a tab character would reach every drawing's
    // block of the batch script unseen.
    Text1->setTabChangesFocus(true);
    Text1->setMinimumSize(twipsToPixels(3000), twipsToPixels(1500));

    cmdClearSCREditor = makeButton(QStringLiteral("cmdClearSCREditor"), QStringLiteral("C&lear"),
                                   QStringLiteral("Clear the current script"), 855, 300);
    Command2 = makeButton(QStringLiteral("Command2"), QStringLiteral("&Undo"), QStringLiteral("Undo your last Edit"),
                          855, 300);
    cmdSCREditOpen = makeButton(QStringLiteral("cmdSCREditOpen"), QStringLiteral("&Editor"),
                                QStringLiteral("Script Editor"), 885, 300);
    // The table's widths, not the style's wider default.
    setDesignWidth(cmdClearSCREditor, 855);
    setDesignWidth(Command2, 855);
    setDesignWidth(cmdSCREditOpen, 885);
    chkAppend = new QCheckBox(QStringLiteral("Append"));
    chkAppend->setObjectName(QStringLiteral("chkAppend"));

    frameUserScriptList = new QGroupBox(QStringLiteral("User-Script List"), this);
    frameUserScriptList->setObjectName(QStringLiteral("frameUserScriptList"));
    frameUserScriptList->setToolTip(refreshFileListTip());
    frameUserScriptList->setFixedWidth(twipsToPixels(4755));
    // The frame, the filter box and the name caption are watched through eventFilter. None of them
    // has a signal for the clicks and double clicks the pane reacts to.
    frameUserScriptList->installEventFilter(this);

    cmdFilterUserScriptShow =
        makeButton(QStringLiteral("cmdFilterUserScriptShow"), QStringLiteral("Filter"), QString(), 795, 275);
    scrFilter = new QLineEdit;
    scrFilter->setObjectName(QStringLiteral("scrFilter"));
    scrFilter->setToolTip(QStringLiteral("Filter your user scripts (? and * are acceptable)"));
    scrFilter->installEventFilter(this);
    // Two lines high, beside the filter.
    chkProjDir = new WrapCheckBox(QStringLiteral("Display Scripts found in Drawing Directory"), twipsToPixels(2175));
    chkProjDir->setObjectName(QStringLiteral("chkProjDir"));
    chkProjDir->setToolTip(
        QStringLiteral("User Script directory changes to currently displayed directory in Drawing File Selector"));
    File2 = new ScriptFileList;
    File2->setObjectName(QStringLiteral("File2"));
    Label14 = new QLabel(QStringLiteral("User Script Name:"));
    Label14->setObjectName(QStringLiteral("Label14"));
    Label14->installEventFilter(this);
    Text2 = new QLineEdit;
    Text2->setObjectName(QStringLiteral("Text2"));
    cmdSAVESCR = makeButton(QStringLiteral("cmdSAVESCR"), QStringLiteral("&Save"),
                            QStringLiteral("Save the currently displayed script"), 855, 315);
    cmdDeleteSCR = makeButton(QStringLiteral("cmdDeleteSCR"), QStringLiteral("&Delete"),
                              QStringLiteral("Delete the currently selected script"), 855, 315);
    cmdDeleteSCR->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    chkReadOnly = new QCheckBox(QStringLiteral("Read-Only"));
    chkReadOnly->setObjectName(QStringLiteral("chkReadOnly"));
    cmdBrowse = makeButton(QStringLiteral("cmdBrowse"), QStringLiteral("&Browse"),
                           QStringLiteral("Browse your drives for scripts"), 855, 315);

    // Left: the script and its buttons; right: the script list frame.
    auto *left = new QVBoxLayout;
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(twipsToPixels(90));
    left->addWidget(Text1, 1);
    auto *leftButtons = new QHBoxLayout;
    leftButtons->setSpacing(twipsToPixels(90));
    leftButtons->addWidget(cmdClearSCREditor);
    leftButtons->addWidget(Command2);
    leftButtons->addWidget(cmdSCREditOpen);
    leftButtons->addStretch(1);
    leftButtons->addWidget(chkAppend);
    left->addLayout(leftButtons);

    // Inside the frame, counted from its top edge (the title counts): the filter row at 240, the
    // two-line check box beside it from 120, the list from 540; the name row 750 and the buttons
    // 400 twips above the frame's bottom, the buttons 315 twips high.
    const QMargins inFrame = frameUserScriptList->contentsMargins();
    auto *frame = new QVBoxLayout(frameUserScriptList);
    // The left and bottom margins subtract what the group box already adds, so the contents sit
    // 120 and 85 twips from the frame's edges. The top margin is 0 because keepLayoutTop sets the
    // filter row's 240-twip start.
    frame->setContentsMargins(std::max(0, twipsToPixels(120) - inFrame.left()), 0, twipsToPixels(105),
                              std::max(0, twipsToPixels(85) - inFrame.bottom()));
    frame->setSpacing(0);
    keepLayoutTop(frameUserScriptList, 240);
    auto *filterRow = new QHBoxLayout;
    filterRow->setSpacing(twipsToPixels(105));
    cmdFilterUserScriptShow->setFixedHeight(twipsToPixels(275));
    setDesignWidth(cmdFilterUserScriptShow, 795);
    scrFilter->setFixedWidth(twipsToPixels(1395));
    filterRow->addWidget(cmdFilterUserScriptShow);
    filterRow->addWidget(scrFilter);
    filterRow->addStretch(1);
    frame->addLayout(filterRow);
    // The check box is kept out of the frame's layout and placed by hand, so it can stand over the
    // top border beside the filter row.
    chkProjDir->setParent(frameUserScriptList);
    // It stands on the frame's top border: opaque, so the border does not run through its caption,
    // and as high as its caption's lines need.
    chkProjDir->setAutoFillBackground(true);
    // This is the caption's height, in twips, when wrapped to 2175 twips. placeControls gets at
    // least 375 twips, and more only when the caption needs more lines.
    const int projDirLines =
        pixelsToTwips(static_cast<WrapCheckBox *>(chkProjDir)->sizeForWidth(twipsToPixels(2175)).height());
    placeControls(frameUserScriptList, {{"chkProjDir", 2520, 120, 2175, std::max(375, projDirLines)}});
    // The list starts 540 twips down, or below the check box where its caption needs more lines.
    const QSize projDir = static_cast<WrapCheckBox *>(chkProjDir)->sizeForWidth(chkProjDir->width());
    // placeControls may give the box another width. The wrapped height is therefore measured again
    // at the actual width, and the box grows if the caption needs it.
    chkProjDir->resize(chkProjDir->width(), std::max(chkProjDir->height(), projDir.height()));
    // geometry().bottom() is the last pixel row inside the box, hence the +1. The list keeps 45
    // twips below the box. Example: a box ending at 495 twips gives 540, the default. A box ending
    // at 600 moves the list to 645.
    const int listTop = std::max(twipsToPixels(540), chkProjDir->geometry().bottom() + 1 + twipsToPixels(45));
    // The filter row already starts 240 twips down and takes its own height. Only the rest of the
    // way to listTop is added as space, never a negative amount.
    frame->addSpacing(std::max(0, listTop - twipsToPixels(240) - scrFilter->sizeHint().height()));
    frame->addWidget(File2, 1);
    frame->addSpacing(twipsToPixels(60));
    auto *nameRow = new QHBoxLayout;
    nameRow->setSpacing(twipsToPixels(120)); // the caption keeps clear of its box
    nameRow->addWidget(Label14);
    nameRow->addWidget(Text2, 1);
    frame->addLayout(nameRow);
    frame->addSpacing(twipsToPixels(30));
    auto *buttonRow = new QHBoxLayout;
    buttonRow->setSpacing(twipsToPixels(75));
    for (QPushButton *b : {cmdSAVESCR, cmdDeleteSCR, cmdBrowse})
        b->setFixedHeight(twipsToPixels(315));
    buttonRow->addWidget(cmdSAVESCR);
    buttonRow->addWidget(cmdDeleteSCR);
    buttonRow->addWidget(chkReadOnly);
    buttonRow->addStretch(1);
    buttonRow->addWidget(cmdBrowse);
    frame->addLayout(buttonRow);

    auto *top = new QHBoxLayout(this);
    top->setContentsMargins(twipsToPixels(120), twipsToPixels(120), twipsToPixels(120), twipsToPixels(90));
    top->setSpacing(twipsToPixels(120));
    top->addLayout(left, 1);
    top->addWidget(frameUserScriptList);

    connect(Text1, &QPlainTextEdit::textChanged, this, &UserScriptPane::Text1_Change);
    connect(Text2, &QLineEdit::textChanged, this, &UserScriptPane::Text2_Change);
    connect(File2, &ScriptFileList::entryClicked, this, &UserScriptPane::File2_Click);
    connect(File2, &ScriptFileList::entryDoubleClicked, this, &UserScriptPane::File2_DblClick);
    connect(cmdSAVESCR, &QPushButton::clicked, this, &UserScriptPane::cmdSAVESCR_Click);
    connect(cmdDeleteSCR, &QPushButton::clicked, this, &UserScriptPane::cmdDeleteSCR_Click);
    connect(cmdClearSCREditor, &QPushButton::clicked, this, &UserScriptPane::cmdClearSCREditor_Click);
    connect(chkReadOnly, &QCheckBox::toggled, this, &UserScriptPane::chkReadOnly_Click);
    connect(chkProjDir, &QCheckBox::toggled, this, &UserScriptPane::chkProjDir_Click);
    connect(scrFilter, &QLineEdit::textChanged, this, &UserScriptPane::scrFilter_Change);
    connect(Command2, &QPushButton::clicked, this, &UserScriptPane::Command2_Click);
    connect(cmdSCREditOpen, &QPushButton::clicked, this, &UserScriptPane::editorRequested);
    connect(cmdBrowse, &QPushButton::clicked, this, &UserScriptPane::browseRequested);
    connect(cmdFilterUserScriptShow, &QPushButton::clicked, this, &UserScriptPane::cmdFilterUserScriptShow_Click);
    // These three stay disabled until connectNotify sees a listener for their signal. They do
    // nothing themselves beyond emitting it.
    cmdSCREditOpen->setEnabled(false);
    cmdBrowse->setEnabled(false);
    cmdFilterUserScriptShow->setEnabled(false);
}

// Qt calls this on each new connection. Each of the three request signals enables its own button,
// and any other signal changes nothing.
void UserScriptPane::connectNotify(const QMetaMethod &signal)
{
    if (signal == QMetaMethod::fromSignal(&UserScriptPane::editorRequested))
        cmdSCREditOpen->setEnabled(true);
    else if (signal == QMetaMethod::fromSignal(&UserScriptPane::browseRequested))
        cmdBrowse->setEnabled(true);
    else if (signal == QMetaMethod::fromSignal(&UserScriptPane::scriptFilterRequested))
        cmdFilterUserScriptShow->setEnabled(true);
    QWidget::connectNotify(signal);
}

// A double click in the filter box clears it and is consumed, so the line edit does not also react
// to it. Releases on the frame or on the name caption act as clicks and still go on to the default
// handling.
bool UserScriptPane::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == scrFilter && event->type() == QEvent::MouseButtonDblClick) {
        scrFilter_DblClick();
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == frameUserScriptList)
            frameUserScriptList_Click();
        else if (watched == Label14)
            Label14_Click();
    }
    return QWidget::eventFilter(watched, event);
}

QString UserScriptPane::scriptText() const { return plainBoxText(Text1); }

// Unlike loadScriptText, this keeps the box's undo history, so "&Undo" can take the change back.
void UserScriptPane::setScriptText(const QString &text) { replaceBoxText(Text1, text); }

void UserScriptPane::loadScriptText(const QString &text)
{
    // The box's undo would otherwise take back the load itself, and bring another script's text
    // under this script's name (which "&Save" would then write into its file). Cleared also when
    // the text is the same: the edits before belong to another script.
    setBoxText(Text1, text);
    Text1->document()->clearUndoRedoStacks();
}

// Setting a different name fires Text2_Change, which updates the Read-Only box for that name. The
// encoding is taken as given, not read from the file.
void UserScriptPane::loadScript(const QString &text, const QString &name, TextEncoding encoding)
{
    loadScriptText(text);
    setScriptName(name);
    m_scriptEncoding = encoding;
}

// Here the encoding is found by reading the file the name rule points to. When there is no such
// file, or it cannot be read, the script keeps the system encoding.
void UserScriptPane::restoreScript(const QString &text, const QString &name)
{
    loadScriptText(text);
    setScriptName(name);
    m_scriptEncoding = TextEncoding::System;
    const QString p = nameRulePath();
    if (!p.isEmpty() && QFileInfo(p).isFile()) {
        const ScriptFileResult r = readScriptFile(p);
        if (r.ok())
            m_scriptEncoding = r.encoding;
    }
}

QString UserScriptPane::scriptName() const { return Text2->text(); }

void UserScriptPane::setScriptName(const QString &name)
{
    // A name that differs fires textChanged and so Text2_Change; the same name leaves the box
    // untouched.
    if (Text2->text() != name)
        Text2->setText(name);
}

QString UserScriptPane::scriptListFolder() const { return File2->path(); }

// If the list rejects the folder nothing else changes, and the caller decides whether to report
// it. On success the name rule is re-run against the new folder.
bool UserScriptPane::setScriptListFolder(const QString &folder)
{
    if (!File2->setPath(folder))
        return false;
    Text2_Change(); // the name rule looks at the listed folder
    return true;
}

QString UserScriptPane::scriptsHomeFolder()
{
    const MainSettings &s = mainSettings();
    // SCRIPTSDir counts only when SCRIPTSPathOption is set and the path is not empty. Otherwise
    // the program's SCRIPTS subfolder is used.
    if (s.SCRIPTSPathOption && !s.SCRIPTSDir.isEmpty())
        return s.SCRIPTSDir;
    return AppEnvironment::subFolder(QStringLiteral("SCRIPTS"));
}

// Either pointer may be null. applyCreateRule, keepDrawingFolder and chkProjDir_Click check them
// before use.
void UserScriptPane::setSources(DrawingQueue *queue, FileSelection *files)
{
    m_queue = queue;
    m_files = files;
}

void UserScriptPane::drawingFolderChanged(const QString &folder)
{
    // The list follows the drawing folder only while the drawing-directory box is checked.
    if (chkProjDir->isChecked() && !setScriptListFolder(folder))
        reportMissingFolder(folder);
}

// ---- The change rule and the name rule ----

void UserScriptPane::applyCreateRule()
{
    // Create is allowed only with script text and at least one queued drawing. With no queue set
    // the answer is false.
    Q_EMIT createButtonsEnabledRequested(!scriptText().isEmpty() && m_queue && m_queue->count() > 0);
}

// Every change to the box sets SCRChanged, loads included. File2_Click and the other clearing
// paths therefore reset it after the text is in.
void UserScriptPane::Text1_Change()
{
    mainSettings().SCRChanged = true;
    applyCreateRule();
    // The immediate scan needs both settings to be exactly 1. Its false argument sets it apart
    // from the scan sent after a load, which passes true.
    if (mainSettings().METAEnabled == 1 && mainSettings().METAImmediate == 1)
        Q_EMIT metaScanRequested(false);
}

// Empty when the name fails checkScriptName or no folder is listed. Otherwise it is the path the
// name maps to in the listed folder, whether that file exists or not.
QString UserScriptPane::nameRulePath() const
{
    const QString name = Text2->text();
    if (checkScriptName(name) != ScriptNameProblem::None || File2->path().isEmpty())
        return QString();
    return scriptPathOfName(File2->path(), name);
}

// The whole file text is compared with the box, so any difference counts, trailing blanks
// included. A file that is absent or unreadable gives false.
bool UserScriptPane::scriptMatchesItsFile() const
{
    const QString p = nameRulePath();
    if (p.isEmpty() || !QFileInfo(p).isFile())
        return false;
    const ScriptFileResult r = readScriptFile(p);
    return r.ok() && r.text == scriptText();
}

void UserScriptPane::markScriptKept() { mainSettings().SCRChanged = false; }

// Read-Only is checked only when a file of a valid name exists and is read-only. A new name
// unchecks it, which enables Save and Delete again.
void UserScriptPane::Text2_Change()
{
    const QString p = nameRulePath();
    const bool exists = !p.isEmpty() && QFileInfo(p).isFile();
    setReadOnlyBox(exists && isReadOnlyFile(p));
    applySaveDeleteState();
}

void UserScriptPane::setReadOnlyBox(bool on)
{
    if (chkReadOnly->isChecked() != on)
        chkReadOnly->setChecked(on); // runs chkReadOnly_Click
}

// Save and Delete follow the Read-Only box, not the file itself.
void UserScriptPane::applySaveDeleteState()
{
    cmdSAVESCR->setEnabled(!chkReadOnly->isChecked());
    cmdDeleteSCR->setEnabled(!chkReadOnly->isChecked());
}

// A toggle changes the file only when a file of the shown name exists and its attribute differs
// from the box. With no file, the box only gates Save and Delete. If the change fails, the box is
// set back to the file's actual state. m_inReadOnlyReset keeps that reset from re-entering this
// handler.
void UserScriptPane::chkReadOnly_Click()
{
    if (m_inReadOnlyReset)
        return;
    const QString p = nameRulePath();
    if (!p.isEmpty() && QFileInfo(p).isFile() && isReadOnlyFile(p) != chkReadOnly->isChecked()) {
        const ScriptFileResult r = setReadOnlyFile(p, chkReadOnly->isChecked());
        if (!r.ok()) {
            m_inReadOnlyReset = true;
            chkReadOnly->setChecked(isReadOnlyFile(p));
            m_inReadOnlyReset = false;
            msgBox(fileFailureMessage(QStringLiteral("The read-only state could not be changed"), r), vbOKOnly,
                   alertTitle());
        }
    }
    applySaveDeleteState();
    Q_EMIT controlStatesChanged();
}

// ---- Loading ----

void UserScriptPane::reportMissingFolder(const QString &folder)
{
    // Shows the message first, then keeps the drawing folder usable, then emits
    // scriptFolderMissing with the folder that could not be used. SimpleScriptSelector calls this
    // as well.
    showWorkingPathUnavailable(folder);
    keepDrawingFolder();
    Q_EMIT scriptFolderMissing(folder);
}

void UserScriptPane::keepDrawingFolder()
{
    // The drawing folder stays where it is; when it is gone too, its nearest existing parent.
    if (!m_files)
        return;
    const QString folder = m_files->folder();
    // An empty folder is left alone. A folder that is gone moves to its nearest existing parent,
    // and stays as it is when there is none.
    if (!folder.isEmpty() && !QFileInfo(folder).isDir()) {
        const QString parent = nearestExistingFolder(folder);
        if (!parent.isEmpty())
            m_files->setFolder(parent);
    }
}

// The file is read before the discard question, so a failed read never touches the box. Error 76
// reports the listed folder, error 53 only re-reads the list, and any other error is shown.
void UserScriptPane::File2_Click()
{
    const QString name = File2->fileName();
    if (name.isEmpty())
        return;
    const ScriptFileResult r = readScriptFile(withTrailingSeparator(File2->path()) + name);
    if (!r.ok()) {
        if (r.error == 76) {
            reportMissingFolder(File2->path());
            File2->refresh();
        } else if (r.error == 53) {
            File2->refresh(); // the file went away: the list shows what is there now
        } else {
            showScriptReadFailure(r);
        }
        return;
    }
    // The question comes only for unsaved changes without Append, because appending keeps the
    // current text.
    if (mainSettings().SCRChanged && !chkAppend->isChecked()) {
        const QString shownName = Text2->text().isEmpty() ? QStringLiteral("UNNAMED") : Text2->text();
        const int answer =
            msgBox(QStringLiteral("Are you sure you want to discard changes in \"") + shownName +
                       QStringLiteral("\" user-script?\r\n\r\nPressing YES will DISCARD your changes...\r\nPressing NO "
                                      "will allow you to Save/Rename your script..."),
                   vbYesNo + vbExclamation + vbDefaultButton2, QStringLiteral(" Discard Changes?"));
        if (answer != vbYes) {
            // The script stays as it is; its name is offered for a new name: selected from where
            // its caret stood to its end. The Create buttons and the META commands still follow
            // the script now shown.
            Text2->setFocus();
            Text2->setSelection(Text2->cursorPosition(), int(Text2->text().size()));
            applyCreateRule();
            if (mainSettings().METAEnabled == 1)
                Q_EMIT metaScanRequested(true);
            return;
        }
    }
    // Captured before the load, because chkAppend is unchecked further down once the append is
    // done.
    const bool appending = chkAppend->isChecked();
    subUpdate_MiniScript(r.text);
    if (!appending) {
        setScriptName(scriptNameOfFile(name));
        m_scriptEncoding = r.encoding;
    }
    // A plainly loaded script equals its file, so SCRChanged is cleared after the box's own
    // textChanged set it. An appended script is no file's text, so it is marked changed again.
    // Append is then unchecked, so the next pick loads normally.
    mainSettings().SCRChanged = false;
    applyCreateRule();
    if (appending) {
        mainSettings().SCRChanged = true;
        chkAppend->setChecked(false);
    }
    if (mainSettings().METAEnabled == 1)
        Q_EMIT metaScanRequested(true);
}

// There are three cases. Appending to text adds a newline and the content at the end, for example
// "ZOOM E" and "REGEN" give "ZOOM E\nREGEN". Appending to an empty box replaces it but keeps the
// undo history. Otherwise the box is fully loaded and its undo history cleared.
void UserScriptPane::subUpdate_MiniScript(const QString &content)
{
    // Appending keeps the script's name and encoding: one undoable edit, which "&Undo" takes back.
    if (chkAppend->isChecked() && !scriptText().isEmpty()) {
        QTextCursor c(Text1->document());
        c.movePosition(QTextCursor::End);
        c.insertText(QStringLiteral("\n") + content);
        Text1->setTextCursor(c); // the caret at the end of the new text
    } else if (chkAppend->isChecked()) {
        setScriptText(content);
    } else {
        loadScriptText(content);
    }
}

// A simple script always replaces the box and clears its undo history, whatever chkAppend says.
void UserScriptPane::subUpdate_SimpleScript(const QString &content) { loadScriptText(content); }

void UserScriptPane::loadSimpleScript(const QString &content, TextEncoding encoding)
{
    subUpdate_SimpleScript(content);
    m_scriptEncoding = encoding;
    applyCreateRule();
    if (chkAppend->isChecked())
        mainSettings().SCRChanged = true;
    if (mainSettings().METAEnabled == 1)
        Q_EMIT metaScanRequested(true);
}

// ---- Save, Delete, Clear ----

void UserScriptPane::cmdSAVESCR_Click()
{
    const QString name = Text2->text();
    const QString text = scriptText();
    if (name.isEmpty()) {
        msgBox(QStringLiteral("Please type a name for your script in the box \"User Script Name:\"."), vbOKOnly,
               alertTitle());
        Text2->setFocus();
        return;
    }
    const ScriptNameProblem problem = checkScriptNameIn(File2->path(), name);
    if (problem != ScriptNameProblem::None) {
        msgBox(scriptNameMessage(problem, name, File2->path()), vbOKOnly, alertTitle());
        Text2->setFocus();
        return;
    }
    if (text.isEmpty()) {
        msgBox(QStringLiteral("The user script is empty: nothing was saved."), vbOKOnly, alertTitle());
        return;
    }
    if (File2->path().isEmpty()) {
        // Without a listed folder the name alone would land in the current folder.
        msgBox(QStringLiteral("The User-Script List shows no folder: the script was not saved."), vbOKOnly,
               alertTitle());
        return;
    }
    // The copy's failure is held until the busy pointer's scope has ended, then shown with the
    // normal cursor. The script itself counts as saved by then.
    QString copyFailure;
    {
        const BusyPointer busy;
        // The text as typed: a blank is Enter in a script, and the last blanks of a line may be
        // what ends its command. The script keeps the encoding its file was read in (UTF-8 with its
        // mark when that cannot hold it).
        const ScriptFileResult saved = writeScriptFile(scriptPathOfName(File2->path(), name), text, m_scriptEncoding);
        if (!saved.ok()) {
            msgBox(fileFailureMessage(QStringLiteral("The script could not be saved"), saved), vbOKOnly, alertTitle());
            return;
        }
        // The encoding the write actually used is kept, so the copy and later saves use the same
        // one.
        m_scriptEncoding = saved.encoding;
        // batchScriptCopyPath takes SCROutputPath and the login name. An empty result means no
        // copy is written.
        const QString copyPath = batchScriptCopyPath(mainSettings().SCROutputPath, AppEnvironment::loginName());
        if (!copyPath.isEmpty()) {
            const ScriptFileResult copied = writeScriptFile(copyPath, text, m_scriptEncoding);
            if (!copied.ok())
                copyFailure = fileFailureMessage(
                    QStringLiteral("The script was saved, but its copy beside the batch script could not be written"),
                    copied);
        }
        File2->refresh();
        mainSettings().SCRChanged = false;
        // Re-runs the name rule, so Read-Only, Save and Delete match the file just written.
        Text2_Change();
    }
    if (!copyFailure.isEmpty())
        msgBox(copyFailure, vbOKOnly + vbExclamation, alertTitle());
}

void UserScriptPane::cmdDeleteSCR_Click()
{
    // This deletes the file selected in the list, which need not be the script shown. A read-only
    // file is refused before the confirmation.
    const QString name = File2->fileName();
    if (name.isEmpty())
        return;
    const QString path = withTrailingSeparator(File2->path()) + name;
    if (isReadOnlyFile(path)) {
        msgBox(QStringLiteral("The script \"") + name + QStringLiteral("\" is read-only and cannot be deleted."),
               vbOKOnly + vbExclamation, confirmDeleteTitle());
        return;
    }
    if (msgBox(QStringLiteral("Are you sure you want to delete ") + name + QStringLiteral("?"), vbYesNo + vbExclamation,
               confirmDeleteTitle()) != vbYes)
        return;
    // The script shown is the file of its name in the listed folder; another file's deletion
    // leaves it, saved or not.
    const bool deletingShownScript = QFileInfo(path) == QFileInfo(nameRulePath());
    const ScriptFileResult r = deleteScriptFile(path);
    if (!r.ok()) {
        msgBox(fileFailureMessage(QStringLiteral("The script could not be deleted"), r), vbOKOnly, alertTitle());
        return;
    }
    File2->refresh();
    if (!deletingShownScript)
        return;
    // Only when the shown script was the deleted file are the box and the name emptied. SCRChanged
    // is cleared, so no discard question follows.
    setScriptText(QString());
    setScriptName(QString());
    m_scriptEncoding = TextEncoding::System;
    mainSettings().SCRChanged = false;
}

void UserScriptPane::cmdClearSCREditor_Click()
{
    // setScriptText keeps the undo history, unlike a load. Text1_Change sets SCRChanged here,
    // which the lines below clear again.
    setScriptText(QString()); // one undoable edit: Ctrl+Z or "&Undo" brings the script back
    setScriptName(QString());
    m_scriptEncoding = TextEncoding::System;
    mainSettings().SCRChanged = false;
    Q_EMIT createButtonsEnabledRequested(false);
}

// Undoes in the box's own history. Loads clear that history, so Undo reaches back no further than
// the last load.
void UserScriptPane::Command2_Click() { Text1->undo(); }

// ---- List folder, filters and openers ----

void UserScriptPane::chkProjDir_Click()
{
    QString folder;
    if (chkProjDir->isChecked())
        folder = m_files ? m_files->folder() : QString();
    else
        folder = mainSettings().SCRIPTSDir.isEmpty() ? AppEnvironment::subFolder(QStringLiteral("SCRIPTS"))
                                                     : mainSettings().SCRIPTSDir;
    if (!setScriptListFolder(folder))
        reportMissingFolder(folder);
}

void UserScriptPane::scrFilter_Change()
{
    const QString text = scrFilter->text();
    // Only a pattern the list accepts is stored as SCRPattern. A rejected one shows the *.scr
    // listing and leaves the stored pattern as it was.
    if (File2->setPattern(scriptListPattern(text))) {
        mainSettings().SCRPattern = text;
    } else {
        File2->setPattern(QStringLiteral("*.scr"));
    }
}

// Clearing fires textChanged, so scrFilter_Change applies the pattern of an empty filter.
void UserScriptPane::scrFilter_DblClick() { scrFilter->clear(); }

void UserScriptPane::frameUserScriptList_Click() { File2->refresh(); }

// Opens the file explorer on SCRIPTSDir, or on scriptsHomeFolder when SCRIPTSDir is empty.
void UserScriptPane::Label14_Click()
{
    const QString folder = mainSettings().SCRIPTSDir.isEmpty() ? scriptsHomeFolder() : mainSettings().SCRIPTSDir;
    RunCommandLine(QStringLiteral("explorer.exe /n,/e, ") + folder, 1);
}

} // namespace tess

namespace tess {

// scrFilter_Change is also called directly, so the pattern and SCRPattern are applied whether or
// not setText emitted a change.
void UserScriptPane::setFilterText(const QString &text)
{
    scrFilter->setText(text);
    scrFilter_Change();
}

QString UserScriptPane::filterText() const { return scrFilter->text(); }

} // namespace tess
