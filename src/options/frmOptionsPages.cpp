/*
 * Builds the six tab pages of the options dialog, each a parentless QWidget holding framed groups
 * of check boxes, option buttons, line edits, push buttons and labels. Small helpers create each
 * control as a child of its frame or page and give it an object name. Each build method keeps the
 * controls it needs in frmOptions members, then passes placePage a table of twip rectangles keyed
 * by those names. Two option sets are put in QButtonGroups whose ids equal their array indexes.
 * The file-limit box is later moved by placeFileLimitBox, which measures its check box's caption.
 */
#include "options/frmOptions.h"

#include "core/appenvironment.h"
#include "core/clock.h"
#include "core/mainsettings.h"
#include "core/messages.h"
#include "core/processhelpers.h"
#include "core/prompts.h"
#include "core/settingsstore.h"
#include "options/frmAutoCADEXEBrowse.h"
#include "options/frmBrowseSCRIPSDir.h"
#include "options/frmSCRDirSelect.h"
#include "options/frmTXTEDITORDirSelect.h"
#include "options/resetandbackup.h"
#include "widgets/placement.h"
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
#include <QKeyEvent>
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

// The six tab pages of the Options dialog: their controls and their places.

namespace tess {

namespace {

// The caption of chkResourcesStarved leaves 17 blanks for the file-limit box.
const char *const kFileLimitCaptionStart = "Warn when attempting to open more than";
// Shared by the caption and placeFileLimitBox: changing it widens both the gap in the caption and
// the room the box gets.
constexpr int kFileLimitBlanks = 17;

// Sets the object name and returns the same pointer with its own type, so a control can be made,
// named and stored in one expression. Placement tables find controls only by these names, so each
// name must match its table entry exactly.
template <typename W> W *named(W *w, const char *name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

// The frame is a child of the page. Controls made inside it are placed in the frame's own
// coordinates, which is why their table offsets are small.
QGroupBox *frame(QWidget *page, const char *name, const QString &title)
{
    return named(new QGroupBox(title, page), name);
}

// An empty tip, the default, leaves the check box with no tooltip rather than an empty one.
QCheckBox *check(QWidget *parent, const char *name, const QString &caption, const QString &tip = QString())
{
    QCheckBox *c = named(new QCheckBox(caption, parent), name);
    if (!tip.isEmpty())
        c->setToolTip(tip);
    return c;
}

// A check box whose caption takes two lines in its frame.
QCheckBox *wrapCheck(QWidget *parent, const char *name, const QString &caption, int widthTwips)
{
    // The width is turned from twips into pixels once, at creation. That pixel width is what the
    // caption wraps within, and the table gives these boxes a height of 450 for the second line.
    return named(new WrapCheckBox(caption, twipsToPixels(widthTwips), parent), name);
}

QRadioButton *option(QWidget *parent, const char *name, const QString &caption, const QString &tip = QString())
{
    QRadioButton *o = named(new QRadioButton(caption, parent), name);
    if (!tip.isEmpty())
        o->setToolTip(tip);
    return o;
}

// An empty line edit. As with check boxes, a tooltip is set only for a non-empty tip.
QLineEdit *box(QWidget *parent, const char *name, const QString &tip = QString())
{
    QLineEdit *b = named(new QLineEdit(parent), name);
    if (!tip.isEmpty())
        b->setToolTip(tip);
    return b;
}

QPushButton *button(QWidget *parent, const char *name, const QString &caption)
{
    return named(new QPushButton(caption, parent), name);
}

// Labels do not wrap unless asked. Only the long texts on the logging and backup pages pass true.
QLabel *label(QWidget *parent, const char *name, const QString &text, bool wrap = false)
{
    QLabel *l = named(new QLabel(text, parent), name);
    l->setWordWrap(wrap);
    return l;
}

// Sets a check box or option only when its value changes, so its handler runs as a click's would.
void placePage(QWidget *page, const QList<Placement> &table)
{
    // kTabStripTwips goes to placeControls with the table. Q_ASSERT_X works only in debug builds,
    // where a table name with no matching child stops the program. In release builds a missing
    // name passes silently here.
    const PlacementResult placed = placeControls(page, table, kTabStripTwips);
    Q_ASSERT_X(placed.missing.isEmpty(), "frmOptions", "a placed control is missing");
}

// The folder a picker opens in for a path it is about to fill: the path's folder, "" when none.

} // namespace

QWidget *frmOptions::buildConfigPage()
{
    // The page is made without a parent, so it belongs to the caller until it is given one.
    auto *page = named(new QWidget, "tabConfig");
    QGroupBox *compat = frame(page, "fraCompatibility", QStringLiteral("Compatibility"));
    chkLT = check(compat, "chkLT", QStringLiteral("AutoCAD LT (No Lisp)"));

    QGroupBox *acad = frame(page, "fraAutoCADExe", QStringLiteral("AutoCAD Executable Location"));
    tbAutoCadEXE = box(acad, "tbAutoCadEXE", QStringLiteral("The path to your AutoCAD executable"));
    cmdBrowseAcadEXE = button(acad, "cmdBrowseAcadEXE", QStringLiteral("&Browse"));
    // Not stored in a member: after this it is reachable only by its object name.
    label(acad, "lblSwitches", QStringLiteral("Switches/Parameters (eg. /p \"f:\\extra\\acad_set\\ed-map.arg\")"));
    tbSwitches = box(acad, "tbSwitches");

    QGroupBox *scripts = frame(page, "fraScriptDir", QStringLiteral("Location of User Scripts"));
    // Both options share the scripts frame as parent. Qt's auto-exclusivity therefore lets only
    // one of them be checked, without a QButtonGroup.
    optScriptDirDefault[0] = option(scripts, "optScriptDirDefault0", QStringLiteral("Default /SCRIPTS/ directory."));
    optScriptDirDefault[1] = option(scripts, "optScriptDirDefault1", QStringLiteral("Other"));
    tbScriptDir = box(scripts, "tbScriptDir");
    cmdBrowseSCRIPTSDir = button(scripts, "cmdBrowseSCRIPTSDir", QStringLiteral("Brow&se"));

    QGroupBox *output =
        frame(page, "fraOutput", QStringLiteral("Tessaline Script Output (C:\\AutoCAD\\SUPPORT\\ recommended)"));
    // This option and optAltOutputPath share the output frame, so checking one unchecks the other.
    optNormalOutputPath = option(output, "optNormalOutputPath", QStringLiteral("Batch Script Output Path"),
                                 QStringLiteral("Normal output path select"));
    cmdBrowseSCRDir = button(output, "cmdBrowseSCRDir", QStringLiteral("B&rowse"));
    Text1 = box(output, "Text1", QStringLiteral("C:\\PROGRAM FILES\\AUTOCAD\\SUPPORT\\TESSALINE.SCR (Recommended)"));
    optAltOutputPath = option(output, "optAltOutputPath",
                              QStringLiteral("Alternate Batch Script Output (eg: N:\\SCRIPTS\\tessaline.scr)"),
                              QStringLiteral("Alternate output path select"));
    tbAltOutput = box(output, "tbAltOutput", QStringLiteral("Alternate output path (Possibly a Network drive)"));

    QGroupBox *editor = frame(page, "fraTextEditor", QStringLiteral("Text Editor (Example: NOTEPAD.EXE)"));
    Text2 = box(editor, "Text2", QStringLiteral("NOTEPAD.EXE (Recomended as it is in the path)"));
    Command1 = button(editor, "Command1", QStringLiteral("Bro&wse"));

    // Each entry is a name, x, y, width and height in twips, plus an optional sixth number: the
    // widest the control may grow to, as the notes on "Other" and Label8 show. The frames stack
    // with a 75-twip gap. For example, fraCompatibility spans 480 to 1095, and fraAutoCADExe
    // starts at 1170.
    placePage(page, {
                        {"fraCompatibility", 120, 480, 6255, 615},
                        {"chkLT", 240, 270, 3855, 255, 5895},
                        {"fraAutoCADExe", 120, 1170, 6255, 1395},
                        {"tbAutoCadEXE", 240, 285, 4815, 315},
                        {"cmdBrowseAcadEXE", 5160, 270, 975, 345},
                        {"lblSwitches", 240, 690, 5895, 255, 5895},
                        {"tbSwitches", 240, 960, 5895, 315},
                        {"fraScriptDir", 120, 2640, 6255, 1050},
                        {"optScriptDirDefault0", 240, 285, 3855, 255, 4815},
                        // "Other" may grow to 960 in a wide font: its box stands right of that.
                        {"optScriptDirDefault1", 240, 645, 855, 255, 960},
                        {"tbScriptDir", 1215, 615, 3840, 315},
                        {"cmdBrowseSCRIPTSDir", 5160, 600, 975, 345},
                        {"fraOutput", 120, 3765, 6255, 1785},
                        {"optNormalOutputPath", 240, 300, 3855, 255, 4815},
                        {"cmdBrowseSCRDir", 5160, 255, 975, 345},
                        {"Text1", 240, 630, 5895, 315},
                        {"optAltOutputPath", 240, 1035, 5895, 255, 5895},
                        {"tbAltOutput", 240, 1335, 5895, 315},
                        {"fraTextEditor", 120, 5625, 6255, 795},
                        {"Text2", 240, 300, 4815, 315},
                        {"Command1", 5160, 285, 975, 345},
                    });
    return page;
}

QWidget *frmOptions::buildPrefsPage()
{
    auto *page = named(new QWidget, "tabPrefs");
    QGroupBox *load = frame(page, "fraLoad", QStringLiteral("To Load Drawings"));
    optLoadOpen[0] = option(load, "optLoadOpen0", QStringLiteral("Use \"OPEN...\" (with DBMOD)"));
    optLoadOpen[1] = option(load, "optLoadOpen1", QStringLiteral("Use \"RECOVER...\" (with DBMOD)"));
    // Index 3 is made before index 2 because Qt's default tab order follows creation order. Focus
    // then moves top to bottom (Velquintar at y 810, then Label8, then Other at y 1110), even
    // though the array indexes do not follow that order.
    optLoadOpen[3] = option(load, "optLoadOpen3", QStringLiteral("Use Velquintar"));
    Label8 = label(load, "Label8", QStringLiteral("(what is this?)"));
    // The hand cursor marks the label as something to click.
    Label8->setCursor(Qt::PointingHandCursor);
    optLoadOpen[2] = option(load, "optLoadOpen2", QStringLiteral("Other"));
    tbOpenOther = box(load, "tbOpenOther");
    // The group belongs to the dialog. Each button's id equals its array index, so checkedId()
    // gives the index of the chosen load method, or -1 when none is checked. All four options must
    // exist before this loop runs.
    m_loadGroup = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i)
        m_loadGroup->addButton(optLoadOpen[i], i);

    QGroupBox *warn = frame(page, "fraWarnings", QStringLiteral("Display Syntax Warnings"));
    chkWarnDoubleSpace =
        check(warn, "chkWarnDoubleSpace", QStringLiteral("Warn when a \"Double Space\" exists in user script."),
              QStringLiteral("This option will enable a simple check on your script, and display any potential "
                             "problems, when you attempt to \"create\" it."));
    chkWarnBlankLine =
        check(warn, "chkWarnBlankLine", QStringLiteral("Warn when \"Blank Line\" exists in user script."));
    chkWarnSpaceInBlank = check(warn, "chkWarnSpaceInBlank",
                                QStringLiteral("Warn when a \"Space\" on a blank line exists in user script."));
    chkWarnLineEndsWithSpace =
        check(warn, "chkWarnLineEndsWithSpace", QStringLiteral("Warn when line ends with \"Space\" in user script."));
    chkWarnFolderNotExist =
        wrapCheck(warn, "chkWarnFolderNotExist",
                  QStringLiteral("Warn when referencing a folder in the output script that doesn't exist."), 5895);
    chkVerifyFilesInQueue = wrapCheck(
        warn, "chkVerifyFilesInQueue",
        QStringLiteral("Warn (with options) when a file in the Queue is Read-Only, or does not exist."), 5895);
    chkScanForRogueTags = check(warn, "chkScanForRogueTags",
                                QStringLiteral("Warn when PROJECT TAGs were not replaced in output script."));
    // The caption is the start text, 17 spaces, then "files.". The spaces leave a gap in the
    // painted text where the file-limit box will sit.
    chkResourcesStarved = check(warn, "chkResourcesStarved",
                                QLatin1String(kFileLimitCaptionStart) + QString(kFileLimitBlanks, QLatin1Char(' ')) +
                                    QStringLiteral("files."));
    // Made after the check box, so it stands above the blanks of the caption.
    tbResourceFileLimit = box(warn, "tbResourceFileLimit");
    // Right alignment keeps the number next to the "files." that follows the gap.
    tbResourceFileLimit->setAlignment(Qt::AlignRight);
    chkWarnLTLisp = check(warn, "chkWarnLTLisp", QStringLiteral("Warn when attempting to use Lisp with LT."));

    QGroupBox *fav = frame(page, "fraFavorites", QStringLiteral("Favorites"));
    chkFavorites =
        check(fav, "chkFavorites", QStringLiteral("Automatically add Directory Names to \"Favorites\" List"));

    QGroupBox *delay = frame(page, "fraDelay", QStringLiteral("When \"Delay\" Checkbox Enabled"));
    label(delay, "lblDelay", QStringLiteral(" Delay Value ="));
    // The delay is entered in milliseconds, as both the tooltip and the label beside it say.
    tbDelay = box(delay, "tbDelay", QStringLiteral("(milliseconds)"));
    tbDelay->setAlignment(Qt::AlignRight);
    label(delay, "lblMilliseconds", QStringLiteral("(milliseconds)"));

    // The rectangle given here for tbResourceFileLimit (x 3000, width 750) holds only until
    // placeFileLimitBox moves it over the caption's gap. The two-line check boxes are 450 high, so
    // the rows after them move down by 480 each.
    placePage(page, {
                        {"fraLoad", 120, 480, 6255, 1440},
                        {"optLoadOpen0", 240, 270, 3255, 255, 5895},
                        {"optLoadOpen1", 240, 540, 3255, 255, 5895},
                        // The two options with a neighbour on their right may grow in a wide font:
                        // the neighbours stand right of the widest caption.
                        {"optLoadOpen3", 240, 810, 1575, 255, 1875},
                        {"Label8", 2160, 810, 1335, 255, 2415},
                        {"optLoadOpen2", 240, 1110, 855, 255, 960},
                        {"tbOpenOther", 1215, 1080, 2340, 285},
                        {"fraWarnings", 120, 1995, 6255, 3375},
                        {"chkWarnDoubleSpace", 240, 270, 5895, 255},
                        {"chkWarnBlankLine", 240, 555, 5895, 255},
                        {"chkWarnSpaceInBlank", 240, 840, 5895, 255},
                        {"chkWarnLineEndsWithSpace", 240, 1125, 5895, 255},
                        {"chkWarnFolderNotExist", 240, 1410, 5895, 450},
                        {"chkVerifyFilesInQueue", 240, 1890, 5895, 450},
                        {"chkScanForRogueTags", 240, 2370, 5895, 255},
                        {"chkResourcesStarved", 240, 2685, 5895, 255},
                        {"tbResourceFileLimit", 3000, 2655, 750, 315},
                        {"chkWarnLTLisp", 240, 3000, 5895, 255},
                        {"fraFavorites", 120, 5445, 6255, 615},
                        {"chkFavorites", 240, 270, 5895, 255},
                        {"fraDelay", 120, 6135, 6255, 705},
                        // The label may grow in a wide font: the box and its unit stand right of it.
                        {"lblDelay", 240, 315, 1215, 255, 1500},
                        {"tbDelay", 1800, 285, 975, 315},
                        {"lblMilliseconds", 2880, 315, 1455, 255, 1800},
                    });
    return page;
}

QWidget *frmOptions::buildGuiPage()
{
    auto *page = named(new QWidget, "tabGUI");
    QGroupBox *preview = frame(page, "fraPreview", QStringLiteral("DWG Preview Window"));
    chkShowPreview =
        check(preview, "chkShowPreview", QStringLiteral("Show Drawing Preview Window when program starts."));

    QGroupBox *sort = frame(page, "fraAutoSort", QStringLiteral("Auto Sort Files in Queue"));
    chkAutoSortEnabled = check(sort, "chkAutoSortEnabled", QStringLiteral("Enabled"));
    // Names and captions share an index, and both lists must have four entries to match the loop
    // and the optSort array.
    static const char *const sortNames[] = {"optSort0", "optSort1", "optSort2", "optSort3"};
    const QString sortCaptions[] = {QStringLiteral("Standard - Ascending"), QStringLiteral("Standard - Descending"),
                                    QStringLiteral("\"Smart-Sort\" - Ascending"),
                                    QStringLiteral("\"Smart-Sort\" - Descending")};
    // Ids 0 to 3 equal the array index. The table puts 0 and 1 (Standard) in the left column at x
    // 240 and 2 and 3 (Smart-Sort) in the right column at x 3240, so the id tells which kind and
    // direction is chosen.
    m_sortGroup = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        optSort[i] = option(sort, sortNames[i], sortCaptions[i]);
        m_sortGroup->addButton(optSort[i], i);
    }

    QGroupBox *meta = frame(page, "fraMeta", QStringLiteral("META Commands"));
    chkMetaEnable = check(meta, "chkMetaEnable", QStringLiteral("Enable \"META Commands\""));
    chkMetaImmediate = check(meta, "chkMetaImmediate", QStringLiteral("Enable Live META Update"));
    label(meta, "lblMetaNote", QStringLiteral(" (Tessaline Interface will change as commands are typed)"));

    QGroupBox *advanced = frame(page, "fraAdvanced", QStringLiteral("Advanced"));
    chkAutoMinimize =
        check(advanced, "chkAutoMinimize", QStringLiteral("Minimize Tessaline after creating Batch Script."));
    Check1 = check(advanced, "Check1", QStringLiteral("Launch Batch Script in Text Editor when Created."));

    placePage(page, {
                        {"fraPreview", 120, 480, 6255, 615},
                        {"chkShowPreview", 240, 270, 5895, 255},
                        {"fraAutoSort", 120, 1170, 6255, 1185},
                        {"chkAutoSortEnabled", 240, 270, 1575, 255, 2895},
                        {"optSort0", 240, 570, 2895, 255},
                        {"optSort1", 240, 855, 2895, 255},
                        {"optSort2", 3240, 570, 2895, 255},
                        {"optSort3", 3240, 855, 2895, 255},
                        {"fraMeta", 120, 2430, 6255, 1230},
                        {"chkMetaEnable", 240, 270, 5895, 255},
                        {"chkMetaImmediate", 240, 570, 5895, 255},
                        {"lblMetaNote", 240, 855, 5895, 255},
                        {"fraAdvanced", 120, 3735, 6255, 915},
                        {"chkAutoMinimize", 240, 270, 5895, 255},
                        {"Check1", 240, 570, 5895, 255},
                    });
    return page;
}

QWidget *frmOptions::buildLogPage()
{
    auto *page = named(new QWidget, "tabLog");
    // The logging controls have no frame and are placed straight on the page, so their offsets are
    // page coordinates.
    chkEnableLogging = check(page, "chkEnableLogging", QStringLiteral("Enable Logging"));
    label(page, "lblLogFile",
          QStringLiteral("Logging will create a file in the DATA directory called \"tessaline.log\"."), true);
    label(page, "lblLogWarning",
          QStringLiteral("WARNING: Don't turn this feature on unless you would like to record all your application "
                         "settings and data each time a script is created!"),
          true);
    placePage(page, {
                        {"chkEnableLogging", 360, 600, 3000, 255},
                        {"lblLogFile", 360, 1020, 5895, 435},
                        {"lblLogWarning", 360, 1560, 5895, 675},
                    });
    return page;
}

QWidget *frmOptions::buildResetPage()
{
    auto *page = named(new QWidget, "tabReset");
    // The first button is set apart: 840 twips separate its top from the next button's top, while
    // the other four are 600 apart.
    cmdResetRegistry = button(page, "cmdResetRegistry", QStringLiteral("Reset ALL Tessaline Registry Settings"));
    cmdResetQPPos = button(page, "cmdResetQPPos", QStringLiteral("Reset Both QuickPicks Positions ONLY"));
    cmdResetSCREditPos = button(page, "cmdResetSCREditPos", QStringLiteral("Reset Script Editor Box Position ONLY"));
    cmdResetAPPPos = button(page, "cmdResetAPPPos", QStringLiteral("Reset Tessaline App Size/Pos ONLY"));
    cmdResetDWGPreviewPos = button(page, "cmdResetDWGPreviewPos", QStringLiteral("Reset DWG Preview Size/Pos ONLY"));
    placePage(page, {
                        {"cmdResetRegistry", 960, 720, 4575, 495},
                        {"cmdResetQPPos", 960, 1560, 4575, 495},
                        {"cmdResetSCREditPos", 960, 2160, 4575, 495},
                        {"cmdResetAPPPos", 960, 2760, 4575, 495},
                        {"cmdResetDWGPreviewPos", 960, 3360, 4575, 495},
                    });
    return page;
}

QWidget *frmOptions::buildBackupPage()
{
    auto *page = named(new QWidget, "tabBackup");
    // Word joiners keep the folder name "/BACKUP/" on one line when the text wraps.
    label(page, "lblBackup",
          QStringLiteral("Pressing \"Backup\" copies your User Scripts into a folder called /\u2060BACKUP\u2060/ (one "
                         "folder per backup, named by its date and time)."),
          true);
    // Both buttons are 2655 twips wide and start at x 1920, so they sit one above the other,
    // centred under the label.
    cmdBackup = button(page, "cmdBackup", QStringLiteral("Backup"));
    cmdExploreBackup = button(page, "cmdExploreBackup", QStringLiteral("View Backup(s)"));
    placePage(page, {
                        {"lblBackup", 480, 720, 5535, 675},
                        {"cmdBackup", 1920, 1560, 2655, 495},
                        {"cmdExploreBackup", 1920, 2220, 2655, 495},
                    });
    return page;
}

// The file-limit box stands over the blanks of its check box's caption.
void frmOptions::placeFileLimitBox()
{
    // The style option is filled the way the check box paints itself. The style can then say where
    // the caption starts after the indicator, which differs between styles.
    QStyleOptionButton opt;
    opt.initFrom(chkResourcesStarved);
    opt.rect = chkResourcesStarved->rect();
    opt.text = chkResourcesStarved->text();
    const QRect contents =
        chkResourcesStarved->style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, chkResourcesStarved);
    // All widths come from the check box's current font, so the box follows the font the caption
    // is really drawn in.
    const QFontMetrics fm = chkResourcesStarved->fontMetrics();
    const int blank = fm.horizontalAdvance(QLatin1Char(' '));
    // The box starts one blank past the caption's opening text, inside the first of the 17 spaces.
    // The x() and y() values are in the warnings frame, which is also the box's parent, so no
    // mapping is needed.
    const int left = chkResourcesStarved->x() + contents.left() +
                     fm.horizontalAdvance(QLatin1String(kFileLimitCaptionStart)) + blank;
    // Fifteen blanks of room leave one blank before the box and one before "files.". For example,
    // a 4-pixel blank gives 60 pixels of room.
    const int room = (kFileLimitBlanks - 2) * blank;
    // The box must fit five digits plus 10 pixels of margin. With 7-pixel digits that is 45
    // pixels, so 60 pixels of room wins. In a font with narrow spaces, the digits set the width,
    // and the box may then cover part of "files.".
    const int needed = fm.horizontalAdvance(QStringLiteral("00000")) + 10;
    const int height = tbResourceFileLimit->height();
    // The box keeps its own height and is centred vertically on the check box. This reads the
    // check box's current geometry, so it must run after the page has been placed.
    const int top = chkResourcesStarved->y() + (chkResourcesStarved->height() - height) / 2;
    tbResourceFileLimit->setGeometry(left, top, std::max(room, needed), height);
}

} // namespace tess
