// The settings object and its store: defaults of an empty store, names in any letter case, the
// text encodings, bad stored values, the end-of-run save, the Options reset and damaged files.

#include "core/appenvironment.h"
#include "core/mainsettings.h"
#include "core/mainsettingsio.h"
#include "core/settingskeys.h"
#include "core/settingsstore.h"
#include "core/startup.h"
#include "core/systemfacts.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cerrno>
#include <optional>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

using namespace tess;

namespace {

// Writes an INI file by hand and points the store at it.
void useIni(const test::Fixture &fx, const QByteArray &content)
{
    // The file is written before the store is switched to it. The tests check the store's state,
    // such as isReadOnly, right after this returns, so the store has to find the content already
    // on disk.
    fx.writeFile(QStringLiteral("settings.ini"), content);
    SettingsStore::useFile(fx.settingsFile());
}

// Looks a member up by its exact spelling, since this compare is case-sensitive. It returns a
// reference into the table, not a copy, so callers can test the entry by address
// (exitSaveSettings().contains(&e)). An unknown name calls qFatal, which stops the whole run
// instead of failing one test, so a misspelled data row shows at once.
const StoredSetting &entryOf(const QString &member)
{
    for (const StoredSetting &e : storedSettings()) {
        if (e.member == member)
            return e;
    }
    qFatal("no stored member %s", qPrintable(member));
}

// Every stored member of `s` ("member: Section\Key=value"), in the order the load reads them, then
// every other key with the value an empty store gives it. The values that depend on the machine
// are named: $TEXTEDITOR$ the text editor found at first start, $DEFAULTSOURCE$ the platform's
// default drawing folder, $PROGRAMPATH$ the program folder.
QByteArray defaultsText(const MainSettings &s)
{
    QByteArray out = "[stored members after the load of an empty store, in the order the load reads them]\n";
    // Each entry becomes one line of the golden file, so CR and LF are escaped. For example, a
    // value "_SDI 1\r\n_FILEDIA 0" prints as "_SDI 1\\r\\n_FILEDIA 0". The section comes in as a
    // Latin-1 view and is turned into a QString for arg().
    auto line = [&out](const QString &name, QLatin1StringView section, const QString &key, QString value) {
        value.replace(QLatin1String("\r"), QLatin1String("\\r")).replace(QLatin1String("\n"), QLatin1String("\\n"));
        out += QStringLiteral("%1: %2\\%3=%4\n").arg(name, QString(section), key, value).toUtf8();
    };
    // Walks the table in its own order, which is the order the load reads it. So moving an entry
    // in the table changes the golden file as well as the load.
    for (const StoredSetting &e : storedSettings()) {
        QString value = memberText(s, e);
        // The placeholder stands in only when the value equals the platform default. Any other
        // editor prints as it is and so shows up as a mismatch.
        if (e.member == QLatin1String("TextEditor") && value == defaultTextEditor())
            value = QStringLiteral("$TEXTEDITOR$");
        if (e.member == QLatin1String("SourcePath") && value == defaultSourcePath())
            value = QStringLiteral("$DEFAULTSOURCE$");
        // Any part of any value that equals the program folder is replaced, not only whole values.
        // A default path below the program folder then compares the same on every machine.
        value.replace(AppEnvironment::programPath(), QStringLiteral("$PROGRAMPATH$"));
        line(e.member, e.section, e.key, value);
    }
    out += "\n[other keys]\n";
    namespace K = OtherKeys;
    // The printed name and its key handle are listed side by side. This table alone fixes which
    // keys outside the stored table appear in the golden file, and in what order.
    const std::pair<const char *, OtherSetting> others[] = {
        {"Version", K::Version},
        {"ApplicationPath", K::ApplicationPath},
        {"DWGPreviewLeft", K::DWGPreviewLeft},
        {"DWGPreviewTop", K::DWGPreviewTop},
        {"QPLeft", K::QPLeft},
        {"QPTop", K::QPTop},
        {"QPWidth", K::QPWidth},
        {"QPHeight", K::QPHeight},
        {"QPQueueLeft", K::QPQueueLeft},
        {"QPQueueTop", K::QPQueueTop},
        {"QPQueueWidth", K::QPQueueWidth},
        {"QPQueueHeight", K::QPQueueHeight},
        {"SCREditLeft", K::SCREditLeft},
        {"SCREditTop", K::SCREditTop},
        {"SCREditLeftOnActivate", K::SCREditLeftOnActivate},
        {"SCREditTopOnActivate", K::SCREditTopOnActivate},
        {"SCREditWidth", K::SCREditWidth},
        {"SCREditHeight", K::SCREditHeight},
        {"DWGFilterPersonal", K::DWGFilterPersonal},
        {"SCRFilterPersonal", K::SCRFilterPersonal},
        {"SCRFilterSimplePersonal", K::SCRFilterSimplePersonal},
        {"TipNumber", K::TipNumber},
        {"TipsShow", K::TipsShow},
        {"ShowSCRComplete", K::ShowSCRComplete},
        {"Face", K::Face},
    };
    // readOtherSetting returns the value read from the store with its own default. After an
    // empty-store load, that default is what gets printed.
    for (const auto &[name, k] : others)
        line(QString::fromLatin1(name), k.section, QString(k.key), readOtherSetting(k));
    return out;
}

} // namespace

class TestSettings : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The store matches names in any letter case, so two members or two Section/Key pairs that
    // differ only in case would collide. Both checks therefore lower-case before testing for
    // duplicates.
    void tableHoldsEveryStoredMemberOnce()
    {
        const QList<StoredSetting> &t = storedSettings();
        // Adding or removing a stored member changes this count and also the golden defaults file.
        QCOMPARE(t.size(), 120);
        QSet<QString> members, keys;
        // A fresh MainSettings per entry keeps one applyStoredText from affecting the next. Each
        // default text must convert without error, because the load falls back on it for every bad
        // value.
        for (const StoredSetting &e : t) {
            QVERIFY2(!members.contains(e.member.toLower()), qPrintable(e.member));
            members.insert(e.member.toLower());
            const QString key = (QString(e.section) + QLatin1Char('/') + e.key).toLower();
            QVERIFY2(!keys.contains(key), qPrintable(key));
            keys.insert(key);
            // Every default converts to its member (the load falls back on it).
            MainSettings s;
            QVERIFY2(applyStoredText(s, e, e.defaultText), qPrintable(e.member));
        }
        // The load order starts at LeftCoord and ends at OpenOther. The bad-value tests rely on
        // keys being met in this order.
        QCOMPARE(t.first().member, QStringLiteral("LeftCoord"));
        QCOMPARE(t.last().member, QStringLiteral("OpenOther"));
    }

    // Two stored members take their defaults from the platform rather than a fixed text. The
    // table's defaultText must agree with the functions the golden file uses for its placeholders.
    void platformDefaultsOfEditorAndDrawingFolder()
    {
        QCOMPARE(entryOf(QStringLiteral("SourcePath")).key, QStringLiteral("Source"));
        QCOMPARE(entryOf(QStringLiteral("TextEditor")).section, QLatin1StringView("Programs"));
#ifdef Q_OS_WIN
        QCOMPARE(defaultSourcePath(), QStringLiteral("C:\\"));
        QCOMPARE(defaultTextEditor(), QStringLiteral("notepad.exe"));
#else
        QCOMPARE(defaultSourcePath(), QStringLiteral("/"));
        // Off Windows the editor depends on what the machine has, so only a non-empty result is
        // required.
        QVERIFY(!defaultTextEditor().isEmpty());
#endif
        QCOMPARE(entryOf(QStringLiteral("SourcePath")).defaultText, defaultSourcePath());
        QCOMPARE(entryOf(QStringLiteral("TextEditor")).defaultText, defaultTextEditor());
    }

    // An empty store must give every member its default and every computed member its computed
    // value.
    void emptyStoreReadsTheDefaults()
    {
        test::Fixture fx; // no box expected
        MainSettings s;
        // These values are set beforehand so the test proves the load overwrites each member and
        // leaves nothing behind. TAG[49] is the member read from key TAG50, because TAG indices
        // start at 0.
        s.FormWidth = 1;
        s.R14Compatible = 7;
        s.TAG[49] = QStringLiteral("left over");
        // The load returns its problems rather than stopping. badMembers lists members whose
        // stored text failed to convert, and storeProblem is the text about the file itself.
        const SettingsLoadResult r = loadMainSettings(s);
        QVERIFY(r.badMembers.isEmpty());
        QVERIFY(r.storeProblem.isEmpty());
        QVERIFY(fx.prompter().shown().isEmpty());

        // Every stored member takes its default and every other key reads its own.
        const QString diff = test::goldenMismatch(defaultsText(s), QStringLiteral("golden/defaults.txt"));
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
        // Computed members.
        QCOMPARE(s.R14Compatible, qint16(0));
        QCOMPARE(s.OS_Platform, systemPlatformText());
        QCOMPARE(s.OS, systemOsText());
        // With no stored script path, the script folder is built from the fixture path, which
        // already ends in a separator, plus SCRIPTS.
        QCOMPARE(s.SCRIPTSDir, fx.path() + QStringLiteral("SCRIPTS"));
        // The stored OutputToDefaultPath selects which output path is used. With an empty store,
        // that path is empty.
        QCOMPARE(s.SCROutputPath, QString()); // the empty normal output file
        // Reading wrote nothing.
        QVERIFY(SettingsStore::instance().sections().isEmpty());
    }

    // With OutputToDefaultPath=0, the alternative output /a.scr is chosen over the normal /n.scr.
    // The script folder takes the stored SCRIPTSPath directly.
    void computedMembersFollowTheStore()
    {
        test::Fixture fx;
        useIni(fx, "[Paths]\nOutputNorm=/n.scr\nOutputAlt=/a.scr\nSCRIPTSPath=/lib/scripts\n"
                   "[Startup]\nOutputToDefaultPath=0\n");
        MainSettings s;
        loadMainSettings(s);
        QCOMPARE(s.SCROutputPath, QStringLiteral("/a.scr"));
        QCOMPARE(s.SCRIPTSDir, QStringLiteral("/lib/scripts"));
    }

    void namesMatchInAnyLetterCase()
    {
        test::Fixture fx;
        // The file named after the application key in other letters, keys and sections likewise.
        const QString asked = fx.path() + QStringLiteral("TessalinePowerTool.ini");
        // The file's name differs from the asked name only in letter case ("Powertool" against
        // "PowerTool"). The store must open this existing file rather than start a new empty one.
        fx.writeFile(QStringLiteral("TessalinePowertool.ini"),
                     "[STARTUP]\ntipsshow=0\nWIDTH=15000\n[paths]\nSCRiptsPathOption=True\ndwgoutfolder=/out\n");
        SettingsStore::useFile(asked);
        MainSettings s;
        loadMainSettings(s);
        QCOMPARE(s.TipsShow, qint16(0));
        QCOMPARE(s.FormWidth, 15000);
        QCOMPARE(s.SCRIPTSPathOption, true);
        QCOMPARE(s.DWGOutFolder, QStringLiteral("/out"));
        // readSetting returns the stored "True", not the "False" passed as the default. The
        // default applies only when the key is missing.
        QCOMPARE(readSetting(QStringLiteral("Paths"), QStringLiteral("SCRIPTSPathOption"), QStringLiteral("False")),
                 QStringLiteral("True"));

        // A write to a key stored in other letters replaces it instead of adding a second one.
        QVERIFY(writeSetting(QStringLiteral("Startup"), QStringLiteral("Width"), QStringLiteral("16000")));
        // The file had two Startup keys, tipsshow and WIDTH. Two keys after writing "Width" shows
        // the write replaced WIDTH instead of adding a third key.
        QCOMPARE(SettingsStore::instance().keys(QStringLiteral("startup")).size(), 2);
        // No second file (on Windows the name asked is the file itself).
        QStringList ini = QDir(fx.path()).entryList(QDir::Files);
        // Only .ini names remain in the list, and settings.ini is dropped if present. The one left
        // must be the existing file, so the write created no file under the asked spelling.
        ini.removeIf([](const QString &name) { return !name.endsWith(QLatin1String(".ini"), Qt::CaseInsensitive); });
        ini.removeOne(QStringLiteral("settings.ini"));
        QCOMPARE(ini, QStringList{QStringLiteral("TessalinePowertool.ini")});
        QSettings raw(fx.path() + QStringLiteral("TessalinePowertool.ini"), QSettings::IniFormat);
        // A plain QSettings reads the file with its own upper-case spelling, so the write kept the
        // file's names.
        QCOMPARE(raw.value(QStringLiteral("STARTUP/WIDTH")).toString(), QStringLiteral("16000"));
    }

    // Each row writes "stored" as raw text, loads it, and expects storedText to give "written".
    // Where the two differ, the load normalises: "true" and "-1" become "True" for a boolean,
    // "1E+15" becomes "1000000000000000", " 12 " becomes "12", and "2.5" becomes "2". Rounding
    // goes half to even, so "3.5" would give "4".
    void encodingsRoundTrip_data()
    {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("written");
        auto row = [](const char *name, const char *member, const QString &stored, const QString &written) {
            QTest::newRow(name) << QString::fromLatin1(member) << stored << written;
        };
        row("option button selected", "SaveAsOriginalLocation", "-1", "-1");
        row("option button not", "SaveAsOriginalLocation", "0", "0");
        row("overwrite off", "OverWriteFiles", "0", "0");
        row("test run on", "TestRun", "1", "1");
        row("saveas on", "SAVEAS", "1", "1");
        row("debug off", "DebugComments", "0", "0");
        row("status on", "IncludeStatus", "1", "1");
        row("delay on", "UseDelay", "1", "1");
        row("boolean True", "SCRIPTSPathOption", "True", "True");
        row("boolean False", "SCRIPTSPathOption", "False", "False");
        row("boolean lower case", "SCRIPTSPathOption", "true", "True");
        row("boolean numeric -1", "SCRIPTSPathOption", "-1", "True");
        row("boolean numeric 0", "SCRIPTSPathOption", "0", "False");
        row("load method index", "LoadOpen", "3", "3");
        row("sort index", "AutoSortType", "2", "2");
        row("user set index", "Face", "4", "4");
        row("counter whole", "TotalFilesProcessed", "1234", "1234");
        row("counter beyond 32 bits", "TotalFilesProcessed", "4294967296", "4294967296");
        row("counter exponent form", "TotalFilesProcessed", "1E+15", "1000000000000000");
        // TotalFilesProcessed holds a double, so a fraction is kept, while ResourceFileLimit
        // rounds.
        row("counter fraction", "TotalFilesProcessed", "12.5", "12.5");
        // Width and Left take values beyond the 16-bit range, here 40000 and -40000, unchanged.
        // The 16-bit limit shows only for members like PadDigits in the bad-value rows.
        row("width beyond 16 bits", "FormWidth", "40000", "40000");
        row("left on a screen to the left", "LeftCoord", "-40000", "-40000");
        row("number with blanks", "ResourceFileLimit", " 12 ", "12");
        row("number rounds half to even", "ResourceFileLimit", "2.5", "2");
        row("counter start 32 bits", "COUNTERSTART", "-2000000000", "-2000000000");
        row("text with line breaks and blanks", "PreBatch", "  _SDI 1\r\n_FILEDIA 0 ", "  _SDI 1\r\n_FILEDIA 0 ");
        row("text with a comma", "NamePrefix", "A, B", "A, B");
        row("text starting with @", "NameSuffix", "@Variant(x)", "@Variant(x)");
        row("text with quotes and semicolon", "OpenOther", "\"_OPEN\" ;x", "\"_OPEN\" ;x");
        row("text non-ASCII", "DWGOutFolder", QStringLiteral("/Pläne/Ölçü"), QStringLiteral("/Pläne/Ölçü"));
        row("format year", "SaveAsType", "2004", "2004");
        row("user tag", "TAG12", "Rev. 3 & 4", "Rev. 3 & 4");
    }
    void encodingsRoundTrip()
    {
        QFETCH(QString, member);
        QFETCH(QString, stored);
        QFETCH(QString, written);
        test::Fixture fx;
        const StoredSetting &e = entryOf(member);
        // The raw text goes into the fixture's file first. Switching to that same file then forces
        // the load to read from disk.
        QVERIFY(writeSetting(e.section, e.key, stored));
        SettingsStore::useFile(fx.settingsFile()); // read back from the file, not from memory
        MainSettings s;
        QVERIFY(loadMainSettings(s).badMembers.isEmpty());
        QCOMPARE(storedText(s, e), written);

        // Through the store again: the exit save's keys by the save itself, the others as their writers do.
        QVERIFY(SettingsStore::instance().deleteSection(e.section));
        if (exitSaveSettings().contains(&e))
            QVERIFY(writeMainSettings(s));
        else
            QVERIFY(writeSetting(e.section, e.key, storedText(s, e)));
        SettingsStore::useFile(fx.settingsFile());
        QCOMPARE(readSetting(e.section, e.key, QStringLiteral("<missing>")), written);
        QSettings raw(fx.settingsFile(), QSettings::IniFormat);
        // The raw file must hold each value as a plain string. This covers the row starting with
        // @, which QSettings treats specially.
        QCOMPARE(raw.value(QString(e.section) + QLatin1Char('/') + e.key).typeId(), int(QMetaType::QString));
    }

    // Here UseDelay -1 is stored as "1". SaveAsOriginalLocation -1, by contrast, is stored as "-1"
    // in the rows above.
    void tickedDelayIsStoredAsOne()
    {
        // The delay box's member is -1 while ticked; the store keeps the box value.
        MainSettings s;
        s.UseDelay = -1;
        QCOMPARE(storedText(s, entryOf(QStringLiteral("UseDelay"))), QStringLiteral("1"));
    }

    // Each row is one bad line inserted into a file of good values. It names the section the line
    // goes in and the member expected to be reported.
    void badValueShowsBoxAndUsesDefault_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("member");
        auto row = [](const char *name, const char *section, const QByteArray &line, const char *member) {
            QTest::newRow(name) << line << QString::fromLatin1(section) << QString::fromLatin1(member);
        };
        row("width not a number", "Startup", "Width=abc", "FormWidth");
        row("width empty", "Startup", "Width=", "FormWidth");
        // 99999999999 is beyond the 32-bit range, while 40000 in the round-trip rows is accepted.
        // 1e400 is beyond the largest double.
        row("left beyond 32 bits", "Startup", "Left=99999999999", "LeftCoord");
        row("top overflowing double", "Startup", "Top=1e400", "TopCoord");
        row("user set outside 0-4", "Startup", "Face=7", "Face");
        row("load method negative", "Startup", "LoadMethod_Open=-1", "LoadOpen");
        row("check box not a number", "Startup", "TestRun=on", "TestRun");
        row("option button 5", "Startup", "SaveAsOriginalLocation=5", "SaveAsOriginalLocation");
        // 40000 is above 32767, the largest 16-bit value, and 3000000000 is above 2147483647, the
        // largest 32-bit value.
        row("16-bit overflow", "UserTags", "PadDigits=40000", "PADDIGITS");
        row("32-bit overflow", "UserTags", "CounterStart=3000000000", "COUNTERSTART");
        // The counter takes only plain decimal or exponent forms. Trailing letters, nan and a 0x
        // prefix are all rejected.
        row("counter with letters", "Startup", "Counter=12abc", "TotalFilesProcessed");
        row("counter nan", "Startup", "Counter=nan", "TotalFilesProcessed");
        row("counter hexadecimal", "Startup", "Counter=0x10", "TotalFilesProcessed");
        row("boolean neither", "Paths", "SCRIPTSPathOption=maybe", "SCRIPTSPathOption");
        row("boolean empty", "Paths", "SCRIPTSPathOption=", "SCRIPTSPathOption");
    }
    void badValueShowsBoxAndUsesDefault()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, section);
        QFETCH(QString, member);
        test::Fixture fx;
        // One message box is expected, answered with OK. The prompter records each box shown, with
        // its text, title and style.
        fx.prompter().expectMessage(vbOK);
        // Good values around the bad one, in every section, before and after it in the load order.
        QByteArray ini = "[Startup]\nHeight=9000\nLoadMethod_Other=_RECOVER\n"
                         "[UserTags]\nTAG50=last\n[Paths]\nSource=/drawings\n";
        // The bad line goes right after its own section header. For example, "Width=abc" gives
        // "[Startup]\nWidth=abc\nHeight=9000\n...", so good keys stay both before and after it.
        ini.replace("[" + section.toLatin1() + "]\n", "[" + section.toLatin1() + "]\n" + line + "\n");
        useIni(fx, ini);

        MainSettings s;
        const SettingsLoadResult r = loadMainSettings(s);
        QCOMPARE(r.badMembers, QStringList{member});
        QCOMPARE(fx.prompter().shown().size(), 1);
        // The box names the key and the value it read.
        const QString text = fx.prompter().last().text;
        // The box names the key as written in the file, taken as the part of the line before '='.
        // For "Width=abc" the text continues "Startup\\Width = \"".
        QVERIFY2(text.startsWith(QStringLiteral(" Hey, error #13 - Bad Read Value from Registry\r\n") + section +
                                 QLatin1Char('\\') + QString::fromLatin1(line.left(line.indexOf('='))) + " = \""),
                 qPrintable(text));
        QCOMPARE(fx.prompter().last().title, QStringLiteral("Tessaline Message"));
        QCOMPARE(fx.prompter().last().style, int(vbOKOnly));

        // The expected value is the table default, run through the same conversion, and compared
        // as text. This works for members of any type.
        const StoredSetting &e = entryOf(member);
        MainSettings expected;
        applyStoredText(expected, e, e.defaultText);
        QCOMPARE(memberText(s, e), memberText(expected, e));
        // One good key from each section must still be read around the bad one.
        QCOMPARE(s.FormHeight, 9000);
        QCOMPARE(s.OpenOther, QStringLiteral("_RECOVER"));
        QCOMPARE(s.TAG[49], QStringLiteral("last"));
        QCOMPARE(s.SourcePath, QStringLiteral("/drawings"));
    }

    // Switches keep the number stored (their readers test "= 1" or "<> 0") and go back unchanged;
    // a text has no length limit.
    void storedNumbersOfSwitchesAndLongTextsAreKept()
    {
        test::Fixture fx;
        // 70000 characters is more than 65535, so any 16-bit length limit on texts would cut this
        // value.
        const QString longText(70000, QLatin1Char('x'));
        useIni(fx, "[Startup]\nTipsShow=-1\nTestRun=2\nPreUserScript=" + longText.toLatin1() + "\n");
        MainSettings s;
        QVERIFY(loadMainSettings(s).badMembers.isEmpty());
        QVERIFY(fx.prompter().shown().isEmpty());
        // Neither -1 nor 2 is turned into a 0/1 box value on load, and storedText gives each back
        // as it was read.
        QCOMPARE(s.TipsShow, qint16(-1));
        QCOMPARE(s.TestRun, qint16(2));
        QCOMPARE(s.PreUserScript, longText);
        QCOMPARE(storedText(s, entryOf(QStringLiteral("TipsShow"))), QStringLiteral("-1"));
        QCOMPARE(storedText(s, entryOf(QStringLiteral("TestRun"))), QStringLiteral("2"));
    }

    // Three bad keys produce one box, not three. The box lists each key as Section\Key = "value",
    // one per line, in load order. The good keys between them, Top, Face and TAG3, are still read.
    void badKeysShareOneBoxAndTheRestIsRead()
    {
        test::Fixture fx;
        fx.prompter().expectMessage();
        useIni(fx, "[Startup]\nLeft=x\nTop=100\nCounter=\nFace=2\n[UserTags]\nPadDigits=?\nTAG3=Z\n");
        MainSettings s;
        const SettingsLoadResult r = loadMainSettings(s);
        // badMembers follows the load order: LeftCoord, then TotalFilesProcessed, then PADDIGITS.
        QCOMPARE(r.badMembers, (QStringList{QStringLiteral("LeftCoord"), QStringLiteral("TotalFilesProcessed"),
                                            QStringLiteral("PADDIGITS")}));
        QVERIFY(fx.prompter().allUsed());
        QCOMPARE(fx.prompter().last().text, QStringLiteral(" Hey, error #13 - Bad Read Value from Registry\r\n"
                                                           "Startup\\Left = \"x\"\nStartup\\Counter = \"\"\n"
                                                           "UserTags\\PadDigits = \"?\""));
        // Each bad member falls back on its default: Left gives 520, Counter gives 0 and PadDigits
        // gives 2. TAG3 lands in TAG[2].
        QCOMPARE(s.LeftCoord, 520);
        QCOMPARE(s.TopCoord, 100);
        QCOMPARE(s.TotalFilesProcessed, 0.0);
        QCOMPARE(s.Face, qint16(2));
        QCOMPARE(s.PADDIGITS, qint16(2));
        QCOMPARE(s.TAG[2], QStringLiteral("Z"));
    }

    // The end-of-run save writes a fixed set of keys in Paths and Startup and nothing else. Here
    // Delay and TAG[0] are set but must not appear, and there must be no UserTags section.
    void exitSaveWritesExactlyItsKeys()
    {
        test::Fixture fx;
        MainSettings s;
        // Values past the 16-bit range must be written exactly as they are.
        s.LeftCoord = 40000; // beyond 16 bits: stored as it is, the counter is untouched
        s.TopCoord = -100;
        s.FormHeight = 70000;
        s.FormWidth = 50000;
        s.TotalFilesProcessed = 123456;
        s.PreBatch = QStringLiteral("_SDI 1");
        s.LoadOpen = 1;
        s.OpenOther = QStringLiteral("_OPEN");
        s.SaveAsOriginalLocation = -1;
        s.OutputToDefaultPath = 0;
        s.SourcePath = QStringLiteral("/dwg");
        s.Face = 3;
        s.Delay = QStringLiteral("not written");
        s.TAG[0] = QStringLiteral("not written");
        QStringList failed;
        // The optional list collects "Section\Key" for each key that could not be written. It
        // stays empty on success.
        QVERIFY(writeMainSettings(s, &failed));
        QVERIFY(failed.isEmpty());

        QSettings raw(fx.settingsFile(), QSettings::IniFormat);
        QCOMPARE(raw.childGroups(), (QStringList{QStringLiteral("Paths"), QStringLiteral("Startup")}));
        raw.beginGroup(QStringLiteral("Paths"));
        QCOMPARE(raw.childKeys(), (QStringList{QStringLiteral("DWGOutFolder"), QStringLiteral("Source")}));
        raw.endGroup();
        raw.beginGroup(QStringLiteral("Startup"));
        // Both lists are sorted before comparing, so only the set of keys is checked, not the
        // order the file holds them in.
        QStringList startupKeys = raw.childKeys();
        startupKeys.sort();
        QStringList expectedKeys = {"Left",
                                    "Top",
                                    "Height",
                                    "Width",
                                    "HDividerTop",
                                    "HLeftDividerTop",
                                    "DWGPattern",
                                    "SCRPattern",
                                    "Initialize",
                                    "PreUserScript",
                                    "PostUserScript",
                                    "Uninitialize",
                                    "LoadMethod_Open",
                                    "LoadMethod_Other",
                                    "TestRun",
                                    "UseDelay",
                                    "SAVEAS",
                                    "NamePrefix",
                                    "NameSuffix",
                                    "OverWriteFiles",
                                    "SaveAsType",
                                    "SaveAsOriginalLocation",
                                    "DebugComments",
                                    "IncludeStatus",
                                    "Counter",
                                    "OutputToDefaultPath",
                                    "Face"};
        expectedKeys.sort();
        QCOMPARE(startupKeys, expectedKeys);
        // Every value must be stored as plain text, as the round-trip test requires for single
        // keys.
        for (const QString &k : startupKeys)
            QCOMPARE(raw.value(k).typeId(), int(QMetaType::QString));
        QCOMPARE(raw.value(QStringLiteral("Left")).toString(), QStringLiteral("40000"));
        QCOMPARE(raw.value(QStringLiteral("Top")).toString(), QStringLiteral("-100"));
        QCOMPARE(raw.value(QStringLiteral("Height")).toString(), QStringLiteral("70000"));
        QCOMPARE(raw.value(QStringLiteral("Width")).toString(), QStringLiteral("50000"));
        QCOMPARE(raw.value(QStringLiteral("Counter")).toString(), QStringLiteral("123456"));
        QCOMPARE(raw.value(QStringLiteral("LoadMethod_Open")).toString(), QStringLiteral("1"));
        QCOMPARE(raw.value(QStringLiteral("SaveAsOriginalLocation")).toString(), QStringLiteral("-1"));
        QCOMPARE(raw.value(QStringLiteral("OutputToDefaultPath")).toString(), QStringLiteral("0"));
        QCOMPARE(raw.value(QStringLiteral("Face")).toString(), QStringLiteral("3"));
        raw.endGroup();
        QCOMPARE(raw.value(QStringLiteral("Paths/Source")).toString(), QStringLiteral("/dwg"));
    }

    // Every section is removed except UserTags, including a section in other letters ("paths") and
    // one the program does not know (COMPATIBLE). A reload then gives defaults for all the rest.
    void optionsResetKeepsUserTags()
    {
        test::Fixture fx;
        useIni(fx, "[Startup]\nWidth=20000\nDelay=500\n[paths]\nAutoCADEXE=/acad\n[Programs]\nTextEditor=vi\n"
                   "[COMPATIBLE]\nx=1\n[UserTags]\nTAG1=KEPT\nCounterStart=10\n");
        QVERIFY(deleteSettingsSections());
        // Only the section name as the file spells it remains.
        QCOMPARE(SettingsStore::instance().sections(), QStringList{QStringLiteral("UserTags")});

        SettingsStore::useFile(fx.settingsFile());
        MainSettings s;
        loadMainSettings(s);
        // The removed keys return to their defaults: width 13084 and delay "2000". The editor
        // returns to the platform default.
        QCOMPARE(s.FormWidth, 13084);
        QCOMPARE(s.Delay, QStringLiteral("2000"));
        QCOMPARE(s.AutoCADEXE, QString());
        QCOMPARE(s.TextEditor, defaultTextEditor());
        // TAG1 maps to TAG[0]. The counter start in UserTags survives alongside the tags.
        QCOMPARE(s.TAG[0], QStringLiteral("KEPT"));
        QCOMPARE(s.COUNTERSTART, 10);
    }

    void damagedFileIsReportedOnceAndLeftAlone()
    {
        test::Fixture fx;
        // The damage is a section header missing its ']' and a line with no '='. The store sees it
        // as soon as it opens the file and refuses to write from then on.
        const QByteArray damaged =
            "[Startup]\r\nWidth=15000\r\n[Paths\r\nSource=/x\r\nthis line has no equals sign\r\n";
        useIni(fx, damaged);
        QVERIFY(SettingsStore::instance().isReadOnly());

        fx.prompter().expectMessage();
        MainSettings s;
        const SettingsLoadResult r = loadMainSettings(s);
        QVERIFY(fx.prompter().allUsed());
        // The problem comes back in the result and is also shown in one box. The box names the
        // file by its native path and says it is damaged.
        QVERIFY(!r.storeProblem.isEmpty());
        QVERIFY(fx.prompter().last().text.contains(QDir::toNativeSeparators(fx.settingsFile())));
        QVERIFY(fx.prompter().last().text.contains(QStringLiteral("damaged")));
        // For this kind of damage, lines that parse are still used. This differs from the NUL,
        // binary and oversized files below, where nothing is taken.
        QCOMPARE(s.FormWidth, 15000); // what could be read is used

        // Nothing replaces or changes the file.
        QStringList failed;
        // Each refused write fails instead of pretending to succeed. The exit save reports every
        // one of its keys as failed.
        QVERIFY(!writeMainSettings(s, &failed));
        QCOMPARE(failed.size(), exitSaveSettings().size());
        QVERIFY(!deleteSettingsSections());
        QVERIFY(!writeSetting(QStringLiteral("Startup"), QStringLiteral("Version"), QStringLiteral("1.0.0")));
        QCOMPARE(test::fileBytes(fx.settingsFile()), damaged);

        // The message comes once per run.
        MainSettings again;
        // A second load returns no store problem and shows no box. The problem is reported only to
        // the first load that takes it.
        QVERIFY(loadMainSettings(again).storeProblem.isEmpty());
        QCOMPARE(fx.prompter().shown().size(), 1);
    }

    // What a power cut or another program leaves (NUL bytes, binary bytes, a file larger than any
    // settings file) is named as damaged at the start, once, naming why; nothing of it is taken, the
    // file is never written over, and the refused writes say nothing of a full disk.
    void bytesNoSettingsFileHoldsAreDamaged_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("why");
        // 8192 NUL bytes.
        QTest::newRow("NUL bytes") << QByteArray(8192, '\0') << "it holds NUL bytes";
        // After a valid start come 4096 bytes from (i*37+1)%256, with 0 replaced by 1. For
        // example, i=0 gives 1 and i=1 gives 38. The swap keeps any NUL byte out, so this row
        // tests non-text bytes apart from the NUL row.
        QByteArray binary("[Startup]\r\nWidth=15000\r\n");
        for (int i = 0; i < 4096; ++i)
            binary.append(char((i * 37 + 1) % 256 == 0 ? 1 : (i * 37 + 1) % 256));
        QTest::newRow("binary bytes") << binary << "it holds bytes that are no text";
        QByteArray huge("[Startup]\r\nWidth=15000\r\n[Other]\r\n");
        const QByteArray line("Key=a value of text\r\n");
        // Lines of 21 bytes are added until the size passes 16777216 bytes. The expected reason
        // quotes the actual size reached.
        while (huge.size() <= 16 * 1024 * 1024)
            huge += line;
        QTest::newRow("huge text") << huge
                                   << QStringLiteral("it holds %1 bytes, more than a settings file can hold (at most "
                                                     "16777216 bytes)")
                                          .arg(huge.size());
    }
    void bytesNoSettingsFileHoldsAreDamaged()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, why);
        test::Fixture fx;
        useIni(fx, content);
        // The damage is found when the store opens the file, before any load.
        QVERIFY(SettingsStore::instance().isReadOnly());

        fx.prompter().expectMessage();
        MainSettings s;
        QVERIFY(!loadMainSettings(s).storeProblem.isEmpty());
        QVERIFY(fx.prompter().allUsed());
        const QString text = fx.prompter().last().text;
        QVERIFY2(text.contains(QStringLiteral("is damaged: ") + why), qPrintable(text));
        QVERIFY(text.contains(QDir::toNativeSeparators(fx.settingsFile())));
        // Unlike a file with a broken header, nothing of this file is used, not even its valid
        // Width line. The width stays at the default 13084.
        QCOMPARE(s.FormWidth, 13084); // nothing of it is taken: the default

        QStringList failed;
        QVERIFY(!writeMainSettings(s, &failed));
        // The refusal must not be reported as a full disk. The file was already announced as
        // damaged, and the write is refused for that reason.
        QVERIFY(!SettingsStore::instance().lastError().contains(QStringLiteral("Disk full")));
        QVERIFY(SettingsStore::instance().refusalWasAnnounced());
        QCOMPARE(test::fileBytes(fx.settingsFile()), content);
        MainSettings again;
        QVERIFY(loadMainSettings(again).storeProblem.isEmpty());
        QCOMPARE(fx.prompter().shown().size(), 1);
    }

    // A refused file is taken up again by the first write when that loses nothing: removed after it
    // was refused at the opening (the run holds defaults in place of its values, so a repaired one is
    // left for the next start), or repaired after another program damaged it during the run (the
    // run's changes go on top of it).
    void refusedFileIsTakenUpWhenNothingIsLost_data()
    {
        QTest::addColumn<QString>("refused");
        QTest::addColumn<QByteArray>("meanwhile");
        QTest::addColumn<bool>("takenUp");
        const QByteArray repaired("[Paths]\nSource=/kept\n");
        QTest::newRow("damaged at the opening, then repaired") << "damaged" << repaired << false;
        QTest::newRow("damaged at the opening, then removed") << "damaged" << QByteArray() << true;
        QTest::newRow("unreadable at the opening, then removed") << "folder" << QByteArray() << true;
        QTest::newRow("damaged during the run, then repaired") << "by another program" << repaired << true;
    }
    // Covers four cases: a file refused at opening because it was damaged or was a folder, and a
    // file damaged by another program during the run. Each is then removed or repaired. A write
    // afterwards takes the file up again only when that loses nothing.
    void refusedFileIsTakenUpWhenNothingIsLost()
    {
        QFETCH(QString, refused);
        QFETCH(QByteArray, meanwhile);
        QFETCH(bool, takenUp);
        test::Fixture fx;
        const QByteArray damaged("[Startup]\nWidth=1\n[Paths\nno equals sign\n");
        SettingsStore &store = SettingsStore::instance();
        const QString startup = QStringLiteral("Startup"), width = QStringLiteral("Width");
        // Only the "by another program" row starts from a file the store had accepted.
        const bool atOpening = refused != QLatin1String("by another program");
        if (refused == QLatin1String("damaged"))
            useIni(fx, damaged);
        else if (refused == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(fx.settingsFile()));
        SettingsStore::useFile(fx.settingsFile());
        if (atOpening) {
            QVERIFY(store.isReadOnly());
            // At opening, the refusal counts as announced only once takeUnreportedProblem has
            // handed the problem out. The load does the same when it shows its box.
            QVERIFY(!store.refusalWasAnnounced());
            QVERIFY(!store.takeUnreportedProblem().isEmpty());
            QVERIFY(store.refusalWasAnnounced());
        } else {
            // The first write creates an accepted file. The damaged bytes written over it
            // afterwards stand for another program damaging the file during the run.
            QVERIFY(writeSetting(startup, width, QStringLiteral("1")));
            fx.writeFile(QStringLiteral("settings.ini"), damaged);
        }
        // This write is refused in every case. In the during-run case, no announcement follows;
        // that happens only at opening.
        QVERIFY(!writeSetting(startup, QStringLiteral("Height"), QStringLiteral("9000")));
        QVERIFY(store.isReadOnly());
        QCOMPARE(store.refusalWasAnnounced(), atOpening);

        if (refused == QLatin1String("folder"))
            QVERIFY(QDir(fx.settingsFile()).removeRecursively());
        else if (meanwhile.isEmpty())
            QVERIFY(QFile::remove(fx.settingsFile()));
        else
            fx.writeFile(QStringLiteral("settings.ini"), meanwhile);
        // A file refused at opening and then repaired is not taken up, because the run holds
        // defaults in place of its values and writing them would overwrite the repaired content. A
        // removed file, or one repaired during the run, is taken up, and the store stops being
        // read-only.
        QCOMPARE(writeSetting(startup, width, QStringLiteral("3")), takenUp);
        QCOMPARE(store.isReadOnly(), !takenUp);
        if (!takenUp) {
            // When not taken up, the repaired file is left byte for byte as the other program
            // wrote it.
            QCOMPARE(test::fileBytes(fx.settingsFile()), meanwhile);
            return;
        }
        QVERIFY(!store.refusalWasAnnounced());
        SettingsStore::useFile(fx.settingsFile());
        // Reopening the file shows what the taking-up write produced. For a removed file, Source
        // is missing. For a repaired one, its /kept value is still there.
        QCOMPARE(readSetting(startup, width, 0), QStringLiteral("3"));
        QCOMPARE(readSetting(QStringLiteral("Paths"), QStringLiteral("Source"), QString()),
                 meanwhile.isEmpty() ? QString() : QStringLiteral("/kept"));
        // The change refused meanwhile went on top of a file damaged during the run, once repaired.
        QCOMPARE(readSetting(startup, QStringLiteral("Height"), 0),
                 atOpening ? QStringLiteral("0") : QStringLiteral("9000"));
    }

    void unreadableStoreIsReportedAndNeverWritten()
    {
        test::Fixture fx;
        // A folder where the file should be: it cannot be read whoever runs the test.
        QVERIFY(QDir().mkpath(fx.settingsFile()));
        SettingsStore::useFile(fx.settingsFile());
        QVERIFY(SettingsStore::instance().isReadOnly());
        fx.prompter().expectMessage();
        MainSettings s;
        const SettingsLoadResult r = loadMainSettings(s);
        QVERIFY(fx.prompter().allUsed());
        // The problem names the file by its native path. Since no file was read, no member is
        // reported as bad, and every member holds its default.
        QVERIFY(r.storeProblem.contains(QDir::toNativeSeparators(fx.settingsFile())));
        QVERIFY(r.badMembers.isEmpty());
        QCOMPARE(s.FormWidth, 13084); // the defaults
        QVERIFY(!writeMainSettings(s));
        // The refused save leaves the directory in place and puts no file there.
        QVERIFY(QFileInfo(fx.settingsFile()).isDir());
    }

    // Writes in a batch are read back at once and reach the file together when the batch ends.
    void batchedWritesReachTheFileWhenTheBatchEnds()
    {
        test::Fixture fx;
        const QByteArray before("[Startup]\nWidth=20000\n");
        useIni(fx, before);
        {
            SettingsBatch batch;
            // The names are given in other letters than the file's "Startup"/"Width". They still
            // match the existing key, and the read straight after returns the batched value.
            QVERIFY(writeSetting(QStringLiteral("startup"), QStringLiteral("width"), QStringLiteral("15000")));
            QVERIFY(writeSetting(QStringLiteral("Paths"), QStringLiteral("Source"), QStringLiteral("/src")));
            QCOMPARE(readSetting(QStringLiteral("Startup"), QStringLiteral("Width"), 0), QStringLiteral("15000"));
            // The file still holds its old bytes while the batch is open. Both writes reach the
            // file only when the batch is destroyed at the closing brace.
            QCOMPARE(test::fileBytes(fx.settingsFile()), before);
        }
        SettingsStore::useFile(fx.settingsFile());
        QCOMPARE(readSetting(QStringLiteral("Startup"), QStringLiteral("Width"), 0), QStringLiteral("15000"));
        QCOMPARE(readSetting(QStringLiteral("Paths"), QStringLiteral("Source"), QString()), QStringLiteral("/src"));
    }

    // Look-ups after every kind of change in the same run: a name listed before the change is never
    // the answer after it.
    void lookUpsFollowEveryChange()
    {
        test::Fixture fx;
        useIni(fx, "[Startup]\nWidth=20000\n");
        SettingsStore &store = SettingsStore::instance();
        const QString startup = QStringLiteral("Startup");
        const QString paths = QStringLiteral("Paths");
        // The look-up is case-insensitive, so "width" finds the file's "Width". Keys not in the
        // file are absent before any write.
        QCOMPARE(readSetting(startup, QStringLiteral("width"), 0), QStringLiteral("20000"));
        QVERIFY(!store.contains(startup, QStringLiteral("Height")));
        QVERIFY(!store.contains(paths, QStringLiteral("Source")));

        // New keys and sections, one written alone, two in a batch and read before it ends.
        QVERIFY(writeSetting(startup, QStringLiteral("Height"), QStringLiteral("9000")));
        QCOMPARE(readSetting(QStringLiteral("STARTUP"), QStringLiteral("height"), 0), QStringLiteral("9000"));
        {
            SettingsBatch batch;
            QVERIFY(writeSetting(paths, QStringLiteral("Source"), QStringLiteral("/src")));
            QCOMPARE(readSetting(paths, QStringLiteral("source"), QString()), QStringLiteral("/src"));
            QVERIFY(writeSetting(paths, QStringLiteral("Output"), QStringLiteral("/out")));
            // Keys are listed as Output then Source, although Source was written first. The list
            // is therefore not in write order.
            QCOMPARE(store.keys(QStringLiteral("paths")),
                     (QStringList{QStringLiteral("Output"), QStringLiteral("Source")}));
        }
        QCOMPARE(store.sections(), (QStringList{paths, startup}));

        // A removed section is gone for every look-up.
        QVERIFY(store.deleteSection(QStringLiteral("STARTUP")));
        QCOMPARE(readSetting(startup, QStringLiteral("Width"), 0), QStringLiteral("0"));
        QVERIFY(!store.contains(startup, QStringLiteral("Height")));
        QVERIFY(store.keys(startup).isEmpty());
        QCOMPARE(store.sections(), QStringList{paths});

        // What another process wrote meanwhile is seen once the store writes (and so reads) its file.
        {
            // A QSettings object writes its changes to the file by the time it is destroyed, at
            // the end of this scope.
            QSettings other(fx.settingsFile(), QSettings::IniFormat);
            other.setValue(QStringLiteral("Other/Key"), QStringLiteral("theirs"));
        }
        QVERIFY(writeSetting(paths, QStringLiteral("Source"), QStringLiteral("/src2")));
        // The other process's key is visible only after the store's own write, since that write
        // reads the file again.
        QCOMPARE(readSetting(QStringLiteral("other"), QStringLiteral("key"), QString()), QStringLiteral("theirs"));
    }

    // Switching the store's file leaves nothing of the old file's names behind.
    void lookUpsFollowTheStoreFile()
    {
        test::Fixture fx;
        const QString first = fx.writeFile(QStringLiteral("first.ini"), "[Startup]\nWidth=1\n[Paths]\nSource=/a\n");
        const QString second = fx.writeFile(QStringLiteral("second.ini"), "[STARTUP]\nHEIGHT=2\n");
        const QString startup = QStringLiteral("Startup");
        SettingsStore::useFile(first);
        QCOMPARE(readSetting(startup, QStringLiteral("Width"), 0), QStringLiteral("1"));
        QCOMPARE(readSetting(QStringLiteral("Paths"), QStringLiteral("Source"), QString()), QStringLiteral("/a"));

        // After the switch, nothing from the first file answers. Width falls back to "0" and
        // Paths/Source is absent.
        SettingsStore::useFile(second);
        QCOMPARE(readSetting(startup, QStringLiteral("Width"), 0), QStringLiteral("0"));
        QCOMPARE(readSetting(startup, QStringLiteral("Height"), 0), QStringLiteral("2"));
        QVERIFY(!SettingsStore::instance().contains(QStringLiteral("Paths"), QStringLiteral("Source")));
        // A write lands under the second file's own spelling of the names.
        QVERIFY(writeSetting(startup, QStringLiteral("Height"), QStringLiteral("3")));
        // The second file's upper-case spelling is kept for both the section and the key, although
        // the write asked for "Startup"/"Height".
        QCOMPARE(SettingsStore::instance().sections(), QStringList{QStringLiteral("STARTUP")});
        QCOMPARE(SettingsStore::instance().keys(startup), QStringList{QStringLiteral("HEIGHT")});

        SettingsStore::useFile(first);
        // Back on the first file, its own Width is read and Height is still the default. The write
        // to the second file did not leak across.
        QCOMPARE(readSetting(startup, QStringLiteral("Width"), 0), QStringLiteral("1"));
        QCOMPARE(readSetting(startup, QStringLiteral("Height"), 0), QStringLiteral("0"));
    }

    void failedWritesAreReported()
    {
        test::Fixture fx;
        // The store's folder is a file: nothing can be created there.
        fx.writeFile(QStringLiteral("blocker"), "x");
        SettingsStore::useFile(fx.path() + QStringLiteral("blocker/settings.ini"));
        QVERIFY(!writeSetting(QStringLiteral("Startup"), QStringLiteral("Version"), QStringLiteral("1")));
        QVERIFY(!SettingsStore::instance().lastError().isEmpty());
        MainSettings s;
        QStringList failed;
        QVERIFY(!writeMainSettings(s, &failed));
        QCOMPARE(failed.size(), exitSaveSettings().size());
        // The exit save lists every one of its keys as failed, starting with Startup\Left, its
        // first key.
        QCOMPARE(failed.first(), QStringLiteral("Startup\\Left"));

        // Once the store can be written again, writes succeed and say so.
        SettingsStore::useFile(fx.settingsFile());
        // Switching the store to a writable path lets writes succeed again.
        QVERIFY(writeMainSettings(s));

        // A store whose file does not reach the disk: the write is reported as failed.
        {
            // The disk sync fails for the file with this name; failures() counts the failures.
            // Once the object is destroyed, the next write succeeds.
            const test::FailingDiskCall failing(test::FailingDiskCall::Sync, test::kDiskError,
                                                QFileInfo(fx.settingsFile()).fileName());
            QVERIFY(!writeSetting(QStringLiteral("Startup"), QStringLiteral("Version"), QStringLiteral("2")));
            QCOMPARE(failing.failures(), 1);
        }
        // The error text is checked after the scope closes and still names the file by its native
        // path.
        QVERIFY2(SettingsStore::instance().lastError().contains(QDir::toNativeSeparators(fx.settingsFile())),
                 qPrintable(SettingsStore::instance().lastError()));
        QVERIFY(writeSetting(QStringLiteral("Startup"), QStringLiteral("Version"), QStringLiteral("3")));
    }

    // A write the disk does not take leaves the file as it was and says why; the value is kept for
    // the run and written, beside what another program wrote meanwhile, once the disk takes it.
    void failedWriteKeepsTheFileAndTheValue_data()
    {
        // For the -1 row, the code column is not used, and the cause comes from the file-size
        // limit.
        QTest::addColumn<int>("call"); // a FailingDiskCall::Call, or -1 for a file-size limit
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("cause");
        QTest::newRow("sync, disk error")
            << int(test::FailingDiskCall::Sync) << test::kDiskError << QStringLiteral("Disk error");
        QTest::newRow("sync, disk full") << int(test::FailingDiskCall::Sync) << test::kDiskFull
                                         << QStringLiteral("Disk full");
        QTest::newRow("close, disk error")
            << int(test::FailingDiskCall::Close) << test::kDiskError << QStringLiteral("Disk error");
        QTest::newRow("write, disk full") << -1 << 0 << QStringLiteral("Disk full");
    }
    void failedWriteKeepsTheFileAndTheValue()
    {
        QFETCH(int, call);
        QFETCH(int, code);
        QFETCH(QString, cause);
        test::Fixture fx;
        const QByteArray before("[Startup]\nVersion=1\n");
        useIni(fx, before);
        const QString startup = QStringLiteral("Startup");
        const QString version = QStringLiteral("Version");
        // 2000 characters is more than the 1024-byte file-size limit set below, so the write hits
        // that limit.
        const QString big(2000, QLatin1Char('x'));
        bool longWritten = false;
        bool versionWritten = false;
        {
            std::optional<test::FailingDiskCall> failing;
            std::optional<test::FileSizeLimit> limit;
            if (call >= 0)
                failing.emplace(test::FailingDiskCall::Call(call), code, QFileInfo(fx.settingsFile()).fileName());
            else if (limit.emplace(1024); !limit->ok())
                QSKIP("no file-size limit on this system");
            // Checked once the limit is gone: under it the test's own log could not take a failure.
            longWritten = writeSetting(startup, QStringLiteral("Long"), big);
            versionWritten = writeSetting(startup, version, QStringLiteral("2"));
        }
        QVERIFY(!longWritten);
        QVERIFY(!versionWritten);
        // A failed write leaves the file byte for byte as before. The error names the file and the
        // cause.
        QCOMPARE(test::fileBytes(fx.settingsFile()), before);
        const QString error = SettingsStore::instance().lastError();
        QVERIFY2(error.contains(QDir::toNativeSeparators(fx.settingsFile())), qPrintable(error));
        QVERIFY2(error.contains(cause), qPrintable(error));
        // Although neither write reached the disk, the store still answers with the value for the
        // rest of the run.
        QCOMPARE(readSetting(startup, version, 0), QStringLiteral("2"));

        {
            QSettings other(fx.settingsFile(), QSettings::IniFormat);
            other.setValue(QStringLiteral("Other/Key"), QStringLiteral("theirs"));
        }
        // Once the disk takes writes again, one write carries every kept value: Version 2, Long
        // and Source. It carries them beside the key another process added meanwhile, so nothing
        // of either is lost.
        QVERIFY(writeSetting(QStringLiteral("Paths"), QStringLiteral("Source"), QStringLiteral("/src")));
        SettingsStore::useFile(fx.settingsFile());
        QCOMPARE(readSetting(startup, version, 0), QStringLiteral("2"));
        QCOMPARE(readSetting(startup, QStringLiteral("Long"), QString()), big);
        QCOMPARE(readSetting(QStringLiteral("Paths"), QStringLiteral("Source"), QString()), QStringLiteral("/src"));
        QCOMPARE(readSetting(QStringLiteral("Other"), QStringLiteral("Key"), QString()), QStringLiteral("theirs"));
    }

    // Only a regular file is replaced: anything else at the store's name is named and left as it
    // stands, and nothing waits on a pipe. A link to a regular file is written through.
    void onlyARegularFileIsReplaced_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("named");
        QTest::newRow("pipe") << QStringLiteral("fifo") << QStringLiteral("pipe");
        QTest::newRow("link to a pipe") << QStringLiteral("link to fifo") << QStringLiteral("pipe");
        QTest::newRow("link to a device") << QStringLiteral("link to device") << QStringLiteral("device");
        QTest::newRow("dangling link") << QStringLiteral("dangling link") << QStringLiteral("link to nothing");
        QTest::newRow("link to another user's file")
            << QStringLiteral("link to another user's file") << QStringLiteral("belongs to another user");
        QTest::newRow("link to a file") << QStringLiteral("link to file") << QString();
    }
    void onlyARegularFileIsReplaced()
    {
        QFETCH(QString, kind);
        QFETCH(QString, named);
#ifdef Q_OS_WIN
        QSKIP("pipes and links are made on POSIX only");
#endif
        // The watchdog guards the whole test. Opening a pipe for writing can block with no reader,
        // so a hang ends the run instead of stalling it.
        const test::HangWatchdog watchdog(20, "the settings store at a pipe");
        test::Fixture fx;
        const QString store = fx.settingsFile();
        const QString target = fx.path() + QStringLiteral("target");
        // The fixture's file at the store's path is removed first. Making a pipe or a link fails
        // when the name already exists.
        QFile::remove(store);
        if (kind == QLatin1String("fifo")) {
            QVERIFY(test::makeFifo(store));
        } else if (kind == QLatin1String("link to fifo")) {
            QVERIFY(test::makeFifo(target));
            QVERIFY(QFile::link(target, store));
        } else if (kind == QLatin1String("link to device")) {
            if (!test::makeDeviceNode(target))
                QSKIP("only root makes a device node");
            QVERIFY(QFile::link(target, store));
        } else if (kind == QLatin1String("dangling link")) {
            QVERIFY(QFile::link(target, store));
        } else {
            fx.writeFile(QStringLiteral("target"), "[Startup]\nVersion=1\n");
            QVERIFY(QFile::link(target, store));
            // The target is made to belong to another user. Only root can do that, so other users
            // skip this row.
            if (kind == QLatin1String("link to another user's file")) {
#ifndef Q_OS_WIN
                if (::geteuid() != 0)
                    QSKIP("only root can give a file to another user");
                QCOMPARE(::chown(QFile::encodeName(target).constData(), 65534, 65534), 0);
#endif
            }
        }
        // The store's path is inspected before and after the write. The write must not replace a
        // link with a plain file.
        const QFileInfo was(store);
        SettingsStore::useFile(store);
        SettingsStore &settings = SettingsStore::instance();
        const bool written = writeSetting(QStringLiteral("Startup"), QStringLiteral("Version"), QStringLiteral("2"));
        const QFileInfo now(store);
        QCOMPARE(now.isSymLink(), was.isSymLink());
        if (named.isEmpty()) {
            QVERIFY(written);
            // A link to a plain file is written through, so the target gets the new content and
            // the link stays a link.
            QCOMPARE(test::fileBytes(target), QByteArray("[Startup]\nVersion=2\n"));
            return;
        }
        QVERIFY(!written);
        const QString said = settings.lastError();
        // The refusal names the store's path and what stands there, such as a pipe, a device, a
        // missing target or another user's file.
        QVERIFY2(said.contains(QDir::toNativeSeparators(store)) && said.contains(named), qPrintable(said));
        // Each refused kind is checked to stay as it was. A dangling link gets no target, a device
        // stays a device, and another user's file keeps its old bytes. A pipe, or a link to one,
        // stays something other than a plain file.
        if (kind == QLatin1String("dangling link"))
            QVERIFY(!QFileInfo::exists(target));
        else if (kind == QLatin1String("link to device"))
            QVERIFY(QFileInfo(target).exists() && !QFileInfo(target).isFile()); // still the device
        else if (kind == QLatin1String("link to another user's file"))
            QCOMPARE(test::fileBytes(target), QByteArray("[Startup]\nVersion=1\n")); // still theirs, unchanged
        else
            QVERIFY(!now.isFile());
    }
};

// This builds a main function that runs the tests with a core application object and no GUI.
QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
