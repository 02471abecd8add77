#include "common/profile_file.h"

namespace tickwin::common {

std::optional<QByteArray> ProfileRead(const QByteArray&, const QByteArray&, const QByteArray&) {
    return std::nullopt;
}
std::optional<QByteArray> ProfileWrite(const QByteArray& file, const QByteArray&, const QByteArray&,
                                       const QByteArray&) {
    return file;
}

} // namespace tickwin::common
