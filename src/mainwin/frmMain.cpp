/*
 * Assembles the main window: the file selector on the left and, on the right, a vertical splitter
 * with the script tabs above the queue, followed by a row of counters, Create buttons, QuickQueue
 * and the user-sets frame. PaneQueue and PaneFileSelection give the SAVEAS tab access to the queue
 * and the file selection. A ControlStateTable finds controls by object name; it is resolved lazily
 * and invalidated when a deferred tab builds its controls or the script changes. Settings come in
 * through load and applySettings and go out through store, and RefreshQueueControls recomputes
 * enabled states from queue, file and script facts. A close waits while the queue is busy or input
 * is blocked, and Form_Unload can veto it.
 */
#include "mainwin/frmMain.h"

#include "batch/tagsubstitution.h"
#include "core/listutils.h"
#include "core/mainsettings.h"
#include "core/messages.h"
#include "core/prompts.h"
#include "core/queueops.h"
#include "core/scriptfacts.h"
#include "core/settingskeys.h"
#include "mainwin/barsplitter.h"
#include "mainwin/batchflowtab.h"
#include "mainwin/controlstatetable.h"
#include "mainwin/fileselectorpane.h"
#include "mainwin/mainlayout.h"
#include "mainwin/paneinterfaces.h"
#include "mainwin/queuecontrols.h"
#include "mainwin/queuemodel.h"
#include "mainwin/queuepane.h"
#include "mainwin/saveastab.h"
#include "mainwin/usersetsframe.h"
#include "preview/frmDWGPreview.h"
#include "widgets/controlfactory.h"
#include "widgets/frmScanStop.h"
#include "widgets/placement.h"
#include "widgets/sharedaltletters.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QShortcutEvent>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace tess {

namespace {

// The Create buttons' width, or what their captions need.
constexpr int kCreateWidthTwips = 2500;

} // namespace

// ============================================================================================
// Construction
// ============================================================================================

frmMain::frmMain(QWidget *parent) : QMainWindow(parent), m_controls(std::make_unique<ControlStateTable>())
{
    setObjectName(QStringLiteral("frmMain"));

    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralArea"));
    setCentralWidget(central);
    auto *root = new QHBoxLayout(central);
    // Margins in twips for left, top, right and bottom; the right margin is twice the others.
    root->setContentsMargins(twipsToPixels(60), twipsToPixels(60), twipsToPixels(120), twipsToPixels(60));
    root->setSpacing(twipsToPixels(120));
    m_files = new FileSelectorPane(central);
    root->addWidget(m_files);

    auto *right = new QVBoxLayout;
    right->setSpacing(twipsToPixels(60));
    auto *splitTop = new BarSplitter(Qt::Vertical, QStringLiteral("Picture2"), central);
    splitTop->setObjectName(QStringLiteral("splitQueue"));
    // The handle is at least 5 pixels wide, even where 70 twips converts to fewer.
    splitTop->setHandleWidth(std::max(twipsToPixels(70), 5));
    splitTop->addWidget(buildTopArea());
    // Made without a parent; adding it to the splitter reparents it.
    m_queue = new QueuePane(m_files);
    splitTop->addWidget(m_queue);
    // RefreshQueueControls is handed over as a callback, so the adapter can refresh the controls
    // after it changes the queue.
    m_queueAccess = new PaneQueue(
        m_queue, [this] { RefreshQueueControls(); }, this);
    m_fileAccess = new PaneFileSelection(m_files, this);
    // Only the queue grows when the window gets taller; the script area keeps its height.
    splitTop->setStretchFactor(0, 0);
    splitTop->setStretchFactor(1, 1);
    right->addWidget(splitTop, 1);
    right->addWidget(buildBottomRow());
    root->addLayout(right, 1);
    // Made after both splitters exist: the queue splitter and the file selector's
    // picture3Splitter. showEvent and resizeEvent drive it.
    m_layout = new MainLayout(this, splitTop, m_files->picture3Splitter());

    // The batch-flow and SAVEAS tabs, with the run switches of the queue's "Options" frame. Their
    // controls are made when a tab is first opened or a control is asked for.
    m_batchFlow = new BatchFlowTab(nullptr, DeferredPage::Build::OnFirstUse);
    // Made without a parent and placed into the page's layout, which reparents it.
    tabSettings->layout()->addWidget(m_batchFlow);
    // The queue's run switches are attached to the batch-flow tab once the tab exists.
    m_queue->attachRunSwitchesTo(*m_batchFlow);
    m_saveAs = new SaveAsTab(nullptr, DeferredPage::Build::OnFirstUse);
    tabSaveAs->layout()->addWidget(m_saveAs);
    for (DeferredPage *page : {static_cast<DeferredPage *>(m_batchFlow), static_cast<DeferredPage *>(m_saveAs)})
        connect(page, &DeferredPage::built, this, [this] { m_controls->invalidate(); });
    m_saveAs->setSources(m_queueAccess, m_fileAccess,
                         [this](const QString &text, qint32 counter, const QString &path, qint16 fileNo) {
                             // Text without '$' comes back unchanged without building a
                             // TagContext; otherwise the context is built from the current
                             // settings and queue entries on each call.
                             if (!text.contains(QLatin1Char('$')))
                                 return text;
                             const TagContext ctx(TagSettings::fromSettings(mainSettings()), m_queue->queueEntries());
                             return ctx.SubstituteTAGS(text, counter, path, fileNo);
                         });

    buildMenus();
    connectPanes();
    SharedAltLetters::install();
}

frmMain::~frmMain() = default;

QWidget *frmMain::buildTopArea()
{
    auto *area = new QWidget;
    area->setObjectName(QStringLiteral("scriptArea"));
    // Picture2 stays at least 3500 twips down: the tab control is then 3350 twips high.
    area->setMinimumHeight(twipsToPixels(MainLayout::kP2Min - 150));
    auto *v = new QVBoxLayout(area);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    SSTab1 = new QTabWidget(area);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    auto makePage = [this](const QString &name, const QString &caption) {
        auto *page = new QWidget;
        page->setObjectName(name);
        auto *l = new QVBoxLayout(page);
        l->setContentsMargins(0, 0, 0, 0);
        SSTab1->addTab(page, caption);
        return page;
    };
    tabUserScript = makePage(QStringLiteral("tabUserScript"), QStringLiteral("User Script"));
    Picture1 = new QWidget(tabUserScript);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(twipsToPixels(3960), twipsToPixels(360), twipsToPixels(75), twipsToPixels(2895));
    Picture1->lower();
    Picture1->installEventFilter(this);
    tabSettings = makePage(QStringLiteral("tabSettings"), QStringLiteral("Settings"));
    tabSaveAs = makePage(QStringLiteral("tabSaveAs"), QStringLiteral("\"SAVEAS\" Options"));
    v->addWidget(SSTab1);
    // previous starts at the index current when the connection is made, and std::exchange returns
    // the old index while storing the new one. With User Script at 0, a move from 0 to 2 emits
    // userScriptTabLeft, while a move from 2 to 1 does not.
    connect(SSTab1, &QTabWidget::currentChanged, this, [this, previous = SSTab1->currentIndex()](int index) mutable {
        if (std::exchange(previous, index) == SSTab1->indexOf(tabUserScript))
            Q_EMIT userScriptTabLeft();
    });

    frameSimpleScrSelect = new QGroupBox(QStringLiteral("Script Selector"), area);
    frameSimpleScrSelect->setObjectName(QStringLiteral("frameSimpleScrSelect"));
    // The empty layout is made now so setSimpleScriptSelector can later add the selector into it.
    new QVBoxLayout(frameSimpleScrSelect);
    v->addWidget(frameSimpleScrSelect);
    return area;
}

QWidget *frmMain::buildBottomRow()
{
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("bottomRow"));
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(twipsToPixels(120));

    auto *labels = new QVBoxLayout;
    labels->setSpacing(0);
    lblFilesInQueue = makeLabel(QStringLiteral("lblFilesInQueue"), QStringLiteral("Files in Queue ="), row, 1725,
                                QStringLiteral("The Number of Files Currently in the Queue"));
    lblFilesProcessed = makeLabel(QStringLiteral("lblFilesProcessed"), QStringLiteral("Files Processed = "), row, 1725,
                                  QStringLiteral("The Number of Files Processed into a Batch Script - Click to Reset"));
    lblFilesProcessed->installEventFilter(this);
    lblUpdate = makeLabel(QStringLiteral("lblUpdate"), QStringLiteral("Progress - Ready"), row, 1695);
    // Room for the longest status in the window's font, so no status is cut short.
    const QMargins around = lblUpdate->contentsMargins();
    // The least width is the larger of the label's existing minimum and the width of
    // notWrittenStatusText plus the contents margins on both sides and twice the label's margin.
    lblUpdate->setMinimumWidth(
        std::max(lblUpdate->minimumWidth(), lblUpdate->fontMetrics().horizontalAdvance(notWrittenStatusText()) +
                                                around.left() + around.right() + 2 * lblUpdate->margin()));
    labels->addWidget(lblFilesInQueue);
    labels->addWidget(lblFilesProcessed);
    labels->addWidget(lblUpdate);
    h->addLayout(labels);

    Command1_Compile =
        makeButton(QStringLiteral("Command1_Compile"), QStringLiteral("&Create Batch Script"), row, kCreateWidthTwips);
    cmdCreateAndRun = makeButton(QStringLiteral("cmdCreateAndRun"), QStringLiteral("Create && &RUN Batch Script"), row,
                                 kCreateWidthTwips);
    // The two Create buttons stand 80 twips apart, closer than the row's other members.
    auto *creates = new QHBoxLayout;
    creates->setSpacing(twipsToPixels(80));
    for (QPushButton *b : {Command1_Compile, cmdCreateAndRun}) {
        // Both buttons share the 2500-twip base, and their height is at least 547 twips.
        b->setMinimumWidth(designWidth(b, kCreateWidthTwips));
        b->setMinimumHeight(twipsToPixels(547));
        creates->addWidget(b, 0, Qt::AlignVCenter);
    }
    h->addLayout(creates);
    h->addSpacing(twipsToPixels(120));
    cmdQueueQuickPick = makeButton(QStringLiteral("cmdQueueQuickPick"), QStringLiteral("Quic&kQueue"), row, 1100);
    cmdQueueQuickPick->setMinimumWidth(designWidth(cmdQueueQuickPick, 1100));
    h->addWidget(cmdQueueQuickPick, 0, Qt::AlignBottom);
    // The buttons only emit signals; the window itself creates nothing.
    connect(Command1_Compile, &QPushButton::clicked, this, &frmMain::createRequested);
    connect(cmdCreateAndRun, &QPushButton::clicked, this, &frmMain::createAndRunRequested);
    connect(cmdQueueQuickPick, &QPushButton::clicked, this, &frmMain::queueQuickPickRequested);

    // Made after m_queue, because the frame is given the queue; the constructor builds this row
    // only after creating m_queue.
    frmSet = new UserSetsFrame(m_queue, m_files, row);
    h->addWidget(frmSet, 0, Qt::AlignBottom);
    h->addStretch(1);
    return row;
}

void frmMain::connectPanes()
{
    connect(m_queue, &QueuePane::busyChanged, this, &frmMain::setBusy);
    connect(m_queue, &QueuePane::statusChanged, this, &frmMain::showStatus);
    connect(m_queue, &QueuePane::refreshRequested, this, &frmMain::RefreshQueueControls);
    connect(m_queue, &QueuePane::createButtonsForScriptRequested, this, &frmMain::enableCreateButtonsForScript);
    connect(m_queue, &QueuePane::selectionCommandsSwitched, this, &frmMain::setSelectionCommandItemsEnabled);
    // The popup opens at the position the queue reports.
    connect(m_queue, &QueuePane::popupRequested, m_popup, [this](const QPoint &pos) { m_popup->popup(pos); });
    connect(m_queue, &QueuePane::closeRequested, this, &QWidget::close);
    connect(m_files, &FileSelectorPane::refreshRequested, this, &frmMain::RefreshQueueControls);
    connect(frmSet, &UserSetsFrame::refreshRequested, this, &frmMain::RefreshQueueControls);
    // The SAVEAS example is shown again whenever the queue selection changes.
    connect(m_queue, &QueuePane::selectionChanged, m_saveAs, [this] { m_saveAs->UpdateSaveAsExample(); });
}

void frmMain::setScriptPane(QWidget *pane) { tabUserScript->layout()->addWidget(pane); }

QMargins frmMain::setSimpleScriptSelector(QWidget *selector)
{
    frameSimpleScrSelect->layout()->setContentsMargins(0, 0, 0, 0);
    keepLayoutTop(frameSimpleScrSelect, 240);
    frameSimpleScrSelect->layout()->addWidget(selector);
    return frameSimpleScrSelect->contentsMargins();
}

void frmMain::setCreateAndRunCaption(const QString &caption)
{
    cmdCreateAndRun->setText(caption);
    // A longer caption widens the button, and the window's least width with it.
    cmdCreateAndRun->setMinimumWidth(designWidth(cmdCreateAndRun, kCreateWidthTwips));
}

bool frmMain::createAndRunEnabled() const { return cmdCreateAndRun->isEnabled(); }

void frmMain::setScriptFacts(ScriptFacts *script)
{
    m_script = script;
    frmSet->setScriptFacts(script);
    // The control table is resolved afresh on its next use.
    m_controls->invalidate();
}

// ============================================================================================
// Settings
// ============================================================================================

void frmMain::load(MainSettings &s)
{
    // Layout, panes and tabs load first; RefreshQueueControls runs last, so the enabled states
    // reflect everything loaded.
    m_layout->load(s);
    m_files->load(s);
    frmSet->load(s);
    m_batchFlow->load(s);
    m_saveAs->load(s);
    m_saveAs->UpdateSaveAsExample();
    updateProcessedLabel();
    lblUpdate->setText(readyStatusText());
    // Only a value of 1 turns simple mode on.
    applySimpleMode(s.SimpleMode == 1);
    applyLtMode(s);
    m_queue->showWholeEntries();
    RefreshQueueControls();
}

void frmMain::showStatus(const QString &text)
{
    lblUpdate->setText(text);
    // repaint() paints at once rather than waiting for the event loop, so the status shows during
    // work that does not return to the loop.
    lblUpdate->repaint();
}

void frmMain::applySettings(const MainSettings &s)
{
    applySimpleMode(s.SimpleMode == 1);
    applyLtMode(s);
    updateProcessedLabel();
    RefreshQueueControls();
}

void frmMain::applyLtMode(const MainSettings &s)
{
    const bool lt = s.LT == 1;
    // LT cannot test a drawing without saving it: Test Run stays unticked while LT is on.
    if (lt)
        m_queue->setRunSwitch(QueuePane::RunSwitch::TestRun, false);
    // Test Run is enabled only when neither LT nor simple mode is on. For example, LT 0 with
    // SimpleMode 1 leaves it disabled. Here this runs after applySimpleMode, so this setting is
    // the one that stands.
    m_queue->setRunSwitchEnabled(QueuePane::RunSwitch::TestRun, !lt && s.SimpleMode != 1);
}

void frmMain::store(MainSettings &s)
{
    // Emitted before any pane writes into s.
    Q_EMIT storingSettings();
    m_files->store(s);
    m_layout->store(s);
    frmSet->store(s);
    m_batchFlow->store(s);
    m_saveAs->store(s);
}

// ============================================================================================
// Window events
// ============================================================================================

void frmMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    m_layout->windowShown();
}

void frmMain::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    m_layout->windowResized();
}

void frmMain::closeEvent(QCloseEvent *event)
{
    // isBusy means a queue walk is running.
    if (m_queue->isBusy()) {
        // A walk is running under this handler's caller: stop it and close when it has ended.
        m_queue->stopAndCloseAfterwards();
        event->ignore();
        return;
    }
    if (m_inputBlocked) {
        // Other work runs under this handler's caller: close when it has ended.
        m_closeWhenUnblocked = true;
        event->ignore();
        return;
    }
    // A false result from Form_Unload keeps the window open.
    if (!Form_Unload()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

bool frmMain::Form_Unload()
{
    // Settings are stored before m_exitSave is asked, so they are stored even when the close is
    // then vetoed.
    store(mainSettings());
    // With no m_exitSave set, this step is skipped.
    if (m_exitSave && !m_exitSave())
        return false;
    // The preview keeps the place it was last closed at: the end of the program hides it without
    // storing its position.
    if (frmDWGPreview *preview = frmDWGPreview::loadedInstance())
        preview->hide();
    if (frmScanStop::isLoaded())
        frmScanStop::instance()->hideScan();
    return true;
}

void frmMain::Picture1_MouseMove(Qt::MouseButtons buttons)
{
    // Only the left button alone counts; left together with another button is ignored.
    if (buttons != Qt::LeftButton)
        return;
    // Pending events other than user input are handled before the layout is recomputed; user input
    // stays queued.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_layout->windowResized();
}

bool frmMain::eventFilter(QObject *watched, QEvent *event)
{
    // A release of the left button over the label counts as a click.
    if (watched == lblFilesProcessed && event->type() == QEvent::MouseButtonRelease) {
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            lblFilesProcessed_Click();
    } else if (watched == Picture1 && event->type() == QEvent::MouseMove) {
        Picture1_MouseMove(static_cast<QMouseEvent *>(event)->buttons());
    } else if ((event->type() == QEvent::ActionAdded || event->type() == QEvent::ActionRemoved ||
                event->type() == QEvent::ActionChanged) &&
               qobject_cast<QMenu *>(watched)) {
        // Deferred: the action list is complete only after the event.
        QMetaObject::invokeMethod(this, &frmMain::updateMenuBarVisibility, Qt::QueuedConnection);
    }
    // Every event is passed on; none is swallowed here.
    return QMainWindow::eventFilter(watched, event);
}

// ============================================================================================
// Window-wide
// ============================================================================================

void frmMain::setBusy(bool busy)
{
    // Only the scan window's Stop stays live: the queue, its buttons, the Create buttons and the
    // menus take no input meanwhile.
    menuBar()->setEnabled(!busy);
    // Disabling the central widget disables every control inside it.
    centralWidget()->setEnabled(!busy);
    if (busy)
        m_popup->close();
}

void frmMain::setInputBlocked(bool blocked)
{
    // Repeated calls with the same value do nothing, so the close check below runs only on a real
    // change to unblocked.
    if (blocked == m_inputBlocked)
        return;
    m_inputBlocked = blocked;
    setBusy(blocked);
    // std::exchange reads and clears the pending flag in one step. The queued close runs once
    // control is back in the event loop, where closeEvent finds m_inputBlocked false.
    if (!blocked && std::exchange(m_closeWhenUnblocked, false))
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void frmMain::removeQueueDuplicates() { m_queue->mnuRemoveDuplicates_Click(); }

void frmMain::sortQueue(QueueOrder order)
{
    switch (order) {
    // SortOptions sorts the way PerformSort is configured.
    case QueueOrder::SortOptions: m_queue->PerformSort(); break;
    case QueueOrder::Ascending: m_queue->mnuSortAscending_Click(); break;
    case QueueOrder::Descending: m_queue->mnuSortDescending_Click(); break;
    case QueueOrder::Smart: m_queue->SmartSort(); break;
    case QueueOrder::Reverse: m_queue->mnuReverseOrder_Click(); break;
    }
}

void frmMain::showLoadedList(const QString &listName)
{
    enableCreateButtonsForScript();
    // These four controls are enabled by object name whatever the queue holds; after that, the
    // queue is sorted only when AutoSortEnabled is 1.
    for (const char *name : {"cmdRemoveAllDwg", "mnuReverseOrder", "mnuQueueUpperCase", "mnuQueueLowerCase"})
        controls().setEnabled(QString::fromLatin1(name), true);
    if (mainSettings().AutoSortEnabled == 1)
        sortQueue(QueueOrder::SortOptions);
    m_queue->setLoadedListMarks(listName);
}

void frmMain::disableSelectionCommands()
{
    controls().setEnabled(QStringLiteral("cmdRemoveDwg"), false);
    setSelectionCommandItemsEnabled(false);
}

void frmMain::setSelectionCommandItemsEnabled(bool on)
{
    // Of m_queueItems, only the entries marked SelectionCommand are switched.
    for (const auto &[name, need] : std::as_const(m_queueItems)) {
        if (need == QueueNeed::SelectionCommand)
            controls().setEnabled(name, on);
    }
}

void frmMain::setRunSwitch(RunSwitch which, bool on) { m_queue->setRunSwitch(which, on); }

void frmMain::applySimpleMode(bool simple)
{
    SSTab1->setVisible(!simple);
    frameSimpleScrSelect->setVisible(simple);
    showMenusForSimpleMode(simple);
    if (simple) {
        // Leaving simple mode re-enables none of these here; applyLtMode re-enables Test Run
        // afterwards where LT allows.
        for (auto which : {QueuePane::RunSwitch::Delay, QueuePane::RunSwitch::SaveAs, QueuePane::RunSwitch::TestRun})
            m_queue->setRunSwitchEnabled(which, false);
    }
}

void frmMain::setCreateButtonsEnabled(bool on)
{
    // While a night run is armed, both Create buttons stay disabled whatever on says.
    on = on && !m_nightRunArmed;
    Command1_Compile->setEnabled(on);
    cmdCreateAndRun->setEnabled(on);
}

void frmMain::setNightRunArmed(bool armed)
{
    m_nightRunArmed = armed;
    // m_nightRunArmed is set first, so arming leaves both buttons disabled.
    setCreateButtonsEnabled(!armed);
}

void frmMain::enableCreateButtonsForScript()
{
    // This can only enable the buttons; an empty script leaves them as they are.
    if (m_script && !m_script->scriptIsEmpty())
        setCreateButtonsEnabled(true);
}

QueueControlInputs frmMain::queueControlInputs() const
{
    QueueControlInputs in;
    in.entries = m_queue->count();
    in.selected = m_queue->selectedCount();
    in.filesListed = m_files->filesListed();
    // Having no script counts as an empty script.
    in.scriptEmpty = !m_script || m_script->scriptIsEmpty();
    in.textFileEntries = m_queue->queueModel()->textFileEntries();
    in.queueItems = m_queueItems;
    in.nightRunArmed = m_nightRunArmed;
    return in;
}

const ControlStateTable &frmMain::controls() const
{
    // Resolved on first use after an invalidation; controls() is const, but it resolves through
    // the owned pointer.
    if (!m_controls->isResolved())
        m_controls->resolve(this);
    return *m_controls;
}

void frmMain::RefreshQueueControls()
{
    // The states are computed from the inputs alone; the enabled map is then applied by control
    // name and the caption goes to the queue label.
    const QueueControlStates states = computeQueueControlStates(queueControlInputs());
    controls().apply(states.enabled);
    lblFilesInQueue->setText(states.queueCaption);
}

QStringList frmMain::missingControlNames(const QStringList &names) const
{
    QStringList missing;
    for (const QString &name : names)
        if (!controls().contains(name))
            missing.append(name);
    return missing;
}

void frmMain::updateProcessedLabel()
{
    const double n = mainSettings().TotalFilesProcessed;
    // A space is inserted only when n is 0 or more. For 12 the text is "Processed = ", then " ",
    // then counterText(12).
    lblFilesProcessed->setText(QStringLiteral("Processed = ") + (n >= 0 ? QStringLiteral(" ") : QString()) +
                               counterText(n));
}

void frmMain::showComposedTotal()
{
    // Unlike updateProcessedLabel, no extra space is added before the number.
    lblFilesProcessed->setText(QStringLiteral("Processed = ") + counterText(mainSettings().TotalFilesProcessed));
}

void frmMain::lblFilesProcessed_Click()
{
    // The second button, No, is the default, so pressing Enter keeps the counter.
    if (msgBox(QStringLiteral("Are you sure you want to clear the 'Files Processed' counter?"),
               vbYesNo | vbDefaultButton2 | vbExclamation, sureTitle()) != vbYes)
        return;
    mainSettings().TotalFilesProcessed = 0;
    lblFilesProcessed->setText(QStringLiteral("Processed = 0"));
}

} // namespace tess
