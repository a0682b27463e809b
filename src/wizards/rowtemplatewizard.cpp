/*
 * Implements the shared base of the table wizards: the row pages, the template frame, their
 * placement, and moving rows between the window and row files in the data folder. Subclasses
 * supply rowTexts and applyRowTexts, which saveRows and loadRows pass through writeRowFile and
 * readRowFile. m_encoding carries the encoding of the last loaded file into every later save. The
 * template box drives loading (from list picks only), saving, deleting and the rule that enables
 * Save and Delete. A left click on the template frame refills the list, and closing the window
 * writes the rows as the user's state file.
 */
#include "wizards/rowtemplatewizard.h"

#include "core/appenvironment.h"
#include "core/messages.h"
#include "core/prompts.h"
#include "tags/datafilenames.h"
#include "tags/tagmanagers.h"
#include "widgets/listpick.h"
#include "widgets/nowheel.h"
#include "widgets/waitcursor.h"
#include "wizards/tablewizardblocks.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <set>
#include <string>

namespace tess {

RowTemplateWizard::RowTemplateWizard(ScriptFacts *script, TagManagers *tags, const RowFileKind &kind,
                                     const QString &name, const QString &caption, QWidget *parent)
    : ScriptWizard(script, name, caption, parent), m_kind(kind), m_tags(tags)
{
}

// Names live in a static set for the whole run. Set nodes never move, so each returned c_str stays
// valid, and asking again for the same stem and index returns the same string: ("Text1", 7) gives
// "Text1_7".
const char *controlArrayName(const char *stem, int index)
{
    static std::set<std::string> names;
    return names.insert(std::string(stem) + '_' + std::to_string(index)).first->c_str();
}

QWidget *RowTemplateWizard::addPage(QTabWidget *tabs, const QString &name, const QString &caption)
{
    auto *page = new QWidget;
    page->setObjectName(name);
    tabs->addTab(page, caption);
    return page;
}

QComboBox *RowTemplateWizard::addValueBox(const QString &name, QWidget *page)
{
    auto *box = new QComboBox(page);
    box->setObjectName(name);
    box->setEditable(true);
    // A wheel turned over the rows changes no typed value.
    refuseWheelPicks(box);
    // A typed value stays as typed: no completion, and Enter inserts nothing into the list.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCompleter(nullptr);
    box->setMaxVisibleItems(20);
    // The first choice is empty. Index -1 and cleared edit text make the box start blank rather
    // than showing any choice.
    box->addItems(WizardTagChoices());
    box->setCurrentIndex(-1);
    box->clearEditText();
    keepSingleLine(box->lineEdit());
    return box;
}

void RowTemplateWizard::addRowControls(const QString &pageName, const QString &captionPrefix,
                                       const std::function<void(int, QWidget *)> &fillPage, const char *combo,
                                       const char *save, const char *del)
{
    SSTab1 = new QTabWidget(Frame1);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    // Each page holds kRowsPerPage rows. With ten per page, page index 2 is named with 3 and
    // captioned with the prefix plus "21-30".
    for (int page = 0; page < kRowPages; ++page)
        fillPage(page,
                 addPage(SSTab1, pageName.arg(page + 1),
                         captionPrefix +
                             QStringLiteral("%1-%2").arg(page * kRowsPerPage + 1).arg((page + 1) * kRowsPerPage)));
    cmdConfigureVars = addButton(QStringLiteral("cmdConfigureVars"), QStringLiteral("Configure &Tags"), Frame1);
    cmdClear = addButton(QStringLiteral("cmdClear"), QStringLiteral("C&lear"), Frame1);
    // This stores the control names that templateFramePlacements reads, so addRowControls must run
    // before placeRowWindow.
    addTemplateFrame(combo, save, del);
    addOptionPair();
    // addOptionPair names the frame frameOptions; it is renamed here so the window's placement
    // table can find it as Frame3.
    frameOptions->setObjectName(QStringLiteral("Frame3"));
    Command1 = addButton(QStringLiteral("Command1"), QStringLiteral("&Create Script"));
    Command1->setDefault(true);
    connect(cmdConfigureVars, &QPushButton::clicked, this, &RowTemplateWizard::configureTags);
}

void RowTemplateWizard::placeRowWindow(QList<Placement> table, int comboWidth, int width, int height,
                                       const std::function<QList<Placement>(int)> &pagePlacements)
{
    // The template frame and option pair are added to the window's own table so one placeAll lays
    // them all out. Each page is placed afterwards, offset below the tab strip.
    table += templateFramePlacements(comboWidth);
    table += optionPairPlacements();
    placeAll(table, width, height);
    for (int page = 0; page < kRowPages; ++page)
        placeMore(SSTab1->widget(page), pagePlacements(page), kTabStripTwips);
}

QLabel *RowTemplateWizard::boldLabel(QLabel *label)
{
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    return label;
}

void RowTemplateWizard::addTemplateFrame(const char *combo, const char *save, const char *del)
{
    // The pointers are kept, not copied, so the names given must stay valid until the window is
    // placed.
    m_names = {combo, save, del};
    Frame2 = addFrame(QStringLiteral("Frame2"), QStringLiteral("Template"));
    // The filter lets eventFilter see mouse releases on the frame.
    Frame2->installEventFilter(this);
    templateBox = new QComboBox(Frame2);
    templateBox->setObjectName(QLatin1String(combo));
    // Only an entry picked from the list loads its template: a listed name typed to save or
    // delete it never replaces the rows typed.
    makeEditableWithListPicks(templateBox, this, [this](int index) { templatePicked(index); });
    templateBox->setInsertPolicy(QComboBox::NoInsert);
    templateBox->setCompleter(nullptr);
    keepSingleLine(templateBox->lineEdit());
    saveButton = addButton(QLatin1String(save), QStringLiteral("&Save"), Frame2);
    deleteButton = addButton(QLatin1String(del), QStringLiteral("&Delete"), Frame2);

    // Every text change, typed or set in code, reruns the Save/Delete rule.
    connect(templateBox, &QComboBox::editTextChanged, this, &RowTemplateWizard::nameBoxRule);
    connect(saveButton, &QPushButton::clicked, this, &RowTemplateWizard::saveTemplate);
    connect(deleteButton, &QPushButton::clicked, this, &RowTemplateWizard::deleteTemplate);
}

QList<Placement> RowTemplateWizard::templateFramePlacements(int comboWidth) const
{
    // Save sits 105 twips right of the name box, which starts at 120; Delete sits 900 further
    // right. With comboWidth 3000, Save is at 3225 and Delete at 4125.
    const int save = 120 + comboWidth + 105;
    return {{m_names[0], 120, 285, comboWidth, 315},
            {m_names[1], save, 255, 795, 375},
            {m_names[2], save + 900, 255, 795, 375}};
}

bool RowTemplateWizard::saveRows(const QString &fileName)
{
    const FileResult r = writeRowFile(AppEnvironment::dataFolder(), fileName, rowTexts(), m_encoding);
    if (r.ok())
        return true;
    msgBox(rowFileSaveFailureText(r, m_kind), vbOKOnly, appTitle());
    return false;
}

void RowTemplateWizard::loadRows(const QString &fileName)
{
    // The read runs inside this scope so the wait cursor is gone before any message box appears.
    RowFileRead read;
    {
        WaitCursor wait;
        read = readRowFile(AppEnvironment::dataFolder(), fileName, m_kind);
        if (read.status == RowFileRead::Read) {
            // The encoding is taken only from a successful read, and the next save keeps it.
            m_encoding = read.encoding;
            applyRowTexts(read.lines);
        }
    }
    if (read.status == RowFileRead::Failed)
        msgBox(fileFailureMessage(QStringLiteral("The template could not be read"), read.failure),
               vbOKOnly | vbExclamation, appTitle());
    // cutShort holds only for a Read status, so the rows already applied stay and the box follows
    // them.
    if (read.cutShort())
        msgBox(rowFileCutShortText(read.path), vbOKOnly | vbExclamation, QStringLiteral("Error"));
}

void RowTemplateWizard::refreshTemplateList()
{
    {
        // Signals are blocked so clearing and refilling trigger no pick and no text-change rule.
        // The rule then runs once, after the blocker ends.
        const QSignalBlocker block(templateBox);
        WaitCursor wait;
        templateBox->clear();
        templateBox->addItems(rowTemplateNames(AppEnvironment::dataFolder(), m_kind));
        templateBox->setCurrentIndex(-1);
        templateBox->clearEditText();
    }
    nameBoxRule();
}

void RowTemplateWizard::nameBoxRule()
{
    const bool named = !templateBox->currentText().isEmpty();
    saveButton->setEnabled(named);
    deleteButton->setEnabled(named);
}

void RowTemplateWizard::templatePicked(int index)
{
    // Index -1 means no entry is selected, and nothing is loaded.
    if (index < 0)
        return;
    // An entry "ACME" of the title-block kind loads "ACME.TBW".
    loadRows(templateBox->itemText(index) + m_kind.templateExtension);
    nameBoxRule();
}

QString RowTemplateWizard::listedEntry() const
{
    const QString text = templateBox->currentText();
    if (text.isEmpty())
        return QString();
    // The comparison ignores case and returns the list's own spelling, so typed "acme" yields
    // "ACME" and that file name is used.
    for (int i = 0; i < templateBox->count(); ++i)
        if (templateBox->itemText(i).compare(text, Qt::CaseInsensitive) == 0)
            return templateBox->itemText(i);
    return QString();
}

void RowTemplateWizard::saveTemplate()
{
    const QString name = templateBox->currentText();
    if (refuseTemplateName(name))
        return;
    bool listed = false;
    // The comparison is exact here, so "acme" beside a listed "ACME" is added to the list as its
    // own entry after the save.
    for (int i = 0; i < templateBox->count() && !listed; ++i)
        listed = templateBox->itemText(i) == name;
    // A failed write has already shown its box, and the list stays unchanged.
    if (!saveRows(name + m_kind.templateExtension))
        return;
    if (!listed) {
        // Blocked so adding the entry and setting the text fire no pick that would reload the
        // rows.
        const QSignalBlocker block(templateBox);
        templateBox->addItem(name);
        templateBox->setEditText(name);
    }
    nameBoxRule();
}

void RowTemplateWizard::deleteTemplate()
{
    const QString entry = listedEntry();
    if (entry.isEmpty()) {
        showTemplateFileNotFound();
        return;
    }
    const FileResult r = deleteDataFile(AppEnvironment::dataFolder(), entry + m_kind.templateExtension);
    // A listed entry whose file is gone is reported like an unlisted name, and the list is not
    // refreshed.
    if (r.error == kFileNotFound) {
        showTemplateFileNotFound();
        return;
    }
    if (!r.ok()) {
        msgBox(fileFailureMessage(QStringLiteral("The template could not be deleted"), r), vbOKOnly | vbExclamation,
               alertTitle());
        return;
    }
    // The refresh also empties the name box, so Save and Delete end disabled.
    refreshTemplateList();
}

void RowTemplateWizard::configureTags()
{
    if (m_tags)
        m_tags->showUserTagManager(this);
    // Form_Activate runs even when there are no tag managers to show.
    Form_Activate();
}

void RowTemplateWizard::closeEvent(QCloseEvent *event)
{
    // Form_Unload: the rows as they stand become the user's state.
    saveRows(m_kind.stateFileName());
    ScriptWizard::closeEvent(event);
}

bool RowTemplateWizard::eventFilter(QObject *watched, QEvent *event)
{
    // Frame2_Click: a click on the frame itself (not on a control in it) refills the list.
    if (watched == Frame2 && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        refreshTemplateList();
    // The event is always passed on, so the frame still handles it as usual after the refill.
    return ScriptWizard::eventFilter(watched, event);
}

} // namespace tess
