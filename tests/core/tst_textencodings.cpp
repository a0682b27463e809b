// Text files read by one rule and written without losing a character. A byte-order mark decides;
// text without one is UTF-8 when it is valid UTF-8 and Windows-1252 when not; bytes that no
// encoding reads are refused. Every encoding writes back the bytes it read. On a single-byte code
// page every writer of the program writes a text the code page cannot hold as UTF-8 with its mark,
// and its reader gives the text back; the files users bring (written as UTF-16 by another program,
// or holding NULs) are read or refused by the same rule.

#include "batch/runlog.h"
#include "core/favourites.h"
#include "core/statefiles.h"
#include "core/textfiles.h"
#include "scripts/scriptlibrary.h"
#include "tags/projectfiles.h"
#include "tags/usertagtemplates.h"
#include "tempprogramfolder.h"
#include "testsupport.h"
#include "utilities/queuelistfile.h"
#include "wizards/rowfiles.h"

#include <QStringEncoder>
#include <QTest>

#include <functional>
#include <optional>

using namespace tess;

Q_DECLARE_METATYPE(tess::TextEncoding)

namespace {

QByteArray utf16(const QString &text, bool le)
{
    QStringEncoder encode(le ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
    return (le ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF")) + QByteArray(encode(text));
}

QByteArray marked(const QString &text) { return QByteArray("\xEF\xBB\xBF") + text.toUtf8(); }

// A writer of the program and the reader of what it wrote (nullopt when the reader refused).
struct WriterReader {
    QString file; // relative to the program folder
    std::function<bool(const QString &)> write;
    std::function<std::optional<QString>()> read;
    bool broughtByUsers = true; // false: a file only the program writes
};

QHash<QString, WriterReader> writersAndReaders(const test::TempProgramFolder &program)
{
    const QString data = program.data();
    const QString root = program.path();
    const auto readState = [] { return readUserStateFiles(); };
    return {
        {QStringLiteral("script"),
         {QStringLiteral("SCRIPTS/a.scr"),
          [root](const QString &t) { return writeScriptFile(root + QStringLiteral("SCRIPTS/a.scr"), t).ok(); },
          [root]() -> std::optional<QString> {
              const ScriptFileResult r = readScriptFile(root + QStringLiteral("SCRIPTS/a.scr"));
              return r.ok() ? std::optional(r.text) : std::nullopt;
          }}},
        {QStringLiteral("queue list"),
         {QStringLiteral("DATA/a.LST"),
          [data](const QString &t) { return QueueListFile::write(data + QStringLiteral("a.LST"), {t}).ok(); },
          [data]() -> std::optional<QString> {
              QStringList lines;
              if (!QueueListFile::read(data + QStringLiteral("a.LST"), lines).ok())
                  return std::nullopt;
              return lines.value(0);
          }}},
        {QStringLiteral("user-tag template"),
         {QStringLiteral("DATA/office.TAG"),
          [data](const QString &t) {
              std::array<QString, kUserTagCount> tags;
              tags[0] = t;
              return writeTemplate(data, QStringLiteral("office.TAG"), tags).ok();
          },
          [data]() -> std::optional<QString> {
              const TemplateRead r = readTemplate(data, QStringLiteral("office.TAG"));
              return r.status == TemplateRead::Found ? std::optional(r.lines.value(0)) : std::nullopt;
          }}},
        {QStringLiteral("project file"),
         {QStringLiteral("DATA/job.prj"),
          [data](const QString &t) {
              return writeProjectFile(data, QStringLiteral("job.prj"), t, QStringList(40, QString())).ok();
          },
          [data]() -> std::optional<QString> {
              const ProjectRead r = readProjectFile(data, QStringLiteral("job.prj"));
              return r.ok ? std::optional(r.pattern) : std::nullopt;
          }}},
        {QStringLiteral("wizard row file"),
         {QStringLiteral("DATA/rows.lay"),
          [data](const QString &t) { return writeRowFile(data, QStringLiteral("rows.lay"), {t}).ok(); },
          [data]() -> std::optional<QString> {
              const RowFileRead r = readRowFile(data, QStringLiteral("rows.lay"), RowFileKind::layout());
              return r.status == RowFileRead::Read ? std::optional(r.lines.value(0)) : std::nullopt;
          }}},
        {QStringLiteral("favourites"),
         {QStringLiteral("DATA/Favorites.dat"),
          [](const QString &t) { return writeFavoritesFile(favoritesFilePath(), {t}).ok(); },
          []() -> std::optional<QString> {
              const FavoritesRead r = readFavoritesFile(favoritesFilePath());
              return r.result.ok() ? std::optional(r.entries.value(0)) : std::nullopt;
          }}},
        {QStringLiteral("queue of the session"),
         {QStringLiteral("DATA/tester-list.tmp"),
          [](const QString &t) {
              return writeUserStateFiles(UserState{{QStringLiteral("C:\\A.dwg"), t}, QString(), QString()}).ok;
          },
          [readState]() -> std::optional<QString> { return readState().queue.value(1); }, false}},
        {QStringLiteral("script of the session"),
         {QStringLiteral("DATA/tester-scr.tmp"),
          [](const QString &t) {
              return writeUserStateFiles(UserState{{}, t, QString()}).ok;
          },
          [readState]() -> std::optional<QString> { return readState().script; }, false}},
        {QStringLiteral("run log (appended)"),
         {QStringLiteral("DATA/tessaline.log"),
          [](const QString &t) { return appendRunLog(t + QStringLiteral("\r\n")).ok(); },
          [data]() -> std::optional<QString> {
              // The last block appended, read by itself: a block the log's code page cannot hold is
              // appended in UTF-8, after blocks in the code page.
              QByteArray bytes = test::fileBytes(data + QStringLiteral("tessaline.log"));
              if (bytes.endsWith("\r\n"))
                  bytes.chop(2);
              return textFromFileBytes(bytes.mid(bytes.lastIndexOf('\n') + 1));
          },
          false}},
    };
}

} // namespace

class TestTextEncodings : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void readingRule_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<TextEncoding>("encoding");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("reason"); // of a refusal
        const QString fuer = QStringLiteral(u"f\u00FCr W\u00E4nde_T\u00FCren \u20AC");
        QTest::newRow("ASCII") << QByteArray("ZOOM E\r\n") << "ZOOM E\r\n" << TextEncoding::System << true << "";
        QTest::newRow("empty") << QByteArray() << "" << TextEncoding::System << true << "";
        QTest::newRow("UTF-8 without a mark") << fuer.toUtf8() << fuer << TextEncoding::Utf8 << true << "";
        QTest::newRow("UTF-8 with its mark") << marked(fuer) << fuer << TextEncoding::Utf8Bom << true << "";
        QTest::newRow("a second mark is text")
            << marked(QStringLiteral(u"\uFEFFx")) << QStringLiteral(u"\uFEFFx") << TextEncoding::Utf8Bom << true << "";
        QTest::newRow("Windows-1252") << QByteArray("f\xFCr W\xE4nde_T\xFCren \x80") << fuer << TextEncoding::Legacy
                                      << true << "";
        QTest::newRow("Windows-1252, the bytes it leaves free")
            << QByteArray("\x81\x8D\x8F\x90\x9D\x9F\xFF")
            << QStringLiteral(u"\u0081\u008D\u008F\u0090\u009D\u0178\u00FF") << TextEncoding::Legacy << true << "";
        QTest::newRow("UTF-16 LE") << utf16(fuer + QStringLiteral("\r\n"), true) << fuer + QStringLiteral("\r\n")
                                   << TextEncoding::Utf16Le << true << "";
        QTest::newRow("UTF-16 BE") << utf16(fuer, false) << fuer << TextEncoding::Utf16Be << true << "";
        QTest::newRow("NUL without a mark")
            << QByteArray("ZO\0OM\r\n", 7) << "" << TextEncoding::System << false
            << "It is not text: it holds bytes that no text encoding reads (NUL characters without a byte-order mark)";
        QTest::newRow("UTF-16 cut in a character")
            << QByteArray("\xFF\xFEZ\0O", 5) << "" << TextEncoding::Utf16Le << false
            << "It is not text: it starts with the byte-order mark of UTF-16 but holds an odd number of bytes (cut "
               "short in a character)";
        QTest::newRow("UTF-8 mark, then no UTF-8")
            << QByteArray("\xEF\xBB\xBFZ\xFF") << "" << TextEncoding::Utf8Bom << false
            << "It is not text: it starts with the byte-order mark of UTF-8 but holds bytes that are not UTF-8";
    }
    // Each encoding found writes back the very bytes it read.
    void readingRule()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(TextEncoding, encoding);
        QFETCH(bool, ok);
        QFETCH(QString, reason);
        const DecodedText decoded = decodeTextBytes(bytes);
        QCOMPARE(decoded.ok, ok);
        QCOMPARE(decoded.text, text);
        QCOMPARE(decoded.encoding, encoding);
        if (ok) {
            TextEncoding written = TextEncoding::Utf16Be;
            QCOMPARE(encodeText(text, encoding, &written), bytes);
            QCOMPARE(written, encoding);
        } else {
            QCOMPARE(notTextReason(bytes), reason);
        }
    }

    // Bytes read in the system's code page are either refused or read whole: what is read writes back
    // as the very bytes. (tools/wintest runs this under Wine on code page 932 as well, where Qt's own
    // decoder drops a byte it cannot read: "caf\xE9 au lait" read as "cafau lait".)
    void systemCodePageReadsWholeOrRefuses_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("Windows-1252 text") << QByteArray("caf\xE9 au lait");
        QTest::newRow("Shift-JIS text") << QByteArray("\x93\xFA\x96\x7B\x8C\xEA.dwg");
        QTest::newRow("a lead byte at the end") << QByteArray("A-101\x81");
        QTest::newRow("UTF-8 text") << QByteArray("W\xC3\xA4nde \xE2\x82\xAC");
        QTest::newRow("ASCII") << QByteArray("ZOOM E");
    }
    void systemCodePageReadsWholeOrRefuses()
    {
        QFETCH(QByteArray, bytes);
        bool ok = false;
        const QString text = decodeAs(bytes, TextEncoding::System, &ok);
        if (!ok)
            return;
        TextEncoding written = TextEncoding::Utf16Be;
        const QByteArray back = encodeText(text, TextEncoding::System, &written);
        QCOMPARE(written, TextEncoding::System);
        QCOMPARE(back, bytes);
    }

    // On the system's own code page (no stand-in): a text it cannot hold is written whole in UTF-8
    // with its mark, never with a "?" or a look-alike letter in place of a character.
    void systemCodePageWritesNoCharacterItCannotHold_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("Czech and Greek") << QStringLiteral(u"C:\\Plze\u0148\\A-101.dwg \u03A9");
        QTest::newRow("Japanese") << QStringLiteral(u"\u65E5\u672C\u8A9E.dwg");
        QTest::newRow("Western European") << QStringLiteral(u"caf\u00E9 au lait \u20AC");
        QTest::newRow("an emoji") << QStringLiteral(u"A-101 \U0001F600");
    }
    void systemCodePageWritesNoCharacterItCannotHold()
    {
        QFETCH(QString, text);
        TextEncoding written = TextEncoding::Utf16Be;
        const QByteArray bytes = encodeText(text, TextEncoding::System, &written);
        QVERIFY(written == TextEncoding::System || written == TextEncoding::Utf8Bom);
        QCOMPARE(textFromFileBytes(bytes), text);
    }

    void writingOnASingleByteCodePage_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<TextEncoding>("encoding");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<TextEncoding>("written");
        const QString plzen = QStringLiteral(u"C:\\Plze\u0148\\A-101.dwg \u03A9");
        QTest::newRow("held by the code page") << QStringLiteral(u"W\u00E4nde \u20AC") << TextEncoding::System
                                               << QByteArray("W\xE4nde \x80") << TextEncoding::System;
        QTest::newRow("not held by the code page")
            << plzen << TextEncoding::System << marked(plzen) << TextEncoding::Utf8Bom;
        QTest::newRow("not held by the legacy code page")
            << plzen << TextEncoding::Legacy << marked(plzen) << TextEncoding::Utf8Bom;
        QTest::newRow("UTF-8 stays UTF-8") << plzen << TextEncoding::Utf8 << plzen.toUtf8() << TextEncoding::Utf8;
        QTest::newRow("UTF-16 stays UTF-16")
            << plzen << TextEncoding::Utf16Le << utf16(plzen, true) << TextEncoding::Utf16Le;
    }
    // A text is written in the encoding asked for, or whole as UTF-8 with its mark: never a "?".
    void writingOnASingleByteCodePage()
    {
        QFETCH(QString, text);
        QFETCH(TextEncoding, encoding);
        QFETCH(QByteArray, bytes);
        QFETCH(TextEncoding, written);
        const ScopedWindows1252CodePage codePage;
        TextEncoding used = TextEncoding::Utf16Be;
        QCOMPARE(encodeText(text, encoding, &used), bytes);
        QCOMPARE(used, written);
        QCOMPARE(decodeTextBytes(bytes).text, text);
    }

    void everyWriterKeepsEveryCharacter_data()
    {
        QTest::addColumn<QString>("writer");
        for (const char *name : {"script", "queue list", "user-tag template", "project file", "wizard row file",
                                 "favourites", "queue of the session", "script of the session", "run log (appended)"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    // On code page 1252 a text the code page holds is written in it; one it cannot hold is written as
    // UTF-8 with its mark (the run log: the block alone, in UTF-8). The reader gives both back whole. A file a user
    // brings is read as UTF-16 when marked so, and refused when it holds NULs without a mark.
    void everyWriterKeepsEveryCharacter()
    {
        QFETCH(QString, writer);
        test::TempProgramFolder program;
        const WriterReader w = writersAndReaders(program).value(writer);
        QVERIFY(w.write);
        const QString path = program.path() + w.file;
        {
            const ScopedWindows1252CodePage codePage;
            const QString held = QStringLiteral(u"C:\\Pl\u00E4ne\\A-101.dwg");
            QVERIFY(w.write(held));
            QVERIFY2(!test::fileBytes(path).contains("\xEF\xBB\xBF"), test::fileBytes(path).toHex(' ').constData());
            QVERIFY(test::fileBytes(path).contains("Pl\xE4ne"));
            QCOMPARE(w.read(), std::optional(held));

            const QString notHeld = QStringLiteral(u"C:\\Plze\u0148\\A-101.dwg \u03A9");
            QVERIFY(w.write(notHeld));
            // The shared run log is never rewritten: the block alone goes in UTF-8, after the one before.
            if (writer == QLatin1String("run log (appended)"))
                QVERIFY2(test::fileBytes(path).endsWith("Pl\xE4ne\\A-101.dwg\r\n" + notHeld.toUtf8() + "\r\n"),
                         test::fileBytes(path).toHex(' ').constData());
            else
                QVERIFY2(test::fileBytes(path).startsWith("\xEF\xBB\xBF"),
                         test::fileBytes(path).toHex(' ').constData());
            QCOMPARE(w.read(), std::optional(notHeld));
        }
        if (!w.broughtByUsers)
            return;
        const QString fuer = QStringLiteral(u"f\u00FCr W\u00E4nde_T\u00FCren");
        program.writeFile(w.file, utf16(fuer + QStringLiteral("\r\n"), true));
        QCOMPARE(w.read(), std::optional(fuer));
        program.writeFile(w.file, QByteArray("f\xFCr\r\n"));
        QCOMPARE(w.read(), std::optional(QStringLiteral(u"f\u00FCr")));
        program.writeFile(w.file, QByteArray("A\0B\r\n", 5));
        QCOMPARE(w.read(), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TestTextEncodings)
#include "tst_textencodings.moc"
