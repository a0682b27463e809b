/*
 * Builds the title-block wizard: a block-name field above tab pages of rows, each row with an
 * attribute-name field, a value box and a label showing what the value becomes. UpdateExamples
 * recomputes those labels from the current moment, the tag settings, the environment and the queue
 * count. It runs on each value edit and on activation, and runs once after a bulk change; during
 * such a change m_filling silences the per-edit signal. The rows flatten into lines as the block
 * name, then all names, then all values. Create refuses rows that have no block name; otherwise it
 * saves the state file and passes the rows to writeTitleBlockScript.
 */
#include "wizards/frmTBWiz.h"

#include "core/appenvironment.h"
#include "core/mainsettings.h"
#include "core/prompts.h"
#include "wizards/outputexamples.h"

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
    // The three headers stand over the name, value and example columns; only their names carry the
    // page index.
    QList<Placement> t = {
        {controlArrayName("Label3", page), 840, 450, 2520, 255},
        {controlArrayName("Label4", page), 3780, 450, 2700, 255},
        {controlArrayName("Label8", page), 6600, 450, 2595, 255},
    };
    for (int r = 0; r < kRowsPerPage; ++r) {
        // Row r of page p is row p * kRowsPerPage + r overall. Its top counts from 750 in steps of
        // 375, so r = 3 sits at 1875.
        const int i = page * kRowsPerPage + r;
        const int top = 750 + r * 375;
        // The "Change", "to" and example labels sit 30 below the tops of the fields in their row.
        t.append({controlArrayName("Label1", i), 120, top + 30, 675, 255});
        t.append({controlArrayName("Text1", i), 840, top, 2520, 315});
        t.append({controlArrayName("Label2", i), 3420, top + 30, 300, 255});
        t.append({controlArrayName("Combo1", i), 3780, top, 2700, 315});
        t.append({controlArrayName("Label7", i), 6600, top + 30, 2595, 255});
    }
    return t;
}

} // namespace

frmTBWiz::frmTBWiz(ScriptFacts *script, std::function<qsizetype()> queueCount, TagManagers *tags, QWidget *parent)
    : RowTemplateWizard(script, tags, RowFileKind::titleBlock(), QStringLiteral("frmTBWiz"),
                        QStringLiteral(" Title-Block Update Wizard"), parent),
      m_queueCount(std::move(queueCount))
{
    Frame1 = addFrame(QStringLiteral("Frame1"), QStringLiteral(" Attribute Changer"));
    Label5 = boldLabel(addLabel(QStringLiteral("Label5"), QStringLiteral("Block Name:"), Frame1));
    tbBlockName = addField(QStringLiteral("tbBlockName"), QString(), Frame1);
    addRowControls(
        QStringLiteral("tabTags%1"), QStringLiteral("Tags "), [this](int page, QWidget *p) { buildPage(page, p); },
        "cmbTBWSelector", "cmdSaveTBW", "cmdDeleteTBW");
    cmbTBWSelector = templateBox;
    cmdSaveTBW = saveButton;
    cmdDeleteTBW = deleteButton;

    // clang-format off
    const QList<Placement> table = {
        {"Frame1", 120, 60, 9555, 5805},
        {"Label5", 240, 300, 1275, 255},
        {"tbBlockName", 1560, 270, 3135, 285},
        {"SSTab1", 120, 660, 9315, 4560},
        {"cmdConfigureVars", 6735, 5310, 1515, 375},
        {"cmdClear", 8295, 5310, 1140, 375},
        {"Frame2", 120, 5985, 4695, 735},
        {"Frame3", 4935, 5985, 2535, 900},
        {"Command1", 7800, 6390, 1875, 495},
    };
    // clang-format on
    placeRowWindow(table, 2655, 9795, 7005, pagePlacements);

    // Each change of a value's text refreshes the examples. The exception is while m_filling marks
    // a bulk change, which refreshes once at its end instead.
    for (int i = 0; i < kWizardRows; ++i)
        connect(Combo1[size_t(i)], &QComboBox::editTextChanged, this, [this] {
            if (!m_filling)
                UpdateExamples();
        });
    connect(cmdClear, &QPushButton::clicked, this, &frmTBWiz::cmdClear_Click);
    connect(Command1, &QPushButton::clicked, this, &frmTBWiz::Command1_Click);

    // Form_Load: the rows of the user's state file, the template list, the examples.
    LoadTBW(kind().stateFileName());
    RefreshTBWList();
    UpdateExamples();
}

void frmTBWiz::buildPage(int page, QWidget *p)
{
    // These headers get no members because nothing changes them later.
    boldLabel(addLabel(QLatin1String(controlArrayName("Label3", page)), QStringLiteral("Attribute Name"), p));
    boldLabel(addLabel(QLatin1String(controlArrayName("Label4", page)), QStringLiteral("Text (or Tag)"), p));
    boldLabel(addLabel(QLatin1String(controlArrayName("Label8", page)), QStringLiteral("Output Example"), p));
    for (int r = 0; r < kRowsPerPage; ++r) {
        const int i = page * kRowsPerPage + r;
        // The "Change" and "to" labels are not kept; only the example labels are, for
        // UpdateExamples.
        addLabel(QLatin1String(controlArrayName("Label1", i)), QStringLiteral("Change"), p);
        Text1[size_t(i)] = addField(QLatin1String(controlArrayName("Text1", i)), QString(), p);
        addLabel(QLatin1String(controlArrayName("Label2", i)), QStringLiteral("to"), p);
        Combo1[size_t(i)] = addValueBox(QLatin1String(controlArrayName("Combo1", i)), p);
        Label7[size_t(i)] = addLabel(QLatin1String(controlArrayName("Label7", i)), QString(), p);
    }
}

TitleBlockRows frmTBWiz::rows() const
{
    TitleBlockRows r;
    r.blockName = tbBlockName->text();
    for (int i = 0; i < kWizardRows; ++i) {
        r.names[size_t(i)] = Text1[size_t(i)]->text();
        r.values[size_t(i)] = Combo1[size_t(i)]->currentText();
    }
    return r;
}

QStringList frmTBWiz::rowTexts() const
{
    const TitleBlockRows r = rows();
    QStringList lines{r.blockName};
    for (const QString &n : r.names)
        lines << n;
    for (const QString &v : r.values)
        lines << v;
    return lines;
}

void frmTBWiz::applyRowTexts(const QStringList &lines)
{
    // Set before the fill so the per-row signals skip UpdateExamples until the single call below.
    m_filling = true;
    for (int n = 0; n < lines.size() && n < kTitleBlockFileLines; ++n) {
        const QString &text = lines.at(n);
        if (n == 0)
            tbBlockName->setText(text);
        else if (n <= kWizardRows)
            Text1[size_t(n - 1)]->setText(text);
        else
            Combo1[size_t(n - 1 - kWizardRows)]->setEditText(text);
    }
    m_filling = false;
    UpdateExamples();
}

void frmTBWiz::UpdateExamples()
{
    // The date and time texts come from the composer's formatter, for this moment and the user's
    // locale.
    const TagEnvironment env = TagEnvironment::current();
    // All labels are computed from this one set of sources, taken once for the whole pass.
    ExampleSources sources;
    sources.dates = DateTagValues::compute(env.moment, env.locale);
    sources.tags = mainSettings().TAG;
    sources.programPath = env.programPath;
    sources.loginName = env.loginName;
    sources.computerName = env.computerName;
    // Without a queueCount function, the queue count used is 0.
    sources.queueCount = m_queueCount ? m_queueCount() : 0;
    for (int i = 0; i < kWizardRows; ++i) {
        QLabel *example = Label7[size_t(i)];
        // The label's current text also goes to outputExample. The label is set only when the
        // result differs, so an unchanged example is not set again.
        const QString text = outputExample(Combo1[size_t(i)]->currentText(), example->text(), sources);
        if (text != example->text())
            example->setText(text);
    }
}

void frmTBWiz::Form_Activate()
{
    // Examples are redone on activation because the moment they were computed for has passed.
    UpdateExamples();
    RefreshTBWList();
}

void frmTBWiz::cmdClear_Click()
{
    // Clearing every row would otherwise refresh the examples once per box; the flag defers that
    // to one call.
    m_filling = true;
    for (int i = 0; i < kWizardRows; ++i) {
        Text1[size_t(i)]->clear();
        Combo1[size_t(i)]->setCurrentIndex(-1);
        Combo1[size_t(i)]->clearEditText();
    }
    m_filling = false;
    UpdateExamples();
}

void frmTBWiz::Command1_Click()
{
    const TitleBlockRows r = rows();
    // The refusal applies only when titleBlockRowsWritten finds rows to write. A blank block name
    // with no such rows goes on to createScript, and a name of only spaces counts as blank.
    if (!titleBlockRowsWritten(r).isEmpty() && r.blockName.trimmed().isEmpty()) {
        msgBox(QStringLiteral("Please enter the Block Name: every row changes an attribute of that block, and "
                              "without its name the script would change nothing."),
               vbOKOnly | vbExclamation, QStringLiteral("Block Name"));
        // Focus goes to the field the message asks for; nothing is saved or written.
        tbBlockName->setFocus();
        return;
    }
    createScript([this](const QString &script) { return CreateTBWScript(script); });
}

QStringList frmTBWiz::CreateTBWScript(const QString &script)
{
    // The state file is saved before the script block is written.
    SaveTBW(kind().stateFileName());
    // rows() is read again here, and the program folder is passed to writeTitleBlockScript
    // together with the rows.
    return writeTitleBlockScript(script, rows(), AppEnvironment::programFolder());
}

} // namespace tess
