/*
 * Previews batch changes to the file names of the queued drawings and then renames the files on
 * disk. Three lists share row order. A hidden list keeps each full queue path, "Before" shows the
 * current file names, and "After" shows the preview that a tab's Preview button produces. Finalize
 * plans the renames, refuses duplicates and collisions, runs the pass, and writes each successful
 * name back into "Before". When the window is done, or the program's end stops a pass, the queue
 * is rebuilt from the folders and the current names. m_previewComplete and the list counts decide
 * when Finalize may run, and m_finalizing locks the window while a pass runs.
 */
#include "utilities/frmFileRenamer.h"

#include "core/drawingqueue.h"
#include "core/endrequest.h"
#include "core/fileselection.h"

#include "core/messages.h"
#include "core/pathtext.h"
#include "core/prompts.h"
#include "utilities/frmFileRenamerManual.h"
#include "widgets/escapekey.h"
#include "widgets/repaintpacer.h"
#include "widgets/screenplacement.h"
#include "widgets/waitcursor.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tess {

namespace {

// A fixed-pitch font, so that names in the two lists and the text boxes line up character by
// character.
QFont courierFont()
{
    QFont f(QStringLiteral("Courier"));
    f.setStyleHint(QFont::TypeWriter);
    f.setPointSizeF(9.75);
    return f;
}

// Returns the same pointer, so a widget can be named inside the expression that creates it.
template <typename T> T *named(T *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// A width of 0 leaves the box's width to its layout.
QLineEdit *textBox(const char *name, const QString &text = QString(), int width = 0)
{
    auto *box = named(new QLineEdit(text), name);
    box->setFont(courierFont());
    if (width > 0)
        box->setFixedWidth(width);
    return box;
}

// A number the user only steps: a disabled box and a vertical bar whose top end is the larger value.
// The bar holds the negated number, so its top arrow (which lowers a bar's value) raises the number.
QScrollBar *spinner(const char *name, QLineEdit *box, int low, int high)
{
    auto *bar = named(new QScrollBar(Qt::Vertical), name);
    // Example: low 1 and high 9 give a range of -9 to -1, and a bar value of -3 shows "3" in the
    // box.
    bar->setRange(-high, -low);
    bar->setFixedSize(17, 24);
    box->setEnabled(false);
    QObject::connect(bar, &QScrollBar::valueChanged, box, [box](int v) { box->setText(QString::number(-v)); });
    return bar;
}

// The trailing stretch keeps the widgets packed to the left.
QWidget *row(std::initializer_list<QWidget *> widgets)
{
    auto *w = new QWidget;
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    for (QWidget *c : widgets)
        l->addWidget(c);
    l->addStretch();
    return w;
}

QLabel *label(const QString &text) { return new QLabel(text); }

// The trailing stretch keeps the rows packed at the top of the tab.
QWidget *page(std::initializer_list<QWidget *> rows)
{
    auto *p = new QWidget;
    auto *l = new QVBoxLayout(p);
    for (QWidget *r : rows)
        l->addWidget(r);
    l->addStretch();
    return p;
}

// Copies the item texts in row order.
QStringList itemsOf(const QListWidget *list)
{
    QStringList out;
    out.reserve(list->count());
    for (int i = 0; i < list->count(); ++i)
        out.append(list->item(i)->text());
    return out;
}

} // namespace

// reportProblems is kept for Form_Load, where 0 shows the "all available" message; files may be
// null and is then skipped when the window unloads.
frmFileRenamer::frmFileRenamer(DrawingQueue &queue, FileSelection *files, int reportProblems, QWidget *parent)
    : QDialog(parent), m_queue(queue), m_files(files), m_reportProblems(reportProblems)
{
    centreOnOwnerWhenShown(this);
    setObjectName(QStringLiteral("frmFileRenamer"));
    setWindowTitle(QStringLiteral("File Renamer"));
    // No button cancels: Escape presses nothing.
    setEscapeKey(this, EscapeKey::Ignored);

    SSTab1 = named(new QTabWidget, "SSTab1");

    tbStartAt = textBox("tbStartAt", QStringLiteral("1"), 80);
    tbStep = textBox("tbStep", QStringLiteral("1"), 80);
    tbRenumberDigits = textBox("tbRenumberDigits", QStringLiteral("3"), 40);
    // The digit count can only be stepped from 1 to 9 with the bar.
    vsRenumberPad = spinner("vsRenumberPad", tbRenumberDigits, 1, 9);
    optAppend = named(new QRadioButton(QStringLiteral("Append")), "optAppend");
    optOverWrite = named(new QRadioButton(QStringLiteral("Overwrite")), "optOverWrite");
    // Overwrite is the default; SSTab1_Click sets it again each time the Renumber tab is chosen.
    optOverWrite->setChecked(true);
    cmdPreviewRenumber = named(new QPushButton(QStringLiteral("&Preview")), "cmdPreviewRenumber");
    auto *renumberOptions = new QWidget;
    {
        auto *l = new QVBoxLayout(renumberOptions);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(optAppend);
        l->addWidget(optOverWrite);
    }
    SSTab1->addTab(
        page({row({label(QStringLiteral("Starting at")), tbStartAt, label(QStringLiteral("Step")), tbStep}),
              row({label(QStringLiteral("Pad to")), tbRenumberDigits, vsRenumberPad, label(QStringLiteral("digits"))}),
              row({renumberOptions, cmdPreviewRenumber})}),
        QStringLiteral("Renumber"));

    tbReplaceChar = textBox("tbReplaceChar", QStringLiteral("4"), 40);
    vsReplaceChar = spinner("vsReplaceChar", tbReplaceChar, 1, 30);
    tbReplaceWith = textBox("tbReplaceWith", QString(), 160);
    cmdPreviewReplaceFirst = named(new QPushButton(QStringLiteral("Preview")), "cmdPreviewReplaceFirst");
    SSTab1->addTab(page({row({label(QStringLiteral("Replace the first")), tbReplaceChar, vsReplaceChar,
                              label(QStringLiteral("characters with")), tbReplaceWith}),
                         row({cmdPreviewReplaceFirst})}),
                   QStringLiteral("Rep.First"));

    tbInsertText = textBox("tbInsertText", QString(), 160);
    tbInsertAtChar = textBox("tbInsertAtChar", QStringLiteral("1"), 40);
    vsInsertAtChar = spinner("vsInsertAtChar", tbInsertAtChar, 0, 30);
    cmdInsertPreview = named(new QPushButton(QStringLiteral("&Preview")), "cmdInsertPreview");
    SSTab1->addTab(page({row({label(QStringLiteral("Insert")), tbInsertText, label(QStringLiteral("at character")),
                              tbInsertAtChar, vsInsertAtChar}),
                         row({cmdInsertPreview})}),
                   QStringLiteral("Insert"));

    tbAppend = textBox("tbAppend", QString(), 160);
    cmdAppendPreview = named(new QPushButton(QStringLiteral("&Preview")), "cmdAppendPreview");
    SSTab1->addTab(page({row({label(QStringLiteral("Append")), tbAppend, label(QStringLiteral("to end of filename."))}),
                         row({cmdAppendPreview})}),
                   QStringLiteral("Append"));

    tbPadChar = textBox("tbPadChar", QStringLiteral("0"), 40);
    optPadFromStart = named(new QRadioButton(QStringLiteral("Pad Start of FileName")), "optPadFromStart");
    optPadFromEnd = named(new QRadioButton(QStringLiteral("Pad End of FileName")), "optPadFromEnd");
    cmdPad = named(new QPushButton(QStringLiteral("&Preview")), "cmdPad");
    auto *padOptions = new QWidget;
    {
        auto *l = new QVBoxLayout(padOptions);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(optPadFromStart);
        l->addWidget(optPadFromEnd);
    }
    SSTab1->addTab(page({row({label(QStringLiteral("With the")), tbPadChar, label(QStringLiteral("character."))}),
                         row({padOptions, cmdPad})}),
                   QStringLiteral("Pad"));

    tbReplace2Replace = textBox("tbReplace2Replace", QString(), 160);
    tbReplace2ReplaceWith = textBox("tbReplace2ReplaceWith", QString(), 160);
    cmdReplace2Preview = named(new QPushButton(QStringLiteral("&Preview")), "cmdReplace2Preview");
    cmdReplace2Compound = named(new QPushButton(QStringLiteral("Compound")), "cmdReplace2Compound");
    SSTab1->addTab(page({row({label(QStringLiteral("Replace")), tbReplace2Replace, label(QStringLiteral("with")),
                              tbReplace2ReplaceWith}),
                         row({cmdReplace2Preview, cmdReplace2Compound})}),
                   QStringLiteral("Replacer"));

    lstSource = named(new QListWidget, "lstSource");
    lstDestination = named(new QListWidget, "lstDestination");
    // Hidden and never shown; it only holds the full queue path of each row, which gives the
    // folder for a rename and for rebuilding the queue.
    lstMainList = named(new QListWidget(this), "lstMainList");
    lstMainList->hide();
    // Per-item scrolling keeps a scroll value equal to a row index, which syncTop copies between
    // the two lists.
    for (QListWidget *l : {lstSource, lstDestination}) {
        l->setFont(courierFont());
        l->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
        l->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }
    lstDestination->setToolTip(QStringLiteral("Double-Click to Manually Rename"));
    cmdClear = named(new QPushButton(QStringLiteral("&Clear")), "cmdClear");
    cmdDoIt = named(new QPushButton(QStringLiteral("&Finalize It!")), "cmdDoIt");
    cmdDoIt->setEnabled(false);
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setAutoDefault(false);

    auto *lists = new QGridLayout;
    lists->addWidget(label(QStringLiteral("Before")), 0, 0);
    lists->addWidget(label(QStringLiteral("After")), 0, 1);
    lists->addWidget(lstSource, 1, 0);
    lists->addWidget(lstDestination, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdClear);
    buttons->addWidget(cmdDoIt);
    auto *main = new QVBoxLayout(this);
    main->addWidget(SSTab1);
    main->addLayout(lists, 1);
    main->addLayout(buttons);
    // Runs once the layouts have placed every button inside the window, so findChildren reaches
    // them all and no button is pressed by Enter as an auto-default.
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setAutoDefault(false);
    resize(620, 520);

    connect(cmdPreviewRenumber, &QPushButton::clicked, this, &frmFileRenamer::cmdPreviewRenumber_Click);
    connect(cmdPreviewReplaceFirst, &QPushButton::clicked, this, &frmFileRenamer::cmdPreviewReplaceFirst_Click);
    connect(cmdInsertPreview, &QPushButton::clicked, this, &frmFileRenamer::cmdInsertPreview_Click);
    connect(cmdAppendPreview, &QPushButton::clicked, this, &frmFileRenamer::cmdAppendPreview_Click);
    connect(cmdPad, &QPushButton::clicked, this, &frmFileRenamer::cmdPad_Click);
    connect(cmdReplace2Preview, &QPushButton::clicked, this, &frmFileRenamer::cmdReplace2Preview_Click);
    connect(cmdReplace2Compound, &QPushButton::clicked, this, &frmFileRenamer::cmdReplace2Compound_Click);
    connect(cmdClear, &QPushButton::clicked, this, &frmFileRenamer::cmdClear_Click);
    connect(cmdDoIt, &QPushButton::clicked, this, &frmFileRenamer::cmdDoIt_Click);
    connect(SSTab1, &QTabWidget::currentChanged, this, &frmFileRenamer::SSTab1_Click);
    connect(tbPadChar, &QLineEdit::textChanged, this, &frmFileRenamer::tbPadChar_Change);
    // The lambda drops the item argument; the handler reads the current item itself.
    connect(lstDestination, &QListWidget::itemDoubleClicked, this, [this] { lstDestination_DblClick(); });
    // Either visible list scrolling moves the other, so a name and its preview stay on the same
    // row.
    connect(lstSource->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { syncTop(lstSource); });
    connect(lstDestination->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { syncTop(lstDestination); });

    Form_Load();
}

frmFileRenamer::~frmFileRenamer() = default;

// Fills "Before" and the hidden path list from the queue in its order, so row i of both refers to
// the same drawing.
void frmFileRenamer::Form_Load()
{
    if (m_reportProblems == 0)
        msgBox(QStringLiteral("All Files in Queue are Available to be renamed."), vbOKOnly | vbExclamation,
               QStringLiteral("Files Verified"));
    const QStringList queue = m_queue.entries();
    for (const QString &path : queue) {
        lstMainList->addItem(path);
        auto *item = new QListWidgetItem(FileNameOf(path));
        item->setToolTip(path);
        lstSource->addItem(item);
    }
    // Bars hold negated values, so -3, -4 and -1 stand for 3, 4 and 1.
    vsRenumberPad->setValue(-3);
    vsReplaceChar->setValue(-4);
    vsInsertAtChar->setValue(-1);
    // The texts are set again directly, so the boxes show these values whether or not setValue
    // emitted a change.
    tbRenumberDigits->setText(QStringLiteral("3"));
    tbReplaceChar->setText(QStringLiteral("4"));
    tbInsertAtChar->setText(QStringLiteral("1"));
    // Compound and Clear start off, and they stay off until a whole preview enables them.
    cmdReplace2Compound->setEnabled(false);
    cmdClear->setEnabled(false);
}

QStringList frmFileRenamer::sourceNames() const { return itemsOf(lstSource); }

// The compound flag is taken as given, so a caller can switch Compound off as well as on.
void frmFileRenamer::setPreviewButtons(bool on, bool compound)
{
    cmdDoIt->setEnabled(on);
    cmdClear->setEnabled(on);
    cmdReplace2Compound->setEnabled(compound);
}

// Shows a preview in "After" and enables Finalize and Clear only when previewIsWhole holds;
// enablesCompound is true only from the Replacer preview.
void frmFileRenamer::showPreview(const RenamePreview &p, bool enablesCompound)
{
    // Finalize and Clear wait for a whole preview. Compound is left as it is: once a Replacer preview
    // enabled it, its rule may be applied on top of any later preview until Clear.
    cmdDoIt->setEnabled(false);
    cmdClear->setEnabled(false);
    lstDestination->clear();
    lstDestination->addItems(p.names);
    m_previewComplete = p.complete();
    if (!previewIsWhole())
        return;
    setPreviewButtons(true, enablesCompound || cmdReplace2Compound->isEnabled());
}

// Example: five names whose preview stopped after three give 3 rows against 5, so the preview is
// not whole; an empty preview is never whole.
bool frmFileRenamer::previewIsWhole() const
{
    return m_previewComplete && lstDestination->count() > 0 && lstDestination->count() == lstSource->count();
}

void frmFileRenamer::cmdPreviewRenumber_Click()
{
    // Start and step go in as text for previewRenumber to handle; the digit count is a number,
    // since only its bar sets it.
    const RenamePreview p = previewRenumber(sourceNames(), tbStartAt->text(), tbStep->text(),
                                            tbRenumberDigits->text().toInt(), optAppend->isChecked());
    showPreview(p, false);
    const QString message = previewStopMessage(p.stop);
    if (!message.isEmpty())
        msgBox(message, vbOKOnly | vbExclamation);
}

void frmFileRenamer::cmdPreviewReplaceFirst_Click()
{
    // The box changes only through its bar, so n lies between 1 and 30.
    const int n = tbReplaceChar->text().toInt();
    const RenamePreview p = previewReplaceFirst(sourceNames(), n, tbReplaceWith->text());
    showPreview(p, false);
    // One message for each name shorter than the count, in list order.
    QStringList messages;
    // tooShort holds row indexes into the source names, so each message quotes that row's name.
    for (const qsizetype i : p.tooShort)
        messages << unexpectedErrorText(5,
                                        QStringLiteral("Invalid procedure call or argument: %1 has fewer than %2 "
                                                       "characters")
                                            .arg(lstSource->item(int(i))->text())
                                            .arg(n),
                                        QStringLiteral("StripFirstXChars"),
                                        QStringLiteral("Module modStringManipulation"));
    showMessagesOneByOne(messages);
}

void frmFileRenamer::cmdInsertPreview_Click()
{
    const RenamePreview p = previewInsert(sourceNames(), tbInsertText->text(), tbInsertAtChar->text().toInt());
    showPreview(p, false);
    // stopIndex is the row of the first name too short for the insert position.
    if (p.stop == PreviewStop::InsertPastEnd)
        reportUnexpectedError(5,
                              QStringLiteral("Invalid procedure call or argument: %1 is shorter than %2 characters")
                                  .arg(lstSource->item(int(p.stopIndex))->text(), tbInsertAtChar->text()),
                              QStringLiteral("cmdInsertPreview_Click"), QStringLiteral("Form frmFileRenamer"),
                              vbOKOnly);
}

void frmFileRenamer::cmdAppendPreview_Click()
{
    const RenamePreview p = previewAppend(sourceNames(), tbAppend->text());
    showPreview(p, false);
    const QString message = previewStopMessage(p.stop);
    if (!message.isEmpty())
        msgBox(message, vbOKOnly | vbExclamation);
}

void frmFileRenamer::cmdPad_Click()
{
    const RenamePreview p = previewPad(sourceNames(), tbPadChar->text(), optPadFromStart->isChecked());
    showPreview(p, false);
    const QString message = previewStopMessage(p.stop);
    if (!message.isEmpty())
        msgBox(message, vbOKOnly | vbExclamation);
}

void frmFileRenamer::cmdReplace2Preview_Click()
{
    showPreview(previewReplaceAll(sourceNames(), tbReplace2Replace->text(), tbReplace2ReplaceWith->text()), true);
}

// Runs the Replacer rule again on the names already shown in "After", not on the originals.
// Example: a Renumber preview gives "001.dwg", and replacing "0" with "X" then gives "XX1.dwg".
void frmFileRenamer::cmdReplace2Compound_Click()
{
    const RenamePreview p =
        previewReplaceAll(itemsOf(lstDestination), tbReplace2Replace->text(), tbReplace2ReplaceWith->text());
    // Rewrites the rows in place, so the row count and m_previewComplete from the last preview
    // still decide wholeness.
    for (int i = 0; i < lstDestination->count(); ++i)
        lstDestination->item(i)->setText(p.names.at(i));
    // On a preview that stopped partway (or shows nothing) Finalize would rename nothing: it waits
    // for a whole one.
    const bool whole = previewIsWhole();
    cmdDoIt->setEnabled(whole);
    cmdClear->setEnabled(whole);
}

void frmFileRenamer::cmdClear_Click()
{
    lstDestination->clear();
    m_previewComplete = false;
    setPreviewButtons(false, false);
}

// Index 0 is the Renumber tab and 4 the Pad tab, by the order of addTab, so choosing either one
// resets its option to the default.
void frmFileRenamer::SSTab1_Click(int index)
{
    if (index == 0)
        optOverWrite->setChecked(true);
    else if (index == 4)
        optPadFromEnd->setChecked(true);
}

// An empty box is let through; only a second character is refused.
void frmFileRenamer::tbPadChar_Change(const QString &text)
{
    if (text.size() <= 1)
        return;
    msgBox(QStringLiteral("Please select a SINGLE character to Pad with."), vbOKOnly | vbExclamation);
    // This setText fires the handler again with one character, which returns at once.
    tbPadChar->setText(QStringLiteral("0"));
    tbPadChar->selectAll();
}

// Copies the top row of the list that scrolled to the other list.
void frmFileRenamer::syncTop(QListWidget *from)
{
    // Setting the other bar fires its own valueChanged, which calls back here; the flag stops that
    // echo.
    if (m_syncing)
        return;
    // With at most one row in "After", such as before any preview, scrolling "Before" moves
    // nothing.
    if (from == lstSource && lstDestination->count() <= 1)
        return;
    m_syncing = true;
    const int top = from->verticalScrollBar()->value();
    QListWidget *other = from == lstSource ? lstDestination : lstSource;
    other->verticalScrollBar()->setValue(top);
    m_syncing = false;
}

// The tooltip is rebuilt from the row's folder in the hidden list, so it shows the full path under
// the new name.
void frmFileRenamer::setSourceName(qsizetype i, const QString &name)
{
    QListWidgetItem *item = lstSource->item(int(i));
    item->setText(name);
    item->setToolTip(FolderOf(lstMainList->item(int(i))->text()) + name);
}

// Renames the files on disk from the "Before" and "After" names. Each row becomes an entry of
// folder, current name and target name.
void frmFileRenamer::cmdDoIt_Click()
{
    // A second press during a pass, or lists of unequal length, do nothing.
    if (m_finalizing || lstDestination->count() != lstSource->count())
        return;
    const WorkUnderWay work; // an end of the program stops the pass, then saves
    // Set by the duplicate test or a collision: no file is renamed then.
    bool badFlag = false;
    QList<RenameEntry> entries;
    entries.reserve(lstSource->count());
    for (int i = 0; i < lstSource->count(); ++i)
        entries.append(
            {FolderOf(lstMainList->item(i)->text()), lstSource->item(i)->text(), lstDestination->item(i)->text()});

    // The window takes no input and cannot be closed until Finalize ends; it repaints meanwhile.
    m_finalizing = true;
    setEnabled(false);
    // Its destructor re-enables the window and clears the flag on every return below.
    struct Restore {
        frmFileRenamer *w;
        ~Restore()
        {
            w->setEnabled(true);
            w->m_finalizing = false;
        }
    } restore{this};

    FinalizePlan plan;
    {
        WaitCursor wait;
        plan = planFinalize(entries);
    }
    // Invalid names stop before the duplicate and collision checks, with one message.
    if (!plan.invalidNames.isEmpty()) {
        msgBox(invalidNamesMessage(plan.invalidNames), vbOKOnly | vbExclamation);
        return;
    }
    if (plan.duplicates) {
        badFlag = true;
        msgBox(duplicateNamesMessage(), vbOKOnly | vbInformation);
    }
    // Answering No ends at once; Yes only moves on to the next collision, and since badFlag is
    // already set, the pass still does not run.
    for (qsizetype i : plan.collisions) {
        badFlag = true;
        const RenameEntry &e = entries.at(i);
        if (msgBox(collisionQuestion(elideForMessageBox(e.folder + e.target)),
                   vbYesNo | vbExclamation | vbDefaultButton2) == vbNo)
            return;
    }
    if (badFlag)
        return;

    RenamePass pass;
    {
        WaitCursor wait;
        RepaintPacer pacer;
        // The callback lets the pacer repaint the disabled window while the pass runs.
        pass = runRenamePass(entries, m_rename, [&pacer] { pacer.tick(); });
    }
    // Only rows that really changed on disk take their new name in "Before", so "Before" matches
    // the disk even after a partial pass.
    for (qsizetype i : pass.renamed)
        setSourceName(i, entries.at(i).target);
    // Stopped by the program's end: the queue takes the names as they are on the disk now, before
    // the end's save writes it.
    if (pass.stopped) {
        Form_Unload();
        return;
    }
    // A locked or missing file kept its name and the others went on; each is told, in list order.
    QStringList skipped;
    for (const SkippedRename &s : pass.skipped)
        skipped.append(skippedFileMessage(entries.at(s.index), s.outcome));
    showMessagesOneByOne(skipped, QString(), vbExclamation);
    // After a full pass the preview is cleared, so Finalize cannot run the same renames again.
    if (pass.complete()) {
        lstDestination->clear();
        cmdDoIt->setEnabled(false);
        return;
    }
    // The preview and Finalize stay, so the pass can be run again once the cause is gone.
    msgBox(passStoppedMessage(entries, pass), vbOKOnly);
}

// Lets the user edit one preview name by hand in a separate dialog.
void frmFileRenamer::lstDestination_DblClick()
{
    QListWidgetItem *item = lstDestination->currentItem();
    if (!item || m_finalizing)
        return;
    // The dialog is made on first use and kept while it is only hidden.
    if (!m_manual) {
        m_manual = new frmFileRenamerManual(this);
        // The close box unloads the dialog; "&Ok" only hides it.
        connect(m_manual, &QDialog::rejected, m_manual, &QObject::deleteLater);
    }
    m_manual->tbFileName->setText(item->text());
    // Only an accepted dialog writes the edited name into the row.
    if (m_manual->exec() == QDialog::Accepted)
        item->setText(m_manual->tbFileName->text());
}

// Rebuilds the queue from the folders and current names and refreshes the file selection, if there
// is one. The flag makes it run only once, whether it is reached from done or from a stopped pass.
void frmFileRenamer::Form_Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    QStringList queue;
    queue.reserve(lstSource->count());
    for (int i = 0; i < lstSource->count(); ++i)
        queue.append(FolderOf(lstMainList->item(i)->text()) + lstSource->item(i)->text());
    // Row order is the original queue order, so only the names change, never the order.
    m_queue.replace(queue, false);
    if (m_files)
        m_files->refresh();
}

// Dialog ending is refused while a pass runs; otherwise the queue is updated before the dialog
// ends.
void frmFileRenamer::done(int r)
{
    if (m_finalizing)
        return;
    Form_Unload();
    QDialog::done(r);
}

// The close box is ignored during a pass and handled as usual otherwise.
void frmFileRenamer::closeEvent(QCloseEvent *event)
{
    if (m_finalizing) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

} // namespace tess
