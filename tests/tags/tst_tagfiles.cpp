// The files and rules of the tag managers without their windows: names that may name a file in
// DATA, user-tag templates, project files and the active-project index (read back through the
// composer's reader), picked-folder patterns, and the checks and stores of the user tag settings.

#include "batch/projecttags.h"
#include "core/fileio.h"
#include "core/mainsettings.h"
#include "core/settingsstore.h"
#include "tags/datafilenames.h"
#include "tags/projectfiles.h"
#include "tags/usertagform.h"
#include "tags/usertagtemplates.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace tess;

namespace {

// Builds file contents by encoding each string as UTF-8 and ending it with CR LF. An empty list
// gives an empty array, and an empty string still adds a bare CR LF, so {"a", ""} gives
// "a\r\n\r\n".
QByteArray crlfLines(const QStringList &lines)
{
    QByteArray b;
    for (const QString &l : lines)
        b += l.toUtf8() + "\r\n";
    return b;
}

// Gives prefix1 up to prefixN, counting from 1 so that the n-th line of a written file reads "vn".
// For example, numbered("v", 3) is {"v1", "v2", "v3"}, and a count of zero or less gives an empty
// list.
QStringList numbered(const QString &prefix, int count)
{
    QStringList l;
    for (int i = 1; i <= count; ++i)
        l << prefix + QString::number(i);
    return l;
}

// Only four slots are set and the rest stay empty strings. The doubled ampersand, the edge blanks
// and the non-ASCII letters must come back exactly. Slot 49 is the last one, as the count of 50
// lines in templateRoundTrip shows.
std::array<QString, kUserTagCount> sampleTags()
{
    std::array<QString, kUserTagCount> t;
    t[0] = QStringLiteral("GADGETS && CO.");
    t[1] = QStringLiteral("  blanks kept  ");
    t[2] = QStringLiteral("Ünïcode ÆØÅ");
    t[49] = QStringLiteral("last");
    return t;
}

// Lists files and folders without "." and "..", sorted by name, so a test can assert every entry
// in DATA, including a folder standing where a file belongs.
QStringList dataEntries(const QString &data)
{
    return QDir(data).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data supplies the rows for the slot
// of the same name, which reads them with QFETCH.
class TestTagFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void nameRules_data();
    void nameRules();

    void templateRoundTrip();
    void saveThroughAnotherLetterCaseKeepsTheName();
    void templateReading_data();
    void templateReading();
    void templateNamesFromDataOnly();
    void templateWriteDeleteAndProtect();

    void projectSaveNames_data();
    void projectSaveNames();
    void projectReading_data();
    void projectReading();
    void projectNeverReadOutsideData();
    void projectFilesAndIndexReachTheComposer();
    void indexEmptyAndExistingInOtherCase();

    void pickedFolderPattern_data();
    void pickedFolderPattern();
    void invalidPatternMatchesNothing_data();
    void invalidPatternMatchesNothing();

    void charCounts_data();
    void charCounts();
    void counterTexts_data();
    void counterTexts();
    void formCheckOrder();
    void okStoresKeysAsTypedAndSetsMembers();
    void membersNormalized_data();
    void membersNormalized();
};

// ---- Names ----

void TestTagFiles::nameRules_data()
{
    // The problem is kept as an int so the column needs no meta-type registration for the enum;
    // the test slot casts the result the same way before comparing.
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("problem");
    const int none = int(NameProblem::None);
    QTest::newRow("plain") << "Acme" << none;
    QTest::newRow("blank inside, dots inside") << "Job 12.rev.b" << none;
    // Only exact device names are refused. COM0 and CONSOLE pass, while COM9, lpt1 and CON fail,
    // in any letter case.
    QTest::newRow("COM0 is no device") << "COM0" << none;
    QTest::newRow("CONSOLE is no device") << "CONSOLE" << none;
    QTest::newRow("empty") << "" << int(NameProblem::Empty);
    // Each of the eight characters is put between two letters, as in "A*B", and must give
    // ReservedCharacter. The row name is built from the character.
    for (const char *c : {"\\", "/", ":", "*", "?", "<", ">", "|"})
        QTest::newRow(qPrintable(QStringLiteral("char %1").arg(QLatin1String(c))))
            << QStringLiteral("A%1B").arg(QLatin1String(c)) << int(NameProblem::ReservedCharacter);
    // A parent-folder step is refused for its backslash, giving ReservedCharacter rather than the
    // dot rule.
    QTest::newRow("parent folder") << "..\\x" << int(NameProblem::ReservedCharacter);
    // Double quote, tab and line break give OtherCharacter, a problem kept apart from the eight
    // reserved path characters.
    QTest::newRow("double quote") << "A\"B" << int(NameProblem::OtherCharacter);
    QTest::newRow("tab") << "A\tB" << int(NameProblem::OtherCharacter);
    QTest::newRow("line break") << "A\nB" << int(NameProblem::OtherCharacter);
    QTest::newRow("trailing dot") << "Acme." << int(NameProblem::TrailingDotOrBlank);
    QTest::newRow("trailing blank") << "Acme " << int(NameProblem::TrailingDotOrBlank);
    // ".." on its own fails as TrailingDotOrBlank, since it ends in a dot.
    QTest::newRow("..") << ".." << int(NameProblem::TrailingDotOrBlank);
    QTest::newRow("CON") << "CON" << int(NameProblem::ReservedDeviceName);
    QTest::newRow("con with extension") << "con.TAG" << int(NameProblem::ReservedDeviceName);
    // A blank between the device name and the extension still counts as the device name, and
    // letter case is ignored.
    QTest::newRow("nul blank before dot") << "Nul .txt" << int(NameProblem::ReservedDeviceName);
    QTest::newRow("COM9") << "COM9" << int(NameProblem::ReservedDeviceName);
    QTest::newRow("lpt1") << "lpt1" << int(NameProblem::ReservedDeviceName);
}

void TestTagFiles::nameRules()
{
    QFETCH(QString, name);
    QFETCH(int, problem);
    QCOMPARE(int(dataFileNameProblem(name)), problem);
}

// ---- Templates ----

void TestTagFiles::templateRoundTrip()
{
    test::Fixture fx;
    std::array<QString, kUserTagCount> tags = sampleTags();
    // A tag pasted with CR LF inside it checks that writing keeps each tag to exactly one line.
    tags[3] = QStringLiteral("pasted\r\nover two lines");
    QVERIFY(writeTemplate(fx.data(), QStringLiteral("Acme.TAG"), tags).ok());

    // Exactly 50 lines, each ended by CR LF, empty ones included; the line break is gone.
    const QByteArray bytes = test::fileBytes(fx.data() + QStringLiteral("Acme.TAG"));
    // There is one CR LF per slot, empty slots included. The CR LF inside slot 3 would make 51 if
    // it survived.
    QCOMPARE(bytes.count("\r\n"), 50);
    // Tags are written as they are, neither trimmed nor with the ampersands changed.
    QVERIFY(bytes.startsWith("GADGETS && CO.\r\n  blanks kept  \r\n"));
    QVERIFY(bytes.endsWith("\r\nlast\r\n"));

    // The file saved as "Acme.TAG" is read as "ACME.tag", so the lookup ignores letter case in
    // both the name and the extension.
    const TemplateRead read = readTemplate(fx.data(), QStringLiteral("ACME.tag"));
    QCOMPARE(read.status, TemplateRead::Found);
    QCOMPARE(read.lines.size(), kUserTagCount);
    // The expected slot 3 is the pasted text with its CR LF removed and nothing put between the
    // two halves.
    tags[3] = QStringLiteral("pastedover two lines");
    for (int i = 0; i < kUserTagCount; ++i)
        QCOMPARE(read.lines.at(i), tags[size_t(i)]);
}

// A name typed in another letter case saves the file found under it, and the file keeps the name it
// had (the system's replace would otherwise give it the case typed).
void TestTagFiles::saveThroughAnotherLetterCaseKeepsTheName()
{
    test::Fixture fx;
    const std::array<QString, kUserTagCount> tags = sampleTags();
    QVERIFY(writeTemplate(fx.data(), QStringLiteral("Acme.TAG"), tags).ok());
    // A name typed in another case resolves to the existing file's own name, so the next write
    // replaces Acme.TAG rather than adding ACME.tag.
    QCOMPARE(QFileInfo(filePathForWriting(fx.data(), QStringLiteral("ACME.tag"))).fileName(),
             QStringLiteral("Acme.TAG"));
    QVERIFY(writeTemplate(fx.data(), QStringLiteral("ACME.tag"), tags).ok());
    // Both extension cases are listed, so a single entry proves that no second file exists,
    // whatever the platform's letter-case handling.
    QCOMPARE(QDir(fx.data()).entryList({QStringLiteral("*.tag"), QStringLiteral("*.TAG")}, QDir::Files),
             QStringList{QStringLiteral("Acme.TAG")});
}

void TestTagFiles::templateReading_data()
{
    QTest::addColumn<QString>("onDisk");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("lines");
    const QStringList fifty = numbered(QStringLiteral("v"), 50);
    // Ten lines come back as ten, not padded to fifty, and they are asked for in upper case.
    QTest::newRow("short file") << "Short.TAG" << crlfLines(numbered(QStringLiteral("v"), 10)) << "SHORT.TAG"
                                << int(TemplateRead::Found) << numbered(QStringLiteral("v"), 10);
    // Sixty lines give only the first fifty.
    QTest::newRow("extra lines ignored") << "Long.TAG" << crlfLines(numbered(QStringLiteral("v"), 60)) << "Long.TAG"
                                         << int(TemplateRead::Found) << fifty;
    // LF-only line ends read the same as CR LF, and "unix.tag" is found when asked as "UNIX.TAG".
    QTest::newRow("LF line ends") << "unix.tag"
                                  << (numbered(QStringLiteral("v"), 50).join(QLatin1Char('\n')) + "\n").toUtf8()
                                  << "UNIX.TAG" << int(TemplateRead::Found) << fifty;
    // Fifty bare CR LF give fifty empty strings, so empty lines are not dropped.
    QTest::newRow("empty lines kept") << "Blank.TAG" << QByteArray("\r\n").repeated(50) << "Blank.TAG"
                                      << int(TemplateRead::Found) << QStringList(50, QString());
    // Another file is present, but nothing matches the asked name, so the result is NotFound with
    // no lines.
    QTest::newRow("missing") << "Other.TAG" << QByteArray("x\r\n") << "Missing.TAG" << int(TemplateRead::NotFound)
                             << QStringList();
    // A file with nothing before the extension exists under exactly the asked name, yet the result
    // is NotFound.
    QTest::newRow("no name before the extension")
        << ".TAG" << crlfLines(fifty) << ".TAG" << int(TemplateRead::NotFound) << QStringList();
    // A device name reads as NotFound even though the folder holds a template.
    QTest::newRow("device name") << "Other.TAG" << QByteArray() << "CON.TAG" << int(TemplateRead::NotFound)
                                 << QStringList();
}

void TestTagFiles::templateReading()
{
    QFETCH(QString, onDisk);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, asked);
    QFETCH(int, status);
    QFETCH(QStringList, lines);
    test::Fixture fx;
    // The row's file is placed in DATA under its on-disk name, then read by the asked name.
    fx.writeFile(QStringLiteral("DATA/") + onDisk, bytes);
    const TemplateRead read = readTemplate(fx.data(), asked);
    QCOMPARE(int(read.status), status);
    QCOMPARE(read.lines, lines);
}

void TestTagFiles::templateNamesFromDataOnly()
{
    test::Fixture fx;
    // The mix covers two names differing only in case, a digit name, a name that is only the
    // extension, wrong extensions, a subfolder, a blank before the dot and a non-ASCII letter.
    for (const char *name : {"Acme.TAG", "acme.tag", "beta.Tag", "Zeta.TAG", "10.TAG", ".TAG", "x.TAGS", "y.txt",
                             "sub/Deep.TAG", "trail .TAG", "Straße.TAG"})
        fx.writeFile(QStringLiteral("DATA/") + QString::fromUtf8(name), "x\r\n");
    QDir(fx.data()).mkdir(QStringLiteral("Folder.TAG"));
    // The result holds one upper-cased name per template, with the extension dropped and names
    // differing only in case merged. Files in subfolders, folders named *.TAG, ".TAG", "trail
    // .TAG" and other extensions are left out. "beta.Tag" appears, so the extension check ignores
    // case, and "ß" stays as it is.
    QCOMPARE(templateNames(fx.data()),
             QStringList({QStringLiteral("10"), QStringLiteral("ACME"), QStringLiteral("BETA"),
                          QStringLiteral("STRAßE"), QStringLiteral("ZETA")}));
    // A listed name finds its file.
    QCOMPARE(readTemplate(fx.data(), QStringLiteral("STRAßE.TAG")).status, TemplateRead::Found);
    // A DATA folder that does not exist gives an empty list.
    QVERIFY(templateNames(fx.folder() + QStringLiteral("/missing")).isEmpty());
}

void TestTagFiles::templateWriteDeleteAndProtect()
{
    test::Fixture fx;
    const std::array<QString, kUserTagCount> tags = sampleTags();
    // The existing file is in lower case, and the write below names it in upper case.
    fx.writeFile(QStringLiteral("DATA/acme.tag"), "old\r\n");

    // Another letter case names the same file: it is replaced, no second file appears.
    QVERIFY(writeTemplate(fx.data(), QStringLiteral("ACME.TAG"), tags).ok());
    // The only entry is still "acme.tag", so replacing the file keeps its letter case.
    QCOMPARE(dataEntries(fx.data()), QStringList{QStringLiteral("acme.tag")});
    // The state is asked by the name without its extension, in any case.
    QCOMPARE(templateFileState(fx.data(), QStringLiteral("Acme")), TemplateFileState::Writable);

    // Protected: neither replaced nor deleted.
    QVERIFY(setTemplateReadOnly(fx.data(), QStringLiteral("ACME"), true).ok());
    QCOMPARE(templateFileState(fx.data(), QStringLiteral("acme")), TemplateFileState::ReadOnly);
    // A read-only template refuses the write with kPermissionDenied even when the tags are all
    // empty, and the read below shows the content is unchanged.
    QCOMPARE(writeTemplate(fx.data(), QStringLiteral("Acme.TAG"), {}).error, kPermissionDenied);
    QCOMPARE(deleteTemplate(fx.data(), QStringLiteral("ACME")).error, kPermissionDenied);
    QCOMPARE(readTemplate(fx.data(), QStringLiteral("ACME.TAG")).lines.first(), tags[0]);

    // Protection must be lifted before deleting succeeds.
    QVERIFY(setTemplateReadOnly(fx.data(), QStringLiteral("ACME"), false).ok());
    QVERIFY(deleteTemplate(fx.data(), QStringLiteral("ACME")).ok());
    QVERIFY(dataEntries(fx.data()).isEmpty());
    // A second delete finds nothing and reports kFileNotFound.
    QCOMPARE(deleteTemplate(fx.data(), QStringLiteral("ACME")).error, kFileNotFound);
    QCOMPARE(templateFileState(fx.data(), QStringLiteral("ACME")), TemplateFileState::Missing);
}

// ---- Project files and index ----

void TestTagFiles::projectSaveNames_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("activeTab");
    QTest::addColumn<QString>("fileName");
    // The Active tab adds .PRJ and the Inactive tab adds .PRX. A typed .PRX or .prj is kept as
    // typed, case included, whatever the tab. "PR" inside a name is no extension, and another
    // extension such as .PRA still gets .PRJ appended.
    QTest::newRow("active") << "P7" << true << "P7.PRJ";
    QTest::newRow("inactive") << "P7" << false << "P7.PRX";
    QTest::newRow("typed .PRX on the Active tab") << "P7.PRX" << true << "P7.PRX";
    QTest::newRow("typed .prj on the Inactive tab") << "p1.prj" << false << "p1.prj";
    QTest::newRow("PR in the name") << "SUPPR1" << true << "SUPPR1.PRJ";
    QTest::newRow("other PR extension") << "X.PRA" << true << "X.PRA.PRJ";
}

void TestTagFiles::projectSaveNames()
{
    QFETCH(QString, typed);
    QFETCH(bool, activeTab);
    QFETCH(QString, fileName);
    QCOMPARE(projectSaveFileName(typed, activeTab), fileName);
}

void TestTagFiles::projectReading_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<int>("valuesRead");
    // The first line is the pattern and the next forty are the values. This full file fills every
    // value, and the pattern keeps its case and trailing backslash.
    QTest::newRow("whole") << crlfLines(QStringList{QStringLiteral("C:\\JOBS\\")} + numbered(QStringLiteral("v"), 40))
                           << "C:\\JOBS\\" << 40;
    QTest::newRow("short: the rest empty")
        << crlfLines(QStringList{QStringLiteral("P*")} + numbered(QStringLiteral("v"), 10)) << "P*" << 10;
    // An empty pattern line is kept as an empty pattern, and of the 45 values only the first forty
    // are read.
    QTest::newRow("extra lines ignored") << crlfLines(QStringList{QString()} + numbered(QStringLiteral("v"), 45)) << ""
                                         << 40;
    // Lines are joined by CR alone, with no ending after the last, and all forty values are still
    // read. So a bare CR ends a line, and the last line needs no terminator.
    QTest::newRow("lone CR")
        << (QStringList{QStringLiteral("X")} + numbered(QStringLiteral("v"), 40)).join(QLatin1Char('\r')).toUtf8()
        << "X" << 40;
    // An empty file still reads as ok, with an empty pattern and forty empty values.
    QTest::newRow("empty file") << QByteArray() << "" << 0;
}

void TestTagFiles::projectReading()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, pattern);
    QFETCH(int, valuesRead);
    test::Fixture fx;
    // The file is on disk in lower case and asked for in upper case.
    fx.writeFile(QStringLiteral("DATA/p100.prj"), bytes);
    const ProjectRead read = readProjectFile(fx.data(), QStringLiteral("P100.PRJ"));
    QVERIFY(read.ok);
    QCOMPARE(read.pattern, pattern);
    QCOMPARE(read.values.size(), kProjectValueCount);
    for (int i = 0; i < kProjectValueCount; ++i)
        QCOMPARE(read.values.at(i), i < valuesRead ? QStringLiteral("v%1").arg(i + 1) : QString());
}

void TestTagFiles::projectNeverReadOutsideData()
{
    test::Fixture fx;
    // A file that would be a valid project file is placed beside DATA, not inside it.
    fx.writeFile(QStringLiteral("outside.PRJ"), crlfLines(numbered(QStringLiteral("v"), 41)));
    // A path stepping out of DATA must fail with kFileNotFound rather than read that file.
    const ProjectRead read = readProjectFile(fx.data(), QStringLiteral("..") + QDir::separator() + "outside.PRJ");
    QVERIFY(!read.ok);
    QCOMPARE(read.failure.error, kFileNotFound);
    // A missing file gives the same error as the outside path.
    QCOMPARE(readProjectFile(fx.data(), QStringLiteral("Missing.PRJ")).failure.error, kFileNotFound);
}

void TestTagFiles::projectFilesAndIndexReachTheComposer()
{
    test::Fixture fx;
    QStringList a, b;
    for (int i = 1; i <= kProjectValueCount; ++i) {
        a << QStringLiteral("A%1").arg(i);
        b << QStringLiteral("B%1").arg(i);
    }
    // A value holding LF must still be written as one line, as the count below checks.
    a[4] = QStringLiteral("line\nbreak");
    QVERIFY(writeProjectFile(fx.data(), QStringLiteral("A.PRJ"), QStringLiteral("C:\\JOBS\\"), a).ok());
    QVERIFY(writeProjectFile(fx.data(), QStringLiteral("b.PRJ"), QStringLiteral("C:\\JOBS\\P1\\"), b).ok());
    // An inactive project with an empty pattern is saved next to the two active ones.
    QVERIFY(writeProjectFile(fx.data(), QStringLiteral("C.PRX"), QString(), b).ok());
    // There are 41 CR LF: the pattern plus forty values. So the LF in value 5 added no line.
    QCOMPARE(test::fileBytes(fx.data() + QStringLiteral("A.PRJ")).count("\r\n"), 41);

    // Files are listed by extension with their on-disk case, and the .PRX file is left out.
    const QStringList active = projectFileNames(fx.data(), activeProjectExtension());
    QCOMPARE(active, (QStringList{QStringLiteral("A.PRJ"), QStringLiteral("b.PRJ")}));
    QCOMPARE(projectFileNames(fx.data(), inactiveProjectExtension()), QStringList{QStringLiteral("C.PRX")});
    // Names that do not end in ".PRJ" never reach the index.
    QVERIFY(writeProjectIndex(fx.data(), active + QStringList{QStringLiteral("C.PRX")}).ok());
    QCOMPARE(test::fileBytes(fx.data() + QStringLiteral("PTAGMAN.DAT")), QByteArray("A.PRJ\r\nb.PRJ\r\n"));

    // The first matching project in the index supplies the values; a value never brings a line break.
    const ProjectTagSet set = ProjectTagSet::load(fx.data());
    // The drawing matches both "C:\JOBS\" and "C:\JOBS\P1\", ignoring case. A.PRJ comes first in
    // the index, so its values win even though b's pattern is longer. Tag names match in any case,
    // and "line\nbreak" comes out as "linebreak".
    QCOMPARE(set.SubstituteProjectTAGS(QStringLiteral("$PROJECTTAG1$ $projecttag5$ $PROJECTTAG40$"),
                                       QStringLiteral("c:\\jobs\\p1\\x.dwg")),
             QStringLiteral("A1 linebreak A40"));
    // No project matches a drawing on D:, so the tag is left in the text unchanged.
    QCOMPARE(set.SubstituteProjectTAGS(QStringLiteral("$PROJECTTAG1$"), QStringLiteral("D:\\other\\x.dwg")),
             QStringLiteral("$PROJECTTAG1$"));
}

void TestTagFiles::indexEmptyAndExistingInOtherCase()
{
    test::Fixture fx;
    // The existing index is in lower case.
    fx.writeFile(QStringLiteral("DATA/ptagman.dat"), "OLD.PRJ\r\n");
    // An empty list empties the existing file, which keeps its lower-case name, and no upper-case
    // twin appears.
    QVERIFY(writeProjectIndex(fx.data(), {}).ok());
    QCOMPARE(dataEntries(fx.data()), QStringList{QStringLiteral("ptagman.dat")});
    QCOMPARE(test::fileBytes(fx.data() + QStringLiteral("ptagman.dat")), QByteArray());

    // A missing DATA folder is made; a folder standing where the index belongs is an error.
    QVERIFY(QDir(fx.data()).removeRecursively());
    QVERIFY(ensureDataFolder(fx.data()).ok());
    // A folder named like the index makes the write fail with kPathFileAccessError, and the result
    // names that path.
    QVERIFY(QDir(fx.data()).mkdir(QStringLiteral("PTAGMAN.DAT")));
    const FileResult r = writeProjectIndex(fx.data(), {QStringLiteral("A.PRJ")});
    QCOMPARE(r.error, kPathFileAccessError);
    QVERIFY(r.path.endsWith(QStringLiteral("PTAGMAN.DAT")));
}

// ---- Picked folders and patterns ----

void TestTagFiles::pickedFolderPattern_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("inside");
    QTest::addColumn<QString>("outside");
    // The pattern is upper-cased and ends with one separator of the folder's kind, so P1000 stays
    // outside P100. Matching ignores case, and subfolders are inside.
    QTest::newRow("windows folder") << "C:\\Jobs\\P100"
                                    << "C:\\JOBS\\P100\\"
                                    << "c:\\jobs\\p100\\sub\\A.dwg"
                                    << "C:\\Jobs\\P1000\\A.dwg";
    // A drive root already ends in a separator, which is not doubled.
    QTest::newRow("drive root") << "D:\\"
                                << "D:\\"
                                << "d:\\x.dwg"
                                << "C:\\x.dwg";
    // "#" is put in brackets so it stands for itself. The outside path, which has a digit in its
    // place, must not match.
    QTest::newRow("hash") << "C:\\JOB#1"
                          << "C:\\JOB[#]1\\"
                          << "C:\\JOB#1\\A.dwg"
                          << "C:\\JOB11\\A.dwg";
    // "[" becomes "[[]" while "]" is left as it is, and a folder with "/" separators gets a
    // trailing "/".
    QTest::newRow("brackets") << "/home/u/Job[2]"
                              << "/HOME/U/JOB[[]2]/"
                              << "/home/u/job[2]/a.dwg"
                              << "/home/u/job2/a.dwg";
    // "?" and "*" are bracketed, so the outside path, which would match only if they were
    // wildcards, is refused.
    QTest::newRow("question mark and star") << "/srv/a?b*"
                                            << "/SRV/A[?]B[*]/"
                                            << "/srv/A?B*/x.dwg"
                                            << "/srv/aXbYY/x.dwg";
    // Upper-cased one character at a time: "ß" has no one-character upper case and stays.
    QTest::newRow("sharp s") << "/srv/Straße"
                             << "/SRV/STRAßE/"
                             << "/srv/straße/plan.dwg"
                             << "/srv/strasse/plan.dwg";
}

void TestTagFiles::pickedFolderPattern()
{
    QFETCH(QString, folder);
    QFETCH(QString, pattern);
    QFETCH(QString, inside);
    QFETCH(QString, outside);
    // The function is qualified because this slot has the same name, and the member would
    // otherwise hide it.
    QCOMPARE(tess::pickedFolderPattern(folder), pattern);
    // Every pattern built from a picked folder must also pass the validity check.
    QVERIFY(isValidProjectPattern(pattern));
    QVERIFY(ProjectPathMatches(inside, pattern));
    QVERIFY(!ProjectPathMatches(outside, pattern));
}

void TestTagFiles::invalidPatternMatchesNothing_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("applied"); // the project whose values the drawing C:\JOB[1\z.dwg takes
    // An empty pattern is valid and matches this drawing, so BAD, first in the set, supplies the
    // value.
    QTest::newRow("empty") << "" << true << "bad";
    // A valid digit list fails here because the drawing has "[" where a digit would be.
    QTest::newRow("list") << "C:\\JOB[0-9]\\" << true << "all";
    // A negated list matches "[", and a pattern without the drive still matches, so a match need
    // not begin at the path's start.
    QTest::newRow("negated list") << "JOB[!x]" << true << "bad";
    // A dash at the end of a list is valid, and the drawing has neither "a" nor "-".
    QTest::newRow("dash at the end") << "[a-]" << true << "all";
    // An unclosed bracket is invalid, and BAD is passed over even though the drawing holds its
    // text literally.
    QTest::newRow("unclosed") << "C:\\JOB[1\\" << false << "all";
    QTest::newRow("backward range") << "[z-a]" << false << "all";
}

void TestTagFiles::invalidPatternMatchesNothing()
{
    QFETCH(QString, pattern);
    QFETCH(bool, valid);
    QFETCH(QString, applied);
    QCOMPARE(isValidProjectPattern(pattern), valid);

    // A project of that pattern, first in the index, before one that matches everything.
    ProjectTagFile bad;
    bad.fileName = QStringLiteral("BAD.PRJ");
    bad.pattern = pattern;
    ProjectTagFile all;
    all.fileName = QStringLiteral("ALL.PRJ");
    for (int i = 0; i < kProjectValueCount; ++i) {
        bad.values << QStringLiteral("bad");
        all.values << QStringLiteral("all");
    }
    // ALL keeps its default pattern, which the "empty" row shows matches this drawing. The list
    // order stands for the index order.
    const ProjectTagSet set({bad, all});
    const QString drawing = QStringLiteral("C:\\JOB[1\\z.dwg");
    // Never an empty text: an invalid pattern is no match.
    QCOMPARE(set.SubstituteProjectTAGS(QStringLiteral("ZOOM $PROJECTTAG1$"), drawing),
             QStringLiteral("ZOOM ") + applied);
}

// ---- User tag settings ----

void TestTagFiles::charCounts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message"); // for the sheet box; "" when valid
    QTest::addColumn<bool>("sheetOk");    // "&Ok" stores it in the sheet box
    QTest::addColumn<bool>("fileOk");     // "&Ok" stores it in the first and last boxes
    // This message is the sheet box's. The first and last boxes reset to other values, as the
    // check in charCounts shows.
    const QString greater = QStringLiteral("Value must be greater than \"0\".\r\nResetting to \"1\".");
    QTest::newRow("3") << "3"
                       << "" << true << true;
    QTest::newRow("12") << "12"
                        << "" << true << true;
    QTest::newRow("255") << "255"
                         << "" << true << true;
    QTest::newRow("0") << "0" << greater << false << false;
    QTest::newRow("empty") << "" << greater << false << false;
    // A leading zero and a leading blank are refused with the message.
    QTest::newRow("05") << "05" << greater << false << false;
    QTest::newRow("blank first") << " 3" << greater << false << false;
    // Leaving the box tests only the first character; "&Ok" refuses what the composer cannot use.
    QTest::newRow("1A") << "1A"
                        << "" << false << false;
    QTest::newRow("fraction") << "2.5"
                              << "" << false << false;
    QTest::newRow("blank last") << "3 "
                                << "" << false << false;
    // 32767 is the highest count the sheet box accepts. The next value is refused there but still
    // accepted by the first and last boxes.
    QTest::newRow("sheet max") << "32767"
                               << "" << true << true;
    QTest::newRow("past 16 bits") << "32768"
                                  << "" << false << true;
    // 2147483647 is the highest count for the first and last boxes. A larger value is refused by
    // every box yet gives no message when leaving the box.
    QTest::newRow("file max") << "2147483647"
                              << "" << false << true;
    QTest::newRow("huge") << "99999999999"
                          << "" << false << false;
}

void TestTagFiles::charCounts()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(bool, sheetOk);
    QFETCH(bool, fileOk);
    // The check on leaving a box holds exactly when the sheet message is empty.
    QCOMPARE(isValidCharCount(text), message.isEmpty());
    QCOMPARE(charCountMessage(text, CharCountBox::Sheet), message);
    // The first and last boxes share the message but reset to 4 and 2.
    if (!message.isEmpty()) {
        QVERIFY(charCountMessage(text, CharCountBox::First).endsWith(QStringLiteral("Resetting to \"4\".")));
        QVERIFY(charCountMessage(text, CharCountBox::Last).endsWith(QStringLiteral("Resetting to \"2\".")));
    }
    QCOMPARE(isWholeCharCount(text, CharCountBox::Sheet), sheetOk);
    QCOMPARE(isWholeCharCount(text, CharCountBox::First), fileOk);
    QCOMPARE(isWholeCharCount(text, CharCountBox::Last), fileOk);
}

void TestTagFiles::counterTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("value");
    // Leading zeros, a sign and surrounding blanks are accepted across the whole qint32 range.
    QTest::newRow("007") << "007" << true << 7;
    QTest::newRow("negative") << "-5" << true << -5;
    QTest::newRow("plus and blanks") << " +12 " << true << 12;
    QTest::newRow("max") << "2147483647" << true << 2147483647;
    // The minimum is written as -2147483647 - 1 because the literal 2147483648 does not fit in
    // int.
    QTest::newRow("min") << "-2147483648" << true << int(-2147483647 - 1);
    // One past the maximum gives no value, as do empty text, a fraction, a word and a lone sign.
    QTest::newRow("above 32 bits") << "2147483648" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("fraction") << "1.5" << false << 0;
    QTest::newRow("word") << "ten" << false << 0;
    QTest::newRow("sign only") << "-" << false << 0;
}

void TestTagFiles::counterTexts()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, value);
    const std::optional<qint32> v = parseCounterText(text);
    QCOMPARE(v.has_value(), valid);
    // The value is compared only when one is present, so its 0 in the invalid rows is never read.
    if (valid)
        QCOMPARE(*v, value);
}

void TestTagFiles::formCheckOrder()
{
    UserTagForm f;
    f.counterStart = QStringLiteral("x");
    f.counterStep = QStringLiteral("1");
    f.firstFileChars = QStringLiteral("4x");
    f.lastFileChars = QStringLiteral("1A");
    // Four boxes are wrong at once, and only the counter step is fine, so the order of reports can
    // be traced as each is corrected.
    f.sheetChars = QStringLiteral("0");
    // From the top of the window down: the counters, the start first, then the character counts.
    std::optional<UserTagFormProblem> p = checkUserTagForm(f);
    QVERIFY(p);
    QCOMPARE(p->box, UserTagFormProblem::CounterStart);
    QCOMPARE(p->title, QStringLiteral("Counter Value"));
    f.counterStart = QStringLiteral("1");
    // An empty step is refused.
    f.counterStep = QString();
    QCOMPARE(checkUserTagForm(f)->box, UserTagFormProblem::CounterStep);
    // A negative step is accepted, so the next problem is the sheet count "0".
    f.counterStep = QStringLiteral("-1");
    p = checkUserTagForm(f);
    // The sheet box is checked before the first and last boxes and has its own title.
    QCOMPARE(p->box, UserTagFormProblem::SheetChars);
    QCOMPARE(p->title, QStringLiteral("Sheet Value"));
    QCOMPARE(p->message, QStringLiteral("The character count of $SHEET$ must be a whole number from 1 to 32767."));
    f.sheetChars = QStringLiteral("3");
    // "4x" fails in the first box.
    QCOMPARE(checkUserTagForm(f)->box, UserTagFormProblem::FirstFileChars);
    f.firstFileChars = QStringLiteral("4");
    p = checkUserTagForm(f);
    // "1A" passes the check on leaving the box but is refused here, with the file range in the
    // message.
    QCOMPARE(p->box, UserTagFormProblem::LastFileChars);
    QCOMPARE(p->title, QStringLiteral("Filename Value"));
    QCOMPARE(p->message,
             QStringLiteral("The character count of $LASTFILECHARS$ must be a whole number from 1 to 2147483647."));
    f.lastFileChars = QStringLiteral("12");
    // With every box valid, no problem is returned.
    QVERIFY(!checkUserTagForm(f));
}

void TestTagFiles::okStoresKeysAsTypedAndSetsMembers()
{
    test::Fixture fx;
    UserTagForm f;
    f.counterStart = QStringLiteral("007");
    f.counterStep = QStringLiteral("5");
    f.firstFileChars = QStringLiteral("4");
    f.lastFileChars = QStringLiteral("2");
    f.sheetChars = QStringLiteral("12");
    f.trimZeros = false;
    f.padCounter = true;
    f.padDigits = 4;
    f.tags = sampleTags();
    // An empty result is taken as success.
    QVERIFY(writeUserTagSettings(f).isEmpty());

    const SettingsStore &store = SettingsStore::instance();
    QCOMPARE(store.keys(QStringLiteral("UserTags")).size(), 58);
    const auto stored = [&store](const char *key) {
        return store.read(QStringLiteral("UserTags"), QLatin1String(key), QStringLiteral("<none>"));
    };
    // The counter start is stored as typed, leading zeros included, not as a number.
    QCOMPARE(stored("CounterStart"), QStringLiteral("007"));
    QCOMPARE(stored("CounterStep"), QStringLiteral("5"));
    QCOMPARE(stored("SheetChars"), QStringLiteral("12"));
    // The two switches are stored as "0" and "1".
    QCOMPARE(stored("TrimZeros"), QStringLiteral("0"));
    QCOMPARE(stored("PadCounterEnabled"), QStringLiteral("1"));
    QCOMPARE(stored("PadDigits"), QStringLiteral("4"));
    QCOMPARE(stored("TAG1"), QStringLiteral("GADGETS && CO."));
    QCOMPARE(stored("TAG2"), QStringLiteral("  blanks kept  "));
    QCOMPARE(stored("TAG7"), QString());

    MainSettings s;
    applyUserTagForm(s, f);
    // The members receive parsed numbers, so "007" becomes 7, while the sheet count stays text.
    QCOMPARE(s.COUNTERSTART, 7);
    QCOMPARE(s.COUNTERSTEP, 5);
    QCOMPARE(s.SHEETCHARS, QStringLiteral("12"));
    QCOMPARE(s.TRIMZEROS, qint16(0));
    QCOMPARE(s.PADCOUNTER, qint16(1));
    QCOMPARE(s.PADDIGITS, qint16(4));
    QCOMPARE(s.TAG[0], QStringLiteral("GADGETS && CO."));
    QCOMPARE(s.TAG[49], QStringLiteral("last"));

    // The boxes show the members back: the counter as a number.
    const UserTagForm shown = UserTagForm::fromSettings(s);
    QCOMPARE(shown.counterStart, QStringLiteral("7"));
    QCOMPARE(shown.tags, f.tags);
}

void TestTagFiles::membersNormalized_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("member");
    QTest::addColumn<int>("shown"); // by a form whose spinner stood at 5
    // PADDIGITS is kept to 2..9: values below become 2 and values above become 9. A form given 5
    // shows 5 for any stored value outside that range, so 10 gives member 9 and shown 5.
    QTest::newRow("0") << 0 << 2 << 5;
    QTest::newRow("2") << 2 << 2 << 2;
    QTest::newRow("9") << 9 << 9 << 9;
    QTest::newRow("10") << 10 << 9 << 5;
    QTest::newRow("-3") << -3 << 2 << 5;
}

void TestTagFiles::membersNormalized()
{
    QFETCH(int, stored);
    QFETCH(int, member);
    QFETCH(int, shown);
    MainSettings s;
    s.PADDIGITS = qint16(stored);
    // Slot 4 holds CR LF and a final LF, and slot 5 has edge blanks, to check that only line
    // breaks are removed.
    s.TAG[4] = QStringLiteral("two\r\nlines\n");
    s.TAG[5] = QStringLiteral("  kept  ");
    // The form is read before normalizing, so it sees the raw stored value.
    QCOMPARE(UserTagForm::fromSettings(s, 5).padDigits, shown);
    normalizeUserTagMembers(s);
    QCOMPARE(int(s.PADDIGITS), member);
    QCOMPARE(s.TAG[4], QStringLiteral("twolines"));
    QCOMPARE(s.TAG[5], QStringLiteral("  kept  "));
}

// The tests run without a GUI application. The .moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestTagFiles)
#include "tst_tagfiles.moc"
