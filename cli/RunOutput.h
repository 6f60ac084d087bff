#pragma once

#include <QByteArray>
#include <QStringEncoder>
#include <QStringView>
#include <QVariant>
#include <vector>

class QIODevice;

// The bytes `wren-query run` writes, gathered in a buffer and handed to the
// device in large blocks. Values are encoded straight into the buffer, without
// a QString or QByteArray per value.
class RunOutput {
public:
    explicit RunOutput(QIODevice &device);
    ~RunOutput();
    RunOutput(const RunOutput &) = delete;
    RunOutput &operator=(const RunOutput &) = delete;

    void append(char c)
    {
        *room(1) = c;
        ++m_used;
    }
    void append(QByteArrayView bytes);
    // Text as UTF-8.
    void appendText(QStringView text);

    // Whether a value has a plain form that never needs quoting or escaping:
    // numbers without thousands separators (floats to 15 significant digits),
    // dates, times and timestamps in their stored form (YYYY-MM-DD, HH:MM:SS,
    // YYYY-MM-DD HH:MM:SS, see StoredDateTime), booleans True and False, bytes
    // as lowercase hex, and NULL as nothing. Texts have none.
    static bool hasPlainForm(const QVariant &value);
    void appendPlain(const QVariant &value);
    static QByteArray plainForm(const QVariant &value);

    // Hands the buffer to the device when it is full; flush() always.
    void rowDone()
    {
        if (m_used >= kBlockSize)
            flush();
    }
    void flush();

private:
    static constexpr qsizetype kBlockSize = 1 << 16;

    // Space for n more bytes at the end of the buffer; m_used is not moved.
    char *room(qsizetype n)
    {
        if (m_used + n > qsizetype(m_buffer.size()))
            m_buffer.resize(size_t(std::max(m_used + n, 2 * qsizetype(m_buffer.size()))));
        return m_buffer.data() + m_used;
    }

    QIODevice &m_device;
    QStringEncoder m_encoder;
    std::vector<char> m_buffer;
    qsizetype m_used = 0;
};
