/*
 * Reads and writes the bytes of whole-text files. decodeTextBytes picks an encoding in a fixed
 * order: a byte-order mark, then refusal of NULs, then pure ASCII, then valid UTF-8, then the
 * legacy code page. encodeText tries the asked encoding, then UTF-8 with its mark, then UTF-16 LE,
 * keeping the first one whose bytes read back as the text. fileTextOf and fileBytesFromText add
 * the line-end rules on top of these two calls. One shared flag, set by ScopedWindows1252CodePage,
 * switches the System and Legacy encodings to the built-in Windows-1252 table instead of the
 * system's converter.
 */
#include "core/textfiles.h"

#include <QStringConverter>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <atomic>
#include <iterator>
#include <limits>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace tess {

namespace {

// Read with relaxed ordering on every System or Legacy encode and decode. The flag carries no
// other data with it, so only its own value needs to be seen.
std::atomic<bool> g_windows1252{false};

// Windows-1252 from 0x80 to 0x9F; the five bytes it leaves free stand for the C1 controls of their
// own numbers, as Windows reads them, so that every byte reads and writes back as itself.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Never fails, since each byte gives exactly one UTF-16 unit. For example, 0x80 gives U+20AC and
// 0xE9 gives U+00E9.
QString fromWindows1252(QByteArrayView bytes)
{
    // The loop below writes every one of these units, so leaving them uninitialized here is never
    // visible.
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t *to = reinterpret_cast<char16_t *>(text.data());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        *to++ = b >= 0x80 && b < 0xA0 ? kWindows1252High[b - 0x80] : char16_t(b);
    }
    return text;
}

// One byte per UTF-16 unit, so the byte array takes the text's length up front. The call returns
// false at the first unit the table cannot hold, such as U+0100 or any surrogate.
bool toWindows1252(QStringView text, QByteArray &bytes)
{
    bytes.resize(text.size());
    char *to = bytes.data();
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        // 0x00–0x7F and 0xA0–0xFF mean the same in Windows-1252 and in Unicode, so such a unit is
        // written as its own byte.
        if (c < 0x80 || (c >= 0xA0 && c < 0x100)) {
            *to++ = char(c);
            continue;
        }
        // Linear search over the 32 high entries. The byte is 0x80 plus the index found, so U+2122
        // at index 25 becomes 0x99.
        const char16_t *const found = std::find(std::begin(kWindows1252High), std::end(kWindows1252High), c);
        if (found == std::end(kWindows1252High))
            return false;
        *to++ = char(0x80 + (found - std::begin(kWindows1252High)));
    }
    return true;
}

// The code pages as they stand: Windows-1252 (while a test sets it) or the system's converter.
bool systemIsWindows1252() { return g_windows1252.load(std::memory_order_relaxed); }
// Off Windows the legacy code page is Windows-1252 whether or not the scope is active.
bool legacyIsWindows1252()
{
#ifdef Q_OS_WIN
    return systemIsWindows1252();
#else
    return true;
#endif
}

// A function-local static, so the view that utf8ByteOrderMark returns stays valid for the whole
// run.
const QByteArray &utf8Mark()
{
    static const QByteArray mark("\xEF\xBB\xBF");
    return mark;
}

#ifdef Q_OS_WIN
// The system's code page through the system itself: Qt's decoder for it never reports a byte it
// cannot read (on code pages 932, 936, 949 and 950 it drops such bytes without a word).
bool decodeSystemCodePage(QByteArrayView bytes, QString &text)
{
    text.clear();
    if (bytes.isEmpty())
        return true;
    // The system call takes an int length, so larger inputs are refused rather than cut.
    if (bytes.size() > std::numeric_limits<int>::max())
        return false;
    // The first call only measures. MB_ERR_INVALID_CHARS makes it return 0 on any byte the code
    // page cannot read, and that becomes false here.
    const int n = ::MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, bytes.data(), int(bytes.size()), nullptr, 0);
    if (n <= 0)
        return false;
    text.resize(n);
    return ::MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, bytes.data(), int(bytes.size()),
                                 reinterpret_cast<wchar_t *>(text.data()), n) == n;
}
#endif

// Decodes with a converter (a mark at the start is a character); false on any byte it cannot read.
bool decodeWith(QStringConverter::Encoding encoding, QByteArrayView bytes, QString &text)
{
#ifdef Q_OS_WIN
    if (encoding == QStringConverter::System)
        return decodeSystemCodePage(bytes, text);
#endif
    // ConvertInitialBom keeps a leading mark as the character U+FEFF. Stateless makes an
    // incomplete sequence at the end an error instead of state held for a later call.
    QStringDecoder decode(encoding, QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless);
    text = decode(bytes);
    return !decode.hasError();
}

// Encodes with a converter; false unless the bytes read back as the text.
bool encodeWith(QStringConverter::Encoding encoding, QStringView text, QByteArray &bytes)
{
    QStringEncoder encode(encoding, QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless);
    bytes = encode(text);
    if (encode.hasError())
        return false;
    QString back;
    // The read-back comparison refuses any text whose bytes decode to something else, even when
    // the encoder reported no error.
    return decodeWith(encoding, bytes, back) && back == text;
}

bool isAscii(QByteArrayView bytes)
{
    // ORs every byte, so the high bit survives only if some byte is 0x80 or above. Empty input
    // gives 0 and counts as ASCII.
    unsigned char any = 0;
    for (const char c : bytes)
        any |= static_cast<unsigned char>(c);
    return any < 0x80;
}

// The bytes of the text in the encoding with its mark; false when it cannot hold the text.
bool encodeAs(TextEncoding encoding, QStringView text, QByteArray &bytes)
{
    switch (encoding) {
    case TextEncoding::System:
        if (systemIsWindows1252())
            return toWindows1252(text, bytes);
        return encodeWith(QStringConverter::System, text, bytes);
    // Legacy differs from System only off Windows. There it always uses the Windows-1252 table,
    // while System uses the system's converter unless the scope is active.
    case TextEncoding::Legacy:
        if (legacyIsWindows1252())
            return toWindows1252(text, bytes);
        return encodeWith(QStringConverter::System, text, bytes);
    case TextEncoding::Utf8: return encodeWith(QStringConverter::Utf8, text, bytes);
    case TextEncoding::Utf8Bom:
        if (!encodeWith(QStringConverter::Utf8, text, bytes))
            return false;
        // The mark is added after the round-trip check, which ran on the bytes without it.
        bytes.prepend(utf8Mark());
        return true;
    case TextEncoding::Utf16Le:
    case TextEncoding::Utf16Be: {
        const bool le = encoding == TextEncoding::Utf16Le;
        if (!encodeWith(le ? QStringConverter::Utf16LE : QStringConverter::Utf16BE, text, bytes))
            return false;
        bytes.prepend(le ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF"));
        return true;
    }
    }
    // Reached only for a value outside the enumeration.
    return false;
}

} // namespace

std::optional<QStringConverter::Encoding> systemCodePageConverter()
{
    if (systemIsWindows1252())
        return std::nullopt;
    return QStringConverter::System;
}

// The scope is checked before the cached value, so the static holds the real system's answer. The
// sample has characters of two, three and four UTF-8 bytes; identical bytes mean the code page is
// UTF-8.
bool systemCodePageIsUtf8()
{
    if (systemIsWindows1252())
        return false;
    static const bool utf8 = [] {
        const QString sample = QStringLiteral(u"\u00e9\u20ac\U0001F600");
        QStringEncoder encode(QStringConverter::System);
        return QByteArray(encode(sample)) == sample.toUtf8();
    }();
    return utf8;
}

QString decodeAs(QByteArrayView bytes, TextEncoding encoding, bool *ok)
{
    QString text;
    bool valid = true;
    switch (encoding) {
    case TextEncoding::System:
    case TextEncoding::Legacy:
        if (encoding == TextEncoding::System ? systemIsWindows1252() : legacyIsWindows1252())
            text = fromWindows1252(bytes);
        else
            valid = decodeWith(QStringConverter::System, bytes, text);
        break;
    case TextEncoding::Utf8:
    // Utf8Bom decodes exactly as Utf8. A mark still present in the bytes therefore comes out as
    // U+FEFF.
    case TextEncoding::Utf8Bom: valid = decodeWith(QStringConverter::Utf8, bytes, text); break;
    case TextEncoding::Utf16Le: valid = decodeWith(QStringConverter::Utf16LE, bytes, text); break;
    case TextEncoding::Utf16Be: valid = decodeWith(QStringConverter::Utf16BE, bytes, text); break;
    }
    if (ok)
        *ok = valid;
    return text;
}

QByteArrayView utf8ByteOrderMark() { return utf8Mark(); }

std::optional<TextEncoding> byteOrderMarkOf(QByteArrayView bytes)
{
    if (bytes.startsWith(QByteArrayView("\xEF\xBB\xBF")))
        return TextEncoding::Utf8Bom;
    if (bytes.startsWith(QByteArrayView("\xFF\xFE")))
        return TextEncoding::Utf16Le;
    if (bytes.startsWith(QByteArrayView("\xFE\xFF")))
        return TextEncoding::Utf16Be;
    return std::nullopt;
}

// exchange keeps the value it replaces, so nested scopes each restore what they found when they
// end in reverse order.
ScopedWindows1252CodePage::ScopedWindows1252CodePage() : m_old(g_windows1252.exchange(true)) {}
ScopedWindows1252CodePage::~ScopedWindows1252CodePage() { g_windows1252.store(m_old); }

DecodedText decodeTextBytes(QByteArrayView bytes)
{
    DecodedText r;
    // Keeps whatever encoding was set before the refusal, so the caller still learns which mark or
    // rule was met.
    const auto refuse = [&r] {
        r.text.clear();
        r.ok = false;
        return r;
    };
    if (bytes.startsWith(QByteArrayView("\xEF\xBB\xBF"))) {
        r.encoding = TextEncoding::Utf8Bom;
        // Slicing off the three mark bytes keeps U+FEFF out of the text.
        return decodeWith(QStringConverter::Utf8, bytes.sliced(3), r.text) ? r : refuse();
    }
    const bool le = bytes.startsWith(QByteArrayView("\xFF\xFE"));
    if (le || bytes.startsWith(QByteArrayView("\xFE\xFF"))) {
        r.encoding = le ? TextEncoding::Utf16Le : TextEncoding::Utf16Be;
        // The size includes the two-byte mark, so an odd count means the last unit was cut short.
        if (bytes.size() % 2 != 0)
            return refuse();
        return decodeWith(le ? QStringConverter::Utf16LE : QStringConverter::Utf16BE, bytes.sliced(2), r.text)
                   ? r
                   : refuse();
    }
    // Checked before the ASCII test, so "a\0b" is refused even though every byte is below 0x80.
    if (bytes.contains('\0'))
        return refuse();
    if (isAscii(bytes)) {
        // ASCII reads the same in every candidate encoding. The encoding stays System, and an
        // empty file also ends here.
        r.text = QString::fromLatin1(bytes);
        return r;
    }
    r.encoding = TextEncoding::Utf8;
    // For example, "caf\xE9" lands here and fails, because 0xE9 starts a sequence with no
    // continuation byte. It then falls to the legacy code page, where Windows-1252 reads it as
    // "café".
    if (decodeWith(QStringConverter::Utf8, bytes, r.text))
        return r;
    r.encoding = TextEncoding::Legacy;
    // The table reads every byte, so this branch never refuses.
    if (legacyIsWindows1252()) {
        r.text = fromWindows1252(bytes);
        return r;
    }
    return decodeWith(QStringConverter::System, bytes, r.text) ? r : refuse();
}

QString notTextReason()
{
    return QStringLiteral("It is not text: it holds bytes that no text encoding reads (NUL characters without a "
                          "byte-order mark)");
}

// Follows the same order of tests as decodeTextBytes, so the reason matches the step that refused
// the bytes.
QString notTextReason(QByteArrayView bytes)
{
    if (bytes.startsWith(QByteArrayView("\xEF\xBB\xBF")))
        return QStringLiteral("It is not text: it starts with the byte-order mark of UTF-8 but holds bytes that are "
                              "not UTF-8");
    if (bytes.startsWith(QByteArrayView("\xFF\xFE")) || bytes.startsWith(QByteArrayView("\xFE\xFF"))) {
        if (bytes.size() % 2 != 0)
            return QStringLiteral("It is not text: it starts with the byte-order mark of UTF-16 but holds an odd "
                                  "number of bytes (cut short in a character)");
        return QStringLiteral("It is not text: it starts with the byte-order mark of UTF-16 but holds bytes that "
                              "are not UTF-16");
    }
    if (bytes.contains('\0'))
        return notTextReason();
    return QStringLiteral("It is not text: it holds bytes that no text encoding reads");
}

bool encodingHolds(TextEncoding encoding, QStringView text)
{
    QByteArray bytes;
    return encodeAs(encoding, text, bytes);
}

QByteArray encodeText(QStringView text, TextEncoding encoding, TextEncoding *written)
{
    QByteArray bytes;
    // UTF-16 holds what UTF-8 cannot (a surrogate without its other half).
    for (const TextEncoding e : {encoding, TextEncoding::Utf8Bom, TextEncoding::Utf16Le}) {
        if (encodeAs(e, text, bytes)) {
            if (written)
                *written = e;
            return bytes;
        }
    }
    return bytes;
}

QString textFromFileBytes(const QByteArray &bytes, TextEncoding *encoding, bool *ok)
{
    DecodedText decoded = decodeTextBytes(bytes);
    if (encoding)
        *encoding = decoded.encoding;
    if (ok)
        *ok = decoded.ok;
    return fileTextOf(std::move(decoded.text));
}

QString fileTextOf(QString text)
{
    // One final line end is dropped before the others are turned into "\n". For example,
    // "a\r\n\r\n" becomes "a\r\n" and then "a\n".
    if (text.endsWith(QLatin1String("\r\n")))
        text.chop(2);
    else if (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QByteArray fileBytesFromText(const QString &text, TextEncoding encoding, TextEncoding *written)
{
    QString t = text;
    // Everything is brought to "\n" first, so an existing CR LF does not become CR CR LF. For
    // example, "a\rb\r\n" becomes "a\nb\n", then "a\r\nb\r\n", then "a\r\nb\r\n\r\n".
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    t.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    t += QLatin1String("\r\n");
    TextEncoding used = encoding;
    QByteArray bytes = encodeText(t, encoding, &used);
    const bool marked = used == TextEncoding::Utf8Bom || used == TextEncoding::Utf16Le || used == TextEncoding::Utf16Be;
    // Only unmarked results are checked, since a marked result starts with its own correct mark.
    // If UTF-8 with a mark fails too, encodeText falls through to UTF-16 LE.
    if (!marked && byteOrderMarkOf(bytes))
        bytes = encodeText(t, TextEncoding::Utf8Bom, &used);
    if (written)
        *written = used;
    return bytes;
}

FileResult readTextFile(const QString &path, QString &text, TextEncoding *encoding)
{
    text.clear();
    QByteArray bytes;
    const FileResult r = readWholeFile(path, bytes);
    return textOfReadBytes(r, bytes, text, encoding);
}

FileResult textOfReadBytes(FileResult r, const QByteArray &bytes, QString &text, TextEncoding *encoding)
{
    text.clear();
    // A failed read is returned unchanged, and the bytes are not looked at.
    if (!r.ok())
        return r;
    DecodedText decoded = decodeTextBytes(bytes);
    if (encoding)
        *encoding = decoded.encoding;
    if (!decoded.ok) {
        // The read itself succeeded, so its result is kept but given the not-text error and a
        // reason drawn from the bytes.
        r.error = kPathFileAccessError;
        r.reason = notTextReason(bytes);
        return r;
    }
    text = std::move(decoded.text);
    return r;
}

QString withCrLfLineEnds(const QString &text)
{
    QString out;
    // The extra sixteenth is a guess at room for added CRs. It only sets capacity.
    out.reserve(text.size() + text.size() / 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            out += QLatin1String("\r\n");
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
        } else {
            out += c;
        }
    }
    return out;
}

QStringList decodeLinesApart(const QByteArray &bytes, QStringConverter::Encoding encoding, qsizetype from,
                             QStringList *undecodable)
{
    QStringList lines;
    qsizetype start = from;
    const qsizetype n = bytes.size();
    // For example, "a\r\nb\rc\n" gives "a", "b" and "c", and "a\n\nb" gives an empty middle line.
    // A final line end moves start to n and ends the loop, so no empty line follows it.
    while (start < n) {
        qsizetype end = start;
        while (end < n && bytes.at(end) != '\r' && bytes.at(end) != '\n')
            ++end;
        // A fresh decoder for each line, so a bad sequence in one line leaves no state that could
        // spoil the next.
        QStringDecoder decode(encoding);
        const QString line = decode(QByteArrayView(bytes).sliced(start, end - start));
        if (decode.hasError()) {
            if (undecodable)
                undecodable->append(line);
        } else {
            lines.append(line);
        }
        start = end;
        if (start < n && bytes.at(start) == '\r') {
            ++start;
            if (start < n && bytes.at(start) == '\n')
                ++start;
        } else if (start < n) {
            ++start;
        }
    }
    return lines;
}

QStringList splitTextLines(QStringView text)
{
    // The list is made at its size first (a line break at most per line).
    const QChar *d = text.data();
    const qsizetype n = text.size();
    qsizetype breaks = 0;
    // A CR LF counts twice, so this is only an upper bound on the number of lines, used for the
    // reserve.
    for (qsizetype i = 0; i < n; ++i)
        breaks += d[i] == QLatin1Char('\n') || d[i] == QLatin1Char('\r');
    QStringList lines;
    lines.reserve(breaks + 1);
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (d[i] == QLatin1Char('\r') || d[i] == QLatin1Char('\n')) {
            lines.append(QString(d + start, i - start));
            if (d[i] == QLatin1Char('\r') && i + 1 < n && d[i + 1] == QLatin1Char('\n'))
                ++i;
            start = i + 1;
        }
    }
    // Adds a last line that has no line end. Empty text therefore gives an empty list, and "a\r\n"
    // gives just "a".
    if (start < n)
        lines.append(QString(d + start, n - start));
    return lines;
}

} // namespace tess
