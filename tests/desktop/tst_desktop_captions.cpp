// The quote list's captions on a real X server equal what the simulator served for the request:
// the real windows run in this process on Xvfb with openbox (so their texts can be read from the
// widgets themselves, not from pixels), while the codes are typed and Run and Back are clicked
// through the X server (XTest), as a user would.

#include "broker_sim_process.h"
#include "common/message_box.h"
#include "common/twips.h"
#include "list_rows.h"
#include "monitor/quote_layout.h"
#include "monitor/run_command.h"
#include "named_controls.h"
#include "temp_settings.h"
#include "top_level.h"
#include "when.h"
#include "windows/main_form.h"
#include "x11_session.h"

#include <QApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

using namespace tickwin;
using namespace tickwin::testing;

namespace {

struct Served {
    QString code, name, price, change, volume;
};

// The answer pages in the order they were served (the simulator's --served-log).
QList<Served> ReadServedLog(const QString& path) {
    QList<Served> pages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return pages;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QJsonObject page = QJsonDocument::fromJson(line).object();
        if (page.isEmpty())
            continue;
        pages.append({page["code"].toString(), page["name"].toString(), page["price"].toString(),
                      page["change"].toString(), page["volume"].toString()});
    }
    return pages;
}

// The captions a served page is to give its row: a space, the code and the name (" 取得不可" for a
// stock the broker does not list), the price's characters 5 to 24 up to a space after a space,
// the change from its 4th character, the volume as served.
QStringList ExpectedCaptions(const Served& page) {
    const QString code = QString::number(page.code.toInt());
    if (page.name.contains(QStringLiteral(u"対象銘柄")))
        return {QStringLiteral(" %1 取得不可").arg(code), {}, {}, {}};
    return {QStringLiteral(" %1 %2").arg(code, page.name),
            QStringLiteral(" ") + page.price.mid(4, 20).section(u' ', 0, 0),
            page.change.mid(3, 100), page.volume};
}

QPoint Centre(const QRect& client, int left, int top, int width, int height) {
    return client.topLeft() + common::ToPixels({left, top, width, height}).center();
}

} // namespace

class DesktopCaptionsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void captionsAreWhatWasServed();

private:
    TempSettings m_settings;
    QStringList m_notices;
};

void DesktopCaptionsTest::initTestCase() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QApplication::setQuitOnLastWindowClosed(false);
    common::InstallMessageBoxHandler();
    common::SetMessageBoxTestHook([this](QMessageBox& box) {
        m_notices.append(box.text());
        box.button(QMessageBox::Ok)->click();
    });
}

void DesktopCaptionsTest::captionsAreWhatWasServed() {
    QTemporaryDir logDir;
    const QString log = logDir.filePath(QStringLiteral("served.jsonl"));
    BrokerSimProcess sim({QStringLiteral("--served-log"), log});
    m_settings.setBytes(kFirstStartFile);
    QVERIFY(sim.startFor(m_settings.folder()));

    windows::MainForm mainForm;
    mainForm.setRunCommand([&mainForm] { monitor::RunCommand(mainForm); });
    mainForm.show();
    QVERIFY(QTest::qWaitForWindowExposed(&mainForm));
    const QRect client(mainForm.mapToGlobal(QPoint(0, 0)), mainForm.size());

    // Two listed stocks and one the broker does not list, typed in boxes 1, 2 and 3.
    const QStringList codes = {QStringLiteral("7203"), QStringLiteral("6758"),
                               QStringLiteral("0123")};
    const int boxLeft[] = {840, 2220, 840};
    const int boxTop[] = {1650, 1650, 1980};
    for (int i = 0; i < codes.size(); ++i) {
        Click(Centre(client, boxLeft[i], boxTop[i], 615, 225));
        QTRY_VERIFY_WITH_TIMEOUT(testing::CodeBox(&mainForm, i + 1)->hasFocus(), kWindowTimeoutMs);
        TypeText(codes[i]);
        QTRY_COMPARE_WITH_TIMEOUT(testing::CodeBox(&mainForm, i + 1)->text(), codes[i],
                                  kWindowTimeoutMs);
    }

    // Once every row has a quote, the rows are read and Back is clicked.
    QStringList table;
    int pagesBeforeReading = -1;
    int pagesAfterReading = -2;
    bool backClicked = false;
    When read(
        [&] {
            return VisibleTopLevel(QStringLiteral("SubForm")) != nullptr &&
                   !Row(2).price.isEmpty() && !Row(3).name.isEmpty();
        },
        [&] {
            QWidget* sub = VisibleTopLevel(QStringLiteral("SubForm"));
            const QList<Served> served = ReadServedLog(log);
            pagesBeforeReading = int(served.size());
            for (int n = 1; n <= codes.size(); ++n) {
                const QString code = QString::number(codes[n - 1].toInt());
                Served last;
                for (const Served& page : served)
                    if (QString::number(page.code.toInt()) == code)
                        last = page;
                const QStringList shown = Row(n).texts();
                const QStringList expected = ExpectedCaptions(last);
                table.append(QStringLiteral("row %1 | served %2 | %3 | %4 | %5 | shown %6 %7")
                                 .arg(n)
                                 .arg(last.name, last.price, last.change, last.volume,
                                      shown.join(QStringLiteral(" | ")),
                                      shown == expected
                                          ? QString()
                                          : QStringLiteral("EXPECTED ") +
                                                expected.join(QStringLiteral(" | "))));
            }
            pagesAfterReading = int(ReadServedLog(log).size());
            const monitor::QuoteListLayout layout =
                monitor::LayoutQuoteList({codes[0], codes[1], codes[2], {}, {}, {}, {}, {}}, true);
            const QRect subClient(sub->mapToGlobal(QPoint(0, 0)), sub->size());
            Click(Centre(subClient, monitor::kBackButton.left, layout.buttonsTop,
                         monitor::kBackButton.width, monitor::kBackButton.height));
            backClicked = true;
        });

    Click(Centre(client, 2460, 2970, 1455, 495));
    // The run ends when Back's notice has been answered and the main window is back.
    QTRY_VERIFY_WITH_TIMEOUT(backClicked && mainForm.isVisible() &&
                                 VisibleTopLevel(QStringLiteral("SubForm")) == nullptr,
                             kWindowTimeoutMs);
    for (const QString& row : table)
        qInfo("%s", qPrintable(row));
    // No page was served while the rows were read, so each row's last page is the one it shows.
    QCOMPARE(pagesAfterReading, pagesBeforeReading);
    QCOMPARE_GE(pagesBeforeReading, codes.size());
    QCOMPARE(table.size(), codes.size());
    for (const QString& row : table)
        QVERIFY2(!row.contains(QStringLiteral("EXPECTED")), qPrintable(row));
    QCOMPARE(m_notices.size(), 1);
}

QTEST_MAIN(DesktopCaptionsTest)
#include "tst_desktop_captions.moc"
