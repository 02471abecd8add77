#pragma once
// The main window's context menu, where the design is silent: keeping the login of the ID and
// password boxes in the desktop's keyring, removing it, and starting with the desktop. Also the
// filling of the boxes at start from a kept login. Refusals are one message each.

#include <QObject>
#include <QString>

class QLineEdit;
class QPoint;
class QWidget;

namespace tickwin::windows {

class StartupMenu : public QObject {
    Q_OBJECT
public:
    // folder: the settings folder; autostartFolder: where the desktop looks for its entries.
    StartupMenu(QWidget* window, QLineEdit* id, QLineEdit* password, const QString& folder,
                const QString& autostartFolder);

    // Opens the menu "MainMenu" at a place on the screen.
    void popup(const QPoint& globalPos);
    // When the settings file says a login is kept: the boxes take it from the keyring.
    void fillKeptLogin();

private:
    void keepLogin();
    void forgetLogin();
    void switchAutostart(bool on);

    QWidget* m_window;
    QLineEdit* m_id;
    QLineEdit* m_password;
    QString m_folder;
    QString m_autostartFolder;
};

} // namespace tickwin::windows
