// Qt's own texts in the program's language: with the translations main() loads, the colour
// dialog and a code box's context menu read as Qt's
// Japanese translation file has them; without a translation file they stay as they are.
#include "alerts/alert_dialog.h"
#include "common/app_setup.h"
#include "common/settings.h"
#include "common/window_services.h"
#include "form_fixture.h"
#include "windows/main_form.h"

#include <QContextMenuEvent>
#include <QLibraryInfo>
#include <QMenu>
#include <QPushButton>
#include <QTranslator>

using tickwin::common::operator""_code;
using namespace tickwin;
using namespace tickwin::testing;

namespace {

// Every text of a window's labels and buttons.
QStringList Texts(const QWidget* window) {
    QStringList texts;
    for (const QLabel* label : window->findChildren<QLabel*>())
        texts << label->text();
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>())
        texts << button->text();
    return texts;
}

// A menu's entries without their shortcuts.
QStringList Entries(const QMenu& menu) {
    QStringList entries;
    for (const QAction* action : menu.actions())
        if (!action->isSeparator())
            entries << action->text().section(u'\t', 0, 0);
    return entries;
}

} // namespace

class QtTextsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void colourDialog();
    void alertDialogButtons();
    void codeBoxMenu();
    void withoutTranslations();

private:
    // What the translation file itself gives for a source text; one that it leaves as it is
    // ("OK") proves nothing by itself, and is said.
    QString japanese(const char* context, const char* source);

    FormFixture m_fixture;
    QTranslator m_reference;
    QTranslator* m_loaded = nullptr;
};

void QtTextsTest::initTestCase() {
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    QVERIFY2(m_reference.load(QStringLiteral("qtbase_ja"), folder),
             qPrintable(folder + " holds no qtbase_ja (Debian package qt6-translations-l10n)"));
    m_loaded = common::LoadQtTranslations();
    QVERIFY(m_loaded);
}

void QtTextsTest::init() {
    m_fixture.startTest();
}

void QtTextsTest::cleanup() {
    m_fixture.endTest();
}

QString QtTextsTest::japanese(const char* context, const char* source) {
    const QString text = m_reference.translate(context, source);
    if (text.isEmpty() || text == QLatin1String(source))
        qInfo("qtbase_ja keeps %s %s as it is", context, source);
    return text;
}

void QtTextsTest::colourDialog() {
    QStringList texts;
    AnswerColourDialog(this, [&](QColorDialog& dialog) {
        texts = Texts(&dialog);
        dialog.reject();
    });
    QCOMPARE(common::PickColor(nullptr, 0), -1);
    qInfo("%s", qPrintable(texts.join(QStringLiteral(" | "))));
    for (const auto& [context, source] : {std::pair{"QColorDialog", "&Basic colors"},
                                          {"QColorDialog", "&Custom colors"},
                                          {"QColorDialog", "Hu&e:"},
                                          {"QPlatformTheme", "OK"},
                                          {"QPlatformTheme", "Cancel"}}) {
        const QString expected = japanese(context, source);
        QVERIFY2(texts.contains(expected),
                 qPrintable(QStringLiteral("%1 (%2)").arg(expected, source)));
    }
}

// The alert dialog's buttons are its own, not Qt's standard ones: Japanese whatever translation is
// loaded, as Qt's Japanese standard buttons read. Catches a button left in English.
void QtTextsTest::alertDialogButtons() {
    alerts::AlertDialog dialog(tickwin::common::GetWindowsFolder(), "4755"_code);
    const auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("AlertOk"));
    const auto* cancel = dialog.findChild<QPushButton*>(QStringLiteral("AlertCancel"));
    QVERIFY(ok && cancel);
    QCOMPARE(ok->text(), QStringLiteral("OK"));
    QCOMPARE(cancel->text(), QStringLiteral(u"キャンセル"));
}

// The menu the user's right click opens on code box 1.
void QtTextsTest::codeBoxMenu() {
    windows::MainForm main;
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QLineEdit* box = CodeBox(&main, 1);
    QContextMenuEvent click(QContextMenuEvent::Mouse, box->rect().center(),
                            box->mapToGlobal(box->rect().center()));
    QApplication::sendEvent(box, &click);
    QMenu* menu = nullptr;
    QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr);
    const QStringList entries = Entries(*menu);
    menu->close();
    qInfo("%s", qPrintable(entries.join(QStringLiteral(" | "))));
    QStringList expected;
    for (const char* source : {"&Undo", "&Redo", "Cu&t", "&Copy", "&Paste", "Delete", "Select All"})
        expected << japanese("QLineEdit", source);
    QCOMPARE(entries, expected);
}

// A folder without Qt's translations: nothing loaded, Qt's texts as they are.
void QtTextsTest::withoutTranslations() {
    QCoreApplication::removeTranslator(m_loaded);
    QTemporaryDir empty;
    QCOMPARE(common::LoadQtTranslations(empty.path()), nullptr);
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
}

QTEST_MAIN(QtTextsTest)
#include "tst_qt_texts.moc"
