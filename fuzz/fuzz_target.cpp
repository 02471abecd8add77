// libFuzzer entry for one input of inputs.h; TICKWIN_FUZZ_KIND names it (see README.md).
#include "fuzz/inputs.h"

#include <QApplication>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

const tickwin::fuzz::FuzzInput* g_input = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    g_input = tickwin::fuzz::FindFuzzInput(QStringLiteral(TICKWIN_FUZZ_KIND));
    if (!g_input)
        std::abort();
    // The page walk processes pending events at every element, as the program does; the
    // settings input loads windows.
    if (g_input->widgets) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(*argc, *argv);
    } else {
        new QCoreApplication(*argc, *argv);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    g_input->run(QByteArrayView(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    return 0;
}
