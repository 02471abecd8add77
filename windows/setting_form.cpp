#include "windows/setting_form.h"

#include "common/check_value.h"
#include "common/colours.h"
#include "common/control_look.h"
#include "common/conversions.h"
#include "common/messages.h"
#include "common/setting_keys.h"
#include "common/setting_reader.h"
#include "common/setting_writes.h"
#include "common/settings.h"
#include "common/window_services.h"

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

// Ties one colour's two controls to its place in memory and in the file. The member pointer lets
// the same code read and write any of the four colours.
struct ColourRow {
    QString button;
    QString swatch;
    QString ColourSettings::*setting;
    const common::SettingKey* key;
};

// The position in this table is also the index into Controls::colourButtons and Controls::swatches
// and the tab position of the button, so a new row needs both arrays, the loop in the constructor
// and the design table extended too.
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

// The row number doubles as the tab position, which gives the four colour buttons 0 to 3; the
// other controls carry on from 4.
ControlDesign ColourButton(int row, int top, const char* text, SettingForm::Controls& c) {
    return {.name = kColourRows[row].button,
            .kind = K::Button,
            .rect = {300, top, 1455, 255},
            .text = text,
            .tab = row,
            .into = Into(c.colourButtons[size_t(row)])};
}

// Takes the same top as the row's button so that the two line up: the button ends at 300 + 1455 =
// 1755 and the swatch starts at 1800.
ControlDesign Swatch(int row, int top, SettingForm::Controls& c) {
    return {.name = kColourRows[row].swatch,
            .kind = K::Swatch,
            .rect = {1800, top, 855, 255},
            .into = Into(c.swatches[size_t(row)])};
}

// Each Into names the member of c that receives the built control, so c has to be the form's own
// Controls. The interval "120" and the ticked volume box are only starting values: load replaces
// them with the stored settings.
std::vector<ControlDesign> Design(SettingForm::Controls& c) {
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
        {.name = "Deki_chk",
         .kind = K::CheckBox,
         .rect = {360, 540, 195, 195},
         .tab = 8,
         .check = 1,
         .into = Into(c.volume)},
        {.name = "Label3",
         .kind = K::Label,
         .rect = {660, 570, 1155, 195},
         .text = "出来高表示",
         .fore = kWhite},
        {.name = "view_chk",
         .kind = K::CheckBox,
         .rect = {1860, 540, 195, 195},
         .tab = 9,
         .into = Into(c.topmost)},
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
        ColourButton(0, 1350, "背景色設定", c),
        Swatch(0, 1350, c),
        ColourButton(1, 1650, "フォント色設定", c),
        Swatch(1, 1650, c),
        ColourButton(2, 1950, "銘柄背景色設定", c),
        Swatch(2, 1950, c),
        ColourButton(3, 2250, "額背景設定", c),
        Swatch(3, 2250, c),
        {.name = "DefaultSetting",
         .kind = K::Button,
         .rect = {2730, 1350, 1155, 615},
         .text = "デフォルト色に戻す",
         .tab = 5,
         .into = Into(c.defaults)},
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
        {.name = "SLEEPTIME_TXT",
         .kind = K::TextBox,
         .rect = {1860, 2985, 855, 270},
         .text = "120",
         .tab = 7,
         .into = Into(c.sleepTime)},
        {.name = "OkBtn",
         .kind = K::Button,
         .rect = {1800, 3420, 1035, 285},
         .text = "確定",
         .back = kOrange,
         .tab = 6,
         .into = Into(c.ok)},
        {.name = "Back_btn",
         .kind = K::Button,
         .rect = {2880, 3420, 1035, 285},
         .text = "キャンセル",
         .back = kOrange,
         .tab = 4,
         .into = Into(c.cancel)},
    };
}

QString CheckText(const QCheckBox* box) {
    return QString::number(common::CheckValue(box));
}

} // namespace

// After a failed load the form is not deleted here, because the guard has closed it and
// WA_DeleteOnClose governs its lifetime; the pointer must not be used again.
SettingForm* SettingForm::Open(QWidget* mainForm) {
    auto* form = new SettingForm(mainForm);
    if (!form->load())
        return nullptr;
    form->show();
    return form;
}

// m_c is declared before m_tabOrder, so its pointers are set to null before build fills them. With
// the two members swapped, that initialisation would wipe the pointers again.
SettingForm::SettingForm(QWidget* mainForm)
    : FormWindow(kWindow), m_tabOrder(build(Design(m_c))), m_mainForm(mainForm) {
    setAttribute(Qt::WA_DeleteOnClose);
    for (int row = 0; row < 4; ++row)
        connect(m_c.colourButtons[size_t(row)], &QPushButton::clicked, this,
                [this, row] { pickColour(row); });
    connect(m_c.defaults, &QPushButton::clicked, this, &SettingForm::restoreDefaults);
    connect(m_c.ok, &QPushButton::clicked, this, &SettingForm::confirm);
    connect(m_c.cancel, &QPushButton::clicked, this, &SettingForm::cancel);
    m_tabOrder.applyTabOrder();
    m_tabOrder.firstInTabOrder()->setFocus();
}

// The guard runs before the event filter is installed, so a close it makes during this call is not
// turned into a cancel.
bool SettingForm::load() {
    const QString folder = common::GetWindowsFolder();
    if (common::ApplySingleInstanceGuard(this))
        return false;
    common::RemoveCloseCommand(this);
    // Installed last so it sees a close by the platform's keyboard command first.
    installEventFilter(this);

    const common::Settings settings(folder);
    m_c.sleepTime->setText(settings.text(common::keys::SleepTime));
    common::SetCheckValue(m_c.volume, settings.checkState(common::keys::ViewDekidaka));
    common::SetCheckValue(m_c.topmost, settings.checkState(common::keys::FormView));
    paintSwatches();
    return true;
}

// Paints from the colours in memory, not from the file, so whoever changes them in bulk has to do
// that first, as restoreDefaults does.
void SettingForm::paintSwatches() {
    for (size_t i = 0; i < m_c.swatches.size(); ++i)
        common::SetBackColour(m_c.swatches[i],
                              RowColour(kColourRows[i], common::Colours().*kColourRows[i].setting));
}

void SettingForm::pickColour(int row) {
    const ColourRow& colourRow = kColourRows[row];
    // The dialog sets no foreground colour of its own: button text.
    const QString picked =
        QString::number(common::PickColor(this, qint32(common::kSystemButtonText)));
    // A result of -1 counts as no choice: memory and swatch keep the previous colour.
    if (common::ToInt32(picked) == -1)
        return;
    common::Colours().*colourRow.setting = picked;
    common::SetBackColour(m_c.swatches[size_t(row)], RowColour(colourRow, picked));
}

// Replaces the colours in memory only. Nothing is written until confirm, cancel still brings the
// user's colours back, and the interval and check boxes are not touched.
void SettingForm::restoreDefaults() {
    const QString folder = common::GetWindowsFolder();
    common::LoadColourSettings(common::ColourSet::Default, folder);
    paintSwatches();
}

// Both checks come before any write, so a rejected interval leaves the dialog open and the file
// unchanged. Empty text is tested first to get its own message.
void SettingForm::confirm() {
    const QString folder = common::GetWindowsFolder();
    const QString interval = m_c.sleepTime->text();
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
        common::Entry(common::keys::ViewDekidaka, CheckText(m_c.volume)),
        common::Entry(common::keys::FormView, CheckText(m_c.topmost))};
    // Adds the four colours to the three entries above, so a single call writes all seven.
    for (const ColourRow& row : kColourRows)
        writes << common::Entry(*row.key, common::Colours().*row.setting);
    common::WriteSettings(writes, folder);
    leave();
}

// Reloading the USER colours undoes every pick and any return to defaults made since the last
// save; confirm needs no reload, as memory already holds what it wrote.
void SettingForm::cancel() {
    const QString folder = common::GetWindowsFolder();
    common::LoadColourSettings(common::ColourSet::User, folder);
    leave();
}

void SettingForm::leave() {
    // The QPointer turns null if the main window has been destroyed in the meantime, and the
    // dialog then just closes.
    if (m_mainForm)
        m_mainForm->show();
    // Must be set before the close: otherwise eventFilter would refuse it and queue cancel, which
    // would come back here and be refused again.
    m_leaving = true;
    common::CloseWindowByProgram(this);
}

// Any other close (Alt+F4 where the window manager still offers it) would leave the main window
// hidden for good: it is taken as cancel, once the close request has returned.
bool SettingForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == this && event->type() == QEvent::Close && !m_leaving) {
        event->ignore();
        // Queued with the form as context, so the call is dropped if the form is destroyed before
        // the event loop gets to it.
        QMetaObject::invokeMethod(this, &SettingForm::cancel, Qt::QueuedConnection);
        // Stops the event here, so no later handler can accept the close that was just ignored.
        return true;
    }
    return FormWindow::eventFilter(watched, event);
}

} // namespace tickwin::windows
