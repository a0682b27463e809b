/*
 * Builds the SAVEAS options page and keeps its values in m_kept until the widgets exist, so
 * loading, storing, the META setters and the example name all work before the page is built.
 * buildControls makes the widgets under the object names that pagePlacements positions.
 * controlsPlaced then copies m_kept into them and only afterwards connects the handlers. Every
 * setter checks isBuilt(). When the page is not built, the setter edits m_kept through keep(),
 * which reruns the example when the folder, location, prefix or suffix changed. When it is built,
 * the setter changes the control, whose handler reruns the example. The example needs the queue
 * and the tag substitution given by setSources.
 */
#include "mainwin/saveastab.h"

#include "core/drawingqueue.h"
#include "core/fileselection.h"
#include "core/mainsettings.h"
#include "core/messages.h"
#include "mainwin/frmOUTDirSelect.h"
#include "widgets/nowheel.h"
#include "widgets/placement.h"
#include "widgets/twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace tess {

namespace {

// The page's controls in twips, their tops counted from the top of the tab control; "Overwrite
// existing files" stands on the page over the "Output to:" frame, beside "Same Location". A
// caption may grow up to its right-hand neighbour; the format note to the page's right part.
const QList<Placement> &pagePlacements()
{
    // Each row gives an object name, then left, top, width and height in twips. A sixth number,
    // where present, is the width the caption may grow to. A row's name must match a widget's
    // object name set in buildControls.
    static const QList<Placement> table = {
        {"Label10", 120, 600, 1455, 255, 1545},
        {"cmbOutFormat", 1680, 600, 1575, 315},
        {"Label3", 3360, 480, 3735, 495, 5640},
        {"Frame4", 240, 960, 6375, 1335},
        {"optOriginalLocation", 240, 240, 2175, 255, 2400},
        {"optSpecFolder", 240, 600, 1935, 240, 2400}, // ends where the box below begins
        {"tbSpecFolder", 240, 840, 5055, 285},
        {"cmdOUTBrowse", 5400, 840, 855, 255, 960},
        {"chkOverwriteExistingFiles", 2880, 1320, 2895, 255, 3600},
        {"Label11", 240, 2400, 2175, 255, 2265},
        {"tbPrefix", 2520, 2400, 1575, 285},
        {"Label12", 4080, 2400, 735, 255, 825},
        {"tbSuffix", 4920, 2400, 1575, 285},
        {"Label13", 120, 2880, 2295, 255, 2385},
        {"tbSAVEASExOutput", 2520, 2880, 3975, 285},
    };
    return table;
}

// Sets the object name and returns the widget, so a control can be made, named and stored in one
// expression.
template <typename W> W *named(W *w, const char *name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

// A caption that ends just before its box, so it reads as the box's own.
QLabel *boxCaption(QWidget *page, const char *name, const QString &text)
{
    QLabel *l = named(new QLabel(text, page), name);
    // Right alignment keeps the text against the box that follows it when the caption is wider
    // than its words.
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

void setChecked(QAbstractButton *b, bool on)
{
    // A null button is ignored. The button is set only when its state differs, so its toggled
    // handler runs only on a real change.
    if (b && b->isChecked() != on)
        b->setChecked(on); // runs the button's handler, as a user's click would
}

} // namespace

// m_outPicker is given a factory rather than a picker. The folder dialog is made only when Browse
// first asks for it.
SaveAsTab::SaveAsTab(QWidget *parent, Build when)
    : DeferredPage(QStringLiteral("SaveAsTab"), pagePlacements(), parent), m_outPicker([this] {
          // Owned by the main window; it starts at the main window's drive and folder.
          auto *picker = new frmOUTDirSelect([this] { return m_files ? m_files->folder() : QString(); }, window());
          // The picker's chosen folder goes to outputFolderChosen, which fills "This Location" and
          // selects it.
          connect(picker, &FolderPicker::folderChosen, this, &SaveAsTab::outputFolderChosen);
          return picker;
      })
{
    // Set before any build, so values() on an unbuilt page reports the "don't change" format
    // rather than an empty one.
    m_kept.format = dontChangeFormatText();
    // With any other Build value the widgets are made later, on first need; until then m_kept
    // holds everything.
    if (when == Build::Now)
        build();
}

void SaveAsTab::buildControls()
{
    boxCaption(this, "Label10", QStringLiteral("Output Format:"));
    cmbOutFormat = named(new QComboBox(this), "cmbOutFormat");
    // Editable, so a format typed by hand is kept as the box's text and stored as it stands.
    cmbOutFormat->setEditable(true);
    refuseWheelPicks(cmbOutFormat);
    cmbOutFormat->setToolTip(QStringLiteral("Selects the output format to SAVEAS"));
    auto *note = named(new QLabel(QStringLiteral("(Note: the output format totally depends on the abilities of the "
                                                 "version of AutoCAD you are using."),
                                  this),
                       "Label3");
    note->setWordWrap(true);

    Frame4 = named(new QGroupBox(QStringLiteral("Output to:"), this), "Frame4");
    optOriginalLocation = named(new QRadioButton(QStringLiteral("Same Location"), Frame4), "optOriginalLocation");
    optOriginalLocation->setToolTip(QStringLiteral("Keeps files in their original directory"));
    // One of the two options must start checked. The kept value chosen in controlsPlaced then
    // replaces this choice.
    optOriginalLocation->setChecked(true);
    optSpecFolder = named(new QRadioButton(QStringLiteral("This Location"), Frame4), "optSpecFolder");
    optSpecFolder->setToolTip(QStringLiteral("SAVEAS files to this specific directory"));
    tbSpecFolder = named(new QLineEdit(Frame4), "tbSpecFolder");
    cmdOUTBrowse = named(new QPushButton(QStringLiteral("Browse"), Frame4), "cmdOUTBrowse");
    // A child of the page, not of the frame, made after it so it stands above it.
    chkOverwriteExistingFiles =
        named(new QCheckBox(QStringLiteral("Overwrite existing files"), this), "chkOverwriteExistingFiles");

    boxCaption(this, "Label11", QStringLiteral("Output Name Prefix:"));
    tbPrefix = named(new QLineEdit(this), "tbPrefix");
    tbPrefix->setToolTip(QStringLiteral("Output file Prefix"));
    boxCaption(this, "Label12", QStringLiteral("Suffix:"));
    tbSuffix = named(new QLineEdit(this), "tbSuffix");
    tbSuffix->setToolTip(QStringLiteral("Output file Suffix"));
    boxCaption(this, "Label13", QStringLiteral("Example Output Filename:"));
    tbSAVEASExOutput = named(new QLineEdit(this), "tbSAVEASExOutput");
    tbSAVEASExOutput->setReadOnly(true);
    tbSAVEASExOutput->setToolTip(QStringLiteral("Example output file showing Prefix and Suffix"));
}

void SaveAsTab::controlsPlaced()
{
    // The list is filled first. The kept format set just after replaces the "don't change" text
    // this leaves in the box.
    FillSaveAsFormatList();
    // The kept values, shown before the handlers connect (the example is kept as well).
    cmbOutFormat->setEditText(m_kept.format);
    chkOverwriteExistingFiles->setChecked(m_kept.overwrite);
    tbSpecFolder->setText(m_kept.folder);
    (m_kept.originalLocation ? optOriginalLocation : optSpecFolder)->setChecked(true);
    tbPrefix->setText(m_kept.prefix);
    tbSuffix->setText(m_kept.suffix);
    // The example is copied, not recomputed, because no handler is connected yet and the kept
    // example already matches the kept values.
    tbSAVEASExOutput->setText(m_kept.example);

    // Connected only after the kept values are shown, so filling the controls does not rerun the
    // example several times.
    connect(tbPrefix, &QLineEdit::textChanged, this, &SaveAsTab::tbPrefix_Change);
    connect(tbSuffix, &QLineEdit::textChanged, this, &SaveAsTab::tbSuffix_Change);
    connect(tbSpecFolder, &QLineEdit::textChanged, this, &SaveAsTab::UpdateSaveAsExample);
    // Only optSpecFolder is watched. Its toggled signal fires whether it becomes checked or
    // unchecked, so it covers a switch in either direction.
    connect(optSpecFolder, &QRadioButton::toggled, this, &SaveAsTab::UpdateSaveAsExample);
    connect(cmdOUTBrowse, &QPushButton::clicked, this, &SaveAsTab::cmdOUTBrowse_Click);
}

void SaveAsTab::load(const MainSettings &s)
{
    // Format and overwrite do not affect the example, so they are set directly. The four fields
    // that do affect it go through keep, which updates the example once.
    if (!isBuilt()) {
        m_kept.format = s.SaveAsType.isEmpty() ? dontChangeFormatText() : s.SaveAsType;
        m_kept.overwrite = s.OverWriteFiles != 0;
        keep([&s](Values &v) {
            v.folder = s.DWGOutFolder;
            v.originalLocation = s.SaveAsOriginalLocation != 0;
            v.prefix = s.NamePrefix;
            v.suffix = s.NameSuffix;
        });
        return;
    }
    // No handler is connected to the format box, so this only changes the text shown.
    cmbOutFormat->setEditText(s.SaveAsType.isEmpty() ? dontChangeFormatText() : s.SaveAsType);
    setChecked(chkOverwriteExistingFiles, s.OverWriteFiles != 0);
    tbSpecFolder->setText(s.DWGOutFolder);
    // The option chosen by the settings is checked. Its partner unchecks automatically, and
    // optSpecFolder's toggled signal reruns the example.
    setChecked(s.SaveAsOriginalLocation != 0 ? static_cast<QAbstractButton *>(optOriginalLocation) : optSpecFolder,
               true);
    tbPrefix->setText(s.NamePrefix);
    tbSuffix->setText(s.NameSuffix);
}

SaveAsTab::Values SaveAsTab::values() const
{
    // Unbuilt, the kept values are returned whole, including the last example computed for them.
    if (!isBuilt())
        return m_kept;
    Values v;
    v.format = cmbOutFormat->currentText();
    v.overwrite = chkOverwriteExistingFiles->isChecked();
    v.folder = tbSpecFolder->text();
    // The location is read from "Same Location"; optSpecFolder is always its opposite.
    v.originalLocation = optOriginalLocation->isChecked();
    v.prefix = tbPrefix->text();
    v.suffix = tbSuffix->text();
    v.example = tbSAVEASExOutput->text();
    return v;
}

void SaveAsTab::keep(const std::function<void(Values &)> &change)
{
    // Takes a copy first, so the example is recomputed only when one of the four fields it uses
    // actually changed. A change to the format, overwrite or example alone leaves the example
    // alone.
    const Values before = m_kept;
    change(m_kept);
    if (m_kept.folder != before.folder || m_kept.originalLocation != before.originalLocation ||
        m_kept.prefix != before.prefix || m_kept.suffix != before.suffix)
        UpdateSaveAsExample();
}

void SaveAsTab::store(MainSettings &s) const
{
    const Values v = values();
    s.NamePrefix = v.prefix;
    s.NameSuffix = v.suffix;
    s.DWGOutFolder = v.folder;
    s.OverWriteFiles = v.overwrite ? 1 : 0;
    s.SaveAsType = v.format;
    // The saved flag is -1 for "Same Location" and 0 for "This Location". load and
    // loadOutputLocationOption treat any nonzero value as "Same Location".
    s.SaveAsOriginalLocation = v.originalLocation ? -1 : 0;
}

void SaveAsTab::FillSaveAsFormatList()
{
    // Unbuilt, only the kept format is reset; the list itself is filled when the controls are
    // placed.
    if (!isBuilt()) {
        m_kept.format = dontChangeFormatText();
        return;
    }
    cmbOutFormat->clear();
    cmbOutFormat->addItems(saveAsFormatList());
    cmbOutFormat->setCurrentIndex(0);
    // Sets the edit text explicitly so the box shows the "don't change" entry even if its text was
    // edited.
    cmbOutFormat->setEditText(dontChangeFormatText());
}

void SaveAsTab::setSources(DrawingQueue *queue, FileSelection *files, TagSubstitution substituteTags)
{
    m_queue = queue;
    m_files = files;
    m_substituteTags = std::move(substituteTags);
}

void SaveAsTab::UpdateSaveAsExample()
{
    // Without a queue or with an empty queue the previous example stays as it was.
    if (!m_queue || m_queue->count() == 0)
        return;
    const Values v = values();
    // With "Same Location" the folder passed is empty, so the example shows no chosen folder. With
    // "This Location" it uses the folder box's text.
    const QString example = saveAsExampleName(m_queue->entries().first(), v.prefix, v.suffix, m_substituteTags,
                                              v.originalLocation ? QString() : v.folder);
    // Built, the read-only box shows the example. Unbuilt, the example is kept and shown once the
    // controls are placed.
    if (isBuilt())
        tbSAVEASExOutput->setText(example);
    else
        m_kept.example = example;
}

frmOUTDirSelect *SaveAsTab::outputFolderPicker() const { return m_outPicker.existing(); }

void SaveAsTab::cmdOUTBrowse_Click()
{
    // The picker's answer writes into tbSpecFolder and optSpecFolder, so the page must be built
    // before the picker opens.
    build();
    // get() makes the picker through the constructor's factory on first use, then runs it modally.
    m_outPicker.get()->exec();
    m_outPicker.releaseIfUnloaded();
}

void SaveAsTab::outputFolderChosen(const QString &folder)
{
    // The text is set before the option. Each change reruns the example through its handler, so
    // the example can be computed twice.
    tbSpecFolder->setText(folder);
    optSpecFolder->setChecked(true);
}

void SaveAsTab::setOverwriteExisting(bool on)
{
    // Overwrite does not affect the example, so the kept flag is set directly, without keep.
    if (!isBuilt()) {
        m_kept.overwrite = on;
        return;
    }
    if (chkOverwriteExistingFiles->isChecked() != on)
        chkOverwriteExistingFiles->setChecked(on);
}

void SaveAsTab::setNamePrefix(const QString &text)
{
    if (!isBuilt())
        return keep([&text](Values &v) { v.prefix = text; });
    if (tbPrefix->text() != text)
        tbPrefix->setText(text);
}

void SaveAsTab::setNameSuffix(const QString &text)
{
    if (!isBuilt())
        return keep([&text](Values &v) { v.suffix = text; });
    if (tbSuffix->text() != text)
        tbSuffix->setText(text);
}

void SaveAsTab::selectOriginalLocation()
{
    if (!isBuilt())
        return keep([](Values &v) { v.originalLocation = true; });
    if (!optOriginalLocation->isChecked())
        optOriginalLocation->setChecked(true);
}

void SaveAsTab::loadOutputLocationOption(const MainSettings &s)
{
    // Any nonzero value means "Same Location", the same reading that load uses.
    if (s.SaveAsOriginalLocation != 0) {
        selectOriginalLocation();
        return;
    }
    // Only the location choice changes. A folder that a META command set earlier stays in the kept
    // values.
    if (!isBuilt())
        return keep([](Values &v) { v.originalLocation = false; });
    if (!optSpecFolder->isChecked())
        optSpecFolder->setChecked(true);
}

void SaveAsTab::selectSpecFolder(const QString &folder)
{
    if (!isBuilt()) {
        // Both fields change in one keep call, so the example is recomputed once.
        return keep([&folder](Values &v) {
            v.originalLocation = false;
            v.folder = folder;
        });
    }
    // The option is selected before the folder text is set. Each change that happens reruns the
    // example through its handler.
    if (!optSpecFolder->isChecked())
        optSpecFolder->setChecked(true);
    if (tbSpecFolder->text() != folder)
        tbSpecFolder->setText(folder);
}

} // namespace tess
