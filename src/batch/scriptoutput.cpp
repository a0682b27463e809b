/*
 * Encodes the batch script's text into one byte buffer and hands it to the device. The constructor
 * checks once whether the encoding writes ASCII as its own bytes and whether it behaves as UTF-8.
 * encodeAt uses those two checks to choose one of three ways: a plain narrowing copy, the
 * encoder's own error flag, or decoding the bytes back and comparing them with the text.
 * flushIfFull writes whole pages once the buffer holds enough and keeps the tail, and flush writes
 * the rest; m_bytes counts only bytes the device fully accepted.
 */
#include "batch/scriptoutput.h"

#include <QIODevice>

namespace tess::batchwriter {

namespace {

// ORs every UTF-16 unit together, so the result is below 0x80 only when every unit is; an empty
// text counts as ASCII.
bool isAscii(QStringView s)
{
    char16_t bits = 0;
    const char16_t *d = reinterpret_cast<const char16_t *>(s.data());
    for (qsizetype i = 0; i < s.size(); ++i)
        bits |= d[i];
    return bits < 0x80;
}

} // namespace

ScriptOutput::ScriptOutput(QIODevice &device, QStringConverter::Encoding encoding)
    : m_device(device), m_encoder(encoding), m_decoder(encoding)
{
    // Sized past the flush mark, so text added between flushIfFull calls usually fits without a
    // resize; room() doubles the buffer otherwise.
    m_buffer.resize(kFlushAt + 256 * 1024);
    // Most encodings write ASCII as its own bytes; those take a plain copy.
    QString ascii;
    QByteArray same;
    for (int c = 1; c < 0x80; ++c) {
        ascii += QLatin1Char(char(c));
        same += char(c);
    }
    // Probes characters 1 to 127; when any of them encodes to other bytes, every text takes the
    // encoder.
    m_asciiSame = QStringEncoder(encoding).encode(ascii) == same;
    // UTF-8 (also as the system's encoding) flags every character it cannot write but a high surrogate
    // at the very end, which it holds back for the text to come.
    const QString sample = QStringLiteral("\u00e9\u20ac\U0001F600");
    // The sample needs two, three and four UTF-8 bytes (the last as a surrogate pair), so only an
    // encoder that writes UTF-8 matches.
    m_utf8 = QStringEncoder(encoding).encode(sample) == sample.toUtf8();
}

bool ScriptOutput::encode(QByteArray &into, QStringView text)
{
    const qsizetype old = into.size();
    // requiredSpace is the worst case; the array is then trimmed to the bytes made, or back to its
    // old size on failure, so a failed text adds nothing.
    into.resize(old + m_encoder.requiredSpace(text.size()));
    const qsizetype n = encodeAt(into.data() + old, text);
    into.resize(n < 0 ? old : old + n);
    return n >= 0;
}

QByteArray ScriptOutput::encoded(QStringView text)
{
    QByteArray b;
    encode(b, text);
    return b;
}

bool ScriptOutput::flushIfFull()
{
    if (m_used < kFlushAt)
        return true;
    // Rounds down to a multiple of kPage, which is a power of two: 300000 bytes in use write
    // 299008 bytes, and the remaining 992 move to the front.
    const qsizetype whole = m_used & ~(kPage - 1);
    if (!writeOut(whole))
        return false;
    std::memmove(m_buffer.data(), m_buffer.constData() + whole, size_t(m_used - whole));
    m_used -= whole;
    return true;
}

bool ScriptOutput::flush()
{
    if (m_used == 0)
        return true;
    if (!writeOut(m_used))
        return false;
    m_used = 0;
    return true;
}

QString ScriptOutput::deviceError() const { return m_device.errorString(); }

bool ScriptOutput::writeOut(qsizetype n)
{
    const qint64 written = m_device.write(m_buffer.constData(), n);
    // A short write counts as a failure, and m_bytes is left unchanged.
    if (written != n)
        return false;
    m_bytes += written;
    return true;
}

qsizetype ScriptOutput::encodeAt(char *to, QStringView text)
{
    if (m_asciiSame && isAscii(text)) {
        const char16_t *from = text.utf16();
        for (qsizetype i = 0; i < text.size(); ++i)
            to[i] = char(from[i]);
        return text.size();
    }
    char *end = m_encoder.appendToBuffer(to, text);
    bool good = !m_encoder.hasError();
    if (m_utf8) {
        // A trailing high surrogate is held back by the encoder, not written, so it is treated as
        // a character that cannot be written.
        good = good && !(!text.isEmpty() && text.back().isHighSurrogate());
    } else if (good && !isAscii(text)) {
        // Some system code pages put a substitute in silently: the bytes must read back as the text.
        m_decoder.resetState();
        const QString back = m_decoder.decode(QByteArrayView(to, end - to));
        good = !m_decoder.hasError() && back == text;
    }
    if (!good) {
        // Clears what the failed text left in the encoder (such as a held surrogate), so the next
        // text starts fresh.
        m_encoder.resetState();
        return -1;
    }
    return end - to;
}

QString unencodableMessage(const QString &what)
{
    return QStringLiteral("The batch script cannot be written: ") + what +
           QStringLiteral(" holds characters that the script's character set cannot represent.");
}

QString tooLargeMessage(const QString &what, qsizetype bound)
{
    return QStringLiteral("The batch script cannot be written: ") + what + QStringLiteral(" would take more than ") +
           QString::number(bound) +
           QStringLiteral(" characters once its tags are substituted (tag values that hold further tags make "
                          "the text grow at every tag).");
}

QString drawingWhat(const QString &path) { return QStringLiteral("the drawing ") + path; }

QString blockTooLargeMessage(const QString &path, qsizetype bound)
{
    return QStringLiteral("The batch script cannot be written: the script for the drawing ") + path +
           QStringLiteral(" would take more than ") + QString::number(bound) +
           QStringLiteral(" characters, the most the batch script may hold for one drawing.");
}

} // namespace tess::batchwriter
