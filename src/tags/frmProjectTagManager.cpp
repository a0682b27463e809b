/*
 * Dialog that lists project files of the data folder on an Active and an Inactive tab, loads a
 * project's path pattern and values into boxes, and saves, deletes, clears them or moves them
 * between the two extensions. Its controls are built in code and placed from twip tables looked up
 * by object name. ProjectChanged, set by any box edit, and m_loadedExtension, the upper-cased
 * extension of the file last loaded or saved, drive settleUnsavedEdits, which asks before a switch
 * of project or a close. m_selectedFile keeps the last accepted entry of each list, so a cancelled
 * switch can put the selection back. Done writes the index of active projects before it hides the
 * window; the close box does not.
 */
#include "tags/frmProjectTagManager.h"

#include "batch/projecttags.h"
#include "core/appenvironment.h"
#include "core/messages.h"
#include "core/pathtext.h"
#include "core/prompts.h"
#include "tags/datafilenames.h"
#include "tags/frmProjectTagManagerFS.h"
#include "tags/projectfiles.h"
#include "tags/tagvaluebox.h"
#include "widgets/escapekey.h"
#include "widgets/placement.h"
#include "widgets/screenplacement.h"
#include "widgets/twips.h"

#include <QCloseEvent>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <vector>

namespace tess {

namespace {

// The form's size in twips, which twipsToPixels converts in the constructor.
constexpr int kFormWidth = 9870;
constexpr int kFormHeight = 6450;
constexpr int kValuesPerTab = 10;
// The owner text passed to the unexpected-error reports of this form.
const QString kOwner = QStringLiteral("Form frmProjectTagManager");

// Positions of the form's own controls, keyed by object name; the constructor asserts that
// placeControls found each of them.
const QList<Placement> &formPlacements()
{
    static const QList<Placement> table = {
        {"Frame1", 120, 120, 3135, 6000},         {"SSTabProjMode", 120, 240, 2895, 3975},
        {"lblProjectName", 120, 4320, 2895, 255}, {"tbProjectName", 120, 4575, 2895, 285},
        {"cmdSave", 120, 5010, 1395, 375},        {"cmdDelete", 1620, 5010, 1395, 375},
        {"cmdProjMode", 120, 5505, 2895, 375},    {"Frame2", 3375, 120, 6375, 1095},
        {"tbPath", 120, 300, 5055, 285},          {"cmdBrowse", 5280, 270, 975, 345},
        {"lblPathHint", 120, 690, 6135, 255},     {"SSTab1", 3375, 1335, 6375, 4515},
        {"cmdClose", 8550, 5955, 1200, 375},
    };
    return table;
}

// A page of ten values: the tag's name and its box per row; tops count from the top of the tab
// control. "Clear" stands below the tenth row of the first page.
QList<Placement> valuePagePlacements(int page)
{
    // Built once and kept static, so the names the returned placements point to stay alive after
    // the function returns.
    static std::vector<QByteArray> names = [] {
        std::vector<QByteArray> n;
        for (int i = 0; i < kProjectValueCount; ++i) {
            n.push_back("lblPD1_" + QByteArray::number(i));
            n.push_back("tbPD1_" + QByteArray::number(i));
        }
        return n;
    }();
    QList<Placement> rows;
    for (int row = 0; row < kValuesPerTab; ++row) {
        const int index = page * kValuesPerTab + row;
        // Rows are 360 twips apart: row 3 starts at 480 + 1080 = 1560, and its label sits 30 twips
        // lower at 1590.
        const int top = 480 + row * 360;
        // The label and box names alternate in `names`: page 1, row 0 is index 10, which gives
        // names[20] "lblPD1_10" and names[21] "tbPD1_10".
        rows.append({names[size_t(2 * index)].constData(), 120, top + 30, 1575, 255});
        rows.append({names[size_t(2 * index + 1)].constData(), 1740, top, 4500, 285});
    }
    if (page == 0)
        rows.append({"cmdClear", 4980, 4065, 1260, 315});
    return rows;
}

const QList<Placement> &listPagePlacements(const char *list)
{
    static QList<Placement> active = {{"ProjectList", 120, 480, 2655, 3375}};
    static QList<Placement> inactive = {{"ProjectInactiveList", 120, 480, 2655, 3375}};
    return qstrcmp(list, "ProjectList") == 0 ? active : inactive;
}

QPushButton *button(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

QListWidget *fileList(QWidget *parent, const char *name)
{
    auto *l = new QListWidget(parent);
    l->setObjectName(QLatin1String(name));
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    return l;
}

QString selectedEntry(const QListWidget *list)
{
    const QList<QListWidgetItem *> items = list->selectedItems();
    return items.isEmpty() ? QString() : items.first()->text();
}

// Signals are blocked, so putting a selection back never re-enters ManageProjectLists; an entry
// that is not listed leaves nothing selected.
void selectEntry(QListWidget *list, const QString &entry)
{
    const QSignalBlocker block(list);
    list->clearSelection();
    list->setCurrentItem(nullptr);
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->text() == entry) {
            list->setCurrentRow(i);
            return;
        }
    }
}

} // namespace

// The lambda builds the folder picker; the folder it chooses is written into tbPath, whose
// textChanged handler then marks the project as changed.
frmProjectTagManager::frmProjectTagManager(std::function<QString()> mainFolder, QWidget *parent)
    : QDialog(parent), m_mainFolder(std::move(mainFolder)), m_picker([this] {
          auto *picker = new frmProjectTagManagerFS(m_mainFolder, this);
          connect(picker, &frmProjectTagManagerFS::folderChosen, tbPath, &QLineEdit::setText);
          return picker;
      })
{
    centreOnOwnerWhenShown(this);
    setObjectName(QStringLiteral("frmProjectTagManager"));
    // No cancel button: Esc does nothing.
    setEscapeKey(this, EscapeKey::Ignored);
    setWindowTitle(QStringLiteral(" Project Tag Manager"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(twipsToPixels(kFormWidth), twipsToPixels(kFormHeight));

    buildProjectFrame();
    buildValueTabs();
    cmdClose = button(this, "cmdClose", QStringLiteral("&Done"));

    const PlacementResult placed = placeControls(this, formPlacements());
    Q_ASSERT_X(placed.missing.isEmpty(), "frmProjectTagManager", "a placed control is missing");
    placeControls(SSTabProjMode->widget(0), listPagePlacements("ProjectList"), kTabStripTwips);
    placeControls(SSTabProjMode->widget(1), listPagePlacements("ProjectInactiveList"), kTabStripTwips);
    for (int page = 0; page < SSTab1->count(); ++page) {
        const PlacementResult rows = placeControls(SSTab1->widget(page), valuePagePlacements(page), kTabStripTwips);
        Q_ASSERT_X(rows.missing.isEmpty(), "frmProjectTagManager", "a value row is missing");
    }

    // The lists react to selection changes, which the QSignalBlocker in selectEntry and
    // refreshLists keeps from firing.
    connect(ProjectList, &QListWidget::itemSelectionChanged, this, &frmProjectTagManager::ProjectList_Click);
    connect(ProjectInactiveList, &QListWidget::itemSelectionChanged, this,
            &frmProjectTagManager::ProjectInactiveList_Click);
    // Save and Done return whether they succeeded; a click drops that result.
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, &frmProjectTagManager::cmdDelete_Click);
    connect(cmdProjMode, &QPushButton::clicked, this, &frmProjectTagManager::cmdProjMode_Click);
    connect(cmdClear, &QPushButton::clicked, this, &frmProjectTagManager::cmdClear_Click);
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    connect(cmdBrowse, &QPushButton::clicked, this, &frmProjectTagManager::cmdBrowse_Click);
    connect(SSTabProjMode, &QTabWidget::currentChanged, this, &frmProjectTagManager::SSTabProjMode_Click);
    // An edit of the name also enables Save, while the other boxes only mark the project as
    // changed.
    connect(tbProjectName, &QLineEdit::textChanged, this, &frmProjectTagManager::projectNameChanged);
    connect(tbPath, &QLineEdit::textChanged, this, &frmProjectTagManager::projectBoxChanged);
    for (QLineEdit *box : std::as_const(tbPD1))
        connect(box, &QLineEdit::textChanged, this, &frmProjectTagManager::projectBoxChanged);

    // Runs after the connections exist; refreshLists blocks the list signals, so loading selects
    // nothing.
    Form_Load();
}

void frmProjectTagManager::buildProjectFrame()
{
    Frame1 = new QGroupBox(QStringLiteral("Defined Projects"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    SSTabProjMode = new QTabWidget(Frame1);
    SSTabProjMode->setObjectName(QStringLiteral("SSTabProjMode"));
    auto *activePage = new QWidget;
    activePage->setObjectName(QStringLiteral("tabActive"));
    ProjectList = fileList(activePage, "ProjectList");
    auto *inactivePage = new QWidget;
    inactivePage->setObjectName(QStringLiteral("tabInactive"));
    ProjectInactiveList = fileList(inactivePage, "ProjectInactiveList");
    SSTabProjMode->addTab(activePage, QStringLiteral("Active"));
    SSTabProjMode->addTab(inactivePage, QStringLiteral("Inactive"));

    auto *nameLabel = new QLabel(QStringLiteral("Project Name:"), Frame1);
    nameLabel->setObjectName(QStringLiteral("lblProjectName"));
    tbProjectName = makeTagValueBox(QStringLiteral("tbProjectName"), Frame1);
    nameLabel->setBuddy(tbProjectName);
    cmdSave = button(Frame1, "cmdSave", QStringLiteral("&Save"));
    cmdDelete = button(Frame1, "cmdDelete", QStringLiteral("&Delete"));
    cmdProjMode = button(Frame1, "cmdProjMode", QStringLiteral("Make Inactive"));

    Frame2 = new QGroupBox(QStringLiteral("Associated Path"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    tbPath = makeTagValueBox(QStringLiteral("tbPath"), Frame2);
    cmdBrowse = button(Frame2, "cmdBrowse", QStringLiteral("&Browse"));
    auto *hint = new QLabel(QStringLiteral("Wildcards like ? and * are allowed"), Frame2);
    hint->setObjectName(QStringLiteral("lblPathHint"));
}

void frmProjectTagManager::buildValueTabs()
{
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    for (int page = 0; page < kProjectValueCount / kValuesPerTab; ++page) {
        auto *tab = new QWidget;
        tab->setObjectName(QStringLiteral("tabProjectTags%1").arg(page + 1));
        for (int row = 0; row < kValuesPerTab; ++row) {
            const int i = page * kValuesPerTab + row;
            auto *l = new QLabel(QStringLiteral("$PROJECTTAG%1$").arg(i + 1), tab);
            l->setObjectName(QStringLiteral("lblPD1_%1").arg(i));
            tbPD1 << makeTagValueBox(QStringLiteral("tbPD1_%1").arg(i), tab);
        }
        if (page == 0)
            cmdClear = button(tab, "cmdClear", QStringLiteral("Clear"));
        SSTab1->addTab(tab, QStringLiteral("Tags %1-%2").arg(page * kValuesPerTab + 1).arg((page + 1) * kValuesPerTab));
    }
}

// ============================================================================================
// State
// ============================================================================================

frmProjectTagManagerFS *frmProjectTagManager::folderPicker() const { return m_picker.existing(); }

// Page 0 of SSTabProjMode is the Active tab.
bool frmProjectTagManager::activeTabShown() const { return SSTabProjMode->currentIndex() == 0; }

void frmProjectTagManager::projectBoxChanged() { ProjectChanged = true; }

void frmProjectTagManager::projectNameChanged()
{
    ProjectChanged = true;
    cmdSave->setEnabled(true);
}

// The lists are rebuilt with nothing selected, so the remembered selections are cleared to match.
void frmProjectTagManager::refreshLists()
{
    const QString data = AppEnvironment::dataFolder();
    const struct {
        QListWidget *list;
        QString extension;
    } lists[] = {{ProjectList, activeProjectExtension()}, {ProjectInactiveList, inactiveProjectExtension()}};
    for (const auto &l : lists) {
        const QSignalBlocker block(l.list);
        l.list->clear();
        l.list->addItems(projectFileNames(data, l.extension));
    }
    m_selectedFile[0].clear();
    m_selectedFile[1].clear();
}

void frmProjectTagManager::Form_Load()
{
    // A missing DATA folder is made, so that projects can be saved into it; a folder that cannot be
    // made is reported by the save, which makes it again.
    (void)ensureDataFolder(AppEnvironment::dataFolder());
    refreshLists();
    // Save, Delete and Make Inactive stay off until a project is loaded.
    cmdSave->setEnabled(false);
    cmdDelete->setEnabled(false);
    cmdProjMode->setEnabled(false);
    cmdProjMode->setText(QStringLiteral("Make Inactive"));
    ProjectChanged = false;
    m_unloaded = false;
}

// ============================================================================================
// Load a project
// ============================================================================================

void frmProjectTagManager::ProjectList_Click() { ManageProjectLists(ProjectList); }
void frmProjectTagManager::ProjectInactiveList_Click() { ManageProjectLists(ProjectInactiveList); }

// True when the caller may go on: nothing changed, the user answered No, or the save worked; false
// on Cancel or a failed save. With extensionOfLoadedProject, a project loaded as "Alpha" from the
// Inactive list is saved back under its inactive extension even while the Active tab is shown.
bool frmProjectTagManager::settleUnsavedEdits(const QString &question, bool extensionOfLoadedProject)
{
    if (!ProjectChanged)
        return true;
    const int answer = msgBox(question, vbYesNoCancel | vbExclamation, QStringLiteral("Settings Changed"));
    if (answer == vbNo)
        return true;
    if (answer != vbYes)
        return false;
    // The edits go back into the file they were loaded from, whichever tab is shown now.
    const QString name = tbProjectName->text();
    // A name already typed with a project extension goes through cmdSave_Click unchanged.
    if (extensionOfLoadedProject && !m_loadedExtension.isEmpty() && !hasProjectExtension(name))
        return saveProject(name + m_loadedExtension);
    return cmdSave_Click();
}

void frmProjectTagManager::ManageProjectLists(QListWidget *list)
{
    // 0 is the Active list and 1 the Inactive list, the index into m_selectedFile.
    const int which = list == ProjectList ? 0 : 1;
    const QString selected = selectedEntry(list);
    if (selected.isEmpty())
        return;
    if (!settleUnsavedEdits(QStringLiteral("Would you like to save your changes before switching projects?"), true)) {
        // Cancelled, or the edits could not be saved: they stay, and so does the selection before.
        selectEntry(list, m_selectedFile[which]);
        return;
    }

    // Saving re-read the lists: the selection is shown again.
    if (selectedEntry(list) != selected)
        selectEntry(list, selected);
    // The previous entry is kept so a failed read can put it back.
    const QString before = m_selectedFile[which];
    m_selectedFile[which] = selected;

    // The whole file is read first; nothing changes when it cannot be read, and the list goes back
    // to the entry of the project the boxes still show.
    const ProjectRead read = readProjectFile(AppEnvironment::dataFolder(), selected);
    // A file that is not text is reported with the reason of the failure.
    if (read.notText) {
        msgBox(fileFailureMessage(QStringLiteral("The project could not be read"), read.failure),
               vbOKOnly | vbExclamation, alertTitle());
        return;
    }
    if (!read.ok) {
        msgBox(unexpectedErrorText(read.failure.error, fileErrorDescription(read.failure.error),
                                   QStringLiteral("ManageProjectLists"), kOwner) +
                   QStringLiteral("\r\n") + read.failure.path + QStringLiteral("\r\n") + read.failure.reason,
               vbOKOnly | vbCritical);
        selectEntry(list, before);
        m_selectedFile[which] = before;
        return;
    }
    // The file's encoding is kept so a later save writes it the same way.
    m_projectEncoding = read.encoding;
    tbPath->setText(read.pattern);
    // value(i) gives "" for a value the file lacks, so a short file clears the remaining boxes.
    for (int i = 0; i < kProjectValueCount; ++i)
        tbPD1[i]->setText(read.values.value(i));
    cmdDelete->setEnabled(true);
    cmdProjMode->setEnabled(true);
    cmdSave->setEnabled(selected.endsWith(activeProjectExtension(), Qt::CaseInsensitive));
    tbProjectName->setText(projectTitle(selected));
    // The last four characters of the file name, upper-cased, are taken as its extension.
    m_loadedExtension = selected.right(4).toUpper();
    // Reset last, because the setText calls above fire the textChanged handlers, which mark the
    // project as changed.
    ProjectChanged = false;
}

// ============================================================================================
// Save, Delete, Make Inactive / Active, Clear
// ============================================================================================

bool frmProjectTagManager::cmdSave_Click()
{
    const QString name = tbProjectName->text();
    if (name.isEmpty()) {
        msgBox(QStringLiteral("Please give the project a name before saving it."), vbOKOnly | vbExclamation,
               QStringLiteral("Project Name"));
        return false;
    }
    // The extension follows the tab shown, not the list the project was loaded from.
    return saveProject(projectSaveFileName(name, activeTabShown()));
}

bool frmProjectTagManager::saveProject(const QString &fileName)
{
    // Both the full file name and its title must be acceptable names for a file in the data
    // folder.
    if (!isAcceptableDataFileName(fileName) || !isAcceptableDataFileName(projectTitle(fileName))) {
        msgBox(QStringLiteral("File could not be created.\r\n(Possibly due to reserved characters in filename)...\r\n"
                              "\r\nPlease do not use characters such as\r\n/ : * ? \" < > |"),
               vbOKOnly | vbCritical, QStringLiteral("File Name Error"));
        return false;
    }
    // An invalid pattern only warns; the project is still saved.
    if (!isValidProjectPattern(tbPath->text()))
        msgBox(QStringLiteral("The associated path is not a valid wildcard pattern (a \"[\" without its \"]\", or a "
                              "range such as [z-a]): the project matches no drawing until it is corrected."),
               vbOKOnly | vbExclamation, warningTitle());

    const QString data = AppEnvironment::dataFolder();
    // A failure to make the folder skips the loop and goes straight to the message below.
    FileResult r = ensureDataFolder(data);
    QStringList values;
    for (const QLineEdit *box : std::as_const(tbPD1))
        values << box->text();
    // A write-protected file is written again after each Retry, until it is written or the user cancels.
    while (r.ok()) {
        r = writeProjectFile(data, fileName, tbPath->text(), values, m_projectEncoding);
        // The loop ends on success, on any error other than permission denied, or when the file is
        // not read-only; only a read-only file is retried.
        if (r.ok() || r.error != kPermissionDenied || !isReadOnlyFile(r.path))
            break;
        if (msgBox(QStringLiteral("The File you are attempting to save is 'Write Protected'.\r\nPlease change the "
                                  "files attribute to READ/WRITE and RETRY to save your changes."),
                   vbRetryCancel | vbExclamation, QStringLiteral("File Access Error")) != vbRetry)
            return false;
        // Reset so the loop condition holds for the retry.
        r = FileResult();
    }
    if (!r.ok()) {
        msgBox(fileFailureMessage(QStringLiteral("The project could not be saved"), r), vbOKOnly | vbExclamation,
               alertTitle());
        return false;
    }
    // The lists now include the saved file, and it becomes the loaded project for later saves.
    refreshLists();
    ProjectChanged = false;
    m_loadedExtension = fileName.right(4).toUpper();
    return true;
}

void frmProjectTagManager::cmdDelete_Click()
{
    // The file is named from the name box and the tab shown, not from the list selection.
    const QString extension = activeTabShown() ? activeProjectExtension() : inactiveProjectExtension();
    const QString fileName = tbProjectName->text() + extension;
    // Only a listed project file is deleted.
    QListWidget *list = activeTabShown() ? ProjectList : ProjectInactiveList;
    QString listed;
    for (int i = 0; i < list->count(); ++i) {
        // The last entry that matches with case ignored is the one deleted.
        if (list->item(i)->text().compare(fileName, Qt::CaseInsensitive) == 0)
            listed = list->item(i)->text();
    }
    const QString data = AppEnvironment::dataFolder();
    const QString onDisk = listed.isEmpty() ? QString() : findFileIgnoringCase(data, listed);
    if (onDisk.isEmpty()) {
        reportUnexpectedError(kFileNotFound, fileErrorDescription(kFileNotFound), QStringLiteral("cmdDelete_Click"),
                              kOwner);
        return;
    }
    if (msgBox(QStringLiteral("Are you sure you want to delete the project ") + onDisk + QStringLiteral("?"),
               vbYesNo | vbExclamation | vbDefaultButton2, QStringLiteral("Delete Project")) != vbYes)
        return;
    const QString path = joinPath(withTrailingSeparator(data), onDisk);
    QFile file(path);
    // A read-only file is refused before any removal is tried.
    if (isReadOnlyFile(path) || !file.remove()) {
        reportUnexpectedError(kPermissionDenied, fileErrorDescription(kPermissionDenied),
                              QStringLiteral("cmdDelete_Click"), kOwner);
        return;
    }
    // Nothing in the list is loaded now, so Delete and the mode button go off; the boxes keep
    // their values.
    refreshLists();
    cmdDelete->setEnabled(false);
    cmdProjMode->setEnabled(false);
}

void frmProjectTagManager::cmdProjMode_Click()
{
    const bool active = activeTabShown();
    const QString selected = selectedEntry(active ? ProjectList : ProjectInactiveList);
    if (selected.isEmpty())
        return;
    const QString data = AppEnvironment::dataFolder();
    const QString source = findFileIgnoringCase(data, selected);
    // The same title with the other tab's extension: Active moves to Inactive and back.
    const QString target = projectTitle(selected) + (active ? inactiveProjectExtension() : activeProjectExtension());
    const QString folder = withTrailingSeparator(data);
    // The rename is refused when a file of the target name exists in any letter case.
    if (!findFileIgnoringCase(data, target).isEmpty()) {
        msgBox(QStringLiteral("Attempting to rename file to ") + joinPath(folder, target).toUpper() +
                   QStringLiteral(", but a file with that name already exists.\r\nYou must delete or rename either "
                                  "the source or the destination to continue."),
               vbOKOnly | vbExclamation, QStringLiteral("File Access Error"));
        return;
    }
    if (source.isEmpty() || !QFile::rename(joinPath(folder, source), joinPath(folder, target))) {
        // No source file on disk reports not found; a failed rename reports a path/file access
        // error.
        const int error = source.isEmpty() ? kFileNotFound : kPathFileAccessError;
        reportUnexpectedError(error, fileErrorDescription(error), QStringLiteral("cmdProjMode_Click"), kOwner);
        return;
    }
    // The edits of the project shown now belong to the renamed file.
    if (projectTitle(selected).compare(tbProjectName->text(), Qt::CaseInsensitive) == 0 &&
        selected.right(4).compare(m_loadedExtension, Qt::CaseInsensitive) == 0)
        m_loadedExtension = target.right(4);
    refreshLists();
    cmdProjMode->setEnabled(false);
    cmdDelete->setEnabled(false);
}

void frmProjectTagManager::cmdClear_Click()
{
    if (msgBox(QStringLiteral("Are you sure you want to clear all 40 ProjectTags?"), vbYesNo | vbExclamation,
               QStringLiteral("Confirmation")) != vbYes)
        return;
    // Each cleared box fires textChanged, which marks the project as changed.
    for (QLineEdit *box : std::as_const(tbPD1))
        box->clear();
}

// ============================================================================================
// Done, close box, tabs, Browse
// ============================================================================================

bool frmProjectTagManager::cmdClose_Click()
{
    if (!settleUnsavedEdits(QStringLiteral("Would you like to save your changes to the project before closing?"), true))
        return false;
    // The index lists the active projects as they are on disk now, in the Active list's order.
    const QString data = AppEnvironment::dataFolder();
    FileResult r = ensureDataFolder(data);
    if (r.ok()) {
        // The Active selection survives the refresh, which itself selects nothing.
        const QString selected = selectedEntry(ProjectList);
        refreshLists();
        selectEntry(ProjectList, selected);
        // The index is built from a fresh listing of active project files in the data folder.
        r = writeProjectIndex(data, projectFileNames(data, activeProjectExtension()));
    }
    if (!r.ok()) {
        msgBox(fileFailureMessage(QStringLiteral("The list of active projects could not be written"), r),
               vbOKOnly | vbExclamation, alertTitle());
        return false;
    }
    // Hidden only: m_unloaded stays false, which only the close box sets.
    hide();
    return true;
}

void frmProjectTagManager::closeEvent(QCloseEvent *event)
{
    // A dialog already hidden by Done is closed without asking again.
    if (isVisible() &&
        !settleUnsavedEdits(QStringLiteral("Would you like to save your changes to the project before closing?"),
                            true)) {
        event->ignore();
        return;
    }
    // The close box discards the window without writing the index.
    m_unloaded = true;
    QDialog::closeEvent(event);
}

void frmProjectTagManager::SSTabProjMode_Click()
{
    // The mode button's caption names the move available from the tab shown.
    cmdProjMode->setText(activeTabShown() ? QStringLiteral("Make Inactive") : QStringLiteral("Make Active"));
    // Changing tabs rebuilds both lists with nothing selected, while the boxes keep the values
    // shown.
    refreshLists();
    cmdSave->setEnabled(false);
    cmdDelete->setEnabled(false);
    cmdProjMode->setEnabled(false);
}

void frmProjectTagManager::cmdBrowse_Click()
{
    m_picker.get()->exec();
    m_picker.releaseIfUnloaded();
}

} // namespace tess
