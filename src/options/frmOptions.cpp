/*
 * Builds the tabbed options dialog and moves settings between it and MainSettings. Form_Load shows
 * a copy of the settings through helpers that change a control only when its value differs, so
 * each control's handler runs as a click's would. values() reads every control back into an
 * OptionsValues. "&OK" runs, in order, the deferred name check, checkOptions, the scripts-folder
 * offer and the output-folder offer. It then fills empty boxes, applies and stores the values,
 * hides the dialog and calls the host's callbacks. Focus-out checks run queued through eventFilter
 * and focusLeft. m_inBoxCheck keeps a check's message box from starting another check.
 */
#include "options/frmOptions.h"

#include "core/appenvironment.h"
#include "core/clock.h"
#include "core/filequeries.h"
#include "core/mainsettings.h"
#include "core/mainsettingsio.h"
#include "core/messages.h"
#include "core/pathtext.h"
#include "core/processhelpers.h"
#include "core/prompts.h"
#include "core/settingsstore.h"
#include "options/frmAutoCADEXEBrowse.h"
#include "options/frmBrowseSCRIPSDir.h"
#include "options/frmSCRDirSelect.h"
#include "options/frmTXTEDITORDirSelect.h"
#include "options/resetandbackup.h"
#include "widgets/escapekey.h"
#include "widgets/placement.h"
#include "widgets/screenplacement.h"
#include "widgets/twips.h"
#include "widgets/waitcursor.h"
#include "widgets/wrapcheckbox.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QWindow>
#include <algorithm>

namespace tess {

namespace {

// The dialog's client size in twips; the constructor converts it to pixels for the fixed size.
constexpr int kClientWidth = 6750;
constexpr int kClientHeight = 8880;

template <typename W> W *named(W *w, const char *name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

QPushButton *button(QWidget *parent, const char *name, const QString &caption)
{
    return named(new QPushButton(caption, parent), name);
}

// Sets a check box or option only when its value changes, so its handler runs as a click's would.
void setChecked(QAbstractButton *b, bool on)
{
    // Unlike a plain setChecked, nothing happens when the state already matches. This avoids
    // running the handler twice.
    if (b->isChecked() != on)
        b->setChecked(on);
}

void setText(QLineEdit *b, const QString &text)
{
    if (b->text() != text)
        b->setText(text);
}

// checkedId gives -1 when no button of the group is checked.
int checkedIndex(const QButtonGroup *group) { return group->checkedId(); }

// The folder a picker opens in for a path it is about to fill: the path's folder, "" when none.
QString folderOfPath(const QString &path) { return path.isEmpty() ? QString() : FolderOf(path); }

} // namespace

// ============================================================================================
// Construction
// ============================================================================================

frmOptions::frmOptions(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmOptions"));
    // No button answers Escape.
    setEscapeKey(this, EscapeKey::Ignored);
    setWindowTitle(QStringLiteral(" Tessaline Options"));
    // No close, minimize or maximize box: "&OK" is the only way out.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(twipsToPixels(kClientWidth), twipsToPixels(kClientHeight));

    // The tabs are added in this order, so index 0 is the "Config" page, which
    // tbSwitches_LostFocus returns to.
    SSTab1 = named(new QTabWidget(this), "SSTab1");
    SSTab1->addTab(buildConfigPage(), QStringLiteral("Config"));
    SSTab1->addTab(buildPrefsPage(), QStringLiteral("Prefs"));
    SSTab1->addTab(buildGuiPage(), QStringLiteral("GUI"));
    SSTab1->addTab(buildLogPage(), QStringLiteral("Log"));
    SSTab1->addTab(buildResetPage(), QStringLiteral("Reset"));
    SSTab1->addTab(buildBackupPage(), QStringLiteral("Backup"));
    SSTab1->setCurrentIndex(0);
    Command2 = button(this, "Command2", QStringLiteral("&OK"));
    // Controls are found by object name. Any name in the list without a matching widget is
    // reported in placed.missing.
    const PlacementResult placed =
        placeControls(this, {{"SSTab1", 120, 120, 6510, 7965}, {"Command2", 2625, 8220, 1500, 495}});
    // Q_ASSERT_X is compiled only into debug builds; a release build goes on with the missing
    // control unplaced.
    Q_ASSERT_X(placed.missing.isEmpty(), "frmOptions", "a placed control is missing");
    placeFileLimitBox();

    // Enter presses the AutoCAD program's "&Browse" unless a button has the focus.
    cmdBrowseAcadEXE->setDefault(true);

    connect(Command2, &QPushButton::clicked, this, &frmOptions::Command2_Click);
    // chkLT rewrites the load-method captions whenever it toggles, including during Form_Load.
    connect(chkLT, &QCheckBox::toggled, this, &frmOptions::chkLT_Click);
    connect(chkMetaEnable, &QCheckBox::toggled, this, &frmOptions::chkMetaEnable_Click);
    connect(chkAutoSortEnabled, &QCheckBox::toggled, this, &frmOptions::chkAutoSortEnabled_Click);
    connect(cmdBrowseAcadEXE, &QPushButton::clicked, this, &frmOptions::cmdBrowseAcadEXE_Click);
    connect(cmdBrowseSCRDir, &QPushButton::clicked, this, &frmOptions::cmdBrowseSCRDir_Click);
    connect(Command1, &QPushButton::clicked, this, &frmOptions::Command1_Click);
    connect(cmdBrowseSCRIPTSDir, &QPushButton::clicked, this, &frmOptions::cmdBrowseSCRIPTSDir_Click);
    connect(cmdResetRegistry, &QPushButton::clicked, this, &frmOptions::cmdResetRegistry_Click);
    connect(cmdResetQPPos, &QPushButton::clicked, this, &frmOptions::cmdResetQPPos_Click);
    connect(cmdResetSCREditPos, &QPushButton::clicked, this, &frmOptions::cmdResetSCREditPos_Click);
    connect(cmdResetAPPPos, &QPushButton::clicked, this, &frmOptions::cmdResetAPPPos_Click);
    connect(cmdResetDWGPreviewPos, &QPushButton::clicked, this, &frmOptions::cmdResetDWGPreviewPos_Click);
    connect(cmdBackup, &QPushButton::clicked, this, &frmOptions::cmdBackup_Click);
    connect(cmdExploreBackup, &QPushButton::clicked, this, &frmOptions::cmdExploreBackup_Click);
    // The filter sees focus leaving the switches box and the normal output box, and mouse releases
    // on Label8, which acts as a link.
    tbSwitches->installEventFilter(this);
    Text1->installEventFilter(this);
    Label8->installEventFilter(this);
    // Opens in the middle of the screen (and keeps its place while the program runs).
    centreOnScreen(this, parent);
}

frmOptions::~frmOptions() = default;

// ============================================================================================
// Showing
// ============================================================================================

void frmOptions::setOwner(QWidget *owner)
{
    if (!owner)
        return;
    QWidget *top = owner->window();
    // winId() makes both native windows exist, so windowHandle() is non-null when the transient
    // parent is set.
    top->winId();
    winId();
    // The transient parent keeps the dialog above its owner's window. A dialog is never made its
    // own parent.
    if (windowHandle() && top->windowHandle() && top != this)
        windowHandle()->setTransientParent(top->windowHandle());
}

void frmOptions::showModal(QWidget *owner)
{
    if (isVisible()) {
        // Already open (modal or not): brought to the front instead of a second, nested opening.
        raise();
        activateWindow();
        return;
    }
    // With no owner given, the owner stored in m_owner is used.
    setOwner(owner ? owner : m_owner);
    // exec() blocks until accept or reject; "&OK" calls accept.
    exec();
}

void frmOptions::showModeless()
{
    // show() runs only when the dialog is hidden, but every call brings it to the front.
    if (!isVisible()) {
        setOwner(m_owner);
        show();
    }
    raise();
    activateWindow();
}

void frmOptions::showOutputSetting()
{
    // The box belonging to the selected output option; its tab is shown before the focus moves
    // there.
    QLineEdit *box = outputFileBox();
    showTabOf(box);
    showModeless();
    box->setFocus(Qt::OtherFocusReason);
}

QString frmOptions::normalOutputFile() const { return Text1->text(); }
QString frmOptions::altOutputFile() const { return tbAltOutput->text(); }
bool frmOptions::normalOutputSelected() const { return optNormalOutputPath->isChecked(); }
QString frmOptions::switches() const { return tbSwitches->text(); }
QString frmOptions::autoCadExe() const { return tbAutoCadEXE->text(); }

// ============================================================================================
// Load and values
// ============================================================================================

void frmOptions::Form_Load(const MainSettings &settings)
{
    // Works on a copy, because the handlers that run below may change the program's settings,
    // which may be the very object passed in.
    const MainSettings s = settings; // the handlers below may change the program's settings
    // Only the value 1 selects the normal output path; any other value selects the alternate one.
    setChecked(s.OutputToDefaultPath == 1 ? optNormalOutputPath : optAltOutputPath, true);
    setChecked(chkLT, s.LT == 1);
    UpdateButtons();
    SetMenus();
    setText(tbAutoCadEXE, s.AutoCADEXE);
    setText(tbSwitches, s.Switches);
    setText(Text1, s.SCROutputPathNorm);
    setText(tbAltOutput, s.SCROutputPathAlt);
    setText(tbScriptDir, s.SCRIPTSDir);
    // A nonzero SCRIPTSPathOption checks the second option, the "other" folder.
    setChecked(optScriptDirDefault[s.SCRIPTSPathOption ? 1 : 0], true);
    setText(Text2, s.TextEditor);
    setChecked(Check1, s.AutoLaunchEditor != 0);
    setChecked(chkFavorites, s.AutoADDFavorites != 0);
    // The delay box is editable only when EnableDelay is exactly 1.
    tbDelay->setEnabled(s.EnableDelay == 1);
    setChecked(chkShowPreview, s.DWGPreviewShow != 0);
    setChecked(chkAutoSortEnabled, s.AutoSortEnabled != 0);
    // Called after the check box is set, so the sort options' enabled state follows the loaded
    // value.
    UpdateSortOptions();
    setChecked(chkAutoMinimize, s.AutoMinimize != 0);
    setChecked(chkWarnBlankLine, s.WarnBlankLine != 0);
    setChecked(chkWarnDoubleSpace, s.WarnDoubleSpace != 0);
    setChecked(chkWarnLineEndsWithSpace, s.WarnLineEndsWithSpace != 0);
    setChecked(chkWarnLTLisp, s.WarnLTLisp != 0);
    setChecked(chkWarnSpaceInBlank, s.WarnSpaceInBlank != 0);
    setChecked(chkVerifyFilesInQueue, s.VerifyFilesBit != 0);
    setChecked(chkWarnFolderNotExist, s.WarnFoldersNotExist != 0);
    setChecked(chkMetaEnable, s.METAEnabled != 0);
    // "Enable Live META Update" is never ticked while it is disabled.
    setChecked(chkMetaImmediate, s.METAImmediate != 0 && chkMetaImmediate->isEnabled());
    setChecked(chkResourcesStarved, s.ResourceWarning != 0);
    setText(tbResourceFileLimit, QString::number(s.ResourceFileLimit));
    setChecked(chkScanForRogueTags, s.ScanForRogueTags != 0);
    setChecked(chkEnableLogging, s.EnableLogging != 0);
    setText(tbOpenOther, s.OpenOther);
    // What the main window's load puts into the dialog: the delay, the load method, the sort type.
    setText(tbDelay, s.Delay);
    // A load method or sort type outside 0 to 3 leaves whichever option was checked before.
    if (s.LoadOpen >= 0 && s.LoadOpen <= 3)
        setChecked(optLoadOpen[s.LoadOpen], true);
    if (s.AutoSortType >= 0 && s.AutoSortType <= 3)
        setChecked(optSort[s.AutoSortType], true);
}

OptionsValues frmOptions::values() const
{
    OptionsValues v;
    v.lt = chkLT->isChecked();
    v.autoCadExe = tbAutoCadEXE->text();
    v.switches = tbSwitches->text();
    v.scriptDirOther = optScriptDirDefault[1]->isChecked();
    v.scriptDir = tbScriptDir->text();
    v.normalOutput = optNormalOutputPath->isChecked();
    v.normalOutputFile = Text1->text();
    v.altOutputFile = tbAltOutput->text();
    v.textEditor = Text2->text();
    // -1 when no load option is checked.
    v.loadOpen = checkedIndex(m_loadGroup);
    v.openOther = tbOpenOther->text();
    v.warnDoubleSpace = chkWarnDoubleSpace->isChecked();
    v.warnBlankLine = chkWarnBlankLine->isChecked();
    v.warnSpaceInBlank = chkWarnSpaceInBlank->isChecked();
    v.warnLineEndsWithSpace = chkWarnLineEndsWithSpace->isChecked();
    v.warnFolderNotExist = chkWarnFolderNotExist->isChecked();
    v.verifyFiles = chkVerifyFilesInQueue->isChecked();
    v.scanForRogueTags = chkScanForRogueTags->isChecked();
    v.resourceWarning = chkResourcesStarved->isChecked();
    v.resourceFileLimit = tbResourceFileLimit->text();
    v.warnLtLisp = chkWarnLTLisp->isChecked();
    v.autoAddFavorites = chkFavorites->isChecked();
    v.delay = tbDelay->text();
    v.delayEditable = tbDelay->isEnabled();
    v.showPreview = chkShowPreview->isChecked();
    v.autoSortEnabled = chkAutoSortEnabled->isChecked();
    v.autoSortType = checkedIndex(m_sortGroup);
    v.metaEnabled = chkMetaEnable->isChecked();
    v.metaImmediate = chkMetaImmediate->isChecked();
    v.autoMinimize = chkAutoMinimize->isChecked();
    v.autoLaunchEditor = Check1->isChecked();
    v.enableLogging = chkEnableLogging->isChecked();
    return v;
}

// ============================================================================================
// "&OK"
// ============================================================================================

void frmOptions::Command2_Click()
{
    // The name check the focus skipped on its way to this button.
    if (m_nameCheckForOk) {
        m_nameCheckForOk = false;
        Text1_LostFocus();
    }
    // Every field is checked before anything is applied.
    if (const std::optional<OptionsRefusal> refusal = checkOptions(values())) {
        refuse(*refusal);
        return;
    }
    // The box or option that takes the focus when the scripts folder is not ready.
    QWidget *scriptsField = optScriptDirDefault[1]->isChecked() ? static_cast<QWidget *>(tbScriptDir)
                                                                : static_cast<QWidget *>(optScriptDirDefault[0]);
    // Both Declined and Failed stop the OK. The scripts folder must exist before anything is
    // applied.
    if (offerMissingFolder(chosenScriptsFolder(values()), QStringLiteral("User Scripts"), scriptsField) !=
        FolderOffer::Ready) {
        scriptsField->setFocus(Qt::OtherFocusReason);
        return;
    }

    // The default button is No. No switches back to the normal output path and the OK goes on,
    // rather than stopping.
    if (optAltOutputPath->isChecked() &&
        msgBox(QStringLiteral("Your Alternate Output path has been selected as active, are you sure?"),
               vbYesNo | vbQuestion | vbDefaultButton2, QStringLiteral("Really?")) != vbYes)
        optNormalOutputPath->setChecked(true);
    // The batch script is written into a folder that should be there (a name alone is left as it is).
    // No keeps the path as typed (a drive that is not mounted now); only a failed creation stays here.
    QLineEdit *output = outputFileBox();
    // A bare file name gives an empty folder, and then no folder check is made.
    const QString outputFolder = FolderOf(output->text());
    // Only Failed stops here. Declined accepts the path as typed.
    if (!outputFolder.isEmpty() && offerMissingFolder(withoutTrailingSeparator(outputFolder),
                                                      QStringLiteral("batch script"), output) == FolderOffer::Failed) {
        output->setFocus(Qt::OtherFocusReason);
        return;
    }

    // Boxes left empty get their filled-in values. These are written back into the delay and
    // file-limit boxes, so a later opening shows them.
    const OptionsValues v = withEmptyBoxesFilled(values());
    setText(tbDelay, v.delay);
    setText(tbResourceFileLimit, v.resourceFileLimit);
    MainSettings &s = mainSettings();
    applyOptions(v, s);
    // storeOptions returns the keys it could not write; they are reported after the dialog is
    // hidden.
    const QStringList unwritten = storeOptions(v, s);

    // The dialog is hidden before the menus and the host react, so their changes appear with the
    // options already applied.
    accept(); // hides the dialog; a modal opening ends here
    SetMenus();
    if (m_host.settingsApplied)
        m_host.settingsApplied();
    if (!unwritten.isEmpty())
        reportUnwrittenKeys(unwritten);
}

QWidget *frmOptions::fieldWidget(OptionsField field) const
{
    switch (field) {
    case OptionsField::Switches: return tbSwitches;
    case OptionsField::ScriptDir: return tbScriptDir;
    case OptionsField::ResourceFileLimit: return tbResourceFileLimit;
    case OptionsField::Delay: return tbDelay;
    }
    // Reached only for a value outside the four cases.
    return nullptr;
}

void frmOptions::refuse(const OptionsRefusal &refusal)
{
    QWidget *field = fieldWidget(refusal.field);
    showTabOf(field);
    // The flag is set while the message is up, so any queued focus-out check finds it and does
    // nothing.
    m_inBoxCheck = true;
    msgBox(refusal.message, vbOKOnly | vbExclamation, appTitle());
    m_inBoxCheck = false;
    field->setFocus(Qt::OtherFocusReason);
    if (auto *edit = qobject_cast<QLineEdit *>(field))
        edit->selectAll();
}

void frmOptions::showTabOf(QWidget *field)
{
    // Selects the page that holds the widget; a widget on no page leaves the current tab as it is.
    for (int i = 0; i < SSTab1->count(); ++i)
        if (SSTab1->widget(i)->isAncestorOf(field))
            SSTab1->setCurrentIndex(i);
}

frmOptions::FolderOffer frmOptions::offerMissingFolder(const QString &folder, const QString &what, QWidget *field)
{
    // An existing folder is Ready without a question.
    if (QFileInfo(folder).isDir())
        return FolderOffer::Ready;
    showTabOf(field);
    // Answering No leaves the result at Declined.
    FolderOffer answer = FolderOffer::Declined;
    m_inBoxCheck = true;
    if (msgBox(QStringLiteral("The folder for your ") + what + QStringLiteral(" does not exist:\r\n") + folder +
                   QStringLiteral("\r\n\r\nCreate it now?"),
               vbYesNo | vbQuestion, appTitle()) == vbYes) {
        // Ready only when creation succeeded and a folder is really there afterwards; otherwise
        // Failed, with its own message.
        answer = MakeFolderPath(folder) && QFileInfo(folder).isDir() ? FolderOffer::Ready : FolderOffer::Failed;
        if (answer == FolderOffer::Failed)
            msgBox(QStringLiteral("The folder could not be created:\r\n") + folder, vbOKOnly | vbExclamation,
                   appTitle());
    }
    m_inBoxCheck = false;
    return answer;
}

QLineEdit *frmOptions::outputFileBox() const { return optNormalOutputPath->isChecked() ? Text1 : tbAltOutput; }

void frmOptions::reportUnwrittenKeys(const QStringList &keys)
{
    // The store's last error is added after a blank line when it has text.
    const QString reason = SettingsStore::instance().lastError();
    msgBox(QStringLiteral("These options could not be stored:\r\n") + keys.join(QStringLiteral("\r\n")) +
               (reason.isEmpty() ? QString() : QStringLiteral("\r\n\r\n") + reason),
           vbOKOnly | vbExclamation, appTitle());
}

// ============================================================================================
// Dependent controls
// ============================================================================================

void frmOptions::SetMenus()
{
    if (m_host.setMenus)
        m_host.setMenus(mainSettings().LT != 1);
}

void frmOptions::UpdateButtons()
{
    if (chkMetaEnable->isChecked()) {
        chkMetaImmediate->setEnabled(true);
    } else {
        // Unchecked before being disabled, so its handler runs and a disabled box is never left
        // ticked.
        setChecked(chkMetaImmediate, false);
        chkMetaImmediate->setEnabled(false);
    }
}

void frmOptions::UpdateSortOptions()
{
    // All four sort options follow the one check box.
    for (QRadioButton *o : optSort)
        o->setEnabled(chkAutoSortEnabled->isChecked());
}

void frmOptions::chkLT_Click()
{
    const bool lt = chkLT->isChecked();
    // The captions of the first two load methods depend on the LT setting.
    optLoadOpen[0]->setText(loadOpenCaption(0, lt));
    optLoadOpen[1]->setText(loadOpenCaption(1, lt));
}

// ============================================================================================
// Checks while editing
// ============================================================================================

bool frmOptions::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut && (watched == tbSwitches || watched == Text1)) {
        // Only focus moving away from the two checked boxes is handled.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Another window taking the focus (a message box, a picker, another program) is no leaving.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            QWidget *leaving = static_cast<QWidget *>(watched);
            // Queued so the check runs after the focus change is done. QApplication::focusWidget()
            // then names the widget that actually received the focus.
            QMetaObject::invokeMethod(
                this, [this, leaving] { focusLeft(leaving); }, Qt::QueuedConnection);
        }
    } else if (watched == Label8 && event->type() == QEvent::MouseButtonRelease) {
        // A left-button release on the label opens the add-on address.
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            Label8_Click();
    }
    // The event is always passed on; the filter only watches and never consumes it.
    return QDialog::eventFilter(watched, event);
}

void frmOptions::focusLeft(QWidget *leaving)
{
    // Nothing is checked while a check's message is showing or after the dialog has been hidden.
    if (m_inBoxCheck || !isVisible())
        return;
    QWidget *to = QApplication::focusWidget();
    // No check is made when the focus went to nothing, went back to the same box, or went to
    // another window.
    if (!to || to == leaving || to->window() != this)
        return;
    if (to == Command2) {
        // "&OK" checks the switches itself, and shows the name check before it applies.
        if (leaving == Text1)
            m_nameCheckForOk = true;
        // Other boxes do not set the flag. For them "&OK" relies on checkOptions.
        return;
    }
    if (leaving == tbSwitches)
        tbSwitches_LostFocus();
    else
        Text1_LostFocus();
}

void frmOptions::tbSwitches_LostFocus()
{
    // Valid switches, or a check already running, end here without a message.
    if (switchesAreValid(tbSwitches->text()) || m_inBoxCheck)
        return;
    m_inBoxCheck = true;
    msgBox(switchesMessage(), vbOKOnly | vbExclamation, appTitle());
    SSTab1->setCurrentIndex(0);
    // The focus returns to the switches box, so the user must correct it before moving on by
    // keyboard.
    tbSwitches->setFocus(Qt::OtherFocusReason);
    m_inBoxCheck = false;
}

void frmOptions::Text1_LostFocus()
{
    // Unlike the switches check, this one only warns: the focus is not pulled back to the box.
    if (outputNameIsBatchScript(Text1->text()) || m_inBoxCheck)
        return;
    m_inBoxCheck = true;
    msgBox(outputNameMessage(), vbOKOnly, appTitle());
    m_inBoxCheck = false;
}

void frmOptions::closeEvent(QCloseEvent *event)
{
    // No close box: "&OK" is the only way out for the user. The program closing its windows at
    // its end is let through.
    if (event->spontaneous()) {
        // A spontaneous close comes from the window system, such as the user's keyboard or
        // taskbar. Calls to close() from code are not spontaneous and go through.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// ============================================================================================
// Browse buttons and the add-on link
// ============================================================================================

frmAutoCADEXEBrowse *frmOptions::autoCadPicker()
{
    // Each picker is made on first use, owned by its unique_ptr, and reused with whatever folder
    // it was left at.
    if (!m_autoCadPicker)
        m_autoCadPicker = std::make_unique<frmAutoCADEXEBrowse>(tbAutoCadEXE, Text1, this);
    return m_autoCadPicker.get();
}

frmSCRDirSelect *frmOptions::outputFolderPicker()
{
    // The output picker is given both output boxes and the normal-output option, so it can fill
    // whichever box is in use.
    if (!m_outputPicker)
        m_outputPicker = std::make_unique<frmSCRDirSelect>(Text1, tbAltOutput, optNormalOutputPath, this);
    return m_outputPicker.get();
}

frmTXTEDITORDirSelect *frmOptions::textEditorPicker()
{
    if (!m_editorPicker)
        m_editorPicker = std::make_unique<frmTXTEDITORDirSelect>(Text2, this);
    return m_editorPicker.get();
}

frmBrowseSCRIPSDir *frmOptions::scriptFolderPicker()
{
    if (!m_scriptPicker)
        m_scriptPicker = std::make_unique<frmBrowseSCRIPSDir>(tbScriptDir, this);
    return m_scriptPicker.get();
}

void frmOptions::cmdBrowseAcadEXE_Click() { autoCadPicker()->openAt(folderOfPath(tbAutoCadEXE->text())); }

void frmOptions::cmdBrowseSCRDir_Click()
{
    // The folder of the output file in use, else the AutoCAD program's.
    QString start = folderOfPath(optNormalOutputPath->isChecked() ? Text1->text() : tbAltOutput->text());
    // Falls back to the program's folder when the output path has no folder or that folder does
    // not exist.
    if (start.isEmpty() || !QFileInfo(start).isDir())
        start = folderOfPath(tbAutoCadEXE->text());
    outputFolderPicker()->openAt(start);
}

void frmOptions::Command1_Click()
{
    // The editor's folder; an editor named without one is looked up on the search path.
    QString program = splitCommandLine(Text2->text().trimmed()).program;
    // A name without a separator is searched on the executable search path. If it is not found,
    // findExecutable returns an empty string, and the picker opens with no start folder.
    if (!program.isEmpty() && lastSeparatorIndex(program) < 0)
        program = QDir::toNativeSeparators(QStandardPaths::findExecutable(program));
    textEditorPicker()->openAt(folderOfPath(program));
}

void frmOptions::cmdBrowseSCRIPTSDir_Click()
{
    QString start = tbScriptDir->text();
    // With an empty box the host's scripts folder in use is the start, when the host provides one.
    if (start.isEmpty() && m_host.scriptsFolderInUse)
        start = m_host.scriptsFolderInUse();
    scriptFolderPicker()->openAt(start);
}

void frmOptions::Label8_Click() { OpenWithAssociatedProgram(tess::addOnAddress()); }

// ============================================================================================
// "Reset"
// ============================================================================================

void frmOptions::cmdResetRegistry_Click()
{
    // The default button is No, so only an explicit Yes resets.
    if (msgBox(QStringLiteral("By Pressing YES, you confirm that you want your Tessaline Registry settings reset."),
               vbYesNo | vbExclamation | vbDefaultButton2, messageTitle()) != vbYes)
        return;
    // On failure the dialog stays open and the program keeps running.
    if (!deleteSettingsSections()) {
        const QString reason = SettingsStore::instance().lastError();
        msgBox(QStringLiteral("The settings could not be reset.") +
                   (reason.isEmpty() ? QString() : QStringLiteral("\r\n\r\n") + reason),
               vbOKOnly | vbCritical, messageTitle());
        return;
    }
    msgBox(QStringLiteral("Reset Complete.... \r\n Tessaline will NOW SHUTDOWN ... THEN PLEASE RESTART TESSALINE!"),
           vbOKOnly | vbExclamation, messageTitle());
    // Hidden before the host's end callback runs.
    hide();
    if (m_host.endProgram)
        m_host.endProgram();
}

void frmOptions::cmdResetQPPos_Click()
{
    // Only keys that could not be written are reported; success is silent.
    const QStringList unwritten = resetQuickPickPositionKeys();
    if (!unwritten.isEmpty())
        reportUnwrittenKeys(unwritten);
}

void frmOptions::cmdResetSCREditPos_Click()
{
    const QStringList unwritten = resetScriptEditorPositionKeys();
    if (!unwritten.isEmpty())
        reportUnwrittenKeys(unwritten);
}

void frmOptions::cmdResetAPPPos_Click()
{
    // A minimized or maximized window keeps its place, silently.
    if (m_host.placeMainWindow)
        m_host.placeMainWindow(MainWindowResetPlace::left, MainWindowResetPlace::top, MainWindowResetPlace::width,
                               MainWindowResetPlace::height);
}

void frmOptions::cmdResetDWGPreviewPos_Click()
{
    // Only the preview moves; the dialog stays as it was opened.
    const QStringList unwritten = resetPreviewPositionKeys();
    // The preview moves even when its keys could not be reset. The failure is reported afterwards.
    if (m_host.placePreview)
        m_host.placePreview(kPreviewResetLeft, kPreviewResetTop);
    if (!unwritten.isEmpty())
        reportUnwrittenKeys(unwritten);
}

// ============================================================================================
// "Backup"
// ============================================================================================

void frmOptions::cmdBackup_Click()
{
    // The plan, and so the target shown in the question, uses this one moment. A slow answer does
    // not change the backup's target name.
    const QDateTime moment = Clock::now(); // the moment of the click, before the question
    // The program's own SCRIPTS folder, also while the script list shows another ("Other") one.
    const QString source = AppEnvironment::subFolder(QStringLiteral("SCRIPTS"));
    const BackupPlan plan = planScriptsBackup(source, moment);
    if (msgBox(QStringLiteral("Back up your User Scripts now?\r\n\r\nFrom: ") + plan.source +
                   QStringLiteral("\r\nTo: ") + plan.target,
               vbYesNo | vbExclamation | vbDefaultButton2, messageTitle()) != vbYes)
        return;
    BackupResult r;
    {
        // The wait cursor lasts only while the backup runs; it is restored before any message
        // appears.
        WaitCursor wait;
        r = runScriptsBackup(plan);
    }
    if (!r.ok) {
        msgBox(QStringLiteral("The backup could not be completed; nothing was kept:\r\n") + r.failedPath +
                   QStringLiteral("\r\n") + r.reason,
               vbOKOnly | vbCritical, messageTitle());
        return;
    }
    QString text = QStringLiteral("Backup Complete.... ");
    // A successful backup may still skip links and non-regular files; each group is listed under
    // its own heading.
    if (!r.linksSkipped.isEmpty())
        text +=
            QStringLiteral("\r\n\r\nThese links were not copied:\r\n") + r.linksSkipped.join(QStringLiteral("\r\n"));
    if (!r.specialSkipped.isEmpty())
        text +=
            QStringLiteral("\r\n\r\nThese are not regular files (pipes, devices or sockets) and were not copied:\r\n") +
            r.specialSkipped.join(QStringLiteral("\r\n"));
    msgBox(text, vbOKOnly | vbExclamation, messageTitle());
}

void frmOptions::cmdExploreBackup_Click()
{
    const QString folder = AppEnvironment::subFolder(QStringLiteral("BACKUP"));
    // Created first, so the file browser opens an existing folder even before any backup was made.
    MakeFolderPath(folder);
    RunCommandLine(QStringLiteral("explorer.exe /n,/e, ") + folder, 1);
}

} // namespace tess
