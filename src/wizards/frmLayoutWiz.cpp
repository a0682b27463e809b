/*
 * Builds the layout wizard's dialog: four options that choose one operation, tab pages of rows (a
 * tab-name field, a "to" label and a new-name box), and the template selector and buttons that
 * RowTemplateWizard creates. rows() and operation() read the dialog for script writing. rowTexts
 * and applyRowTexts flatten the rows into lines for template and state files, all tab names first
 * and then all new names. Create saves the state file, warns about the rows that layoutRowsLeftOut
 * reports, and hands the rows and the operation to writeLayoutScript.
 */
#include "wizards/frmLayoutWiz.h"

#include "core/prompts.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace tess {

namespace {

// The controls of one tab page; tops count from the top of the tab control.
QList<Placement> pagePlacements(int page)
{
    // The page headers stand at the same place on every page; only their names carry the page
    // index.
    QList<Placement> t = {
        {controlArrayName("Label3", page), 240, 450, 2880, 255},
        {controlArrayName("Label4", page), 3600, 450, 2880, 255},
    };
    for (int r = 0; r < kRowsPerPage; ++r) {
        // Rows are numbered across pages. Row r of page p is p * kRowsPerPage + r, and its top is
        // 750 + r * 375, so row 2 of any page sits at 1500.
        const int i = page * kRowsPerPage + r;
        const int top = 750 + r * 375;
        t.append({controlArrayName("Text1", i), 240, top, 2880, 315});
        // The "to" label sits 30 below the row's top, beside the 315-high fields.
        t.append({controlArrayName("Label2", i), 3225, top + 30, 300, 255});
        t.append({controlArrayName("Combo1", i), 3600, top, 2880, 315});
    }
    return t;
}

} // namespace

frmLayoutWiz::frmLayoutWiz(ScriptFacts *script, TagManagers *tags, QWidget *parent)
    : RowTemplateWizard(script, tags, RowFileKind::layout(), QStringLiteral("frmLayoutWiz"),
                        QStringLiteral(" Layout Wizard"), parent)
{
    Frame1 = addFrame(QStringLiteral("Frame1"), QStringLiteral(" Commands"));
    // The group keeps the four options exclusive and gives them the ids 0 to 3, in the order of
    // the operations array.
    auto *group = new QButtonGroup(this);
    const char *operations[] = {"Copy", "Delete", "New", "Rename"};
    for (int i = 0; i < 4; ++i) {
        Option1[size_t(i)] =
            addOption(QLatin1String(controlArrayName("Option1", i)), QLatin1String(operations[i]), i == 0, Frame1);
        group->addButton(Option1[size_t(i)], i);
    }
    addRowControls(
        QStringLiteral("tabRows%1"), QString(), [this](int page, QWidget *p) { buildPage(page, p); }, "cmbLTWSelector",
        "cmdSaveLTW", "cmdDeleteLTW");
    // addRowControls created these controls in the base class; these members only give them the
    // wizard's own names.
    cmbLTWSelector = templateBox;
    cmdSaveLTW = saveButton;
    cmdDeleteLTW = deleteButton;

    // clang-format off
    const QList<Placement> table = {
        {"Frame1", 120, 60, 6975, 5805},
        {"Option1_0", 240, 300, 1095, 255},
        {"Option1_1", 1440, 300, 1095, 255},
        {"Option1_2", 2640, 300, 1095, 255},
        {"Option1_3", 3840, 300, 1095, 255},
        {"SSTab1", 120, 660, 6735, 4560},
        {"cmdConfigureVars", 3780, 5310, 1515, 375},
        {"cmdClear", 5415, 5310, 1140, 375},
        {"Frame2", 120, 5985, 4335, 735},
        {"Frame3", 4575, 5985, 2520, 900},
        {"Command1", 5400, 7005, 1695, 495},
    };
    // clang-format on
    placeRowWindow(table, 2295, 7215, 7620, pagePlacements);

    // toggled fires both for the option going off and for the one coming on. Acting only on true
    // runs Option1_Click once per change.
    for (int i = 0; i < 4; ++i)
        connect(Option1[size_t(i)], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                Option1_Click(i);
        });
    connect(cmdClear, &QPushButton::clicked, this, &frmLayoutWiz::cmdClear_Click);
    connect(Command1, &QPushButton::clicked, this, &frmLayoutWiz::Command1_Click);

    // Form_Load: the rows of the user's state file, then the template list.
    LoadLTW(kind().stateFileName());
    FillTemplateList();
}

void frmLayoutWiz::buildPage(int page, QWidget *p)
{
    // The Label3 header gets no member because nothing changes it. The Label4 header is kept so
    // that Option1_Click can hide it.
    boldLabel(addLabel(QLatin1String(controlArrayName("Label3", page)), QStringLiteral("Tab Name"), p));
    Label4[size_t(page)] =
        boldLabel(addLabel(QLatin1String(controlArrayName("Label4", page)), QStringLiteral("New Tab Name"), p));
    for (int r = 0; r < kRowsPerPage; ++r) {
        const int i = page * kRowsPerPage + r;
        Text1[size_t(i)] = addField(QLatin1String(controlArrayName("Text1", i)), QString(), p);
        Label2[size_t(i)] = addLabel(QLatin1String(controlArrayName("Label2", i)), QStringLiteral("to"), p);
        Combo1[size_t(i)] = addValueBox(QLatin1String(controlArrayName("Combo1", i)), p);
    }
}

LayoutRows frmLayoutWiz::rows() const
{
    LayoutRows r;
    // Every row of every page is read, including hidden new-name boxes. currentText also returns
    // the typed text of these editable boxes.
    for (int i = 0; i < kWizardRows; ++i) {
        r.tabNames[size_t(i)] = Text1[size_t(i)]->text();
        r.newNames[size_t(i)] = Combo1[size_t(i)]->currentText();
    }
    return r;
}

LayoutOperation frmLayoutWiz::operation() const
{
    // The options are checked in order, so Rename is the answer whenever none of the first three
    // is checked, including when none at all is.
    if (Option1[0]->isChecked())
        return LayoutOperation::Copy;
    if (Option1[1]->isChecked())
        return LayoutOperation::Delete;
    if (Option1[2]->isChecked())
        return LayoutOperation::New;
    return LayoutOperation::Rename;
}

QStringList frmLayoutWiz::rowTexts() const
{
    const LayoutRows r = rows();
    QStringList lines;
    for (const QString &t : r.tabNames)
        lines << t;
    for (const QString &n : r.newNames)
        lines << n;
    return lines;
}

void frmLayoutWiz::applyRowTexts(const QStringList &lines)
{
    // Line n below kWizardRows fills Text1[n], and any later line fills Combo1[n - kWizardRows],
    // so line kWizardRows goes to Combo1[0]. Lines from kLayoutFileLines on are ignored, and
    // missing lines leave their controls unchanged.
    for (int n = 0; n < lines.size() && n < kLayoutFileLines; ++n) {
        if (n < kWizardRows)
            Text1[size_t(n)]->setText(lines.at(n));
        else
            Combo1[size_t(n - kWizardRows)]->setEditText(lines.at(n));
    }
}

void frmLayoutWiz::Option1_Click(int index)
{
    const bool show = index == 0 || index == 3;
    for (int i = 0; i < kWizardRows; ++i) {
        Combo1[size_t(i)]->setVisible(show);
        Label2[size_t(i)]->setVisible(show);
    }
    // The per-page "New Tab Name" headers follow the column, so no page shows a header over hidden
    // boxes.
    for (QLabel *header : Label4)
        header->setVisible(show);
}

void frmLayoutWiz::cmdClear_Click()
{
    for (int i = 0; i < kWizardRows; ++i) {
        Text1[size_t(i)]->clear();
        // Both the index and the edit text are reset, so neither a picked item nor typed text
        // remains.
        Combo1[size_t(i)]->setCurrentIndex(-1);
        Combo1[size_t(i)]->clearEditText();
    }
}

void frmLayoutWiz::Command1_Click()
{
    // The lambda lets the base class's createScript step call CreateLayoutScript with the script.
    createScript([this](const QString &script) { return CreateLayoutScript(script); });
}

QStringList frmLayoutWiz::CreateLayoutScript(const QString &script)
{
    // The state file is written before the check, so all rows are kept even when some are left out
    // of the script.
    SaveLTW(kind().stateFileName());
    const LayoutRows r = rows();
    const LayoutOperation op = operation();
    const QList<int> leftOut = layoutRowsLeftOut(r, op);
    // This is only a warning: writeLayoutScript is called in any case. One left-out row reads
    // "names no layout tab and is"; two or more read "name no layout tab and are".
    if (!leftOut.isEmpty())
        msgBox(rowListText(leftOut) +
                   (leftOut.size() == 1 ? QStringLiteral(" names no layout tab and is")
                                        : QStringLiteral(" name no layout tab and are")) +
                   QStringLiteral(" left out of the script: AutoCAD would take an empty tab name for the current "
                                  "layout and delete it in every drawing.\r\nThe other rows are written."),
               vbOKOnly | vbExclamation, QStringLiteral("Warning"));
    return writeLayoutScript(script, r, op);
}

} // namespace tess
