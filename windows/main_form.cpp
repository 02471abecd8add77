/*
 * Lays out the main window from a table of controls, fills it from the settings and hands what the
 * user typed to its callers. Design describes the controls, and building them fills the pointers
 * in m_c that the other methods work through. The constructor then attaches the key filter and the
 * focus highlight, connects the buttons and calls load last, since load needs the finished
 * controls. load can stop early at the single-instance guard, which leaves the settings unread and
 * the startup menu unmade. The getters read the boxes at the moment of the call, so callers see
 * the current text and not the stored settings.
 */
#include "windows/main_form.h"

#include "common/check_value.h"
#include "common/code_boxes.h"
#include "common/colours.h"
#include "common/control_look.h"
#include "common/program_end.h"
#include "common/setting_keys.h"
#include "common/setting_reader.h"
#include "common/settings.h"
#include "common/window_services.h"
#include "startup/autostart_entry.h"
#include "windows/code_key_filter.h"
#include "windows/focus_highlight.h"
#include "windows/setting_form.h"
#include "windows/startup_menu.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QPushButton>

namespace tickwin::windows {

namespace {

using common::FontFace;

const QString kCodeBox = QStringLiteral("MeigaraCode_txt");
// Index 0 of this name is the large panel behind the settings at the right, so the code boxes'
// panels start at 1.
const QString kCodePanel = QStringLiteral("MeigaraName_Label");
const QString kNameLabel = QStringLiteral("NameLabel");
// The designed colours of the buttons that a Run locks.
constexpr quint32 kFormSettingBack = common::kPeach;
constexpr quint32 kRunStartBack = common::kOrange;

using common::kBlack;
using common::kBlue;
using common::kLightGreen;
using common::kLightYellow;
using common::kWhite;

// The rectangle is left, top, width and height in twips. At 96 dpi, 15 twips to a pixel, the
// client area is 320 by 234 pixels; FormWindow fixes that size, so the controls must fit inside
// it.
const WindowDesign kWindow{QStringLiteral("MainForm"),
                           QStringLiteral("QB-リアルタイム表示(E-TRADE専用)"),
                           {2130, 1785, 4800, 3510},
                           common::kSystemMenu,
                           WindowFrame::Titled};

// Code box i lies in row (i + 1) / 2, odd boxes on the left, even ones on the right; its panel
// and code box count from 1, its name label from 0.
void AddCodeGrid(std::vector<ControlDesign>& table, MainForm::Controls& c) {
    for (int i = 1; i <= common::kCodeBoxes; ++i) {
        // The integer division puts two boxes in a row: i = 1 and 2 give 0, i = 3 and 4 give 330,
        // i = 5 gives 660.
        const int dy = 330 * ((i + 1) / 2 - 1);
        const bool left = i % 2 == 1;
        table.push_back({.name = kCodePanel,
                         .index = i,
                         .kind = ControlKind::Panel,
                         .rect = {left ? 150 : 1530, 1620 + dy, 1335, 285},
                         .back = kLightYellow,
                         .into = Into(c.codePanels[size_t(i - 1)])});
        // The index is one behind the number shown: box 3 has the label NameLabel(2) with the
        // caption number 3. The slots in c also count from 0.
        table.push_back({.name = kNameLabel,
                         .index = i - 1,
                         .kind = ControlKind::Label,
                         .rect = {left ? 210 : 1590, 1680 + dy, i == 2 ? 555 : 525, 195},
                         .text = QStringLiteral("銘柄 %1").arg(i),
                         .into = Into(c.codeCaptions[size_t(i - 1)])});
        // Tab places start at 2, after the ID box (0) and the password box (1), and must stay
        // below the check box's 12. The text designed for box 2 is seen on a first start only;
        // later load replaces it with the stored code.
        table.push_back({.name = kCodeBox,
                         .index = i,
                         .kind = ControlKind::TextBox,
                         .rect = {left ? 840 : 2220, 1650 + dy, 615, 225},
                         .text = i == 2 ? QStringLiteral("4755") : QString(),
                         .tab = i + 1,
                         .into = Into(c.codes[size_t(i - 1)])});
    }
}

// The table's slots refer to the members of c, so c must still exist when the table is built.
std::vector<ControlDesign> Design(MainForm::Controls& c) {
    using K = ControlKind;
    // Rows without a slot are fixed decoration that no method here touches again. The designed
    // tick and the "80" give way to the settings in load, on a first start too.
    std::vector<ControlDesign> table = {
        {.name = "Shape1", .kind = K::Band, .rect = {180, 60, 2265, 285}, .back = kBlue},
        {.name = "HosokuLabel",
         .index = 8,
         .kind = K::Label,
         .rect = {360, 120, 2055, 225},
         .text = "E-TRADEに接続する場合",
         .fore = kWhite,
         .font = kHeadingFont},
        {.name = "IDLabel",
         .kind = K::Panel,
         .rect = {150, 390, 3795, 375},
         .back = kLightGreen,
         .into = Into(c.idPanel)},
        {.name = "IDHosokuLabel",
         .kind = K::Label,
         .rect = {210, 480, 1215, 195},
         .text = "ログインＩＤ",
         .font = kHeadingFont,
         .into = Into(c.idCaption)},
        {.name = "Main_ID_txt",
         .kind = K::TextBox,
         .rect = {1350, 450, 2505, 270},
         .tab = 0,
         .into = Into(c.id)},
        {.name = "PassLabel",
         .kind = K::Panel,
         .rect = {150, 840, 3795, 375},
         .back = kLightGreen,
         .into = Into(c.passPanel)},
        {.name = "PassHosokuLabel",
         .kind = K::Label,
         .rect = {270, 930, 1035, 195},
         .text = "パスワード",
         .font = kHeadingFont,
         .into = Into(c.passCaption)},
        {.name = "Main_Pass_txt",
         .kind = K::PasswordBox,
         .rect = {1350, 900, 2505, 255},
         .tab = 1,
         .into = Into(c.pass)},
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
         .flags = BoxAtRight,
         .into = Into(c.check)},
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
         .tab = 13,
         .into = Into(c.toumeiRitu)},
        {.name = "Label1",
         .index = 1,
         .kind = K::Label,
         .rect = {4380, 2250, 315, 195},
         .text = "％",
         .fore = kBlack},
        {.name = "FormSetting",
         .kind = K::Button,
         .rect = {3090, 2550, 1455, 255},
         .text = "セッティング",
         .back = kFormSettingBack,
         .tab = 14,
         .into = Into(c.setting)},
        {.name = "Run_Start",
         .kind = K::Button,
         .rect = {2460, 2970, 1455, 495},
         .text = "実 行",
         .back = kRunStartBack,
         .font = {FontFace::MsPGothic, 18, true},
         .tab = 15,
         .into = Into(c.run)},
        {.name = "Main_Exit",
         .kind = K::Button,
         .rect = {4020, 3210, 675, 255},
         .text = "終了",
         .tab = 16,
         .into = Into(c.exit)},
    };
    // The grid can come last in the table because Tab follows each row's tab number, not its
    // position here.
    AddCodeGrid(table, c);
    return table;
}

} // namespace

// The build runs while the members are being initialised and writes into m_c, so m_c has to be
// declared before m_tabOrder.
MainForm::MainForm() : FormWindow(kWindow), m_tabOrder(build(Design(m_c))) {
    // One filter and one highlight serve all their boxes; as children of the window they are
    // deleted with it.
    auto* filter = new CodeKeyFilter(this);
    auto* highlight = new FocusHighlight(this);
    // add records the panel's and caption's present colours as those to return to, so it must
    // follow the build that gives them their designed colours.
    highlight->add(m_c.id, m_c.idPanel, m_c.idCaption);
    highlight->add(m_c.pass, m_c.passPanel, m_c.passCaption);
    for (size_t i = 0; i < m_c.codes.size(); ++i) {
        m_c.codes[i]->installEventFilter(filter);
        // Qt asks the filter installed last first, so the highlight sees a code box's events
        // before the key filter. It returns false for all of them, which lets the key filter still
        // get the key presses.
        highlight->add(m_c.codes[i], m_c.codePanels[i], m_c.codeCaptions[i]);
    }
    connect(m_c.run, &QPushButton::clicked, this, [this] {
        // Tested at each click, so the command may be set after construction; until then the
        // button does nothing.
        if (m_runCommand)
            m_runCommand();
    });
    connect(m_c.setting, &QPushButton::clicked, this, &MainForm::showSettingForm);
    connect(m_c.exit, &QPushButton::clicked, this, [] { common::EndProgram(); });
    load();
}

// The steps depend on their order: the guard comes before anything is read, and the first-start
// step before the settings are opened, so that whatever it stores is there to read.
void MainForm::load() {
    if (common::ApplySingleInstanceGuard(this)) {
        // Records that the window gave up its start, as the constructor itself cannot return a
        // result.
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
        // The key's numbers count from 1 and the boxes from 0, so key 1 fills codes[0]; the range
        // must not go beyond the boxes. setText does not pass through the key filter, which sees
        // only key presses and input method commits.
        for (int i = common::keys::Meigara.first; i <= common::keys::Meigara.last; ++i)
            m_c.codes[size_t(i - 1)]->setText(
                settings.text(common::keys::Meigara, QString::number(i)));
    }

    common::SetCheckValue(m_c.check, settings.checkState(common::keys::ToukaSyoriOn));
    m_c.toumeiRitu->setText(settings.text(common::keys::ToukaSyoriRitu));

    m_tabOrder.applyTabOrder();
    // The first tab place is 0, the login ID box.
    m_tabOrder.firstInTabOrder()->setFocus();

    m_startupMenu =
        new StartupMenu(this, m_c.id, m_c.pass, folder, startup::DesktopAutostartFolder());
    m_startupMenu->fillKeptLogin();
}

// There is no menu when load stopped at the guard, hence the test.
void MainForm::contextMenuEvent(QContextMenuEvent* event) {
    if (m_startupMenu)
        m_startupMenu->popup(event->globalPos());
}

// Goes through the button, so it acts as a user's click does: while setRunning has the button
// disabled, click does nothing and no second run starts.
void MainForm::clickRun() {
    m_c.run->click();
}

void MainForm::showSettingForm() {
    // A dialog that unloaded itself at once leaves this window in view.
    if (SettingForm::Open(this))
        hide();
}

// Entry i is the text of box i + 1, as typed and unchecked; an empty box gives an empty text.
common::CodeTexts MainForm::codeTexts() const {
    common::CodeTexts texts;
    for (size_t i = 0; i < texts.size(); ++i)
        texts[i] = m_c.codes[i]->text();
    return texts;
}

QString MainForm::loginId() const {
    return m_c.id->text();
}

QString MainForm::password() const {
    return m_c.pass->text();
}

// Can be 2 for a grey box as well as 0 or 1, so it is no plain yes or no.
int MainForm::translucencyCheck() const {
    return common::CheckValue(m_c.check);
}

// The key filter is not on this box, so the text may be empty or no number at all.
QString MainForm::translucencyText() const {
    return m_c.toumeiRitu->text();
}

// n counts from 1, unlike the entries of codeTexts: n = 2 focuses codes[1]. It must be from 1 to
// the number of boxes, as nothing here checks it.
void MainForm::focusCodeBox(int n) {
    m_c.codes[size_t(n - 1)]->setFocus();
}

void MainForm::setRunning(bool running) {
    // Unlocking puts back the same constants the table uses, so a changed design colour holds
    // after a run too.
    common::SetBackColourValue(m_c.run, running ? common::kLockBrown : kRunStartBack);
    common::SetBackColourValue(m_c.setting, running ? common::kLockBrown : kFormSettingBack);
    // Qt keeps a child that was disabled by its own call disabled when its window is enabled
    // again, so the buttons must be switched back one by one along with the window.
    for (QPushButton* button : {m_c.run, m_c.exit, m_c.setting})
        button->setEnabled(!running);
    setEnabled(!running);
}

} // namespace tickwin::windows
