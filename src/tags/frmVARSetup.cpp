/*
 * Runs the " User Tags - Configuration" window. The constructor builds the controls, sets their
 * twip positions from name tables, wires the handlers and loads the settings. The boxes pass
 * through UserTagForm in both directions: formValues reads them and showForm fills them. "&Ok"
 * validates the form, stores it, copies it into mainSettings, emits settingsStored and hides the
 * window. The template frame lists the template files in DATA; picking an entry loads it into the
 * tag boxes, and Save, Delete and "Read Only" act on the named file. The close box sets
 * m_unloaded, so the next LoadTAG or applyTemplateCommand reloads the window through ensureLoaded
 * first.
 */
#include "tags/frmVARSetup.h"

#include "core/appenvironment.h"
#include "core/fileio.h"
#include "core/like.h"
#include "core/mainsettings.h"
#include "core/messages.h"
#include "core/prompts.h"
#include "tags/datafilenames.h"
#include "tags/tagvaluebox.h"
#include "tags/usertagtemplates.h"
#include "widgets/escapekey.h"
#include "widgets/listpick.h"
#include "widgets/placement.h"
#include "widgets/twips.h"
#include "widgets/waitcursor.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <vector>

namespace tess {

namespace {

constexpr int kFormWidth = 9390;
constexpr int kFormHeight = 6405;
// Rows on each tag tab; buildRightColumn makes kUserTagCount / kTagsPerTab pages, so that count is
// an integer division.
constexpr int kTagsPerTab = 10;

// The window's controls in twips; children of a frame stand relative to the frame.
const QList<Placement> &formPlacements()
{
    // Built once and returned by reference; placeControls matches each entry to a widget by its
    // object name, which named() gives it.
    static const QList<Placement> table = {
        {"Frame7", 120, 120, 2895, 5400},
        {"Frame5", 120, 240, 2655, 1500},
        {"lblStartAt", 120, 315, 735, 255},
        {"tbCounterStart", 900, 285, 1575, 285},
        {"lblStep", 120, 675, 735, 255},
        {"tbCounterStep", 900, 645, 1575, 285},
        // "Pad to" in the program font reaches 1020 twips: its box and arrows stand 60 twips on.
        {"chkPadCounter", 120, 1065, 855, 255, 900},
        {"tbPadCounter", 1080, 1035, 375, 285},
        {"vsPadCounter", 1455, 1005, 240, 345},
        {"lblDigits", 1770, 1065, 735, 255},
        {"Frame4", 120, 1860, 2655, 1260},
        {"lblSheetLast", 120, 315, 495, 255},
        {"tbSheetChars", 660, 285, 495, 285},
        {"lblSheetCharacters", 1230, 315, 1305, 255},
        {"lblSheetInFilename", 120, 615, 2415, 255},
        {"chkTrimZeros", 120, 915, 2415, 255},
        {"Frame8", 120, 3240, 2655, 960},
        {"lblFirst", 120, 315, 495, 255},
        {"tbFirstFileChars", 660, 285, 495, 285},
        {"lblFirstCharacters", 1230, 315, 1305, 255},
        {"lblFirstInFilename", 120, 615, 2415, 255},
        {"Frame2", 120, 4320, 2655, 960},
        {"lblLast", 120, 315, 495, 255},
        {"tbLastFileChars", 660, 285, 495, 285},
        {"lblLastCharacters", 1230, 315, 1305, 255},
        {"lblLastInFilename", 120, 615, 2415, 255},
        {"Frame6", 3135, 120, 6135, 4815},
        {"SSTab1", 120, 240, 5895, 4455},
        {"Frame1", 3135, 5055, 6135, 735},
        {"cmbTAGSelector", 120, 285, 2655, 315},
        {"chkLock", 2895, 315, 1335, 255, 1380},
        {"cmdSaveTAG", 4335, 255, 795, 375},
        {"cmdDelTAG", 5235, 255, 795, 375},
        {"cmdOk", 8070, 5910, 1200, 375},
    };
    return table;
}

// One tab page of ten tags: the label with the tag's name and the tag's box per row; tops count
// from the top of the tab control. "Clear All" stands below the tenth row of the first page.
QList<Placement> tagPagePlacements(int page)
{
    // The names live in a static vector so the constData() pointers put into the Placement rows
    // stay valid after this function returns. The order is label then box per tag, so tag i+1 has
    // its label at 2*i and its box at 2*i+1.
    static std::vector<QByteArray> names = [] {
        std::vector<QByteArray> n;
        for (int i = 1; i <= kUserTagCount; ++i) {
            n.push_back("lblTag" + QByteArray::number(i));
            n.push_back("tbTag" + QByteArray::number(i));
        }
        return n;
    }();
    QList<Placement> rows;
    for (int row = 0; row < kTagsPerTab; ++row) {
        // Page 1, row 3 gives index 13 and top 480 + 3*360 = 1560: "lblTag14" (names[26]) stands
        // at 1590 and "tbTag14" (names[27]) at 1560, so the label sits 30 twips lower, level with
        // the box text.
        const int index = page * kTagsPerTab + row;
        const int top = 480 + row * 360;
        rows.append({names[size_t(2 * index)].constData(), 120, top + 30, 1035, 255});
        rows.append({names[size_t(2 * index + 1)].constData(), 1200, top, 4560, 285});
    }
    if (page == 0)
        rows.append({"cmdClearAllTags", 4620, 4065, 1140, 315});
    return rows;
}

// The object name is what placeControls looks up, so every placed widget must pass through here or
// get its name set another way.
template <typename W> W *named(W *w, const char *name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

QLabel *label(QWidget *parent, const char *name, const QString &text) { return named(new QLabel(text, parent), name); }

QPushButton *button(QWidget *parent, const char *name, const QString &caption)
{
    QPushButton *b = named(new QPushButton(caption, parent), name);
    // Without auto-default, a focused button does not take Enter; Enter goes to cmdOk, the one
    // default button.
    b->setAutoDefault(false);
    return b;
}

// Writes only on a real difference, so a box that already shows the value is left untouched.
void setTextIfChanged(QLineEdit *box, const QString &text)
{
    if (box->text() != text)
        box->setText(text);
}

void setCheckedIfChanged(QCheckBox *box, bool on)
{
    if (box->isChecked() != on)
        box->setChecked(on);
}

} // namespace

frmVARSetup::frmVARSetup(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmVARSetup"));
    // No cancel button: Esc does nothing.
    setEscapeKey(this, EscapeKey::Ignored);
    setWindowTitle(QStringLiteral(" User Tags - Configuration"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The window keeps the fixed size of its twip layout; the twip positions are converted to
    // pixels by twipsToPixels.
    setFixedSize(twipsToPixels(kFormWidth), twipsToPixels(kFormHeight));

    buildLeftColumn();
    buildRightColumn();
    cmdOk = named(new QPushButton(QStringLiteral("&Ok"), this), "cmdOk");
    cmdOk->setDefault(true);

    // Both placements must run after every build step, since they look up widgets by name; in
    // debug builds the asserts stop on any table entry without a widget.
    const PlacementResult placed = placeControls(this, formPlacements());
    Q_ASSERT_X(placed.missing.isEmpty(), "frmVARSetup", "a placed control is missing");
    for (int page = 0; page < SSTab1->count(); ++page) {
        // Each page is placed with kTabStripTwips passed in, because the tag rows count their tops
        // from the top of the tab control rather than the page.
        const PlacementResult rows = placeControls(SSTab1->widget(page), tagPagePlacements(page), kTabStripTwips);
        Q_ASSERT_X(rows.missing.isEmpty(), "frmVARSetup", "a tag row is missing");
    }

    connect(cmdOk, &QPushButton::clicked, this, &frmVARSetup::cmdOk_Click);
    connect(cmdClearAllTags, &QPushButton::clicked, this, &frmVARSetup::cmdClearAllTags_Click);
    // This is connected before Form_Load, so the digit count set by showForm also reaches
    // tbPadCounter.
    connect(vsPadCounter, &QScrollBar::valueChanged, this, &frmVARSetup::vsPadCounter_Change);
    // The three character-count boxes are checked when the focus leaves them, through eventFilter.
    for (QLineEdit *box : {tbSheetChars, tbFirstFileChars, tbLastFileChars})
        box->installEventFilter(this);
    // editTextChanged fires for typing and for setEditText alike; a pick from the list arrives
    // separately through cmbTAGSelector_Click.
    connect(cmbTAGSelector, &QComboBox::editTextChanged, this, &frmVARSetup::cmbTAGSelector_Change);
    connect(chkLock, &QCheckBox::toggled, this, &frmVARSetup::chkLock_Click);
    connect(cmdSaveTAG, &QPushButton::clicked, this, &frmVARSetup::cmdSaveTAG_Click);
    connect(cmdDelTAG, &QPushButton::clicked, this, &frmVARSetup::cmdDelTAG_Click);

    // Runs last, when every control exists and every handler is connected.
    Form_Load();
}

void frmVARSetup::buildLeftColumn()
{
    Frame7 = named(new QGroupBox(QStringLiteral("DYNAMIC Variables Settings"), this), "Frame7");

    Frame5 = named(new QGroupBox(QStringLiteral("$COUNTER$"), Frame7), "Frame5");
    label(Frame5, "lblStartAt", QStringLiteral("Start at"));
    tbCounterStart = named(new QLineEdit(Frame5), "tbCounterStart");
    label(Frame5, "lblStep", QStringLiteral("Step"));
    tbCounterStep = named(new QLineEdit(Frame5), "tbCounterStep");
    chkPadCounter = named(new QCheckBox(QStringLiteral("Pad to"), Frame5), "chkPadCounter");
    tbPadCounter = named(new QLineEdit(QStringLiteral("2"), Frame5), "tbPadCounter");
    // Shows only; its text follows the scroll bar through vsPadCounter_Change.
    tbPadCounter->setEnabled(false);
    tbPadCounter->setAlignment(Qt::AlignCenter);
    // The scroll bar counts downwards from its top, so it holds the negated digit count: its top
    // end then is 9 and its up arrow raises the count.
    vsPadCounter = named(new QScrollBar(Qt::Vertical, Frame5), "vsPadCounter");
    // With the range negated, the value −n stands for n digits; padDigits and setPadDigits do the
    // sign flip.
    vsPadCounter->setRange(-kPadDigitsMax, -kPadDigitsMin);
    vsPadCounter->setSingleStep(1);
    vsPadCounter->setPageStep(1);
    vsPadCounter->setValue(-kPadDigitsMin);
    label(Frame5, "lblDigits", QStringLiteral("digits"));

    Frame4 = named(new QGroupBox(QStringLiteral("$SHEET$"), Frame7), "Frame4");
    label(Frame4, "lblSheetLast", QStringLiteral("Last"));
    tbSheetChars = named(new QLineEdit(Frame4), "tbSheetChars");
    label(Frame4, "lblSheetCharacters", QStringLiteral("characters"));
    label(Frame4, "lblSheetInFilename", QStringLiteral("in filename"));
    chkTrimZeros = named(new QCheckBox(QStringLiteral("Trim Leading Zeros"), Frame4), "chkTrimZeros");

    Frame8 = named(new QGroupBox(QStringLiteral("$FIRSTFILECHARS$"), Frame7), "Frame8");
    label(Frame8, "lblFirst", QStringLiteral("First"));
    tbFirstFileChars = named(new QLineEdit(Frame8), "tbFirstFileChars");
    label(Frame8, "lblFirstCharacters", QStringLiteral("characters"));
    label(Frame8, "lblFirstInFilename", QStringLiteral("in filename"));

    Frame2 = named(new QGroupBox(QStringLiteral("$LASTFILECHARS$"), Frame7), "Frame2");
    label(Frame2, "lblLast", QStringLiteral("Last"));
    tbLastFileChars = named(new QLineEdit(Frame2), "tbLastFileChars");
    label(Frame2, "lblLastCharacters", QStringLiteral("characters"));
    label(Frame2, "lblLastInFilename", QStringLiteral("in filename"));
}

void frmVARSetup::buildRightColumn()
{
    Frame6 = named(new QGroupBox(QStringLiteral("STATIC Tags"), this), "Frame6");
    SSTab1 = named(new QTabWidget(Frame6), "SSTab1");
    for (int page = 0; page < kUserTagCount / kTagsPerTab; ++page) {
        auto *tab = new QWidget;
        tab->setObjectName(QStringLiteral("tabTags%1").arg(page + 1));
        for (int row = 0; row < kTagsPerTab; ++row) {
            const int n = page * kTagsPerTab + row + 1;
            auto *l = new QLabel(QStringLiteral("$TAG%1$").arg(n), tab);
            l->setObjectName(QStringLiteral("lblTag%1").arg(n));
            // tbTag is zero-based, so tag n goes in slot n−1; makeTagValueBox makes the box.
            tbTag[size_t(n - 1)] = makeTagValueBox(QStringLiteral("tbTag%1").arg(n), tab);
        }
        if (page == 0)
            cmdClearAllTags = button(tab, "cmdClearAllTags", QStringLiteral("Clear All"));
        // The caption names the tags on the page, for example "11-20" for page 1.
        SSTab1->addTab(tab, QStringLiteral("%1-%2").arg(page * kTagsPerTab + 1).arg((page + 1) * kTagsPerTab));
    }

    Frame1 = named(new QGroupBox(QStringLiteral("Template"), this), "Frame1");
    cmbTAGSelector = named(new QComboBox(Frame1), "cmbTAGSelector");
    // Only an entry picked from the list loads its template: a listed name typed to save or
    // delete it never replaces the tags typed.
    makeEditableWithListPicks(cmbTAGSelector, this, [this](int index) { cmbTAGSelector_Click(index); });
    // Enter in the box does not add a typed name to the list; cmdSaveTAG_Click inserts names
    // itself, in sorted place.
    cmbTAGSelector->setInsertPolicy(QComboBox::NoInsert);
    // No completion: a typed name stays as typed (completing it would save under another name).
    cmbTAGSelector->setCompleter(nullptr);
    chkLock = named(new QCheckBox(QStringLiteral("Read Only"), Frame1), "chkLock");
    cmdSaveTAG = button(Frame1, "cmdSaveTAG", QStringLiteral("&Save"));
    cmdDelTAG = button(Frame1, "cmdDelTAG", QStringLiteral("&Delete"));
}

// ============================================================================================
// Values
// ============================================================================================

int frmVARSetup::padDigits() const { return -vsPadCounter->value(); }

// Out-of-range counts are clamped first, so a request of kPadDigitsMax + 3 shows kPadDigitsMax
// digits.
void frmVARSetup::setPadDigits(int digits) { vsPadCounter->setValue(-qBound(kPadDigitsMin, digits, kPadDigitsMax)); }

UserTagForm frmVARSetup::formValues() const
{
    // Copies every box as raw text without checking it; cmdOk_Click runs the checks.
    UserTagForm f;
    f.counterStart = tbCounterStart->text();
    f.counterStep = tbCounterStep->text();
    f.firstFileChars = tbFirstFileChars->text();
    f.lastFileChars = tbLastFileChars->text();
    f.sheetChars = tbSheetChars->text();
    f.trimZeros = chkTrimZeros->isChecked();
    f.padCounter = chkPadCounter->isChecked();
    f.padDigits = padDigits();
    for (int i = 0; i < kUserTagCount; ++i)
        f.tags[size_t(i)] = tbTag[size_t(i)]->text();
    return f;
}

void frmVARSetup::showForm(const UserTagForm &f)
{
    // Only the values that differ touch the widgets, so a reload does not disturb boxes that
    // already agree.
    setTextIfChanged(tbCounterStart, f.counterStart);
    setTextIfChanged(tbCounterStep, f.counterStep);
    setTextIfChanged(tbFirstFileChars, f.firstFileChars);
    setTextIfChanged(tbLastFileChars, f.lastFileChars);
    setTextIfChanged(tbSheetChars, f.sheetChars);
    setCheckedIfChanged(chkTrimZeros, f.trimZeros);
    setCheckedIfChanged(chkPadCounter, f.padCounter);
    setPadDigits(f.padDigits);
    for (int i = 0; i < kUserTagCount; ++i)
        setTextIfChanged(tbTag[size_t(i)], f.tags[size_t(i)]);
}

// ============================================================================================
// Load, Ok, Clear All, validation, spinner
// ============================================================================================

void frmVARSetup::Form_Load()
{
    // The settings are normalized before the form is built from them; fromSettings also gets the
    // digit count the scroll bar shows now.
    normalizeUserTagMembers(mainSettings());
    showForm(UserTagForm::fromSettings(mainSettings(), padDigits()));
    // Each load starts on the first tag page.
    SSTab1->setCurrentIndex(0);
    RefreshTAGList();
    // Cleared here so ensureLoaded reloads only once after each close box.
    m_unloaded = false;
}

void frmVARSetup::ensureLoaded()
{
    // LoadTAG and applyTemplateCommand call this first, so a template loaded after the close box
    // lands in a freshly loaded window rather than on the discarded edits.
    if (m_unloaded)
        Form_Load();
}

void frmVARSetup::cmdOk_Click()
{
    // Nothing is stored while a counter box holds a text its 32-bit member cannot take, or a
    // character count box one the composer could not use (the focus need not have left it).
    const UserTagForm form = formValues();
    // Only the first problem found is reported; its box then gets the focus with its text
    // selected, so typing replaces it.
    if (const std::optional<UserTagFormProblem> problem = checkUserTagForm(form)) {
        QLineEdit *box = nullptr;
        switch (problem->box) {
        case UserTagFormProblem::CounterStart: box = tbCounterStart; break;
        case UserTagFormProblem::CounterStep: box = tbCounterStep; break;
        case UserTagFormProblem::SheetChars: box = tbSheetChars; break;
        case UserTagFormProblem::FirstFileChars: box = tbFirstFileChars; break;
        case UserTagFormProblem::LastFileChars: box = tbLastFileChars; break;
        }
        msgBox(problem->message, vbOKOnly | vbExclamation, problem->title);
        box->setFocus();
        box->selectAll();
        return;
    }
    // The form goes into mainSettings even when some members could not be stored; the names of
    // those members are listed one per line in the warning.
    const QStringList failed = writeUserTagSettings(form);
    applyUserTagForm(mainSettings(), form);
    if (!failed.isEmpty())
        msgBox(QStringLiteral("The user tag settings could not be stored:\r\n") + failed.join(QStringLiteral("\r\n")),
               vbOKOnly | vbExclamation, alertTitle());
    // Listeners hear of the stored settings before the window hides.
    Q_EMIT settingsStored();
    hide();
}

void frmVARSetup::cmdClearAllTags_Click()
{
    // vbDefaultButton2 makes No the default answer, so Enter alone clears nothing.
    if (msgBox(QStringLiteral("Are you sure you want to clear the displayed user tags?"),
               vbYesNo | vbExclamation | vbDefaultButton2, QStringLiteral("Clear?")) != vbYes)
        return;
    // Clears the boxes on every tag page, not only the page in view.
    for (QLineEdit *box : tbTag)
        box->clear();
}

bool frmVARSetup::checkCharCountBox(QLineEdit *box, CharCountBox which)
{
    // An empty message means the text is acceptable. Otherwise the box is reset to
    // charCountResetValue after the warning, and false is returned.
    const QString message = charCountMessage(box->text(), which);
    if (message.isEmpty())
        return true;
    msgBox(message, vbOKOnly | vbExclamation, charCountTitle(which));
    box->setText(charCountResetValue(which));
    return false;
}

void frmVARSetup::tbSheetChars_LostFocus() { checkCharCountBox(tbSheetChars, CharCountBox::Sheet); }
void frmVARSetup::tbFirstFileChars_LostFocus() { checkCharCountBox(tbFirstFileChars, CharCountBox::First); }
void frmVARSetup::tbLastFileChars_LostFocus() { checkCharCountBox(tbLastFileChars, CharCountBox::Last); }

void frmVARSetup::vsPadCounter_Change() { tbPadCounter->setText(QString::number(padDigits())); }

bool frmVARSetup::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        // The focus going to another control of the program; not the window losing its turn to
        // another window (a message box among them).
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Focus lost to another window, a message box among them, or to a popup does not count.
        // Without this check, the warning box raised by checkCharCountBox would itself trigger
        // another check.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            if (watched == tbSheetChars)
                tbSheetChars_LostFocus();
            else if (watched == tbFirstFileChars)
                tbFirstFileChars_LostFocus();
            else if (watched == tbLastFileChars)
                tbLastFileChars_LostFocus();
        }
    }
    // The event is always passed on; the filter never swallows it.
    return QDialog::eventFilter(watched, event);
}

void frmVARSetup::closeEvent(QCloseEvent *event)
{
    // The close box discards the edits: the next opening loads the window again.
    m_unloaded = true;
    // The window only hides and its widgets keep the edits; m_unloaded makes the next load replace
    // them.
    QDialog::closeEvent(event);
}

// ============================================================================================
// Templates
// ============================================================================================

void frmVARSetup::reportStatus(const QString &text)
{
    // The status reporter is optional; with none set, the text goes nowhere.
    if (m_status)
        m_status(text);
}

void frmVARSetup::LoadTAG(const QString &fileName)
{
    ensureLoaded();
    const TemplateRead read = readTemplate(AppEnvironment::dataFolder(), fileName);
    // A missing file is only reported on the status line and changes no box; a read failure gets a
    // message box.
    if (read.status == TemplateRead::NotFound) {
        reportStatus(QStringLiteral(".TAG File Not Found"));
        return;
    }
    if (read.status == TemplateRead::Failed) {
        msgBox(fileFailureMessage(QStringLiteral("The tag template could not be read"), read.failure),
               vbOKOnly | vbExclamation, appTitle());
        return;
    }
    // Kept so SaveTAG writes the template in the encoding it was read in.
    m_templateEncoding = read.encoding;
    MainSettings &s = mainSettings();
    for (int n = 0; n < read.lines.size(); ++n) {
        // Each line goes into its box and straight into mainSettings, without "&Ok". TAG takes the
        // text the box ended up holding.
        tbTag[size_t(n)]->setText(read.lines.at(n));
        s.TAG[size_t(n)] = tbTag[size_t(n)]->text();
    }
    // A short file replaced the tags it had lines for and is not reported as found.
    if (read.lines.size() == kUserTagCount)
        reportStatus(fileName + QStringLiteral(" Found"));
}

bool frmVARSetup::SaveTAG(const QString &fileName)
{
    const QString data = AppEnvironment::dataFolder();
    // The folder is checked before writing, so a missing DATA folder gets its own message instead
    // of a write error.
    if (!QFileInfo(data).isDir()) {
        msgBox(QStringLiteral("/DATA/ directory does not exist in the Tessaline directory...\r\n Please create it, "
                              "and try saving again."),
               vbOKOnly, appTitle());
        return false;
    }
    std::array<QString, kUserTagCount> tags;
    for (int i = 0; i < kUserTagCount; ++i)
        tags[size_t(i)] = tbTag[size_t(i)]->text();
    // The encoding is that of the template read last, or the member's initial value when none has
    // been read.
    const FileResult r = writeTemplate(data, fileName, tags, m_templateEncoding);
    if (!r.ok()) {
        msgBox(unexpectedErrorText(r.error, fileErrorDescription(r.error), QStringLiteral("SaveTAG"),
                                   QStringLiteral("Form frmVARSetup")),
               vbOKOnly, appTitle());
        return false;
    }
    return true;
}

void frmVARSetup::RefreshTAGList()
{
    {
        // The list is filled as a whole; the name shown is evaluated once, at the end.
        const QSignalBlocker block(cmbTAGSelector);
        // The wait cursor lasts only for the block, while the folder is listed.
        WaitCursor wait;
        cmbTAGSelector->clear();
        cmbTAGSelector->addItems(templateNames(AppEnvironment::dataFolder()));
        // The list starts with no entry chosen and an empty name; the single cmbTAGSelector_Change
        // after the block then unchecks "Read Only" and enables Save and Delete.
        cmbTAGSelector->setCurrentIndex(-1);
        cmbTAGSelector->clearEditText();
    }
    cmbTAGSelector_Change();
}

void frmVARSetup::UpdateLockButtons()
{
    const bool locked = chkLock->isChecked();
    cmdSaveTAG->setEnabled(!locked);
    cmdDelTAG->setEnabled(!locked);
}

void frmVARSetup::cmbTAGSelector_Change()
{
    const QString name = cmbTAGSelector->currentText();
    // m_picked holds the picked name only while the text still equals it; any edit drops it.
    if (name != m_picked)
        m_picked.clear();
    // Only a non-empty, acceptable name whose file is read-only checks the box. A typed name
    // without a file leaves the box unchecked.
    const bool readOnly = !name.isEmpty() && isAcceptableDataFileName(name) &&
                          templateFileState(AppEnvironment::dataFolder(), name) == TemplateFileState::ReadOnly;
    // m_evaluating tells chkLock_Click that this change only shows the file's state and must not
    // change the file.
    m_evaluating = true;
    setCheckedIfChanged(chkLock, readOnly);
    m_evaluating = false;
    UpdateLockButtons();
}

void frmVARSetup::cmbTAGSelector_Click(int index)
{
    // A negative index means no entry, so nothing is loaded.
    if (index < 0)
        return;
    // m_picked is set before loading, so the following cmbTAGSelector_Change sees matching text
    // and keeps it.
    m_picked = cmbTAGSelector->itemText(index);
    LoadTAG(m_picked + templateExtension());
    cmbTAGSelector_Change();
}

void frmVARSetup::chkLock_Click()
{
    // Only a template picked from the list changes its file; a typed name changes none.
    if (!m_evaluating) {
        // selectedTemplate yields an empty name when no listed template is picked; then only the
        // buttons follow the box.
        const QString entry = selectedTemplate();
        if (!entry.isEmpty()) {
            const FileResult r = setTemplateReadOnly(AppEnvironment::dataFolder(), entry, chkLock->isChecked());
            if (!r.ok()) {
                msgBox(
                    fileFailureMessage(QStringLiteral("The Read Only state of the template could not be changed"), r),
                    vbOKOnly | vbExclamation, alertTitle());
                cmbTAGSelector_Change(); // the box shows the file's state again
                return;
            }
        }
    }
    UpdateLockButtons();
}

void frmVARSetup::cmdSaveTAG_Click()
{
    const QString name = cmbTAGSelector->currentText();
    // A name that refuseTemplateName rejects stops the save before any file is touched.
    if (refuseTemplateName(name))
        return;
    // A name listed in another letter case names the same file, but the list takes it as typed
    // until the next refresh shows every name in upper case.
    const bool listed = cmbTAGSelector->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0;
    if (!SaveTAG(name + templateExtension()))
        return;
    if (!listed) {
        int at = 0;
        // Finds the first entry that sorts after the name; with entries A and C, name B gets index
        // 1. An entry equal under textCompare keeps the new name after it.
        while (at < cmbTAGSelector->count() && textCompare(cmbTAGSelector->itemText(at), name) <= 0)
            ++at;
        // Blocked so the insert and the text reset raise no change; the one cmbTAGSelector_Change
        // below evaluates the final state.
        const QSignalBlocker block(cmbTAGSelector);
        cmbTAGSelector->insertItem(at, name);
        cmbTAGSelector->setEditText(name);
    }
    cmbTAGSelector_Change();
}

void frmVARSetup::cmdDelTAG_Click()
{
    // The template the selector names, listed or typed; a name that leads out of DATA names no
    // file there.
    const QString name = cmbTAGSelector->currentText();
    FileResult r;
    // Preset to "not found", so an empty name reports a missing file without calling
    // deleteTemplate.
    r.error = kFileNotFound;
    if (!name.isEmpty())
        r = deleteTemplate(AppEnvironment::dataFolder(), name);
    if (r.error == kFileNotFound) {
        showTemplateFileNotFound();
        return;
    }
    if (!r.ok()) {
        msgBox(fileFailureMessage(QStringLiteral("The template could not be deleted"), r), vbOKOnly | vbExclamation,
               alertTitle());
        return;
    }
    // The refresh drops the deleted name and clears the selector text.
    RefreshTAGList();
}

void frmVARSetup::applyTemplateCommand(const QString &name)
{
    ensureLoaded();
    // Setting the text fires cmbTAGSelector_Change, which drops any picked name that differs; the
    // template then loads whether or not the name is listed.
    cmbTAGSelector->setEditText(name);
    LoadTAG(name + templateExtension());
}

} // namespace tess
