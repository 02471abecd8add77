#include "tools/snapshots/shots.h"
#include "common/setting_writes.h"

#include "alerts/alert_dialog.h"
#include "common/setting_keys.h"
#include "common/settings.h"
#include "monitor/sample_sub_form.h"
#include "windows/main_form.h"
#include "windows/setting_form.h"
#include "windows/wait_form.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QPainter>

using tickwin::common::operator""_code;

namespace tickwin::snapshots {

namespace {

QWidget* WaitFormWithDots() {
    windows::WaitForm* form = windows::WaitForm::Open();
    // Open() may give null, which is passed on so that the caller counts the picture as failed.
    if (form != nullptr)
        for (const char* dot : {"Label2", "Label3", "Label4"})
            form->findChild<QWidget*>(QLatin1String(dot))->show(); // as a test finds them
    return form;
}

QWidget* SubFormWithQuotes() {
    std::unique_ptr<monitor::SubForm> form =
        monitor::MakeSampleSubForm(common::GetWindowsFolder(), common::ProgramClock());
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->show();
    return form.release();
}

// The quote list after a morning of reads of its first row, hovered over that row's name: the
// window with its tooltip where it shows. failed: the last read of the row failed. On a screen
// the window itself, with the tip over it; offscreen a picture of the two put together.
QWidget* SubFormWithTooltip(bool failed) {
    std::unique_ptr<monitor::SubForm> form =
        monitor::MakeSampleSubForm(common::GetWindowsFolder(), common::ProgramClock());
    form->show();
    const QStringList path{"1,009", "1,011", "1,015", "1,012", "1,006", "1,004", "1,008",
                           "1,013", "1,021", "1,018", "1,026", "1,020", "1,017", "1,024"};
    for (const QString& price : path)
        form->showQuoteRow({"4755"_code, QStringLiteral(u"楽天グループ"),
                            QStringLiteral(u"現在値 %1 (10:30)").arg(price),
                            QStringLiteral(u"前日比+15 (+1.49%)"), QStringLiteral("12,345,600")},
                           1);
    if (failed)
        form->showQuoteRow({"4755"_code, {}, {}, {}, {}}, 1);
    auto* label = form->findChild<QLabel*>(QStringLiteral("MeigaraName(1)"));
    const QPoint at(label->width() / 5, label->height() / 2);
    QHelpEvent hover(QEvent::ToolTip, at, label->mapToGlobal(at));
    QApplication::sendEvent(label, &hover);
    QApplication::processEvents();
    QWidget* tip = form->findChild<QWidget*>(QStringLiteral("RowTip"));
    if (tip == nullptr)
        return nullptr;
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
        form->setAttribute(Qt::WA_DeleteOnClose);
        return form.release();
    }

    const QPixmap window = form->grab();
    const QPixmap popup = tip->grab();
    const QPoint tipAt = tip->pos() - form->pos();
    const QRect canvas = QRect(QPoint(0, 0), window.size()).united(QRect(tipAt, popup.size()));
    QPixmap picture(canvas.size());
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.drawPixmap(-canvas.topLeft(), window);
    painter.drawPixmap(tipAt - canvas.topLeft(), popup);
    painter.end();

    auto* shot = new QLabel;
    shot->setAttribute(Qt::WA_DeleteOnClose);
    shot->setPixmap(picture);
    shot->setFixedSize(picture.size());
    shot->show();
    return shot; // the form goes with this function
}

QWidget* AlertDialogWithLimits() {
    const QString folder = common::GetWindowsFolder();
    common::WriteSetting(common::keys::Alert, QStringLiteral(">=1030;<=990;%>=3"), folder,
                         QStringLiteral("4755"));
    auto* dialog = new alerts::AlertDialog(folder, "4755"_code);
    // Titled, so that a picture from the screen waits for the window manager's frame.
    dialog->setWindowFlags(dialog->windowFlags() | Qt::WindowTitleHint);
    dialog->show();
    return dialog;
}

} // namespace

// Built on the first call and kept until exit, so the reference stays valid. Building the list
// opens no window; that happens when an entry's open is called.
const std::vector<Shot>& Shots() {
    static const std::vector<Shot> shots = {
        {QStringLiteral("MainForm.png"), [](windows::MainForm& main) { return &main; }},
        {QStringLiteral("SettingForm.png"),
         [](windows::MainForm& main) -> QWidget* { return windows::SettingForm::Open(&main); }},
        {QStringLiteral("WaitForm.png"),
         [](windows::MainForm&) -> QWidget* { return windows::WaitForm::Open(); }},
        {QStringLiteral("WaitForm-dots.png"),
         [](windows::MainForm&) { return WaitFormWithDots(); }},
        {QStringLiteral("SubForm.png"), [](windows::MainForm&) { return SubFormWithQuotes(); }},
        {QStringLiteral("SubForm-tooltip.png"),
         [](windows::MainForm&) { return SubFormWithTooltip(false); }},
        {QStringLiteral("SubForm-tooltip-failed.png"),
         [](windows::MainForm&) { return SubFormWithTooltip(true); }},
        {QStringLiteral("AlertDialog.png"),
         [](windows::MainForm&) { return AlertDialogWithLimits(); }},
    };
    return shots;
}

} // namespace tickwin::snapshots
