/*
 * Builds the Quick Pick window: a filter box, a file list of the main window's folder, "&Refresh"
 * and "&Preview" buttons and a right-click menu. Typing narrows the list to names containing the
 * text, a single click previews that drawing, and a double-click, Enter or the menu entry opens
 * every selected file through the resource-warning loop. Controls are laid out in twips and
 * Form_Resize moves them with the window once it is larger than a floor size. On unload the typed
 * filter goes back to the FileSelection, which then refreshes.
 */
#include "utilities/frmQuickPick.h"

#include "core/fileselection.h"
#include "core/mainsettings.h"
#include "core/messages.h"
#include "core/pathtext.h"
#include "core/prompts.h"
#include "preview/frmDWGPreview.h"
#include "widgets/controlfactory.h"
#include "widgets/filelistbox.h"
#include "widgets/placement.h"
#include "widgets/twips.h"
#include "widgets/waitcursor.h"

#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <algorithm>

namespace tess {

namespace {
// The smallest outer size (twips): both buttons side by side below a list of a few rows. The
// controls would keep their places below 1001 x 901 in any case.
constexpr int kMinOuterWidth = 1800;
constexpr int kMinOuterHeight = 2000;
} // namespace

frmQuickPick::frmQuickPick(FileSelection &files, QWidget *mainWindow)
    : PickWindowBase(PickWindow::QuickPick, files, mainWindow)
{
    setObjectName(QStringLiteral("frmQuickPick"));
    setWindowTitle(QStringLiteral(" Quick Pick"));
    tbQPPattern = new QLineEdit(this);
    tbQPPattern->setObjectName(QStringLiteral("tbQPPattern"));
    tbQPPattern->setToolTip(QStringLiteral("Filter"));
    File1 = new FileListBox(this);
    File1->setObjectName(QStringLiteral("File1"));
    File1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    File1->setContextMenuPolicy(Qt::CustomContextMenu);
    cmdRefresh = makeButton(QStringLiteral("cmdRefresh"), QStringLiteral("&Refresh"), this);
    cmdQuickPickOnOff = makeButton(QStringLiteral("cmdQuickPickOnOff"), QStringLiteral("&Preview"), this);
    setTabOrder(tbQPPattern, File1);
    setTabOrder(File1, cmdRefresh);
    setTabOrder(cmdRefresh, cmdQuickPickOnOff);

    // Design places (twips); the resize rule moves them with the window.
    tbQPPattern->setGeometry(0, 0, twipsToPixels(1695), twipsToPixels(285));
    File1->setGeometry(0, twipsToPixels(300), twipsToPixels(1755), twipsToPixels(3015 - 65));
    cmdRefresh->setGeometry(0, twipsToPixels(3480), twipsToPixels(855), twipsToPixels(255));
    cmdQuickPickOnOff->setGeometry(twipsToPixels(960), twipsToPixels(3480), twipsToPixels(735), twipsToPixels(255));
    // "&Preview" is as wide as its caption needs where 735 twips are too few: it keeps its right
    // edge and "&Refresh" gives way, never narrower than its own caption.
    m_previewExtra = std::max(0, designWidth(cmdQuickPickOnOff, 735) - twipsToPixels(735));
    cmdQuickPickOnOff->resize(twipsToPixels(735) + m_previewExtra, cmdQuickPickOnOff->height());
    // The 950 here is the same 950 that Form_Resize takes off the outer width for "&Refresh", so
    // at this least width "&Refresh" is exactly as wide as its caption. For example, if the
    // caption needs 900 twips and m_previewExtra is 0, the least width is max(1800, 1850) = 1850.
    const int leastOuterWidth =
        std::max(kMinOuterWidth, pixelsToTwips(designWidth(cmdRefresh, 0) + m_previewExtra) + 950);
    // The limits are outer sizes but setMinimumSize takes the inside size, so the frame's twips
    // come off first.
    setMinimumSize(twipsToPixelsAtLeast(leastOuterWidth - kFrameWidthTwips),
                   twipsToPixelsAtLeast(kMinOuterHeight - kFrameHeightTwips));
    resize(twipsToPixels(1875), twipsToPixels(3840));

    PUMenu = new QMenu(QStringLiteral("PUMenu"), this);
    PUMenu->setObjectName(QStringLiteral("PUMenu"));
    mnuOpenFiles = PUMenu->addAction(QStringLiteral("Open Selected Files(s)"));
    mnuOpenFiles->setObjectName(QStringLiteral("mnuOpenFiles"));
    PUMenu->setDefaultAction(mnuOpenFiles);

    connect(tbQPPattern, &QLineEdit::textChanged, this, &frmQuickPick::tbQPPattern_Change);
    connect(cmdRefresh, &QPushButton::clicked, this, &frmQuickPick::cmdRefresh_Click);
    connect(cmdQuickPickOnOff, &QPushButton::clicked, this, &frmQuickPick::cmdQuickPickOnOff_Click);
    connect(File1, &QListWidget::itemClicked, this, &frmQuickPick::File1_Click);
    // A double-click, Enter in the list and the menu entry all open the whole selection, not only
    // the clicked row.
    connect(File1, &QListWidget::itemDoubleClicked, this, &frmQuickPick::File1_DblClick);
    connect(File1, &FileListBox::enterPressed, this, &frmQuickPick::File1_DblClick);
    connect(mnuOpenFiles, &QAction::triggered, this, &frmQuickPick::File1_DblClick);
    // For a scroll area the request position is in viewport coordinates, so it is mapped from the
    // viewport to put the menu under the cursor.
    connect(File1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PUMenu->popup(File1->viewport()->mapToGlobal(at)); });
    // Setting the box text may fire textChanged, which sets a "*filter*" pattern; the two lines
    // after it then replace that with the main list's own folder and pattern.
    Form_Load();
    // At first exactly what the main file list shows.
    File1->setPath(files.fileListFolder());
    File1->setPattern(files.filePattern());
}

void frmQuickPick::Form_Load() { tbQPPattern->setText(m_files.filter()); }

QString frmQuickPick::pathOf(int row) const
{
    // The folder gets exactly one backslash before the name, whether or not it already ended in
    // one.
    return withTrailingSeparator(File1->path(), QLatin1Char('\\')) + File1->item(row)->text();
}

// Each keystroke filters again: "abc" gives "*abc*", and an empty box gives "**", which lists
// every file.
void frmQuickPick::tbQPPattern_Change() { File1->setPattern(quickPickPattern(tbQPPattern->text())); }

// Reached from a left click on the window itself: the folder is read again and the typed filter is
// reapplied, because the refresh alone keeps the list's current pattern.
void frmQuickPick::Form_Click()
{
    File1->refresh();
    File1->setPattern(quickPickPattern(tbQPPattern->text()));
}

void frmQuickPick::cmdRefresh_Click() { File1->refresh(); }

void frmQuickPick::File1_Click()
{
    const int row = File1->currentRow();
    // No current row, for example in an empty list, means no preview.
    if (row < 0)
        return;
    ShowDrawingPreview(pathOf(row));
    // The pick window keeps the focus.
    raise();
    activateWindow();
}

void frmQuickPick::File1_DblClick()
{
    WaitCursor wait;
    QStringList paths;
    // Collected in row order, so files open top to bottom whatever order they were selected in.
    for (int row = 0; row < File1->count(); ++row) {
        if (File1->item(row)->isSelected())
            paths.append(pathOf(row));
    }
    const MainSettings &s = mainSettings();
    // The warning is on only when ResourceWarning equals 1; the returned count and stop flag are
    // not used here.
    openWithResourceWarning(
        paths, s.ResourceWarning == 1, s.ResourceFileLimit, [this](const QString &path) { openPickedFile(path); },
        confirmOpeningMoreFiles);
}

void frmQuickPick::cmdQuickPickOnOff_Click()
{
    frmDWGPreview *preview = frmDWGPreview::loadedInstance();
    // Acts as a toggle: an open preview is unloaded, otherwise it is shown.
    if (preview && preview->isOpen()) {
        preview->Form_Unload();
        return;
    }
    // The preview is made this topmost window's own before it is shown, so it does not stay below
    // this window; closeEvent hands it back to the main window.
    frmDWGPreview::setOwner(this);
    frmDWGPreview::instance()->showAtStoredPosition();
}

void frmQuickPick::Form_Resize()
{
    const int w = outerWidthTwips();
    const int h = outerHeightTwips();
    // At 1000 x 900 outer twips or less the controls keep their places. At the opening size of
    // 1875 x 3840, the list becomes 1775 x 2875 twips and both buttons sit at 3190.
    if (h <= 900 || w <= 1000)
        return;
    tbQPPattern->resize(twipsToPixels(w - 150), tbQPPattern->height());
    // The list ends just above the buttons rather than 50 twips under them.
    File1->resize(twipsToPixels(w - 100), twipsToPixels(h - 965));
    // "&Refresh" ends 50 twips before "&Preview" starts (w - 950 against w - 900). Both shift left
    // by m_previewExtra, so "&Preview" keeps its right edge at w - 165 twips.
    cmdRefresh->setGeometry(cmdRefresh->x(), twipsToPixels(h - 650), twipsToPixels(w - 950) - m_previewExtra,
                            cmdRefresh->height());
    cmdQuickPickOnOff->move(twipsToPixels(w - 900) - m_previewExtra, twipsToPixels(h - 650));
}

void frmQuickPick::resizeEvent(QResizeEvent *event)
{
    // The base class handles the event first; the controls then follow the new size.
    PickWindowBase::resizeEvent(event);
    Form_Resize();
}

void frmQuickPick::mousePressEvent(QMouseEvent *event)
{
    PickWindowBase::mousePressEvent(event);
    // Only the left button refreshes; a right click on the window does nothing more.
    if (event->button() == Qt::LeftButton)
        Form_Click();
}

void frmQuickPick::afterUnload()
{
    // The filter as typed, without the "*" added around it here.
    m_files.setFilter(tbQPPattern->text());
    // Refreshed at once, so the main list shows the handed-back filter when the main window
    // reappears.
    m_files.refresh();
}

frmQuickPick *cmdQuickPick_Click(KeptWindow<frmQuickPick> &window)
{
    // The stored geometry is read afresh on each opening; openAt clamps values that lie far
    // outside any screen.
    const PickGeometry g = readPickGeometry(PickWindow::QuickPick);
    frmQuickPick *w = window.get();
    w->openAt(g);
    return w;
}

} // namespace tess
