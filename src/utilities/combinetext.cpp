#include "utilities/combinetext.h"

#include "core/endrequest.h"
#include "core/fileio.h"
#include "core/messages.h"
#include "core/pathtext.h"
#include "core/textfiles.h"

#include <QFile>
#include <QFileInfo>
#include <cstring>
#include <vector>

namespace tess {

namespace {

constexpr qsizetype kBlockSize = 1 << 20;

Qt::CaseSensitivity fileSystemCase()
{
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    return Qt::CaseInsensitive;
#else
    return Qt::CaseSensitive;
#endif
}

QString describe(const QString &what, const QString &path, const QString &reason)
{
    QString text = what + QStringLiteral(": ") + path;
    if (!reason.isEmpty())
        text += QStringLiteral(" (") + reason + QLatin1Char(')');
    return text;
}

// A file that is no text: the reason, which has parentheses of its own, on a line of its own.
QString describeNotText(const QString &path, const QString &reason)
{
    return pathFileAccessErrorText() + QStringLiteral(": ") + path + QStringLiteral("\r\n") + reason;
}

QString openFailure(const FileResult &opened)
{
    switch (opened.error) {
    case kFileNotFound: return fileNotFoundText();
    case kPermissionDenied: return QStringLiteral("Permission denied");
    default: return pathFileAccessErrorText();
    }
}

// The bytes to write for one piece: a lone run is written from where it lies (the read block
// itself when nothing changed); several are gathered into a buffer that keeps its capacity.
class PieceBytes
{
public:
    void operator()(const char *data, qsizetype size)
    {
        if (m_pieces++ == 0) {
            m_single = data;
            m_singleSize = size;
            return;
        }
        if (m_pieces == 2)
            m_gathered.append(m_single, m_singleSize);
        m_gathered.append(data, size);
    }
    void clear()
    {
        m_pieces = 0;
        m_singleSize = 0;
        m_gathered.resize(0); // keeps the capacity for the next block
    }
    const char *data() const { return m_pieces > 1 ? m_gathered.constData() : m_single; }
    qsizetype size() const { return m_pieces > 1 ? m_gathered.size() : m_singleSize; }

private:
    int m_pieces = 0;
    const char *m_single = nullptr;
    qsizetype m_singleSize = 0;
    QByteArray m_gathered;
};

// Whether bytes are well-formed UTF-8 (no overlong form, no surrogate, nothing past U+10FFFF), fed a
// piece at a time; it also notes whether any byte is past ASCII.
class Utf8Check
{
public:
    void feed(const char *data, qsizetype size)
    {
        const auto *p = reinterpret_cast<const unsigned char *>(data);
        const unsigned char *end = p + size;
        while (p < end && m_ok) {
            if (m_need == 0) {
                // ASCII runs eight bytes at a time.
                while (end - p >= 8) {
                    quint64 word;
                    std::memcpy(&word, p, 8);
                    if (word & 0x8080808080808080ULL)
                        break;
                    p += 8;
                }
                if (p == end)
                    break;
                const unsigned char b = *p++;
                if (b < 0x80)
                    continue;
                m_beyondAscii = true;
                m_low = 0x80;
                m_high = 0xBF;
                if (b >= 0xC2 && b <= 0xDF) {
                    m_need = 1;
                } else if (b >= 0xE0 && b <= 0xEF) {
                    m_need = 2;
                    if (b == 0xE0)
                        m_low = 0xA0;
                    else if (b == 0xED)
                        m_high = 0x9F;
                } else if (b >= 0xF0 && b <= 0xF4) {
                    m_need = 3;
                    if (b == 0xF0)
                        m_low = 0x90;
                    else if (b == 0xF4)
                        m_high = 0x8F;
                } else {
                    m_ok = false;
                }
                continue;
            }
            const unsigned char b = *p++;
            if (b < m_low || b > m_high) {
                m_ok = false;
                break;
            }
            --m_need;
            m_low = 0x80;
            m_high = 0xBF;
        }
    }
    bool wellFormed() const { return m_ok && m_need == 0; }
    bool beyondAscii() const { return m_beyondAscii; }

private:
    int m_need = 0; // continuation bytes still due
    unsigned char m_low = 0x80, m_high = 0xBF;
    bool m_ok = true;
    bool m_beyondAscii = false;
};

QByteArrayView markOf(TextEncoding e)
{
    switch (e) {
    case TextEncoding::Utf8Bom: return utf8ByteOrderMark();
    case TextEncoding::Utf16Le: return QByteArrayView("\xFF\xFE", 2);
    case TextEncoding::Utf16Be: return QByteArrayView("\xFE\xFF", 2);
    default: return QByteArrayView();
    }
}

// The encoding of one input by the reading rule, found by one pass through its bytes (System for a
// file of ASCII alone, or an empty one). A file that is no text is an error naming it.
std::optional<CombineError> encodingOfInput(const QString &path, QByteArray &block, TextEncoding &encoding,
                                            const std::function<void()> &keepAlive)
{
    QFile in(path);
    if (const FileResult opened = openRegularFile(in, QIODevice::ReadOnly); !opened.ok())
        return CombineError{
            104, describe(openFailure(opened), path, opened.error == kFileNotFound ? QString() : opened.reason)};
    const auto notText = [&path](QByteArrayView reasonOf) {
        return CombineError{108, describeNotText(path, notTextReason(reasonOf))};
    };
    Utf8Check utf8;
    bool first = true, marked = false, nul = false;
    for (;;) {
        const qint64 n = in.read(block.data(), block.size());
        if (n < 0)
            return CombineError{108, describe(pathFileAccessErrorText(), path, in.errorString())};
        if (n == 0)
            break;
        QByteArrayView piece(block.constData(), qsizetype(n));
        if (first) {
            first = false;
            if (piece.startsWith(markOf(TextEncoding::Utf8Bom))) {
                encoding = TextEncoding::Utf8Bom;
                marked = true;
                piece = piece.sliced(3);
            } else if (piece.startsWith(markOf(TextEncoding::Utf16Le)) ||
                       piece.startsWith(markOf(TextEncoding::Utf16Be))) {
                // Decoded whole when it is written: what is not UTF-16 is refused then.
                encoding =
                    piece.startsWith(markOf(TextEncoding::Utf16Le)) ? TextEncoding::Utf16Le : TextEncoding::Utf16Be;
                return std::nullopt;
            }
        }
        if (!marked && !nul)
            nul = std::memchr(piece.data(), 0, size_t(piece.size())) != nullptr;
        if (nul)
            return notText(QByteArrayView("\0", 1));
        utf8.feed(piece.data(), piece.size());
        if (keepAlive)
            keepAlive();
        // An end of the program (come in while keepAlive let events run) stops the combine.
        if (endRequested())
            return CombineError{0, QString(), true};
    }
    if (marked) {
        if (!utf8.wellFormed())
            return notText(markOf(TextEncoding::Utf8Bom));
        return std::nullopt;
    }
    encoding = !utf8.beyondAscii() && utf8.wellFormed() ? TextEncoding::System
               : utf8.wellFormed()                      ? TextEncoding::Utf8
                                                        : TextEncoding::Legacy;
    return std::nullopt;
}

// The text with the line rule applied: CR LF after a lone CR, and after a last line left open.
QString withCombineLineEnds(QStringView text)
{
    QString out;
    out.reserve(text.size() + text.size() / 32 + 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        out += c;
        if (c == QLatin1Char('\r') && (i + 1 == text.size() || text.at(i + 1) != QLatin1Char('\n')))
            out += QLatin1Char('\n');
    }
    if (!out.isEmpty() && !out.endsWith(QLatin1String("\r\n")))
        out += QLatin1String("\r\n");
    return out;
}

} // namespace

QString combineOutputPath(const QString &folder, const QString &name)
{
    return withTrailingSeparator(folder, QLatin1Char('\\')) + name;
}

bool sameFile(const QString &a, const QString &b)
{
    if (QFileInfo(a).absoluteFilePath().compare(QFileInfo(b).absoluteFilePath(), fileSystemCase()) == 0)
        return true;
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca.compare(QFileInfo(b).canonicalFilePath(), fileSystemCase()) == 0;
}

CombineOutputProblem checkCombineOutput(const QString &folder, const QString &name, const QStringList &inputs)
{
    if (name.trimmed().isEmpty())
        return CombineOutputProblem::EmptyName;
    const QString path = combineOutputPath(folder, name);
    if (QFileInfo(path).isDir())
        return CombineOutputProblem::IsFolder;
    for (const QString &in : inputs) {
        if (sameFile(path, in))
            return CombineOutputProblem::IsInput;
    }
    return CombineOutputProblem::None;
}

QString combineOutputProblemText(CombineOutputProblem problem, const QString &path)
{
    switch (problem) {
    case CombineOutputProblem::None: break;
    case CombineOutputProblem::EmptyName: return QStringLiteral("Please type an output filename.");
    case CombineOutputProblem::IsFolder:
        return QStringLiteral("The output filename names a folder:\r\n") + path +
               QStringLiteral("\r\n\r\nPlease type the name of a file.");
    case CombineOutputProblem::IsInput:
        return QStringLiteral("The output file is one of the files in the queue:\r\n") + path +
               QStringLiteral("\r\n\r\nPlease choose another output filename.");
    }
    return QString();
}

std::optional<CombineError> combineTextFiles(const QStringList &inputs, const QString &output,
                                             const std::function<void()> &keepAlive)
{
    if (QFileInfo::exists(output) && isReadOnlyFile(output))
        return CombineError{100, describe(QStringLiteral("Permission denied"), output, QString())};
    WholeFileWriter out(output);
    if (const FileResult started = out.start(); !started.ok())
        return CombineError{100, describe(pathFileAccessErrorText(), output, started.reason)};
    // A refused write names the output and its cause (a full disk says so); the old output stays.
    auto writeFailed = [&out, &output] {
        out.cancel();
        return CombineError{110, describe(pathFileAccessErrorText(), output, out.result().reason)};
    };

    QByteArray block(kBlockSize, Qt::Uninitialized);
    const qsizetype count = inputs.size(); // taken once, at the start

    // Every input's encoding first: the output's follows from them all.
    std::vector<TextEncoding> encodings(size_t(count), TextEncoding::System);
    for (qsizetype i = 0; i < count; ++i) {
        if (std::optional<CombineError> e = encodingOfInput(inputs.at(i), block, encodings[size_t(i)], keepAlive)) {
            out.cancel();
            return e;
        }
    }
    // Files of ASCII alone read alike in every encoding written here.
    std::optional<TextEncoding> shared;
    bool mixed = false;
    for (const TextEncoding e : encodings) {
        if (e == TextEncoding::System)
            continue;
        if (shared && *shared != e)
            mixed = true;
        shared = e;
    }
    const TextEncoding target = mixed ? TextEncoding::Utf8Bom : shared.value_or(TextEncoding::System);
    // The inputs whose bytes the output takes as they stand (after their own mark; the line rule
    // works on bytes): single-byte and UTF-8 files in the output's encoding, and ASCII files in any
    // output but UTF-16.
    const auto copiedAsBytes = [target](TextEncoding e) {
        const auto utf16 = [](TextEncoding t) { return t == TextEncoding::Utf16Le || t == TextEncoding::Utf16Be; };
        if (utf16(e) || utf16(target))
            return false;
        return e == target || e == TextEncoding::System || (target == TextEncoding::Utf8Bom && e == TextEncoding::Utf8);
    };
    if (const QByteArrayView mark = markOf(target); !mark.isEmpty()) {
        if (out.write(mark.data(), mark.size()) != mark.size())
            return writeFailed();
    }

    PieceBytes converted;
    CombineLineWriter writer;
    for (qsizetype i = 0; i < count; ++i) {
        const QString &path = inputs.at(i);
        const TextEncoding encoding = encodings[size_t(i)];
        // Only a regular file: a pipe would keep the combine waiting for ever, a device would never end.
        QFile in(path);
        if (const FileResult opened = openRegularFile(in, QIODevice::ReadOnly); !opened.ok()) {
            out.cancel();
            return CombineError{
                104, describe(openFailure(opened), path, opened.error == kFileNotFound ? QString() : opened.reason)};
        }
        if (!copiedAsBytes(encoding)) {
            // Decoded whole and written in the output's encoding, without a mark of its own.
            const QByteArray bytes = in.readAll();
            if (in.error() != QFileDevice::NoError) {
                out.cancel();
                return CombineError{108, describe(pathFileAccessErrorText(), path, in.errorString())};
            }
            const DecodedText decoded = decodeTextBytes(bytes);
            if (!decoded.ok) {
                out.cancel();
                return CombineError{108, describeNotText(path, notTextReason(bytes))};
            }
            const QString text = withCombineLineEnds(decoded.text);
            QByteArray encoded = encodeText(text, target);
            encoded.remove(0, markOf(target).size());
            if (out.write(encoded.constData(), encoded.size()) != encoded.size())
                return writeFailed();
            if (keepAlive)
                keepAlive();
            if (endRequested()) {
                out.cancel();
                return CombineError{0, QString(), true};
            }
            continue;
        }
        qsizetype skip = markOf(encoding).size(); // the file's own mark
        for (;;) {
            const qint64 n = in.read(block.data(), block.size());
            if (n < 0) {
                out.cancel();
                return CombineError{108, describe(pathFileAccessErrorText(), path, in.errorString())};
            }
            if (n == 0)
                break;
            const qsizetype from = qMin<qsizetype>(skip, qsizetype(n));
            skip -= from;
            converted.clear();
            writer.feed(block.constData() + from, qsizetype(n) - from, converted);
            if (out.write(converted.data(), converted.size()) != converted.size())
                return writeFailed();
            if (keepAlive)
                keepAlive();
            // An end of the program (come in while keepAlive let events run) stops the combine.
            if (endRequested()) {
                out.cancel();
                return CombineError{0, QString(), true};
            }
        }
        converted.clear();
        writer.finish(converted);
        if (converted.size() > 0 && out.write(converted.data(), converted.size()) != converted.size())
            return writeFailed();
    }
    if (const FileResult done = out.finish(); !done.ok())
        return CombineError{116, describe(pathFileAccessErrorText(), output, done.reason)};
    return std::nullopt;
}

} // namespace tess
