#pragma once
// The batch script's bytes: its text encoded in the script's character set into one buffer, handed to the
// device in large writes, and the messages of a script that cannot be written (a character the set cannot
// hold, a text or a drawing's block past the bound). Internal to the batch-script writer.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringConverter>
#include <QStringView>
#include <algorithm>
#include <cstring>

class QIODevice;

namespace tess::batchwriter {

// Every line of the script ends with CR LF.
inline constexpr QLatin1String kCrLf("\r\n");

// False when the text starts or ends with half of a surrogate pair (its bytes then depend on the text
// beside it).
inline bool clearEdges(QStringView s) { return s.isEmpty() || (!s.front().isSurrogate() && !s.back().isSurrogate()); }

// Encodes text into a byte buffer and hands the buffer to the device in large writes. The buffer keeps
// its size and only the part in use counts, so adding bytes is a plain copy.
class ScriptOutput
{
public:
    ScriptOutput(QIODevice &device, QStringConverter::Encoding encoding);

    // False when the text holds a character the encoding cannot represent (nothing is added then).
    bool add(QStringView text)
    {
        if (m_asciiSame && text.size() <= kAsciiRun) {
            // Short texts, most of them ASCII: copied while looking.
            char *to = room(text.size());
            const char16_t *from = text.utf16();
            char16_t bits = 0;
            for (qsizetype i = 0; i < text.size(); ++i) {
                bits |= from[i];
                to[i] = char(from[i]);
            }
            if (bits < 0x80) {
                m_used += text.size();
                return true;
            }
        }
        const qsizetype n = encodeAt(room(m_encoder.requiredSpace(text.size())), text);
        if (n < 0)
            return false;
        m_used += n;
        return true;
    }
    // The same into another buffer.
    bool encode(QByteArray &into, QStringView text);
    void addBytes(QByteArrayView bytes)
    {
        std::memcpy(room(bytes.size()), bytes.data(), size_t(bytes.size()));
        m_used += bytes.size();
    }
    QByteArray encoded(QStringView text);
    // The bytes added since the last flush; dropBack cuts them back to a length they had.
    qsizetype pending() const { return m_used; }
    void dropBack(qsizetype to) { m_used = to; }
    // Once the buffer holds enough, hands over whole pages of it (the file then grows page by page, with no
    // page written twice); the rest stays for the next time.
    bool flushIfFull();
    bool flush();
    qint64 bytes() const { return m_bytes; }
    QString deviceError() const;

private:
    static constexpr qsizetype kFlushAt = 256 * 1024;
    static constexpr qsizetype kPage = 4096;
    static constexpr qsizetype kAsciiRun = 4096;

    bool writeOut(qsizetype n);
    // Space for n more bytes after the part in use.
    char *room(qsizetype n)
    {
        if (m_used + n > m_buffer.size())
            m_buffer.resize(std::max(m_buffer.size() * 2, m_used + n));
        return m_buffer.data() + m_used;
    }
    // Encodes the text at `to` (room for requiredSpace); the bytes made, or -1 when the encoding cannot
    // hold the text.
    qsizetype encodeAt(char *to, QStringView text);

    QIODevice &m_device;
    QStringEncoder m_encoder;
    QStringDecoder m_decoder;
    QByteArray m_buffer;
    qsizetype m_used = 0;
    qint64 m_bytes = 0;
    bool m_asciiSame = false;
    bool m_utf8 = false;
};

// The messages of a script that stops: `what` names the text ("the header", "the drawing <path>" ...).
QString unencodableMessage(const QString &what);
QString tooLargeMessage(const QString &what, qsizetype bound);
QString drawingWhat(const QString &path);
// A drawing's block that passes the bound before any tag grows it: the script itself is too long.
QString blockTooLargeMessage(const QString &path, qsizetype bound);

} // namespace tess::batchwriter
