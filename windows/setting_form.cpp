#include "windows/setting_form.h"

#include "common/colours.h"
#include "common/conversions.h"
#include "common/messages.h"
#include "common/setting_keys.h"
#include "common/settings.h"
#include "common/window_services.h"
#include "windows/check_value.h"
#include "windows/control_look.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>

namespace tickwin::windows {

namespace {

using common::ColourSettings;
using common::FontFace;
using K = ControlKind;

using common::kBlue;
using common::kOrange;
using common::kWhite;

const WindowDesign kWindow{QStringLiteral("SettingForm"),
                           QStringLiteral("セッティング"),
                           {5925, 1590, 4020, 3735},
                           common::kPaleCyan,
                           WindowFrame::Tool};

const QString kSleepTime = QStringLiteral("SLEEPTIME_TXT");
const QString kDekiCheck = QStringLiteral("Deki_chk");
const QString kViewCheck = QStringLiteral("view_chk");

struct ColourRow {
    QString button;
    QString swatch;
    QString ColourSettings::*setting;
    const common::SettingKey* key;
};

const ColourRow kColourRows[] = {
    {"BackColor_Btn", "ColorLabel1", &ColourSettings::BackColor, &common::keys::BackColor},
    {"FontColor_Btn", "ColorLabel2", &ColourSettings::FontColor, &common::keys::FontColor},
    {"MLabelColor_Btn", "ColorLabel3", &ColourSettings::NLabelColor, &common::keys::NLabelColor},
    {"GLabelColor_Btn", "ColorLabel4", &ColourSettings::GLabelColor, &common::keys::GLabelColor},
};

// What a colour text that does not convert is shown as: the first start's colour.
QColor RowColour(const ColourRow& row, const QString& text) {
    return common::ColourFromSetting(text, row.key->firstStartValue());
}

ControlDesign ColourButton(int row, int top, const char* text) {
    return {.name = kColourRows[row].button,
            .kind = K::Button,
            .rect = {300, top, 1455, 255},
            .text = text,
            .tab = row};
}

ControlDesign Swatch(int row, int top) {
    return {.name = kColourRows[row].swatch, .kind = K::Swatch, .rect = {1800, top, 855, 255}};
}

std::vector<ControlDesign> Design() {
    return {
        {.name = "Shape2",
         .index = 1,
         .kind = K::Band,
         .rect = {120, 90, 3795, 285},
         .back = kBlue},
        {.name = "HosokuLabel",
         .index = 3,
         .kind = K::Label,
         .rect = {270, 150, 1245, 225},
         .text = "表示項目設定",
         .fore = kWhite,
         .font = kHeadingFont},
        {.name = kDekiCheck,
         .kind = K::CheckBox,
         .rect = {360, 540, 195, 195},
         .tab = 8,
         .check = 1},
        {.name = "Label3",
         .kind = K::Label,
         .rect = {660, 570, 1155, 195},
         .text = "出来高表示",
         .fore = kWhite},
        {.name = kViewCheck, .kind = K::CheckBox, .rect = {1860, 540, 195, 195}, .tab = 9},
        {.name = "Label4",
         .kind = K::Label,
         .rect = {2160, 570, 1035, 195},
         .text = "最前面表示",
         .fore = kWhite},
        {.name = "Shape2",
         .index = 0,
         .kind = K::Band,
         .rect = {120, 930, 3795, 285},
         .back = kBlue},
        {.name = "HosokuLabel",
         .index = 0,
         .kind = K::Label,
         .rect = {270, 990, 1245, 225},
         .text = "色彩設定",
         .fore = kWhite,
         .font = kHeadingFont},
        ColourButton(0, 1350, "背景色設定"),
        Swatch(0, 1350),
        ColourButton(1, 1650, "フォント色設定"),
        Swatch(1, 1650),
        ColourButton(2, 1950, "銘柄背景色設定"),
        Swatch(2, 1950),
        ColourButton(3, 2250, "額背景設定"),
        Swatch(3, 2250),
        {.name = "DefaultSetting",
         .kind = K::Button,
         .rect = {2730, 1350, 1155, 615},
         .text = "デフォルト色に戻す",
         .tab = 5},
        {.name = "Shape2",
         .index = 2,
         .kind = K::Band,
         .rect = {120, 2610, 3795, 285},
         .back = kBlue},
        {.name = "HosokuLabel",
         .index = 1,
         .kind = K::Label,
         .rect = {270, 2670, 1245, 225},
         .text = "更新設定",
         .fore = kWhite,
         .font = kHeadingFont},
        {.name = "Label1",
         .kind = K::Label,
         .rect = {300, 3030, 1455, 195},
         .text = "更新間隔（秒）",
         .fore = kWhite,
         .flags = CentredText},
        {.name = kSleepTime,
         .kind = K::TextBox,
         .rect = {1860, 2985, 855, 270},
         .text = "120",
         .tab = 7},
        {.name = "OkBtn",
         .kind = K::Button,
         .rect = {1800, 3420, 1035, 285},
         .text = "確定",
         .back = kOrange,
         .tab = 6},
        {.name = "Back_btn",
         .kind = K::Button,
         .rect = {2880, 3420, 1035, 285},
         .text = "キャンセル",
         .back = kOrange,
         .tab = 4},
    };
}

QString CheckText(const QCheckBox* box) {
    return QString::number(CheckValue(box));
}

} // namespace

SettingForm* SettingForm::Open(QWidget* mainForm) {
    auto* form = new SettingForm(mainForm);
    if (!form->load())
        return nullptr;
    form->show();
    return form;
}

SettingForm::SettingForm(QWidget* mainForm) : FormWindow(kWindow, Design()), m_mainForm(mainForm) {
    setAttribute(Qt::WA_DeleteOnClose);
    for (int row = 0; row < 4; ++row)
        connect(control<QPushButton>(kColourRows[row].button), &QPushButton::clicked, this,
                [this, row] { pickColour(row); });
    connect(control<QPushButton>("DefaultSetting"), &QPushButton::clicked, this,
            &SettingForm::restoreDefaults);
    connect(control<QPushButton>("OkBtn"), &QPushButton::clicked, this, &SettingForm::confirm);
    connect(control<QPushButton>("Back_btn"), &QPushButton::clicked, this, &SettingForm::cancel);
    controls().applyTabOrder();
    controls().firstInTabOrder()->setFocus();
}

bool SettingForm::load() {
    const QString folder = common::GetWindowsFolder();
    if (common::ApplySingleInstanceGuard(this))
        return false;
    common::RemoveCloseCommand(this);
    // Installed last so it sees a close by the platform's keyboard command first.
    installEventFilter(this);

    const common::Settings settings(folder);
    control<QLineEdit>(kSleepTime)->setText(settings.text(common::keys::SleepTime));
    const auto loadCheck = [&settings, this](const QString& name, const common::SettingKey& key) {
        SetCheckValue(control<QCheckBox>(name), settings.checkState(key));
    };
    loadCheck(kDekiCheck, common::keys::ViewDekidaka);
    loadCheck(kViewCheck, common::keys::FormView);
    paintSwatches();
    return true;
}

void SettingForm::paintSwatches() {
    for (const ColourRow& row : kColourRows)
        SetBackColour(control(row.swatch), RowColour(row, common::Colours().*row.setting));
}

void SettingForm::pickColour(int row) {
    const ColourRow& colourRow = kColourRows[row];
    // The dialog sets no foreground colour of its own: button text.
    const QString picked =
        QString::number(common::PickColor(this, qint32(common::kSystemButtonText)));
    if (common::ToInt32(picked) == -1)
        return;
    common::Colours().*colourRow.setting = picked;
    SetBackColour(control(colourRow.swatch), RowColour(colourRow, picked));
}

void SettingForm::restoreDefaults() {
    const QString folder = common::GetWindowsFolder();
    common::LoadColourSettings(common::ColourSet::Default, folder);
    paintSwatches();
}

void SettingForm::confirm() {
    const QString folder = common::GetWindowsFolder();
    const QString interval = control<QLineEdit>(kSleepTime)->text();
    if (interval.isEmpty()) {
        common::ShowMessage(QStringLiteral("更新間隔に数値が入力されていません。"),
                            common::MessageIcon::Warning);
        return;
    }
    if (!common::IsNumericText(interval)) {
        common::ShowMessage(QStringLiteral("更新間隔に数値以外が入力されています。"),
                            common::MessageIcon::Warning);
        return;
    }
    QList<common::SettingWrite> writes = {
        common::Entry(common::keys::SleepTime, interval),
        common::Entry(common::keys::ViewDekidaka, CheckText(control<QCheckBox>(kDekiCheck))),
        common::Entry(common::keys::FormView, CheckText(control<QCheckBox>(kViewCheck)))};
    for (const ColourRow& row : kColourRows)
        writes << common::Entry(*row.key, common::Colours().*row.setting);
    common::WriteSettings(writes, folder);
    leave();
}

void SettingForm::cancel() {
    const QString folder = common::GetWindowsFolder();
    common::LoadColourSettings(common::ColourSet::User, folder);
    leave();
}

void SettingForm::leave() {
    if (m_mainForm)
        m_mainForm->show();
    m_leaving = true;
    common::CloseWindowByProgram(this);
}

// Any other close (Alt+F4 where the window manager still offers it) would leave the main window
// hidden for good: it is taken as cancel, once the close request has returned.
bool SettingForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == this && event->type() == QEvent::Close && !m_leaving) {
        event->ignore();
        QMetaObject::invokeMethod(this, &SettingForm::cancel, Qt::QueuedConnection);
        return true;
    }
    return FormWindow::eventFilter(watched, event);
}

} // namespace tickwin::windows
