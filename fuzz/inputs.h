#pragma once
// The fuzz inputs by the name the replay program and the libFuzzer targets know them by, so
// both run the same function for a kind.

#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace tickwin::fuzz {

struct FuzzInput {
    const char* kind; // the corpus folder's name, corpus/<kind>
    void (*run)(QByteArrayView input);
    bool widgets; // needs a QApplication on the offscreen platform, not only an event loop
};

// Nullptr for a kind there is no input for.
const FuzzInput* FindFuzzInput(QStringView kind);
// "page|settings|...", for a usage line.
QString FuzzKinds();

} // namespace tickwin::fuzz
