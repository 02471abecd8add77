// The main window's menu of the kept login and the start with the desktop, and the boxes filled
// at start, against a real Secret Service (gnome-keyring-daemon on a private bus).
#include "autostart_files.h"
#include "common/message_box.h"
#include "named_controls.h"
#include "password_search.h"
#include "private_runtime.h"
#include "secret_service.h"
#include "temp_settings.h"
#include "top_level.h"
#include "windows/main_form.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <memory>

using namespace tickwin;
using testing::SecretService;

namespace {

const QString kPassword = QStringLiteral("menu-pw-8Kd");
const QString kKeepRefused =
    QStringLiteral(u"キーリングが使えないため、ログイン情報は保存されていません。");

// Opens the window's menu with a right click on its background and gives the item.
QAction* MenuItem(windows::MainForm& form, const QString& name) {
    const QPoint inside(20, 200); // on a panel, not in a box
    QContextMenuEvent event(QContextMenuEvent::Mouse, inside, form.mapToGlobal(inside));
    QApplication::sendEvent(form.childAt(inside) ? form.childAt(inside) : &form, &event);
    auto* menu = qobject_cast<QMenu*>(testing::VisibleTopLevel(QStringLiteral("MainMenu")));
    if (!menu)
        return nullptr;
    QAction* item = menu->findChild<QAction*>(name);
    menu->close();
    return item;
}

QLineEdit* Box(const windows::MainForm& form, const char* name) {
    return testing::Child<QLineEdit>(&form, QString::fromLatin1(name));
}

} // namespace

class TestStartupMenu : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    // Run first, before the keyring starts.
    void refusedWithoutAService_data();
    void refusedWithoutAService();
    void keptLoginFillsTheBoxes();
    void autostartItem_data();
    void autostartItem();

private:
    std::unique_ptr<windows::MainForm> load();

    SecretService m_service;
    std::unique_ptr<testing::TempSettings> m_settings;
    QStringList m_messages;
};

void TestStartupMenu::initTestCase() {
    testing::UsePrivateRuntimeFolder();
    common::InstallMessageBoxHandler();
    QVERIFY2(m_service.startBus(), "dbus-daemon did not start (Debian package dbus)");
}

void TestStartupMenu::init() {
    m_settings = std::make_unique<testing::TempSettings>();
    m_messages.clear();
    common::SetMessageBoxTestHook([this](QMessageBox& box) {
        m_messages << box.text();
        box.button(QMessageBox::Ok)->click();
    });
}

void TestStartupMenu::cleanup() {
    common::SetMessageBoxTestHook({});
    m_settings.reset();
}

std::unique_ptr<windows::MainForm> TestStartupMenu::load() {
    auto form = std::make_unique<windows::MainForm>();
    form->show();
    return form;
}

void TestStartupMenu::refusedWithoutAService_data() {
    QTest::addColumn<QString>("item"); // empty: the start with a login marked kept
    QTest::addColumn<QString>("message");
    QTest::newRow("keep") << "KeepLogin" << kKeepRefused;
    QTest::newRow("forget")
        << "ForgetLogin"
        << QStringLiteral(u"キーリングが使えないため、ログイン情報を削除できませんでした。");
    QTest::newRow("a start with the login marked kept")
        << "" << QStringLiteral(u"キーリングが使えないため、ログイン情報を読み込めませんでした。");
}

// No Secret Service: one message, nothing stored, no mark, no password in any file. Catches: a
// keep that falls back to the settings file; the mark written though nothing was stored; a
// start that fails silently with the boxes left as if nothing were kept.
void TestStartupMenu::refusedWithoutAService() {
    QFETCH(QString, item);
    QFETCH(QString, message);
    if (item.isEmpty())
        m_settings->setBytes("[USER]\r\nKeyringLogin=1\r\n");
    const QByteArray before = m_settings->bytes();
    auto form = load();
    if (!item.isEmpty()) {
        QCOMPARE(m_messages, QStringList());
        Box(*form, "Main_ID_txt")->setText(QStringLiteral("alice"));
        Box(*form, "Main_Pass_txt")->setText(kPassword);
        QAction* action = MenuItem(*form, item);
        QVERIFY(action);
        action->trigger();
    } else {
        QCOMPARE(Box(*form, "Main_ID_txt")->text(), QString());
    }
    QCOMPARE(m_messages, QStringList{message});
    QVERIFY(!m_messages[0].contains(u'\n'));
    QCOMPARE(m_settings->bytes().contains("KeyringLogin=1"), item.isEmpty());
    if (!item.isEmpty())
        QCOMPARE(m_settings->bytes(), before.isEmpty() ? testing::kFirstStartFile : before);
    QCOMPARE(testing::FilesHoldingPasswordInTestFolders(kPassword), QStringList());
}

// Kept from the menu: the item holds ID and password, the settings file only the mark; the next
// start fills both boxes, the password masked; removed, the next start leaves them empty.
// Catches: the boxes not filled at start, the password shown in clear, a keep that stores the
// password in the settings file, a removal that leaves the item.
void TestStartupMenu::keptLoginFillsTheBoxes() {
    QVERIFY(m_service.startKeyring(SecretService::Lock::Unlocked));
    {
        auto form = load();
        Box(*form, "Main_ID_txt")->setText(QStringLiteral("alice"));
        Box(*form, "Main_Pass_txt")->setText(kPassword);
        QAction* keep = MenuItem(*form, QStringLiteral("KeepLogin"));
        QVERIFY(keep);
        QCOMPARE(keep->text(), QStringLiteral(u"ログイン情報をキーリングに保存"));
        keep->trigger();
        QCOMPARE(m_messages,
                 QStringList{QStringLiteral(u"ログイン情報をキーリングに保存しました。")});
    }
    QCOMPARE(QString::fromUtf8(
                 m_service.secretTool({"lookup", "server", "tickwin", "user", "broker-login"}).out),
             QStringLiteral("alice\n") + kPassword);
    QVERIFY(m_settings->bytes().contains("[USER]\r\nBackColor=16744576\r\n"));
    QVERIFY(m_settings->bytes().endsWith("KeyringLogin=1\r\n"));
    QCOMPARE(testing::FilesHoldingPasswordInTestFolders(kPassword), QStringList());

    m_messages.clear();
    {
        auto form = load();
        QCOMPARE(m_messages, QStringList());
        QCOMPARE(Box(*form, "Main_ID_txt")->text(), QStringLiteral("alice"));
        QCOMPARE(Box(*form, "Main_Pass_txt")->text(), kPassword);
        QCOMPARE(Box(*form, "Main_Pass_txt")->echoMode(), QLineEdit::Password);
        QCOMPARE(Box(*form, "Main_Pass_txt")->displayText(), QString(kPassword.size(), u'*'));
        QAction* forget = MenuItem(*form, QStringLiteral("ForgetLogin"));
        QVERIFY(forget);
        QCOMPARE(forget->text(), QStringLiteral(u"キーリングから削除"));
        forget->trigger();
        QCOMPARE(m_messages,
                 QStringList{QStringLiteral(u"ログイン情報をキーリングから削除しました。")});
    }
    QCOMPARE(m_service.secretTool({"lookup", "server", "tickwin", "user", "broker-login"}).out,
             QByteArray());
    auto form = load();
    QCOMPARE(Box(*form, "Main_ID_txt")->text(), QString());
    QCOMPARE(Box(*form, "Main_Pass_txt")->text(), QString());
}

void TestStartupMenu::autostartItem_data() {
    QTest::addColumn<QByteArray>("before"); // the entry there; empty: none
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("oursAfter"); // else the file as before

    const QStringList left{
        QStringLiteral(u"自動起動の設定は手で変更されているため、そのままにしました。")};
    QTest::newRow("none: ticking writes ours") << QByteArray() << false << QStringList() << true;
    QTest::newRow("ours: unticking removes it")
        << QByteArray("ours") << true << QStringList() << false;
    QTest::newRow("edited: ticked, unticking keeps it")
        << QByteArray("[Desktop Entry]\nExec=tickwin --run -x\n") << true << left << false;
    QTest::newRow("disabled: unticked, ticking keeps it")
        << QByteArray("[Desktop Entry]\nExec=tickwin --run\nHidden=true\n") << false << left
        << false;
}

// Catches: an entry of the user's overwritten or removed from the menu; the item's tick not
// showing what the desktop will do.
void TestStartupMenu::autostartItem() {
    QFETCH(QByteArray, before);
    QFETCH(bool, checked);
    QFETCH(QStringList, messages);
    QFETCH(bool, oursAfter);
    const QByteArray& ours = testing::kTickwinAutostartEntry;
    const QByteArray written = before == "ours" ? ours : before;
    if (!before.isEmpty())
        QVERIFY(testing::WriteAutostartEntry(written));
    auto form = load();
    QAction* item = MenuItem(*form, QStringLiteral("StartAtLogin"));
    QVERIFY(item);
    QCOMPARE(item->text(), QStringLiteral(u"ログイン時に起動"));
    QVERIFY(item->isCheckable());
    QCOMPARE(item->isChecked(), checked);
    item->trigger();
    QCOMPARE(m_messages, messages);
    const QByteArray after = testing::AutostartEntryBytes();
    if (oursAfter)
        QCOMPARE(after, ours);
    else
        QCOMPARE(after, before == "ours" ? QByteArray() : written);
}

QTEST_MAIN(TestStartupMenu)
#include "tst_startup_menu.moc"
