#include "windows/main_form.h"

#include "common/code_boxes.h"
#include "common/colours.h"
#include "common/program_end.h"
#include "common/setting_keys.h"
#include "common/settings.h"
#include "common/window_services.h"
#include "windows/check_value.h"
#include "windows/code_key_filter.h"
#include "windows/control_look.h"
#include "windows/focus_highlight.h"
#include "windows/setting_form.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace tickwin::windows {

namespace {

using common::FontFace;

const QString kCodeBox = QStringLiteral("MeigaraCode_txt");
const QString kCodePanel = QStringLiteral("MeigaraName_Label");
const QString kNameLabel = QStringLiteral("NameLabel");
const QString kRunStart = QStringLiteral("Run_Start");
const QString kFormSetting = QStringLiteral("FormSetting");

using common::kBlack;
using common::kBlue;
using common::kLightGreen;
using common::kLightYellow;
using common::kWhite;

const WindowDesign kWindow{QStringLiteral("MainForm"),
                           QStringLiteral("QB-リアルタイム表示(E-TRADE専用)"),
                           {2130, 1785, 4800, 3510},
                           common::kSystemMenu,
                           WindowFrame::Titled};

// Code box i lies in row (i + 1) / 2, odd boxes on the left, even ones on the right; its panel
// and code box count from 1, its name label from 0.
void AddCodeGrid(std::vector<ControlDesign>& table) {
    for (int i = 1; i <= common::kCodeBoxes; ++i) {
        const int dy = 330 * ((i + 1) / 2 - 1);
        const bool left = i % 2 == 1;
        table.push_back({.name = kCodePanel,
                         .index = i,
                         .kind = ControlKind::Panel,
                         .rect = {left ? 150 : 1530, 1620 + dy, 1335, 285},
                         .back = kLightYellow});
        table.push_back({.name = kNameLabel,
                         .index = i - 1,
                         .kind = ControlKind::Label,
                         .rect = {left ? 210 : 1590, 1680 + dy, i == 2 ? 555 : 525, 195},
                         .text = QStringLiteral("銘柄 %1").arg(i)});
        table.push_back({.name = kCodeBox,
                         .index = i,
                         .kind = ControlKind::TextBox,
                         .rect = {left ? 840 : 2220, 1650 + dy, 615, 225},
                         .text = i == 2 ? QStringLiteral("4755") : QString(),
                         .tab = i + 1});
    }
}

std::vector<ControlDesign> Design() {
    using K = ControlKind;
    std::vector<ControlDesign> table = {
        {.name = "Shape1", .kind = K::Band, .rect = {180, 60, 2265, 285}, .back = kBlue},
        {.name = "HosokuLabel",
         .index = 8,
         .kind = K::Label,
         .rect = {360, 120, 2055, 225},
         .text = "E-TRADEに接続する場合",
         .fore = kWhite,
         .font = kHeadingFont},
        {.name = "IDLabel", .kind = K::Panel, .rect = {150, 390, 3795, 375}, .back = kLightGreen},
        {.name = "IDHosokuLabel",
         .kind = K::Label,
         .rect = {210, 480, 1215, 195},
         .text = "ログインＩＤ",
         .font = kHeadingFont},
        {.name = "Main_ID_txt", .kind = K::TextBox, .rect = {1350, 450, 2505, 270}, .tab = 0},
        {.name = "PassLabel", .kind = K::Panel, .rect = {150, 840, 3795, 375}, .back = kLightGreen},
        {.name = "PassHosokuLabel",
         .kind = K::Label,
         .rect = {270, 930, 1035, 195},
         .text = "パスワード",
         .font = kHeadingFont},
        {.name = "Main_Pass_txt", .kind = K::PasswordBox, .rect = {1350, 900, 2505, 255}, .tab = 1},
        {.name = "Shape2",
         .index = 0,
         .kind = K::Band,
         .rect = {210, 1290, 1545, 285},
         .back = kBlue},
        {.name = "HosokuLabel",
         .index = 1,
         .kind = K::Label,
         .rect = {360, 1350, 1455, 225},
         .text = "銘柄コード入力",
         .fore = kWhite,
         .font = kHeadingFont},
        {.name = "Shape2",
         .index = 1,
         .kind = K::Band,
         .rect = {2970, 1290, 1035, 285},
         .back = kBlue},
        {.name = "HosokuLabel",
         .index = 3,
         .kind = K::Label,
         .rect = {3120, 1350, 915, 225},
         .text = "各種設定",
         .fore = kWhite,
         .font = kHeadingFont},
        {.name = kCodePanel,
         .index = 0,
         .kind = K::Panel,
         .rect = {2940, 1620, 1725, 1275},
         .back = kLightYellow},
        {.name = "Label1",
         .index = 2,
         .kind = K::Label,
         .rect = {3060, 1830, 1125, 195},
         .text = "透過処理実行",
         .fore = kBlack},
        {.name = "Main_Check",
         .kind = K::CheckBox,
         .rect = {4200, 1710, 285, 405},
         .back = kLightYellow,
         .tab = 12,
         .check = 1,
         .flags = BoxAtRight},
        {.name = "Label1",
         .index = 0,
         .kind = K::Label,
         .rect = {3060, 2250, 975, 195},
         .text = "透明化率",
         .fore = kBlack},
        {.name = "Main_ToumeiRitu_txt",
         .kind = K::TextBox,
         .rect = {3870, 2220, 495, 240},
         .text = "80",
         .tab = 13},
        {.name = "Label1",
         .index = 1,
         .kind = K::Label,
         .rect = {4380, 2250, 315, 195},
         .text = "％",
         .fore = kBlack},
        {.name = kFormSetting,
         .kind = K::Button,
         .rect = {3090, 2550, 1455, 255},
         .text = "セッティング",
         .back = common::kPeach,
         .tab = 14},
        {.name = kRunStart,
         .kind = K::Button,
         .rect = {2460, 2970, 1455, 495},
         .text = "実 行",
         .back = common::kOrange,
         .font = {FontFace::MsPGothic, 18, true},
         .tab = 15},
        {.name = "Main_Exit",
         .kind = K::Button,
         .rect = {4020, 3210, 675, 255},
         .text = "終了",
         .tab = 16},
    };
    AddCodeGrid(table);
    return table;
}

// The back colour a control of the table was designed with.
quint32 DesignedBack(const QString& name) {
    for (const ControlDesign& design : Design())
        if (ControlName(design) == name && design.back)
            return *design.back;
    return common::kSystemWindow;
}

QString Indexed(const QString& name, int index) {
    return QStringLiteral("%1(%2)").arg(name).arg(index);
}

} // namespace

MainForm::MainForm() : FormWindow(kWindow, Design()) {
    auto* filter = new CodeKeyFilter(this);
    auto* highlight = new FocusHighlight(this);
    highlight->add(idBox(), control("IDLabel"), control("IDHosokuLabel"));
    highlight->add(passBox(), control("PassLabel"), control("PassHosokuLabel"));
    for (int i = 1; i <= common::kCodeBoxes; ++i) {
        codeBox(i)->installEventFilter(filter);
        highlight->add(codeBox(i), control(Indexed(kCodePanel, i)),
                       control(Indexed(kNameLabel, i - 1)));
    }
    connect(runButton(), &QPushButton::clicked, this, [this] {
        if (m_runCommand)
            m_runCommand();
    });
    connect(settingButton(), &QPushButton::clicked, this, &MainForm::showSettingForm);
    connect(exitButton(), &QPushButton::clicked, this, [] { common::EndProgram(); });
    load();
}

void MainForm::load() {
    if (common::ApplySingleInstanceGuard(this)) {
        m_unloaded = true;
        return;
    }
    common::RemoveCloseCommand(this);
    const QString folder = common::GetWindowsFolder();
    // On the first start the code boxes keep their designed texts.
    const bool firstStart = common::InitialiseOnFirstStart(folder);
    common::LoadColourSettings(common::ColourSet::User, folder);
    const common::Settings settings(folder);
    if (!firstStart) {
        for (int i = common::keys::Meigara.first; i <= common::keys::Meigara.last; ++i)
            codeBox(i)->setText(settings.text(common::keys::Meigara, QString::number(i)));
    }

    SetCheckValue(mainCheck(), settings.checkState(common::keys::ToukaSyoriOn));
    toumeiRituBox()->setText(settings.text(common::keys::ToukaSyoriRitu));

    controls().applyTabOrder();
    controls().firstInTabOrder()->setFocus();
}

void MainForm::showSettingForm() {
    // A dialog that unloaded itself at once leaves this window in view.
    if (SettingForm::Open(this))
        hide();
}

common::CodeTexts MainForm::codeTexts() const {
    common::CodeTexts texts;
    for (int n = 1; n <= common::kCodeBoxes; ++n)
        texts[size_t(n - 1)] = codeBox(n)->text();
    return texts;
}

QString MainForm::loginId() const {
    return idBox()->text();
}

QString MainForm::password() const {
    return passBox()->text();
}

int MainForm::translucencyCheck() const {
    return CheckValue(mainCheck());
}

QString MainForm::translucencyText() const {
    return toumeiRituBox()->text();
}

void MainForm::focusCodeBox(int n) {
    codeBox(n)->setFocus();
}

void MainForm::setRunning(bool running) {
    for (QPushButton* button : {runButton(), settingButton()})
        SetBackColourValue(button,
                           running ? common::kLockBrown : DesignedBack(button->objectName()));
    for (QPushButton* button : {runButton(), exitButton(), settingButton()})
        button->setEnabled(!running);
    setEnabled(!running);
}

QLineEdit* MainForm::codeBox(int n) const {
    return control<QLineEdit>(Indexed(kCodeBox, n));
}
QLineEdit* MainForm::idBox() const {
    return control<QLineEdit>(QStringLiteral("Main_ID_txt"));
}
QLineEdit* MainForm::passBox() const {
    return control<QLineEdit>(QStringLiteral("Main_Pass_txt"));
}
QCheckBox* MainForm::mainCheck() const {
    return control<QCheckBox>(QStringLiteral("Main_Check"));
}
QLineEdit* MainForm::toumeiRituBox() const {
    return control<QLineEdit>(QStringLiteral("Main_ToumeiRitu_txt"));
}
QPushButton* MainForm::runButton() const {
    return control<QPushButton>(kRunStart);
}
QPushButton* MainForm::exitButton() const {
    return control<QPushButton>(QStringLiteral("Main_Exit"));
}
QPushButton* MainForm::settingButton() const {
    return control<QPushButton>(kFormSetting);
}

} // namespace tickwin::windows
