#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <algorithm>
#include <cstring>

// A growing run of bytes for writing large files: appends copy straight into spare room that doubles
// when it runs out, without the checks of a QByteArray append; take() gives the bytes written.
class ByteBuffer {
  public:
    explicit ByteBuffer(qsizetype room = 1 << 16) {
        m_bytes.resize(std::max<qsizetype>(room, 16));
        m_at = m_bytes.data();
        m_end = m_at + m_bytes.size();
    }
    ByteBuffer(ByteBuffer&&) noexcept = default;
    ByteBuffer& operator=(ByteBuffer&&) noexcept = default;
    ByteBuffer(const ByteBuffer&) = delete;
    ByteBuffer& operator=(const ByteBuffer&) = delete;

    void append(QByteArrayView text) {
        const qsizetype n = text.size();
        if (m_end - m_at < n) grow(n);
        if (n) std::memcpy(m_at, text.data(), size_t(n));
        m_at += n;
    }
    void append(char c) {
        if (m_at == m_end) grow(1);
        *m_at++ = c;
    }
    // n copies of c.
    void fill(char c, qsizetype n) {
        if (m_end - m_at < n) grow(n);
        std::memset(m_at, c, size_t(n));
        m_at += n;
    }
    qsizetype size() const { return m_at - m_bytes.constData(); }
    // Bytes that can be appended before the buffer grows (and moves what it holds).
    qsizetype room() const { return m_end - m_at; }
    // The bytes written from..to, valid until the next append.
    QByteArrayView view(qsizetype from, qsizetype to) const {
        return QByteArrayView(m_bytes.constData() + from, to - from);
    }
    QByteArray take() {
        m_bytes.truncate(size());
        m_at = m_end = nullptr;
        return std::move(m_bytes);
    }

  private:
    void grow(qsizetype n) {
        const qsizetype used = size();
        m_bytes.resize(std::max(m_bytes.size() * 2, used + n));
        m_at = m_bytes.data() + used;
        m_end = m_bytes.data() + m_bytes.size();
    }

    QByteArray m_bytes;
    char* m_at = nullptr;
    char* m_end = nullptr;
};
