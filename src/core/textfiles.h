#pragma once
// Whole-text files: the program writes CR LF after every line and reads CR LF, lone LF and lone
// CR as line ends.
//
// Encodings. The program writes its own files in the system's code page (the ANSI code page on
// Windows, UTF-8 elsewhere), and a text that code page cannot hold whole as UTF-8 with its mark, so
// no character is ever written as "?". Every text file is read by one rule: a byte-order mark
// decides (UTF-8, UTF-16 LE or BE); without one, text that is valid UTF-8 is UTF-8, and any other
// text is in the legacy single-byte code page (the system's code page on Windows, Windows-1252
// elsewhere); bytes that none of these reads (a NUL in a file without a mark) are refused. A file
// the user brings is written back in the encoding it was read in, or as UTF-8 with its mark when
// that cannot hold the text.

#include "core/fileio.h"

#include <QByteArray>
#include <QString>
#include <QStringConverter>
#include <QStringList>
#include <optional>

namespace tess {

enum class TextEncoding {
    System,  // the system's code page: what the program writes its own files in
    Legacy,  // the legacy single-byte code page (the system's on Windows, Windows-1252 elsewhere)
    Utf8,    // UTF-8 without a mark
    Utf8Bom, // UTF-8 with its mark
    Utf16Le, // UTF-16 little-endian with its mark
    Utf16Be, // UTF-16 big-endian with its mark
};

// A text file's bytes read by the rule above.
struct DecodedText {
    QString text;
    TextEncoding encoding = TextEncoding::System; // pure ASCII (and an empty file) reads as System
    bool ok = true; // false: the bytes are not text in any encoding read (text is empty then)
};
DecodedText decodeTextBytes(QByteArrayView bytes);
// The reason given for a file refused as not text: NULs without a byte-order mark.
QString notTextReason();
// The reason for the bytes of a refused file: a byte-order mark the bytes after it do not follow
// (an odd byte count after a UTF-16 mark among them), NULs without a mark, or other bytes.
QString notTextReason(QByteArrayView bytes);

// The system's code page as a converter, or none while Windows-1252 stands in for it
// (ScopedWindows1252CodePage): decodeAs and encodeText write and read it then.
std::optional<QStringConverter::Encoding> systemCodePageConverter();
// True when the system's code page is UTF-8 (it then holds every text UTF-8 holds).
bool systemCodePageIsUtf8();
// The bytes decoded in the encoding (a mark is not looked for: the bytes after it are given); ok,
// when given, receives false when some bytes are not valid in it.
QString decodeAs(QByteArrayView bytes, TextEncoding encoding, bool *ok = nullptr);
// The byte-order mark of UTF-8.
QByteArrayView utf8ByteOrderMark();
// The encoding whose byte-order mark the bytes start with (UTF-8, UTF-16 LE or BE), if any: bytes
// that start so are read in that encoding, whatever wrote them.
std::optional<TextEncoding> byteOrderMarkOf(QByteArrayView bytes);

// True when the encoding writes the text and reads it back unchanged.
bool encodingHolds(TextEncoding encoding, QStringView text);
// The text in the encoding (with its mark for the marked ones), or as UTF-8 with its mark when the
// encoding cannot hold it; written, when given, receives the encoding used.
QByteArray encodeText(QStringView text, TextEncoding encoding, TextEncoding *written = nullptr);

// While one lives, the system's code page is Windows-1252, as on a Windows machine set to it (tests
// write and read as such a machine does on any system).
class ScopedWindows1252CodePage
{
public:
    ScopedWindows1252CodePage();
    ~ScopedWindows1252CodePage();
    ScopedWindows1252CodePage(const ScopedWindows1252CodePage &) = delete;
    ScopedWindows1252CodePage &operator=(const ScopedWindows1252CodePage &) = delete;

private:
    bool m_old;
};

// Decodes a whole-text file, drops one final line end (CR LF, or a lone LF or CR) when there is
// one, and turns every CR LF and lone CR into "\n". An empty file gives an empty text.
// The bytes are read by the rule above; encoding, when given, receives the encoding found and ok
// whether the bytes are text at all (the text is empty when not).
QString textFromFileBytes(const QByteArray &bytes, TextEncoding *encoding = nullptr, bool *ok = nullptr);
// The decoded text of a whole-text file as textFromFileBytes gives it: one final line end dropped,
// every CR LF and lone CR turned into "\n".
QString fileTextOf(QString text);
// The file bytes of a text with "\n" (or any line end) between lines: every line end becomes
// CR LF and one CR LF follows the text. Written in encoding, or as UTF-8 with its mark when that
// cannot hold the text or when its bytes in an encoding without a mark would start as a mark does
// (a text beginning "\u00FF\u00FE" on code page 1252: read back, they would be taken for UTF-16);
// written, when given, receives the encoding used.
QByteArray fileBytesFromText(const QString &text, TextEncoding encoding = TextEncoding::System,
                             TextEncoding *written = nullptr);
// Reads a whole text file by the rule above into text (decoded, its line ends as they stand);
// encoding, when given, receives the encoding found. A file that is not text fails with 75 and
// notTextReason().
FileResult readTextFile(const QString &path, QString &text, TextEncoding *encoding = nullptr);
// The decoding half of readTextFile, for a reader that read the bytes itself: r is the read's result
// (a failure is returned as it is); bytes that are not text give 75 with their reason.
FileResult textOfReadBytes(FileResult r, const QByteArray &bytes, QString &text, TextEncoding *encoding);

// The text with every line end (CR LF, lone LF, lone CR) written as CR LF.
QString withCrLfLineEnds(const QString &text);
// The lines of a text: CR LF, LF and a lone CR end a line; a line end at the very end starts no
// further line, and a last line without one counts.
QStringList splitTextLines(QStringView text);

// The lines of `bytes` from `from` on (CR LF, lone CR and lone LF end a line; a final line end
// starts no further line), each decoded alone so that bytes not valid in `encoding` set apart
// only their own line: such a line goes to `undecodable` (when given) and not to the result.
QStringList decodeLinesApart(const QByteArray &bytes, QStringConverter::Encoding encoding, qsizetype from = 0,
                             QStringList *undecodable = nullptr);

} // namespace tess
