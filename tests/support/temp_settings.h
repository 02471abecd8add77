#pragma once
// A settings folder of the test's own: XDG_CONFIG_HOME points into a temporary folder while it
// lives, so GetWindowsFolder() lands there and the user's settings are never touched. Tests may
// check what was written by section and key name (common/settings_file.h).

#include "common/settings_file.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace tickwin::testing {

// The settings file of a first start.
inline const QByteArray kFirstStartFile = "[DEFAULT]\r\n"
                                          "BackColor=16744576\r\n"
                                          "FontColor=-2147483630\r\n"
                                          "NLabelColor=5633277\r\n"
                                          "GLabelColor=8893918\r\n"
                                          "[USER]\r\n"
                                          "BackColor=16744576\r\n"
                                          "FontColor=-2147483630\r\n"
                                          "NLabelColor=5633277\r\n"
                                          "GLabelColor=8893918\r\n";

class TempSettings {
public:
    TempSettings();
    ~TempSettings();
    TempSettings(const TempSettings&) = delete;
    TempSettings& operator=(const TempSettings&) = delete;

    // The folder GetWindowsFolder() returns now.
    QString folder() const;
    QString iniPath() const;
    // Raw bytes of tickwin.ini (empty when missing) and a way to lay down a fixture file.
    QByteArray bytes() const;
    void setBytes(const QByteArray& bytes) const;

private:
    QTemporaryDir m_dir;
    QByteArray m_oldXdg;
    bool m_hadXdg = false;
};

} // namespace tickwin::testing
