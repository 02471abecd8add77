// libFuzzer entry for hostile settings files (see README.md).
#include "fuzz/settings_input.h"

#include <QApplication>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Must be set before QApplication is constructed, which is when the platform plugin is chosen;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Not deleted here, so it outlives the single inputs.
    new QApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tickwin::fuzz::FuzzSettings(
        QByteArrayView(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    return 0;
}
