/*
 * Builds and runs the batch-flow settings page: seven numbered step labels, the four command boxes
 * that hold the script parts around the user script, lines from the steps to their boxes, presets,
 * and two check boxes. As a DeferredPage it may exist before its controls do. Until then, load()
 * keeps the values in m_kept and values() returns them; once built, both go through the controls.
 * The Save As, Delay and Test Run boxes are owned elsewhere and attached through
 * attachRunSwitches. Their handlers keep Save As and Test Run from being on together and write
 * UseDelay.
 */
#include "mainwin/batchflowtab.h"

#include "core/mainsettings.h"
#include "core/messages.h"
#include "core/prompts.h"
#include "mainwin/frmSettings.h"
#include "widgets/boxtext.h"
#include "widgets/commandbox.h"
#include "widgets/placement.h"
#include "widgets/twips.h"
#include "widgets/wrapcheckbox.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWindow>
#include <algorithm>

namespace tess {

namespace {

// The page's controls in twips, their tops counted from the top of the tab control. The step
// labels start 120 twips in, so that the widest caption in the program font, "7. PostBatch
// Command", keeps clear of its box; a step label may grow up to 60 twips before the boxes; the
// captions right of the boxes up to the "Default Templates" frame.
constexpr int kStepLeft = 120;
// 2160 - 60 - 120 = 1980 twips, so a step label starting at 120 may reach 2100, which is 60 twips
// short of the boxes at 2160.
constexpr int kStepWidest = 2160 - 60 - kStepLeft;
// Each row names a control and gives its position and size in twips. A sixth value, where present,
// is the larger width the control may grow to (kStepWidest for the step labels).
const QList<Placement> &pagePlacements()
{
    static const QList<Placement> table = {
        {"Label4", kStepLeft, 600, 1755, 195, kStepWidest},
        {"tbPreBatch", 2160, 480, 2835, 525},
        {"Label2", kStepLeft, 960, 1755, 255, kStepWidest},
        {"Label1", kStepLeft, 1320, 1695, 255, kStepWidest},
        {"tbPreUserScript", 2160, 1080, 2835, 615},
        {"Label5", kStepLeft, 1680, 1575, 195, kStepWidest},
        {"Label7", kStepLeft, 1920, 1635, 255, kStepWidest},
        {"tbPostUserScript", 2160, 1920, 2835, 615},
        {"Label9", kStepLeft, 2280, 1575, 255, kStepWidest},
        {"tbPostBatch", 2160, 2640, 2835, 615},
        {"Label6", kStepLeft, 2880, 1755, 195, kStepWidest},
        {"Label8", 5580, 1560, 735, 435, 1080},
        {"cmdSettingsEditor", 5280, 480, 1335, 375, 1380},
        {"Frame5", 6720, 480, 2055, 2415},
        {"cmdSDIDefault", 240, 360, 1575, 375, 1695},
        {"cmdCloseDefault", 240, 840, 1575, 375, 1695},
        {"cmdClear", 240, 1800, 1575, 375, 1695},
        {"chkIncludeStatus", 5160, 2280, 1455, 615, 1560},
        {"cbIncludeDebugComments", 5160, 3000, 3015, 255, 3840},
    };
    return table;
}

// The flow lines in twips, tops counted as above; a line that starts at a step label names it.
struct FlowLine {
    // This is the object name of the step label the line starts at, or null for a line that starts
    // elsewhere.
    const char *label;
    int x1, y1, x2, y2;
};
// A line that would be shorter than this once its start is moved past its caption is not drawn.
constexpr int kShortestLine = 6; // pixels
// The four named lines run from a step label to the boxes at 2160. The two unnamed lines run from
// the right of the boxes at 5040, one down and one up, to the same point (5460, 1800), left of the
// "This gets Looped" caption at 5580.
constexpr FlowLine kFlowLines[] = {
    {"Label4", 1920, 720, 2160, 720},   {"Label1", 1440, 1440, 2160, 1440}, {"Label9", 1560, 2400, 2160, 2400},
    {"Label6", 1920, 3000, 2160, 3000}, {nullptr, 5040, 1320, 5460, 1800},  {nullptr, 5040, 2400, 5460, 1800},
};

QLabel *stepLabel(QWidget *parent, const char *name, const QString &text)
{
    auto *l = new QLabel(text, parent);
    // The object name lets the placement table and flowLines find the label.
    l->setObjectName(QLatin1String(name));
    return l;
}

void setChecked(QCheckBox *box, bool on)
{
    // A null box (a run switch never attached) is skipped, and a box already in the wanted state
    // is left alone, so its handler runs only for a real change.
    if (box && box->isChecked() != on)
        box->setChecked(on); // runs the box's handler, as a user's click would
}

} // namespace

BatchFlowTab::BatchFlowTab(QWidget *parent, Build when)
    : DeferredPage(QStringLiteral("BatchFlowTab"), pagePlacements(), parent)
{
    // With Build::Now the controls are made at once; otherwise they wait for build(), which box()
    // and the click handlers call.
    if (when == Build::Now)
        build();
}

void BatchFlowTab::buildControls()
{
    // The flow down the left: step labels, the four boxes beside their steps.
    stepLabel(this, "Label4", QStringLiteral("1. PreBatch Command"));
    tbPreBatch =
        makeCommandBox(QStringLiteral("tbPreBatch"),
                       QStringLiteral("This command is added to the beginning of your script (optional)"), this);
    stepLabel(this, "Label2", QStringLiteral("2. OPEN [Filename]"));
    stepLabel(this, "Label1", QStringLiteral("3. PreUserScript"));
    tbPreUserScript = makeCommandBox(
        QStringLiteral("tbPreUserScript"),
        QStringLiteral("These commands are added to your script BEFORE your user script (optional)"), this);
    stepLabel(this, "Label5", QStringLiteral("4. [User Script]"));
    stepLabel(this, "Label7", QStringLiteral("5. QSAVE (Optional)"));
    tbPostUserScript = makeCommandBox(
        QStringLiteral("tbPostUserScript"),
        QStringLiteral("These commands are added to your script AFTER your user script (optional)"), this);
    stepLabel(this, "Label9", QStringLiteral("6. PostUserScript"));
    tbPostBatch = makeCommandBox(QStringLiteral("tbPostBatch"),
                                 QStringLiteral("This command is added to the end of your script (optional)"), this);
    stepLabel(this, "Label6", QStringLiteral("7. PostBatch Command"));
    QLabel *looped = stepLabel(this, "Label8", QStringLiteral("This gets Looped"));
    looped->setWordWrap(true);
    looped->setAlignment(Qt::AlignCenter);

    cmdSettingsEditor = new QPushButton(QStringLiteral("Larger Editor"), this);
    cmdSettingsEditor->setObjectName(QStringLiteral("cmdSettingsEditor"));

    Frame5 = new QGroupBox(QStringLiteral("Default Templates"), this);
    Frame5->setObjectName(QStringLiteral("Frame5"));
    cmdSDIDefault = new QPushButton(QStringLiteral("Use SDI on/off"), Frame5);
    cmdSDIDefault->setObjectName(QStringLiteral("cmdSDIDefault"));
    cmdCloseDefault = new QPushButton(QStringLiteral("Use _CLOSE"), Frame5);
    cmdCloseDefault->setObjectName(QStringLiteral("cmdCloseDefault"));
    cmdClear = new QPushButton(QStringLiteral("Clear"), Frame5);
    cmdClear->setObjectName(QStringLiteral("cmdClear"));

    // The box is narrow and two lines high: the caption breaks into lines.
    chkIncludeStatus =
        new WrapCheckBox(QStringLiteral("Include Status in AutoCAD Status Bar"), twipsToPixels(1455), this);
    chkIncludeStatus->setObjectName(QStringLiteral("chkIncludeStatus"));
    cbIncludeDebugComments = new QCheckBox(QStringLiteral("Include Debug Comments (1-7)"), this);
    cbIncludeDebugComments->setObjectName(QStringLiteral("cbIncludeDebugComments"));
    cbIncludeDebugComments->setToolTip(
        QStringLiteral("Include comments in script which identify each of the parts shown on the left"));
}

void BatchFlowTab::controlsPlaced()
{
    // The kept values, shown before the handlers connect: the program's settings hold them already.
    setBoxText(tbPreBatch, m_kept.boxes[0]);
    setBoxText(tbPreUserScript, m_kept.boxes[1]);
    setBoxText(tbPostUserScript, m_kept.boxes[2]);
    setBoxText(tbPostBatch, m_kept.boxes[3]);
    cbIncludeDebugComments->setChecked(m_kept.debugComments);
    chkIncludeStatus->setChecked(m_kept.includeStatus);

    connect(cbIncludeDebugComments, &QCheckBox::toggled, this, &BatchFlowTab::cbIncludeDebugComments_Click);
    connect(chkIncludeStatus, &QCheckBox::toggled, this, &BatchFlowTab::chkIncludeStatus_Click);
    connect(cmdClear, &QPushButton::clicked, this, &BatchFlowTab::cmdClear_Click);
    connect(cmdCloseDefault, &QPushButton::clicked, this, &BatchFlowTab::cmdCloseDefault_Click);
    connect(cmdSDIDefault, &QPushButton::clicked, this, &BatchFlowTab::cmdSDIDefault_Click);
    connect(cmdSettingsEditor, &QPushButton::clicked, this, &BatchFlowTab::cmdSettingsEditor_Click);
}

BatchFlowTab::~BatchFlowTab() = default;

QList<QLine> BatchFlowTab::flowLines() const
{
    QList<QLine> lines;
    // Before the build there are no labels to measure, so no lines are drawn.
    if (!isBuilt())
        return lines;
    for (const FlowLine &f : kFlowLines) {
        // Tops in kFlowLines count from the tab control's top; taking off kTabStripTwips puts the
        // line in the page's own coordinates.
        QLine line(twipsToPixels(f.x1), twipsToPixels(f.y1 - kTabStripTwips), twipsToPixels(f.x2),
                   twipsToPixels(f.y2 - kTabStripTwips));
        if (f.label) {
            // The caption is wider in some fonts than the line's start allows for.
            const auto *label = findChild<QLabel *>(QLatin1String(f.label), Qt::FindDirectChildrenOnly);
            // The caption's right edge plus a 3-pixel gap, measured from its text in its own font
            // rather than from its placed width.
            const int captionEnd = label->x() + label->fontMetrics().horizontalAdvance(label->text()) + 3;
            // Say x1 is 128 pixels and x2 is 144. A caption ending at 130 gives 136 <= 144, so the
            // line runs from 130 to 144. One ending at 140 gives 146 > 144, so the line is left
            // out.
            if (captionEnd + kShortestLine > line.x2())
                continue; // no room left for a line worth drawing
            // The line starts at whichever is further right: the caption's end or its planned
            // start.
            line.setP1(QPoint(std::max(line.x1(), captionEnd), line.y1()));
        }
        lines << line;
    }
    return lines;
}

void BatchFlowTab::paintEvent(QPaintEvent *event)
{
    // The page paints first, then the lines are drawn on top in the palette's text colour.
    DeferredPage::paintEvent(event);
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    p.drawLines(flowLines());
}

QPlainTextEdit *BatchFlowTab::box(const char *name) const
{
    // Asking for a box makes the controls, also from a caller that only reads.
    const_cast<BatchFlowTab *>(this)->build();
    // The four command boxes are direct children of the page and are found by object name; any
    // other name gives null.
    return findChild<QPlainTextEdit *>(QLatin1String(name), Qt::FindDirectChildrenOnly);
}

void BatchFlowTab::attachRunSwitches(QCheckBox *saveAs, QCheckBox *delay, QCheckBox *testRun)
{
    // Any of the three may be null; such a switch is then neither connected nor read or set by
    // load() and store().
    chkSaveAS = saveAs;
    chkDelay = delay;
    chkTestRun = testRun;
    if (chkSaveAS)
        connect(chkSaveAS, &QCheckBox::toggled, this, &BatchFlowTab::chkSaveAS_Click);
    if (chkDelay)
        connect(chkDelay, &QCheckBox::toggled, this, &BatchFlowTab::chkDelay_Click);
    if (chkTestRun)
        connect(chkTestRun, &QCheckBox::toggled, this, &BatchFlowTab::chkTestRun_Click);
}

void BatchFlowTab::load(const MainSettings &s)
{
    // Copies first: the boxes' handlers write into the program's settings, which `s` may be.
    const QString preBatch = s.PreBatch, preUserScript = s.PreUserScript, postUserScript = s.PostUserScript,
                  postBatch = s.PostBatch;
    const bool debug = s.DebugComments != 0, status = s.IncludeStatus != 0, testRun = s.TestRun != 0,
               saveAs = s.SAVEAS != 0, delay = s.UseDelay != 0;
    // When built, the boxes and check boxes take the values, and setChecked runs the handlers of
    // those that change, which write the settings.
    if (isBuilt()) {
        setBoxText(tbPreBatch, boxTextFromCrLf(preBatch));
        setBoxText(tbPreUserScript, boxTextFromCrLf(preUserScript));
        setBoxText(tbPostUserScript, boxTextFromCrLf(postUserScript));
        setBoxText(tbPostBatch, boxTextFromCrLf(postBatch));
        setChecked(cbIncludeDebugComments, debug);
        setChecked(chkIncludeStatus, status);
    } else {
        // When unbuilt, the values pass through boxTextOnceSet and are kept for controlsPlaced to
        // show.
        m_kept.boxes[0] = boxTextOnceSet(preBatch);
        m_kept.boxes[1] = boxTextOnceSet(preUserScript);
        m_kept.boxes[2] = boxTextOnceSet(postUserScript);
        m_kept.boxes[3] = boxTextOnceSet(postBatch);
        m_kept.debugComments = debug;
        m_kept.includeStatus = status;
    }
    // Test Run is set before Save As, so with both on in s the Save As handler unticks Test Run.
    // With LT == 1, ticking Test Run unticks it again at once.
    setChecked(chkTestRun, testRun);
    setChecked(chkSaveAS, saveAs); // unticks Test Run when both were on
    setChecked(chkDelay, delay);
    // The handlers ran only for boxes that changed; the settings follow the boxes either way.
    const Values shownValues = values();
    // These are written to the program's settings, not to s. When unbuilt no handler ran, and when
    // built a box that already matched did not fire.
    MainSettings &shown = mainSettings();
    shown.DebugComments = shownValues.debugComments ? 1 : 0;
    shown.IncludeStatus = shownValues.includeStatus ? 1 : 0;
    if (chkDelay)
        shown.UseDelay = chkDelay->isChecked() ? -1 : 0;
}

BatchFlowTab::Values BatchFlowTab::values() const
{
    if (!isBuilt())
        return m_kept;
    Values v;
    v.boxes[0] = plainBoxText(tbPreBatch);
    v.boxes[1] = plainBoxText(tbPreUserScript);
    v.boxes[2] = plainBoxText(tbPostUserScript);
    v.boxes[3] = plainBoxText(tbPostBatch);
    v.debugComments = cbIncludeDebugComments->isChecked();
    v.includeStatus = chkIncludeStatus->isChecked();
    return v;
}

void BatchFlowTab::store(MainSettings &s) const
{
    // values() serves both states: m_kept before the build, the controls after.
    const Values v = values();
    s.PreBatch = crLfFromBoxText(v.boxes[0]);
    s.PreUserScript = crLfFromBoxText(v.boxes[1]);
    s.PostUserScript = crLfFromBoxText(v.boxes[2]);
    s.PostBatch = crLfFromBoxText(v.boxes[3]);
    s.DebugComments = v.debugComments ? 1 : 0;
    s.IncludeStatus = v.includeStatus ? 1 : 0;
    // Only attached switches are stored; for a missing one, its field in s keeps its value.
    if (chkDelay)
        s.UseDelay = chkDelay->isChecked() ? 1 : 0;
    if (chkTestRun)
        s.TestRun = chkTestRun->isChecked() ? 1 : 0;
    if (chkSaveAS)
        s.SAVEAS = chkSaveAS->isChecked() ? 1 : 0;
}

void BatchFlowTab::cbIncludeDebugComments_Click()
{
    build();
    // The tick goes into the program's settings at once, so they follow the box without waiting
    // for store().
    mainSettings().DebugComments = cbIncludeDebugComments->isChecked() ? 1 : 0;
}

void BatchFlowTab::chkIncludeStatus_Click()
{
    build();
    mainSettings().IncludeStatus = chkIncludeStatus->isChecked() ? 1 : 0;
}

void BatchFlowTab::chkDelay_Click()
{
    // Any value other than 0 means on; the box stores its own 0 or 1.
    mainSettings().UseDelay = chkDelay && chkDelay->isChecked() ? -1 : 0;
}

void BatchFlowTab::chkSaveAS_Click()
{
    // Save As and Test Run exclude each other. Ticking Save As unticks Test Run, whose handler
    // then finds it unticked and changes nothing.
    if (chkSaveAS && chkSaveAS->isChecked() && chkTestRun && chkTestRun->isChecked())
        chkTestRun->setChecked(false);
}

void BatchFlowTab::chkTestRun_Click()
{
    // AutoCAD LT cannot run a test without saving: Test Run (and its META command) stays unticked.
    if (chkTestRun && chkTestRun->isChecked() && mainSettings().LT == 1) {
        // Unticking runs this handler again with the box unticked, which changes nothing.
        chkTestRun->setChecked(false);
        return;
    }
    // This is the other half of the exclusion: ticking Test Run unticks Save As.
    if (chkTestRun && chkTestRun->isChecked() && chkSaveAS && chkSaveAS->isChecked())
        chkSaveAS->setChecked(false);
}

void BatchFlowTab::cmdClear_Click()
{
    build();
    // Any answer but Yes leaves all four boxes as they are.
    if (msgBox(QStringLiteral("Are you sure you want to clear the PREBATCH COMMAND, PREUSERSCRIPT, POSTUSERSCRIPT and "
                              "POSTBATCH Command boxes."),
               vbYesNo + vbExclamation, warningTitle()) != vbYes)
        return;
    setBoxText(tbPreBatch, QString());
    setBoxText(tbPreUserScript, QString());
    setBoxText(tbPostBatch, QString());
    setBoxText(tbPostUserScript, QString());
}

bool BatchFlowTab::askPreset()
{
    // This returns true only for Yes; otherwise the preset changes nothing.
    return msgBox(QStringLiteral("By continuing, your SETTINGS tab information will be changed to a default "
                                 "setting.\r\n\r\nContinue?"),
                  vbYesNo + vbExclamation, warningTitle()) == vbYes;
}

void BatchFlowTab::cmdCloseDefault_Click()
{
    build();
    if (!askPreset())
        return;
    // The _CLOSE preset leaves tbPreUserScript untouched and empties the two boxes at the ends of
    // the script.
    setBoxText(tbPreBatch, QString());
    setBoxText(tbPostUserScript, QStringLiteral("_CLOSE"));
    setBoxText(tbPostBatch, QString());
}

void BatchFlowTab::cmdSDIDefault_Click()
{
    build();
    if (!askPreset())
        return;
    // The SDI preset puts "_SDI 1" at the start of the script and "_SDI 0" at its end, and empties
    // both user-script boxes.
    setBoxText(tbPreBatch, QStringLiteral("_SDI 1"));
    setBoxText(tbPreUserScript, QString());
    setBoxText(tbPostUserScript, QString());
    setBoxText(tbPostBatch, QStringLiteral("_SDI 0"));
}

frmSettings *BatchFlowTab::settingsEditor()
{
    // The editor is made once, on first use. box() builds the page if needed, so the editor gets
    // the four real boxes. Its parent is the window the page is in at that moment, and m_editor
    // owns it from then on.
    if (!m_editor)
        m_editor = std::make_unique<frmSettings>(QList<QPlainTextEdit *>{box("tbPreBatch"), box("tbPreUserScript"),
                                                                         box("tbPostUserScript"), box("tbPostBatch")},
                                                 window());
    return m_editor.get();
}

void BatchFlowTab::cmdSettingsEditor_Click() { settingsEditor()->exec(); }

} // namespace tess
