#include "common/codec.h"

#include <QSysInfo>
#include <cerrno>
#include <iconv.h>
#include <limits>

namespace tickwin::common {

namespace {

const char* Utf16Name() {
    return QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "UTF-16LE" : "UTF-16BE";
}

// One converter per direction and thread: opening one costs more than a short conversion, and an
// iconv_t must not be shared between threads.
class Converter {
public:
    Converter(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
    ~Converter() {
        if (valid())
            iconv_close(m_cd);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool valid() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

    // Converts in as far as it can; stops at an input it cannot take and returns its errno
    // (0 when everything was converted). in and inLeft move past what was converted.
    int run(char*& in, size_t& inLeft, QByteArray& out) {
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        while (inLeft > 0) {
            char buffer[1024];
            char* o = buffer;
            size_t oLeft = sizeof buffer;
            const size_t r = iconv(m_cd, &in, &inLeft, &o, &oLeft);
            out.append(buffer, o - buffer);
            if (r == static_cast<size_t>(-1) && errno != E2BIG)
                return errno;
        }
        return 0;
    }

private:
    iconv_t m_cd;
};

Converter& Encoder() {
    thread_local Converter c("CP932", Utf16Name());
    return c;
}

Converter& Decoder() {
    thread_local Converter c(Utf16Name(), "CP932");
    return c;
}

} // namespace

QByteArray ToCp932(QStringView text) {
    QByteArray out;
    out.reserve(text.size() * 2);
    Converter& c = Encoder();
    if (!c.valid())
        return text.toLatin1();
    const char* begin = reinterpret_cast<const char*>(text.utf16());
    char* in = const_cast<char*>(begin);
    size_t left = static_cast<size_t>(text.size()) * 2;
    while (c.run(in, left, out) != 0) {
        // A character the code page cannot hold becomes '?', as the ANSI conversion does; a
        // surrogate pair is one character.
        out.append('?');
        const qsizetype at = (in - begin) / 2;
        const qsizetype skip =
            at + 1 < text.size() && text[at].isHighSurrogate() && text[at + 1].isLowSurrogate() ? 2
                                                                                                : 1;
        in += skip * 2;
        left -= std::min(left, static_cast<size_t>(skip * 2));
    }
    return out;
}

QString FromCp932(QByteArrayView bytes) {
    QByteArray out;
    out.reserve(bytes.size() * 2);
    Converter& c = Decoder();
    if (!c.valid())
        return QString::fromLatin1(bytes);
    char* in = const_cast<char*>(bytes.data());
    size_t left = static_cast<size_t>(bytes.size());
    const char16_t replacement = u'\uFFFD';
    while (c.run(in, left, out) != 0) {
        out.append(reinterpret_cast<const char*>(&replacement), 2);
        ++in;
        --left;
    }
    return QString(reinterpret_cast<const QChar*>(out.constData()), out.size() / 2);
}

qint16 ByteWidth(const QString& text) {
    const qsizetype width = ToCp932(text).size();
    return static_cast<qint16>(std::min<qsizetype>(width, std::numeric_limits<qint16>::max()));
}

} // namespace tickwin::common
