/*
 * Lists simple scripts from a folder with a name filter, and loads the one picked into the
 * UserScriptPane it was given. A click on an entry and reloadBeforeComposing both go through
 * loadPicked. loadPicked reads the file from the list's folder and passes its text and encoding to
 * the pane's loadSimpleScript. Typing in the filter box narrows the list at once. The Filter
 * button only emits simpleFilterRequested, and it stays disabled until something connects to that
 * signal. fillFrame has to be called with the enclosing frame's margins to set the gap above the
 * list.
 */
#include "scripts/simplescriptselector.h"

#include "core/appenvironment.h"
#include "core/mainsettings.h"
#include "core/messages.h"
#include "core/pathtext.h"
#include "core/prompts.h"
#include "scripts/scriptfilelist.h"
#include "scripts/scriptlibrary.h"
#include "scripts/userscriptpane.h"
#include "widgets/twips.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPushButton>
#include <algorithm>

namespace tess {

SimpleScriptSelector::SimpleScriptSelector(UserScriptPane *pane, QWidget *parent) : QWidget(parent), m_pane(pane)
{
    setObjectName(QStringLiteral("SimpleScriptSelector"));
    lblFilter = new QLabel(QStringLiteral("Filter"));
    lblFilter->setObjectName(QStringLiteral("lblFilter"));
    tbScrSelFilter = new QLineEdit;
    tbScrSelFilter->setObjectName(QStringLiteral("tbScrSelFilter"));
    tbScrSelFilter->setFixedWidth(twipsToPixels(1935));
    Command1 = new QPushButton(QStringLiteral("Filter"));
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setMinimumWidth(twipsToPixels(795));
    fsSimpleScript = new ScriptFileList;
    fsSimpleScript->setObjectName(QStringLiteral("fsSimpleScript"));

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(twipsToPixels(90), twipsToPixels(90), twipsToPixels(90), twipsToPixels(90));
    grid->setHorizontalSpacing(twipsToPixels(100));
    grid->addWidget(lblFilter, 0, 0);
    grid->addWidget(tbScrSelFilter, 0, 1);
    grid->addWidget(Command1, 0, 2);
    grid->setColumnStretch(3, 1);
    grid->addWidget(fsSimpleScript, 1, 0, 1, 4);
    grid->setRowStretch(1, 1);

    connect(tbScrSelFilter, &QLineEdit::textChanged, this, &SimpleScriptSelector::tbScrSelFilter_Change);
    connect(Command1, &QPushButton::clicked, this, &SimpleScriptSelector::simpleFilterRequested);
    connect(fsSimpleScript, &ScriptFileList::entryClicked, this, [this] { fsSimpleScript_Click(); });
    Command1->setEnabled(false); // until the stored simple-mode filters answer
}

// Sets the margins so the controls keep fixed twip distances from the frame's outer edges. Each
// side margin is the target minus what the frame already adds, and never goes below zero. The top
// margin stays 0 because the frame's layout holds the 240-twip top.
void SimpleScriptSelector::fillFrame(const QMargins &frame)
{
    auto *grid = static_cast<QGridLayout *>(layout());
    // The filter row stands 240 twips below the frame's top edge (the frame's layout keeps that),
    // the list from 520.
    const int rowTop = twipsToPixels(240);
    grid->setContentsMargins(std::max(0, twipsToPixels(150) - frame.left()), 0,
                             std::max(0, twipsToPixels(150) - frame.right()),
                             std::max(0, twipsToPixels(130) - frame.bottom()));
    const int rowHeight =
        std::max({tbScrSelFilter->sizeHint().height(), Command1->sizeHint().height(), lblFilter->sizeHint().height()});
    // The gap fills the space between the filter row's bottom and the list's top at 520 twips.
    // Example: a 200-twip tallest control gives 520 − 240 − 200 = 80 twips. A 300-twip one gives
    // −20, which is clamped to 0.
    grid->setVerticalSpacing(std::max(0, twipsToPixels(520) - rowTop - rowHeight));
}

// Qt calls this for each new connection to one of this widget's signals. The Filter button is
// enabled once anything connects to simpleFilterRequested.
void SimpleScriptSelector::connectNotify(const QMetaMethod &signal)
{
    if (signal == QMetaMethod::fromSignal(&SimpleScriptSelector::simpleFilterRequested))
        Command1->setEnabled(true);
    QWidget::connectNotify(signal);
}

QString SimpleScriptSelector::simpleScriptsFolder()
{
    return AppEnvironment::subFolder(mainSettings().SimpleScriptPathOverride == 1 ? QStringLiteral("SCRIPTS")
                                                                                  : QStringLiteral("SCRIPTS-SIMPLE"));
}

bool SimpleScriptSelector::setFolder(const QString &folder) { return fsSimpleScript->setPath(folder); }

QString SimpleScriptSelector::folder() const { return fsSimpleScript->path(); }

bool SimpleScriptSelector::fsSimpleScript_Click() { return loadPicked(false); }

bool SimpleScriptSelector::reloadBeforeComposing() { return loadPicked(true); }

// forComposing tells the two callers apart. A click stays silent on an empty selection and on
// error 53, while a reload before composing reports both. Every failure returns false, so the
// caller knows the pane was not loaded.
bool SimpleScriptSelector::loadPicked(bool forComposing)
{
    const QString name = fsSimpleScript->fileName();
    if (name.isEmpty()) {
        if (forComposing)
            msgBox(QStringLiteral("Please select a script in the \"Script Selector\" list."), vbOKOnly, alertTitle());
        return false;
    }
    const ScriptFileResult r = readScriptFile(withTrailingSeparator(fsSimpleScript->path()) + name);
    if (!r.ok()) {
        if (r.error == 76) {
            m_pane->reportMissingFolder(fsSimpleScript->path());
        } else if (r.error != 53 || forComposing) {
            // A script gone since the list was read passes silently on a click (the list shows
            // what is there now); a batch is never composed from the script it no longer has.
            showScriptReadFailure(r);
        }
        // The list is re-read after any failure, so it stops offering an entry that could not be
        // read.
        fsSimpleScript->refresh();
        return false;
    }
    m_pane->loadSimpleScript(r.text, r.encoding);
    return true;
}

// If the list rejects the typed pattern, the plain *.scr listing is shown instead. Unlike the
// user-script filter, the text is not stored in the settings.
void SimpleScriptSelector::tbScrSelFilter_Change()
{
    if (!fsSimpleScript->setPattern(scriptListPattern(tbScrSelFilter->text())))
        fsSimpleScript->setPattern(QStringLiteral("*.scr"));
}

QString SimpleScriptSelector::filterText() const { return tbScrSelFilter->text(); }

void SimpleScriptSelector::setFilterText(const QString &text) { tbScrSelFilter->setText(text); }

} // namespace tess
