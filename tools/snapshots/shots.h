#pragma once
// The windows the snapshot program renders: one entry per picture.

#include <QString>
#include <functional>
#include <vector>

class QWidget;

namespace tickwin::windows {
class MainForm;
}

namespace tickwin::snapshots {

struct Shot {
    QString file; // file name in the output folder
    // Shows the window as it is to be pictured and returns it (the main form itself, or a window
    // that the program closes after the picture).
    std::function<QWidget*(windows::MainForm& mainForm)> open;
};

const std::vector<Shot>& Shots();

} // namespace tickwin::snapshots
