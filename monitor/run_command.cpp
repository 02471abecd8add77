#include "monitor/run_command.h"

#include "broker/login_session.h"
#include "broker/quote_reader.h"
#include "broker/quote_record.h"
#include "common/active_window.h"
#include "common/code_boxes.h"
#include "common/colours.h"
#include "common/messages.h"
#include "common/setting_keys.h"
#include "common/settings.h"
#include "common/stock_code.h"
#include "common/stop_flag.h"
#include "common/window_services.h"
#include "history/history_file.h"
#include "monitor/login_indicator.h"
#include "monitor/sub_form.h"
#include "quotes/polling_pass.h"
#include "quotes/run_inputs.h"
#include "windows/check_value.h"
#include "windows/control_look.h"
#include "windows/main_form.h"
#include "windows/wait_form.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <memory>

namespace tickwin::monitor {
namespace {

using common::StopRequested;

common::CodeTexts CodeTexts(const windows::MainForm& main) {
    common::CodeTexts codes;
    for (int n = 1; n <= common::kCodeBoxes; ++n)
        codes[size_t(n - 1)] = main.codeBox(n)->text();
    return codes;
}

void SaveInputs(const windows::MainForm& main, const QString& folder) {
    QList<common::SettingWrite> writes;
    for (int n = 1; n <= common::kCodeBoxes; ++n)
        writes << common::Entry(common::keys::Meigara, main.codeBox(n)->text(), QString::number(n));
    writes << common::Entry(common::keys::ToukaSyoriOn,
                            QString::number(windows::CheckValue(main.mainCheck())))
           << common::Entry(common::keys::ToukaSyoriRitu, main.toumeiRituBox()->text());
    common::WriteSettings(writes, folder);
}

void LockMainForm(windows::MainForm& main) {
    windows::SetBackColourValue(main.runButton(), common::kLockBrown);
    main.runButton()->setEnabled(false);
    main.exitButton()->setEnabled(false);
    windows::SetBackColourValue(main.settingButton(), common::kLockBrown);
    main.settingButton()->setEnabled(false);
    main.setEnabled(false);
}

void UnlockMainForm(windows::MainForm& main) {
    windows::SetBackColourValue(main.runButton(), common::kOrange);
    main.runButton()->setEnabled(true);
    main.exitButton()->setEnabled(true);
    windows::SetBackColourValue(main.settingButton(), common::kPeach);
    main.settingButton()->setEnabled(true);
    main.setEnabled(true);
}

void DestroyWaitForm(QPointer<windows::WaitForm>& wait) {
    if (wait)
        common::CloseWindowByProgram(wait);
    delete wait.data(); // closing only schedules the deletion
}

// One Run command's state: the record and login status it owns, and the quote list window that
// its first row creates.
class MonitorCycle {
public:
    MonitorCycle(windows::MainForm& main, QString folder)
        : m_main(main), m_folder(std::move(folder)) {}

    void run(bool loginWanted);

private:
    // The code as it travels: letters upper-cased, whatever case the box holds.
    QString codeText(int n) const { return common::CodeKeyText(m_main.codeBox(n)->text()); }
    void showQuoteRow(int n);
    void firstPass();
    void pollingPass();

    windows::MainForm& m_main;
    const QString m_folder;
    QString m_loginStatus;
    broker::QuoteRecord m_record;
    QString m_problem; // why the last fetch could not read its code, for the row's tooltip
    std::unique_ptr<SubForm> m_subForm;
    QPointer<windows::WaitForm> m_wait;
};

void MonitorCycle::run(bool loginWanted) {
    LockMainForm(m_main);
    m_wait = windows::WaitForm::Open();
    m_main.hide();
    StopRequested = 0;
    if (loginWanted) {
        // The texts are read when the login form is filled, not before.
        broker::LoginToBroker(m_loginStatus, {[this] { return m_main.idBox()->text(); },
                                              [this] { return m_main.passBox()->text(); }});
    }
    m_subForm.reset();

    firstPass();
    while (StopRequested != 1)
        pollingPass();

    m_main.show();
    m_subForm.reset();
    DestroyWaitForm(m_wait); // only left when the first pass never ran
    UnlockMainForm(m_main);
}

// The first call of a Run command creates the window, laid out for the boxes as they are now.
void MonitorCycle::showQuoteRow(int n) {
    if (!m_subForm)
        m_subForm = std::make_unique<SubForm>(CodeTexts(m_main));
    m_subForm->showQuoteRow(m_record, n, m_problem);
    history::RecordHistory(m_record, m_loginStatus, m_folder);
}

// Only the lowest filled box; the polling loop then starts again from box 1.
void MonitorCycle::firstPass() {
    const int n = quotes::FirstFilledBox(CodeTexts(m_main));
    if (n == 0 || StopRequested == 1)
        return;
    broker::FetchQuote(codeText(n), m_record, m_loginStatus, m_problem);
    const common::WindowHandle active = common::GetActiveWindowHandle();
    showQuoteRow(n);
    ShowLoginStatus(*m_subForm, m_loginStatus);
    common::ActivateWindow(active);

    DestroyWaitForm(m_wait);
    m_subForm->show();
    if (windows::CheckValue(m_main.mainCheck()) == 1)
        common::ApplyTransparency(m_subForm.get(),
                                  quotes::TranslucencyPercent(m_main.toumeiRituBox()->text()));
}

void MonitorCycle::pollingPass() {
    common::WindowHandle active{};
    quotes::PassSteps steps;
    steps.quote = [&](int n) {
        active = common::GetActiveWindowHandle();
        broker::FetchQuote(codeText(n), m_record, m_loginStatus, m_problem);
        showQuoteRow(n);
    };
    steps.afterPause = [&](int) {
        ShowLoginStatus(*m_subForm, m_loginStatus);
        common::ActivateWindow(active);
    };
    steps.wait = common::WaitSeconds;
    steps.interval = [this] {
        return quotes::RefreshInterval(common::ReadSetting(common::keys::SleepTime, m_folder));
    };
    const common::CodeTexts codes = CodeTexts(m_main);
    quotes::PollingPass(QStringList(codes.begin(), codes.end()), steps);
}

} // namespace

void RunCommand(windows::MainForm& mainForm) {
    const QString folder = common::GetWindowsFolder();
    if (const std::optional<quotes::CodeProblem> problem =
            quotes::CheckCodes(CodeTexts(mainForm))) {
        common::ShowMessage(problem->message);
        if (problem->box > 0)
            mainForm.codeBox(problem->box)->setFocus();
        return;
    }
    const bool loginWanted =
        !mainForm.idBox()->text().isEmpty() && !mainForm.passBox()->text().isEmpty();
    SaveInputs(mainForm, folder);
    MonitorCycle(mainForm, folder).run(loginWanted);
}

} // namespace tickwin::monitor
