#include "windows/startup_menu.h"

#include "common/messages.h"
#include "startup/autostart_entry.h"
#include "startup/kept_login.h"

#include <QLineEdit>
#include <QMenu>

namespace tickwin::windows {
namespace {

const QString kKeepItem = QStringLiteral("ログイン情報をキーリングに保存");
const QString kForgetItem = QStringLiteral("キーリングから削除");
const QString kAutostartItem = QStringLiteral("ログイン時に起動");
const QString kKept = QStringLiteral("ログイン情報をキーリングに保存しました。");
const QString kForgotten = QStringLiteral("ログイン情報をキーリングから削除しました。");
const QString kNoneKept = QStringLiteral("キーリングにログイン情報はありません。");
const QString kKeepRefused =
    QStringLiteral("キーリングが使えないため、ログイン情報は保存されていません。");
const QString kForgetRefused =
    QStringLiteral("キーリングが使えないため、ログイン情報を削除できませんでした。");
const QString kReadRefused =
    QStringLiteral("キーリングが使えないため、ログイン情報を読み込めませんでした。");
const QString kAutostartLeft =
    QStringLiteral("自動起動の設定は手で変更されているため、そのままにしました。");
const QString kAutostartFailed = QStringLiteral("自動起動の設定を変更できませんでした。");

} // namespace

StartupMenu::StartupMenu(QWidget* window, QLineEdit* id, QLineEdit* password, const QString& folder,
                         const QString& autostartFolder)
    : QObject(window), m_window(window), m_id(id), m_password(password), m_folder(folder),
      m_autostartFolder(autostartFolder) {}

void StartupMenu::popup(const QPoint& globalPos) {
    auto* menu = new QMenu(m_window);
    menu->setObjectName(QStringLiteral("MainMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* keep = menu->addAction(kKeepItem, this, &StartupMenu::keepLogin);
    keep->setObjectName(QStringLiteral("KeepLogin"));
    QAction* forget = menu->addAction(kForgetItem, this, &StartupMenu::forgetLogin);
    forget->setObjectName(QStringLiteral("ForgetLogin"));
    menu->addSeparator();
    QAction* autostart = menu->addAction(kAutostartItem);
    autostart->setObjectName(QStringLiteral("StartAtLogin"));
    autostart->setCheckable(true);
    // Ticked when the desktop starts tickwin, by our entry or by one the user edited.
    const startup::AutostartState state = startup::AutostartEntryIn(m_autostartFolder).state;
    autostart->setChecked(state == startup::AutostartState::Ours ||
                          state == startup::AutostartState::Edited);
    connect(autostart, &QAction::triggered, this, &StartupMenu::switchAutostart);
    menu->popup(globalPos);
}

void StartupMenu::fillKeptLogin() {
    if (!startup::LoginMarkedKept(m_folder))
        return;
    startup::Login login;
    const startup::KeyringAnswer answer = startup::ReadKeptLogin(login);
    if (answer.outcome == startup::KeyringOutcome::Refused) {
        common::ShowMessage(kReadRefused);
        return;
    }
    if (answer.outcome == startup::KeyringOutcome::Done) {
        m_id->setText(login.id);
        m_password->setText(login.password);
    }
}

void StartupMenu::keepLogin() {
    const startup::KeyringAnswer answer =
        startup::KeepLogin(m_id->text(), m_password->text(), m_folder);
    common::ShowMessage(answer.outcome == startup::KeyringOutcome::Done ? kKept : kKeepRefused);
}

void StartupMenu::forgetLogin() {
    switch (startup::ForgetLogin(m_folder).outcome) {
    case startup::KeyringOutcome::Done:
        common::ShowMessage(kForgotten);
        break;
    case startup::KeyringOutcome::NoneKept:
        common::ShowMessage(kNoneKept);
        break;
    case startup::KeyringOutcome::Refused:
        common::ShowMessage(kForgetRefused);
        break;
    }
}

void StartupMenu::switchAutostart(bool on) {
    switch (startup::SwitchAutostart(on, m_autostartFolder)) {
    case startup::AutostartSwitch::Switched:
    case startup::AutostartSwitch::AlreadySo:
        break;
    case startup::AutostartSwitch::LeftAsIs:
        common::ShowMessage(kAutostartLeft);
        break;
    case startup::AutostartSwitch::Failed:
        common::ShowMessage(kAutostartFailed);
        break;
    }
}

} // namespace tickwin::windows
