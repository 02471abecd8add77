#include "browser/cp932_decoder.h"

#include "common/codec.h"

#include <array>
#include <memory>

namespace tickwin::browser {
namespace {

constexpr char16_t kReplacement = u'\uFFFD';
constexpr char16_t kNone = 0; // no byte sequence of the code page decodes to U+0000 but 0x00

// What the codec makes of the byte sequences of one byte and of two, filled as they are met.
class Cp932Table {
public:
    Cp932Table() {
        for (int b = 0; b < 256; ++b) {
            const char byte = char(b);
            const QString one = common::FromCp932(QByteArrayView(&byte, 1));
            m_single[size_t(b)] = one.size() == 1 ? one[0].unicode() : kReplacement;
        }
    }

    // The character of a lead byte and its trail byte, kNone when the pair is not one.
    char16_t pair(uchar lead, uchar trail) {
        std::unique_ptr<Row>& row = m_rows[lead];
        if (!row) {
            row = std::make_unique<Row>();
            for (int t = 0; t < 256; ++t) {
                const char bytes[2] = {char(lead), char(t)};
                const QString two = common::FromCp932(QByteArrayView(bytes, 2));
                (*row)[size_t(t)] =
                    two.size() == 1 && two[0] != QChar(kReplacement) ? two[0].unicode() : kNone;
            }
        }
        return (*row)[trail];
    }

    // A byte the codec does not take on its own: it may lead a pair.
    bool mayLead(uchar b) const { return m_single[b] == kReplacement; }
    char16_t single(uchar b) const { return m_single[b]; }

private:
    using Row = std::array<char16_t, 256>;
    std::array<char16_t, 256> m_single{};
    std::array<std::unique_ptr<Row>, 256> m_rows;
};

} // namespace

QString DecodeCp932(QByteArrayView bytes) {
    thread_local Cp932Table table; // the codec's converters are per thread too
    QString out(bytes.size(), Qt::Uninitialized);
    char16_t* o = reinterpret_cast<char16_t*>(out.data());
    const uchar* in = reinterpret_cast<const uchar*>(bytes.data());
    const qsizetype size = bytes.size();
    qsizetype i = 0;
    while (i < size) {
        const uchar b = in[i];
        if (!table.mayLead(b)) {
            *o++ = table.single(b);
            ++i;
            continue;
        }
        // A lead byte whose pair is not one (or that ends the text) stands for itself only, and
        // the next byte is read anew, as the codec reads it.
        const char16_t c = i + 1 < size ? table.pair(b, in[i + 1]) : kNone;
        *o++ = c != kNone ? c : kReplacement;
        i += c != kNone ? 2 : 1;
    }
    out.truncate(o - reinterpret_cast<char16_t*>(out.data()));
    return out;
}

} // namespace tickwin::browser
