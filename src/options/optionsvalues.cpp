/*
 * Turns the dialog's OptionsValues into applied and stored settings. withEmptyBoxesFilled supplies
 * defaults, checkOptions finds the first field that cannot be applied, applyOptions copies the
 * values into MainSettings, and storeOptions writes those members to the settings store.
 * checkOptions and applyOptions both fill empty boxes first, so an empty delay or file limit
 * passes the check and is applied as its default. The text checks and messages used while the user
 * edits are also here.
 */
#include "options/optionsvalues.h"

#include "core/appenvironment.h"
#include "core/mainsettings.h"
#include "core/settingskeys.h"
#include "core/settingsstore.h"

#include <QDir>

namespace tess {

namespace {

// The largest value a qint16 holds; applyOptions casts the file limit to qint16.
constexpr int kBoxNumberMax = 32767;

qint16 box(bool ticked) { return ticked ? 1 : 0; }

} // namespace

OptionsValues withEmptyBoxesFilled(OptionsValues v)
{
    if (v.delay.isEmpty())
        v.delay = QStringLiteral("2000");
    if (v.resourceFileLimit.isEmpty())
        v.resourceFileLimit = QStringLiteral("10");
    return v;
}

bool isBoxNumber(const QString &text)
{
    if (text.isEmpty())
        return false;
    // Counts digits from the first non-zero one, so "00042" has 2 significant digits and passes. A
    // text such as "12345678901" is refused by its 11 significant digits; without this count toInt
    // would fail, return 0 and let it pass.
    qsizetype significant = 0;
    for (QChar c : text) {
        // Only ASCII digits are taken, so a sign, a space or a decimal point makes the text fail.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        if (significant > 0 || c != QLatin1Char('0'))
            ++significant;
    }
    // Example: "32768" has 5 significant digits but is above 32767 and fails; "000" has none and
    // is 0.
    return significant <= 5 && text.toInt() <= kBoxNumberMax;
}

std::optional<OptionsRefusal> checkOptions(const OptionsValues &given)
{
    // Checking the filled copy means an empty delay or file limit is judged as "2000" or "10".
    const OptionsValues v = withEmptyBoxesFilled(given);
    if (!switchesAreValid(v.switches))
        return OptionsRefusal{OptionsField::Switches, switchesMessage()};
    // Checked only when "Other" is chosen; with the default folder, whatever tbScriptDir holds is
    // ignored.
    if (v.scriptDirOther && (v.scriptDir.isEmpty() || !QDir::isAbsolutePath(QDir::fromNativeSeparators(v.scriptDir))))
        return OptionsRefusal{OptionsField::ScriptDir,
                              QStringLiteral("Please enter the full path of the folder for your User Scripts beside "
                                             "\"Other\", or select \"Default /SCRIPTS/ directory.\"")};
    if (!isBoxNumber(v.resourceFileLimit))
        return OptionsRefusal{OptionsField::ResourceFileLimit,
                              QStringLiteral("The number of files in \"Warn when attempting to open more than ... "
                                             "files.\" must be a whole number from 0 to 32767.")};
    if (v.delayEditable && !isBoxNumber(v.delay))
        return OptionsRefusal{OptionsField::Delay,
                              QStringLiteral("The \"Delay Value\" must be a whole number of milliseconds from 0 to "
                                             "32767.")};
    return std::nullopt;
}

QString chosenScriptsFolder(const OptionsValues &v)
{
    if (v.scriptDirOther)
        return v.scriptDir;
    // "SCRIPTS" is appended directly to programPath(); no separator is added here.
    return AppEnvironment::programPath() + QStringLiteral("SCRIPTS");
}

void applyOptions(const OptionsValues &given, MainSettings &s)
{
    // Fills again because callers may pass unfilled values: a delay of "" is applied as "2000".
    const OptionsValues v = withEmptyBoxesFilled(given);
    s.SCROutputPathNorm = v.normalOutputFile;
    s.SCROutputPathAlt = v.altOutputFile;
    s.AutoCADEXE = v.autoCadExe;
    s.Switches = v.switches;
    s.SCRIPTSDir = chosenScriptsFolder(v);
    // The member follows the choice, so every reader of the script folder sees the one now in use.
    s.SCRIPTSPathOption = v.scriptDirOther;
    s.TextEditor = v.textEditor;
    s.AutoLaunchEditor = box(v.autoLaunchEditor);
    s.AutoADDFavorites = box(v.autoAddFavorites);
    s.DWGPreviewShow = box(v.showPreview);
    s.AutoSortEnabled = box(v.autoSortEnabled);
    s.AutoMinimize = box(v.autoMinimize);
    s.METAEnabled = box(v.metaEnabled);
    s.METAImmediate = box(v.metaImmediate);
    s.ResourceWarning = box(v.resourceWarning);
    // Text that passed isBoxNumber fits qint16; text that does not parse gives 0.
    s.ResourceFileLimit = static_cast<qint16>(v.resourceFileLimit.toInt());
    s.ScanForRogueTags = box(v.scanForRogueTags);
    s.EnableLogging = box(v.enableLogging);
    s.WarnBlankLine = box(v.warnBlankLine);
    s.WarnDoubleSpace = box(v.warnDoubleSpace);
    s.WarnLineEndsWithSpace = box(v.warnLineEndsWithSpace);
    s.WarnLTLisp = box(v.warnLtLisp);
    s.WarnSpaceInBlank = box(v.warnSpaceInBlank);
    s.VerifyFilesBit = box(v.verifyFiles);
    s.WarnFoldersNotExist = box(v.warnFolderNotExist);
    s.LT = box(v.lt);
    // An index outside 0 to 3, such as the -1 for no selection, leaves s.AutoSortType as it was.
    if (v.autoSortType >= 0 && v.autoSortType <= 3)
        s.AutoSortType = static_cast<qint16>(v.autoSortType);
    s.OutputToDefaultPath = v.normalOutput ? 1 : 0;
    // Copies from the members just set, so SCROutputPath matches whichever of the two output boxes
    // is chosen.
    s.SCROutputPath = v.normalOutput ? s.SCROutputPathNorm : s.SCROutputPathAlt;
    s.Delay = v.delay;
    s.OpenOther = v.openOther;
    // As with the sort type, -1 keeps the earlier load method.
    if (v.loadOpen >= 0 && v.loadOpen <= 3)
        s.LoadOpen = static_cast<qint16>(v.loadOpen);
}

// v is used only for the two index conditions; every value written comes from s, so applyOptions
// must run first.
QStringList storeOptions(const OptionsValues &v, const MainSettings &s)
{
    using M = MainSettings;
    QList<const StoredSetting *> entries =
        storedSettingsOf({&M::AutoLaunchEditor, &M::AutoADDFavorites, &M::DWGPreviewShow, &M::AutoSortEnabled});
    // Skipped under the same condition as in applyOptions, so a sort type that was not applied is
    // not written either.
    if (v.autoSortType >= 0 && v.autoSortType <= 3)
        entries << storedSettingsOf({&M::AutoSortType});
    entries << storedSettingsOf({&M::AutoMinimize,
                                 &M::WarnBlankLine,
                                 &M::WarnDoubleSpace,
                                 &M::WarnLineEndsWithSpace,
                                 &M::WarnLTLisp,
                                 &M::WarnSpaceInBlank,
                                 &M::VerifyFilesBit,
                                 &M::WarnFoldersNotExist,
                                 &M::METAEnabled,
                                 &M::METAImmediate,
                                 &M::ResourceWarning,
                                 &M::ResourceFileLimit,
                                 &M::ScanForRogueTags,
                                 &M::EnableLogging,
                                 &M::LT,
                                 &M::TextEditor,
                                 &M::AutoCADEXE,
                                 &M::Switches,
                                 &M::SCROutputPathNorm,
                                 &M::SCROutputPathAlt,
                                 &M::SCRIPTSPathOption,
                                 &M::SCRIPTSDir,
                                 &M::Delay});
    if (v.loadOpen >= 0 && v.loadOpen <= 3)
        entries << storedSettingsOf({&M::LoadOpen});
    entries << storedSettingsOf({&M::OpenOther});

    QStringList failed;
    SettingsStore &store = SettingsStore::instance();
    for (const StoredSetting *e : entries) {
        // Each entry's text comes from its member in s through storedText; a failed write is
        // recorded and the loop goes on to the next entry.
        if (!store.write(e->section, e->key, storedText(s, *e)))
            failed << QString(e->section) + QLatin1Char('\\') + e->key;
    }
    return failed;
}

// Only the first character is checked: "/x" passes, and so does a lone "/".
bool switchesAreValid(const QString &switches) { return switches.isEmpty() || switches.startsWith(QLatin1Char('/')); }

QString switchesMessage()
{
    return QStringLiteral("Switch box must be blank, or contain a valid Switch with Parameter.\r\n\r\n(See AutoCAD's "
                          "help for more information on this feature)");
}

// Comparison ignores case through toUpper, so "out.scr" passes; a text shorter than four
// characters is compared whole and fails.
bool outputNameIsBatchScript(const QString &path) { return path.right(4).toUpper() == QLatin1String(".SCR"); }

QString outputNameMessage()
{
    return QStringLiteral("Ooops.. Please confirm your path ends with the Tessaline batch output filename!\r\n  (eg. "
                          "\\tessaline.scr)\r\n(Or use the BROWSE button, and Tessaline will set it for you...)");
}

QString loadOpenCaption(int index, bool lt)
{
    // Any index other than 0 gives the RECOVER label.
    const QString name = index == 0 ? QStringLiteral("Use OPEN") : QStringLiteral("Use RECOVER");
    // Without lt the label gains a suffix: index 0 gives "Use OPEN (with DBMOD)".
    return lt ? name : name + QStringLiteral(" (with DBMOD)");
}

} // namespace tess
