/*
 * Builds the single table that ties each stored member of MainSettings to its section, key,
 * default text, encoding and accepted range, and converts member values to and from the text kept
 * in the store. storedSettings() builds the table once, on first use; findStoredSetting and
 * storedSettingsOf look entries up by member with a linear scan, and exitSaveSettings picks a
 * fixed subset in the order the end-of-run save writes them. storedText and applyStoredText
 * dispatch first on the entry's encoding and then on which MemberRef alternative it holds. The
 * parse helpers are shared with the other keys, which go straight through readSetting and
 * writeSetting.
 */
#include "core/settingskeys.h"

#include "core/messages.h"
#include "core/settingsstore.h"

#include <QLocale>
#include <QStandardPaths>
#include <cmath>
#include <limits>

namespace tess {

namespace {

// Widened to qint64 so they can serve as StoredSetting ranges and be compared with parsed values
// without overflow.
constexpr qint64 kInt16Min = std::numeric_limits<qint16>::min();
constexpr qint64 kInt16Max = std::numeric_limits<qint16>::max();
constexpr qint64 kInt32Min = std::numeric_limits<qint32>::min();
constexpr qint64 kInt32Max = std::numeric_limits<qint32>::max();

namespace Sec = SettingsSection;

// Common builder for the rows: converts the Latin-1 member name and key to QString and puts the
// target last, as StoredSetting's field order needs.
StoredSetting entry(const char *member, MemberRef target, QLatin1StringView section, const char *key,
                    const QString &def, SettingEncoding enc, qint64 min, qint64 max)
{
    return StoredSetting{QString::fromLatin1(member), section, QString::fromLatin1(key), def, enc, min, max, target};
}

// On/off switch kept in a 16-bit member. Any stored number is taken as it is: the readers test
// "= 1" (any other number is off) or "<> 0" (any other number is on) themselves, and the number
// goes back to the store unchanged.
StoredSetting onOff(const char *member, qint16 MainSettings::*m, QLatin1StringView section, const char *key,
                    const char *def)
{
    return entry(member, m, section, key, QString::fromLatin1(def), SettingEncoding::Switch, kInt16Min, kInt16Max);
}

// Full qint16 range: a stored "40000" fails parseStoredInteger, so applyStoredText returns false
// and the member keeps its value.
StoredSetting number16(const char *member, qint16 MainSettings::*m, QLatin1StringView section, const char *key,
                       const char *def)
{
    return entry(member, m, section, key, QString::fromLatin1(def), SettingEncoding::Number, kInt16Min, kInt16Max);
}

// Same as number16 but with the full qint32 range, for coordinates, sizes and counter settings.
StoredSetting number32(const char *member, qint32 MainSettings::*m, QLatin1StringView section, const char *key,
                       const char *def)
{
    return entry(member, m, section, key, QString::fromLatin1(def), SettingEncoding::Number, kInt32Min, kInt32Max);
}

// Range is 0 to last: for Face (last 4), a stored "5" or "-1" is refused, while "2.5" rounds half
// to even to 2 and is taken.
StoredSetting optionIndex(const char *member, qint16 MainSettings::*m, QLatin1StringView section, const char *key,
                          const char *def, qint16 last)
{
    return entry(member, m, section, key, QString::fromLatin1(def), SettingEncoding::OptionIndex, 0, last);
}

// Text takes any string, so the 0/0 range is never consulted.
StoredSetting text(const char *member, QString MainSettings::*m, QLatin1StringView section, const char *key,
                   const QString &def)
{
    return entry(member, m, section, key, def, SettingEncoding::Text, 0, 0);
}

// Literal defaults are decoded as UTF-8, whereas member names and keys are Latin-1.
StoredSetting text(const char *member, QString MainSettings::*m, QLatin1StringView section, const char *key,
                   const char *def)
{
    return text(member, m, section, key, QString::fromUtf8(def));
}

// A row names its member once: its name and its place come from the one word.
#define MEMBER(name) #name, &M::name

// Row order is the order the main window's load reads them, so a new row changes that order;
// reserve only sets capacity.
QList<StoredSetting> buildStoredSettings()
{
    using M = MainSettings;
    QList<StoredSetting> t;
    t.reserve(120);
    // Most rows use the helpers; the three special encodings use entry directly: Counter
    // (TotalFilesProcessed, parsed as a double, so its 0/0 range is unused), OptionButton (range
    // -1 to 0) and TrueFalse (SCRIPTSPathOption).
    t << number32(MEMBER(LeftCoord), Sec::Startup, "Left", "520")
      << number32(MEMBER(TopCoord), Sec::Startup, "Top", "520")
      << number32(MEMBER(HDividerTop), Sec::Startup, "HDividerTop", "3600")
      << number32(MEMBER(HLeftDividerTop), Sec::Startup, "HLeftDividerTop", "3600")
      << onOff(MEMBER(SimpleMode), Sec::Startup, "SimpleMode", "0")
      << onOff(MEMBER(SimpleScriptPathOverride), Sec::Startup, "SimpleScriptPathOverride", "0")
      << text(MEMBER(DWGPattern), Sec::Startup, "DWGPattern", "*.dwg")
      << text(MEMBER(SCRPattern), Sec::Startup, "SCRPattern", "")
      << text(MEMBER(PreBatch), Sec::Startup, "Initialize", "_SDI 1")
      << text(MEMBER(PreUserScript), Sec::Startup, "PreUserScript", "ZOOM E")
      << text(MEMBER(PostUserScript), Sec::Startup, "PostUserScript", "")
      << text(MEMBER(PostBatch), Sec::Startup, "Uninitialize", "_SDI 0")
      << entry(MEMBER(TotalFilesProcessed), Sec::Startup, "Counter", QStringLiteral("0"), SettingEncoding::Counter, 0,
               0)
      << onOff(MEMBER(TestRun), Sec::Startup, "TestRun", "0") << onOff(MEMBER(UseDelay), Sec::Startup, "UseDelay", "0")
      << onOff(MEMBER(SAVEAS), Sec::Startup, "SAVEAS", "0") << text(MEMBER(NamePrefix), Sec::Startup, "NamePrefix", "")
      << text(MEMBER(NameSuffix), Sec::Startup, "NameSuffix", "")
      << onOff(MEMBER(OverWriteFiles), Sec::Startup, "OverWriteFiles", "1")
      << text(MEMBER(SaveAsType), Sec::Startup, "SaveAsType", dontChangeFormatText())
      << entry(MEMBER(SaveAsOriginalLocation), Sec::Startup, "SaveAsOriginalLocation", QStringLiteral("-1"),
               SettingEncoding::OptionButton, -1, 0)
      << onOff(MEMBER(DebugComments), Sec::Startup, "DebugComments", "1")
      << onOff(MEMBER(IncludeStatus), Sec::Startup, "IncludeStatus", "0") << onOff(MEMBER(LT), Sec::Startup, "LT", "0")
      << onOff(MEMBER(AutoLaunchEditor), Sec::Startup, "AutoLaunchEditor", "0")
      << onOff(MEMBER(AutoADDFavorites), Sec::Startup, "AutoADDFavorites", "1")
      << onOff(MEMBER(EnableDelay), Sec::Startup, "EnableDelay", "1")
      << onOff(MEMBER(AutoMinimize), Sec::Startup, "AutoMinimize", "0")
      << text(MEMBER(AutoCADEXE), Sec::Paths, "AutoCADEXE", "") << text(MEMBER(Switches), Sec::Paths, "Switches", "")
      << text(MEMBER(SCROutputPathNorm), Sec::Paths, "OutputNorm", "")
      << text(MEMBER(SCROutputPathAlt), Sec::Paths, "OutputAlt", "")
      << entry(MEMBER(SCRIPTSPathOption), Sec::Paths, "SCRIPTSPathOption", QStringLiteral("False"),
               SettingEncoding::TrueFalse, 0, 0)
      << text(MEMBER(SCRIPTSDir), Sec::Paths, "SCRIPTSPath", "")
      << optionIndex(MEMBER(Face), Sec::Startup, "Face", "0", 4)
      << onOff(MEMBER(OutputToDefaultPath), Sec::Startup, "OutputToDefaultPath", "1")
      << text(MEMBER(Delay), Sec::Startup, "Delay", "2000")
      << onOff(MEMBER(WarnBlankLine), Sec::Startup, "WarnBlankLine", "1")
      << onOff(MEMBER(WarnDoubleSpace), Sec::Startup, "WarnDoubleSpace", "1")
      << onOff(MEMBER(WarnLineEndsWithSpace), Sec::Startup, "WarnLineEndsWithSpace", "1")
      << onOff(MEMBER(WarnLTLisp), Sec::Startup, "WarnLTLisp", "1")
      << onOff(MEMBER(WarnSpaceInBlank), Sec::Startup, "WarnSpaceInBlank", "1")
      << onOff(MEMBER(VerifyFilesBit), Sec::Startup, "VerifyFiles", "1")
      << onOff(MEMBER(WarnFoldersNotExist), Sec::Startup, "WarnFolderNotExist", "0")
      << onOff(MEMBER(METAEnabled), Sec::Startup, "METAEnabled", "0")
      << onOff(MEMBER(METAImmediate), Sec::Startup, "METAImmediate", "0")
      << onOff(MEMBER(ResourceWarning), Sec::Startup, "ResourceWarning", "1")
      << number16(MEMBER(ResourceFileLimit), Sec::Startup, "ResourceFileLimit", "5")
      << onOff(MEMBER(ScanForRogueTags), Sec::Startup, "ScanForRogueTags", "1")
      << onOff(MEMBER(EnableLogging), Sec::Startup, "EnableLogging", "0")
      << text(MEMBER(SourcePath), Sec::Paths, "Source", defaultSourcePath())
      << text(MEMBER(TextEditor), Sec::Programs, "TextEditor", defaultTextEditor())
      << number32(MEMBER(FormHeight), Sec::Startup, "Height", "10128")
      << number32(MEMBER(FormWidth), Sec::Startup, "Width", "13084")
      << onOff(MEMBER(ShowSCRComplete), Sec::Startup, "ShowSCRComplete", "1")
      << onOff(MEMBER(DWGPreviewShow), Sec::Startup, "DWGPreviewShow", "1")
      << onOff(MEMBER(AutoSortEnabled), Sec::Startup, "AutoSortEnabled", "0")
      << optionIndex(MEMBER(AutoSortType), Sec::Startup, "AutoSortType", "0", 3)
      << onOff(MEMBER(TipsShow), Sec::Startup, "TipsShow", "1")
      << text(MEMBER(DWGOutFolder), Sec::Paths, "DWGOutFolder", "")
      << text(MEMBER(FIRSTFILECHARS), Sec::UserTags, "FirstFileChars", "4")
      << text(MEMBER(LASTFILECHARS), Sec::UserTags, "LastFileChars", "2")
      << text(MEMBER(SHEETCHARS), Sec::UserTags, "SheetChars", "3")
      << onOff(MEMBER(TRIMZEROS), Sec::UserTags, "TrimZeros", "1")
      << number32(MEMBER(COUNTERSTART), Sec::UserTags, "CounterStart", "1")
      << number32(MEMBER(COUNTERSTEP), Sec::UserTags, "CounterStep", "1")
      << onOff(MEMBER(PADCOUNTER), Sec::UserTags, "PadCounterEnabled", "0")
      << number16(MEMBER(PADDIGITS), Sec::UserTags, "PadDigits", "2");
    // Defaults for TAG1 to TAG6 only; every later tag defaults to empty text.
    static const char *const sampleTags[] = {"GADGETS && CO.", "DOODAD DIVISION", "MODEL-A",
                                             "REVISION B",     "A. DESIGNER",     "B. CHECKER"};
    // Adds TAG1 to TAG50, each with key equal to its name and target TagMember{i}; i is 0-based,
    // so TAG7 is index 6 and gets an empty default.
    for (int i = 0; i < 50; ++i) {
        const QString name = QStringLiteral("TAG%1").arg(i + 1);
        const QString def = i < 6 ? QString::fromLatin1(sampleTags[i]) : QString();
        t << StoredSetting{name, Sec::UserTags, name, def, SettingEncoding::Text, 0, 0, TagMember{i}};
    }
    // These two rows come after the tags, so the load reads them last.
    t << optionIndex(MEMBER(LoadOpen), Sec::Startup, "LoadMethod_Open", "2", 3)
      << text(MEMBER(OpenOther), Sec::Startup, "LoadMethod_Other", "_OPEN");
    return t;
}

#undef MEMBER

// Reached from memberText only for the qint16 and qint32 alternatives; prints plain decimal, e.g.
// -1 gives "-1".
template <typename T> QString integerMemberText(const MainSettings &s, T MainSettings::*m)
{
    return QString::number(s.*m);
}

} // namespace

const QList<StoredSetting> &storedSettings()
{
    // A function-local static is built once, thread-safely, and never changed afterward, so
    // pointers that findStoredSetting returns into it stay valid for the whole run.
    static const QList<StoredSetting> table = buildStoredSettings();
    return table;
}

// Variant equality holds only when both hold the same alternative with the same member pointer, or
// the same tag index. Returns the first match, or nullptr when the member has no row.
const StoredSetting *findStoredSetting(const MemberRef &member)
{
    for (const StoredSetting &e : storedSettings())
        if (e.target == member)
            return &e;
    return nullptr;
}

// Q_ASSERT is active only in debug builds; in a release build a member with no row is skipped, so
// the result can be shorter than the list given.
QList<const StoredSetting *> storedSettingsOf(std::initializer_list<MemberRef> members)
{
    QList<const StoredSetting *> l;
    l.reserve(qsizetype(members.size()));
    for (const MemberRef &m : members) {
        const StoredSetting *e = findStoredSetting(m);
        // A member that is not stored is a programming error.
        Q_ASSERT(e);
        if (e)
            l << e;
    }
    return l;
}

// Built once on first call; the order given is the order the exit save writes, with Face last.
const QList<const StoredSetting *> &exitSaveSettings()
{
    using M = MainSettings;
    static const QList<const StoredSetting *> list = storedSettingsOf({&M::LeftCoord,
                                                                       &M::TopCoord,
                                                                       &M::FormHeight,
                                                                       &M::FormWidth,
                                                                       &M::HDividerTop,
                                                                       &M::HLeftDividerTop,
                                                                       &M::DWGPattern,
                                                                       &M::SCRPattern,
                                                                       &M::PreBatch,
                                                                       &M::PreUserScript,
                                                                       &M::PostUserScript,
                                                                       &M::PostBatch,
                                                                       &M::LoadOpen,
                                                                       &M::OpenOther,
                                                                       &M::TestRun,
                                                                       &M::UseDelay,
                                                                       &M::SAVEAS,
                                                                       &M::NamePrefix,
                                                                       &M::NameSuffix,
                                                                       &M::OverWriteFiles,
                                                                       &M::SaveAsType,
                                                                       &M::SaveAsOriginalLocation,
                                                                       &M::DebugComments,
                                                                       &M::IncludeStatus,
                                                                       &M::TotalFilesProcessed,
                                                                       &M::SourcePath,
                                                                       &M::DWGOutFolder,
                                                                       &M::OutputToDefaultPath,
                                                                       &M::Face});
    return list;
}

// Unencoded text: TAG entries index the TAG array, bool gives "True"/"False", double goes through
// counterText, and both integer widths print as decimal.
QString memberText(const MainSettings &s, const StoredSetting &entry)
{
    return std::visit(
        [&s](auto &&ref) -> QString {
            using R = std::decay_t<decltype(ref)>;
            if constexpr (std::is_same_v<R, TagMember>)
                return s.TAG[ref.index];
            else if constexpr (std::is_same_v<R, QString MainSettings::*>)
                return s.*ref;
            else if constexpr (std::is_same_v<R, bool MainSettings::*>)
                return (s.*ref) ? QStringLiteral("True") : QStringLiteral("False");
            else if constexpr (std::is_same_v<R, double MainSettings::*>)
                return counterText(s.*ref);
            else
                return integerMemberText(s, ref);
        },
        entry.target);
}

// integerValue reads whichever integer width the target holds and yields 0 for any other
// alternative, so a numeric encoding on a non-integer member writes "0".
QString storedText(const MainSettings &s, const StoredSetting &entry)
{
    auto integerValue = [&]() -> qint64 {
        if (auto p = std::get_if<qint16 MainSettings::*>(&entry.target))
            return s.**p;
        if (auto p = std::get_if<qint32 MainSettings::*>(&entry.target))
            return s.**p;
        return 0;
    };
    switch (entry.encoding) {
    // Example: UseDelay holding -1 is written as "1", while any other switch holding -1 is written
    // back as "-1".
    case SettingEncoding::Switch:
        // The ticked delay box is 1 in the store although its member holds -1 while the program
        // runs; every other switch goes back as the number it holds.
        if (entry.target == MemberRef(&MainSettings::UseDelay))
            return integerValue() != 0 ? QStringLiteral("1") : QStringLiteral("0");
        return QString::number(integerValue());
    // Any non-zero value is written as "-1"; for example, a member holding 1 is stored as "-1".
    case SettingEncoding::OptionButton: return integerValue() != 0 ? QStringLiteral("-1") : QStringLiteral("0");
    case SettingEncoding::OptionIndex:
    case SettingEncoding::Number: return QString::number(integerValue());
    case SettingEncoding::TrueFalse:
    case SettingEncoding::Counter:
    // These three delegate to memberText: TrueFalse gives "True"/"False", Counter gives
    // counterText, Text gives the string itself.
    case SettingEncoding::Text: return memberText(s, entry);
    }
    // Reached only when the encoding holds a value outside the enumerators.
    return QString();
}

// The member is written only on the paths that return true; every false return leaves it as it
// was.
bool applyStoredText(MainSettings &s, const StoredSetting &entry, const QString &text)
{
    switch (entry.encoding) {
    case SettingEncoding::Switch:
    case SettingEncoding::OptionButton:
    case SettingEncoding::OptionIndex:
    case SettingEncoding::Number: {
        // Checked first against the row's own range; for example, Face with "7" fails here because
        // its maximum is 4.
        const std::optional<qint64> v = parseStoredInteger(text, entry.minimum, entry.maximum);
        if (!v)
            return false;
        if (auto p = std::get_if<qint16 MainSettings::*>(&entry.target)) {
            // Keeps the narrowing cast below within the member's width even when the row's range
            // is wider.
            if (*v < kInt16Min || *v > kInt16Max)
                return false;
            s.**p = static_cast<qint16>(*v);
            return true;
        }
        if (auto p = std::get_if<qint32 MainSettings::*>(&entry.target)) {
            if (*v < kInt32Min || *v > kInt32Max)
                return false;
            s.**p = static_cast<qint32>(*v);
            return true;
        }
        // A numeric encoding on a target that is neither integer width is refused.
        return false;
    }
    case SettingEncoding::TrueFalse: {
        // "true", "FALSE" and numeric text are taken; "1" gives true, "0" gives false and "yes"
        // gives nullopt, which returns false.
        const std::optional<bool> v = parseStoredBoolean(text);
        auto p = std::get_if<bool MainSettings::*>(&entry.target);
        if (!v || !p)
            return false;
        s.**p = *v;
        return true;
    }
    case SettingEncoding::Counter: {
        // The fraction is kept: "12.5" sets the counter to 12.5 with no rounding.
        const std::optional<double> v = parseStoredDouble(text);
        auto p = std::get_if<double MainSettings::*>(&entry.target);
        if (!v || !p)
            return false;
        s.**p = *v;
        return true;
    }
    case SettingEncoding::Text:
        // Any text is accepted for Text, including an empty string.
        if (auto p = std::get_if<TagMember>(&entry.target)) {
            s.TAG[p->index] = text;
            return true;
        }
        if (auto p = std::get_if<QString MainSettings::*>(&entry.target)) {
            s.**p = text;
            return true;
        }
        return false;
    }
    return false;
}

// The text is trimmed and capped at 64 characters before the character filter, so long input is
// refused without conversion. Commas, "inf", "nan" and "0x" forms all fail the filter.
std::optional<double> parseStoredDouble(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 64)
        return std::nullopt;
    // Decimal text only: digits, sign, one point, an exponent. No "inf", "nan" or hexadecimal.
    for (QChar c : t)
        if (!(c.isDigit() && c.unicode() < 128) && c != QLatin1Char('+') && c != QLatin1Char('-') &&
            c != QLatin1Char('.') && c != QLatin1Char('e') && c != QLatin1Char('E'))
            return std::nullopt;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// Rounds first, then range-checks the rounded value. With range 0 to 4: " 3.5 " gives 4, "4.4"
// gives 4, "4.6" rounds to 5 and is refused, and "-0.4" gives 0.
std::optional<qint64> parseStoredInteger(const QString &text, qint64 minimum, qint64 maximum)
{
    const std::optional<double> d = parseStoredDouble(text);
    if (!d)
        return std::nullopt;
    const double r = std::nearbyint(*d); // half to even under the default rounding mode
    if (r < static_cast<double>(minimum) || r > static_cast<double>(maximum))
        return std::nullopt;
    // The range check above keeps r within minimum and maximum before the cast.
    return static_cast<qint64>(r);
}

// The words are matched first, in any case ("TRUE" gives true); otherwise numeric text counts, so
// "-1" gives true and "0.0" gives false.
std::optional<bool> parseStoredBoolean(const QString &text)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    const std::optional<double> d = parseStoredDouble(t);
    if (!d)
        return std::nullopt;
    return *d != 0.0;
}

// Both 0.0 and -0.0 compare equal to 0.0 and give "0", as do infinities and NaN. Whole values
// below 2^53 print in fixed form, e.g. 1e15 gives "1000000000000000" rather than an exponent.
// Other values use the shortest form that reads back exactly, e.g. 12.5 gives "12.5".
QString counterText(double value)
{
    if (value == 0.0 || !std::isfinite(value))
        return QStringLiteral("0");
    if (value == std::floor(value) && std::fabs(value) < 9007199254740992.0) // whole and exact
        return QString::number(value, 'f', 0);
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// Off Windows, the candidates are searched on PATH once per run, and the static keeps the first
// one found. An editor installed later is seen only after a restart; "xdg-open" is used when none
// is found.
QString defaultTextEditor()
{
#ifdef Q_OS_WIN
    return QStringLiteral("notepad.exe");
#else
    static const QString editor = [] {
        static const char *const candidates[] = {
            "gnome-text-editor", "gedit", "kate",   "kwrite", "mousepad", "pluma", "xed",
            "featherpad",        "geany", "leafpad"};
        for (const char *c : candidates)
            if (!QStandardPaths::findExecutable(QString::fromLatin1(c)).isEmpty())
                return QString::fromLatin1(c);
        return QStringLiteral("xdg-open");
    }();
    return editor;
#endif
}

// Default of the Source row in the Paths section: the root of the file system.
QString defaultSourcePath()
{
#ifdef Q_OS_WIN
    return QStringLiteral("C:\\");
#else
    return QStringLiteral("/");
#endif
}

// Passes the key's own defaultText, so a missing key reads as that default; keys whose default is
// empty read as "".
QString readOtherSetting(const OtherSetting &k) { return readSetting(k.section, k.key, QString(k.defaultText)); }

// Example: QPWidth stored as "abc" returns 1890 and sets wasValid to false. A key whose default is
// empty and whose stored text is not a number returns 0.
qint32 readOtherNumber(const OtherSetting &k, bool *wasValid)
{
    const std::optional<qint64> v = parseStoredInteger(readOtherSetting(k), kInt32Min, kInt32Max);
    if (wasValid)
        *wasValid = v.has_value();
    if (v)
        return static_cast<qint32>(*v);
    // Falls back to the default, parsed with the same 32-bit range, and to 0 when the default
    // itself does not parse.
    return static_cast<qint32>(parseStoredInteger(QString(k.defaultText), kInt32Min, kInt32Max).value_or(0));
}

// Writes the text as given, through writeSetting, and returns its result.
bool writeOtherSetting(const OtherSetting &k, const QString &value) { return writeSetting(k.section, k.key, value); }

// Writes the number as decimal text, so -1 is stored as "-1".
bool writeOtherSetting(const OtherSetting &k, qint64 value)
{
    return writeSetting(k.section, k.key, QString::number(value));
}

} // namespace tess
