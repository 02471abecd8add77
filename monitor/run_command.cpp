#include "monitor/run_command.h"

#include "broker/login_session.h"
#include "broker/quote_reader.h"
#include "broker/quote_record.h"
#include "common/active_window.h"
#include "common/clock.h"
#include "common/code_boxes.h"
#include "common/conversions.h"
#include "common/messages.h"
#include "common/platform_choice.h"
#include "common/program_end.h"
#include "common/setting_keys.h"
#include "common/setting_writes.h"
#include "common/settings.h"
#include "common/stop_flag.h"
#include "common/twips.h"
#include "common/window_services.h"
#include "history/history_file.h"
#include "monitor/login_indicator.h"
#include "monitor/sub_form.h"
#include "quotes/pass_setup.h"
#include "quotes/polling_pass.h"
#include "quotes/run_inputs.h"
#include "windows/main_form.h"
#include "windows/wait_form.h"

#include <QCoreApplication>
#include <QPointer>
#include <cstdio>
#include <memory>

namespace tickwin::monitor {
namespace {

using common::SetStopRequested;
using common::StopRequested;

CycleWait& CycleWaitSlot() {
    static CycleWait wait;
    return wait;
}

void SaveInputs(const windows::MainForm& main, const QString& folder) {
    const common::CodeTexts codes = main.codeTexts();
    QList<common::SettingWrite> writes;
    for (int n = 1; n <= common::kCodeBoxes; ++n)
        writes << common::Entry(common::keys::Meigara, codes[size_t(n - 1)], QString::number(n));
    writes << common::Entry(common::keys::ToukaSyoriOn, QString::number(main.translucencyCheck()))
           << common::Entry(common::keys::ToukaSyoriRitu, main.translucencyText());
    common::WriteSettings(writes, folder);
}

// A place in pixels as the settings keep it: twips, as text.
QString PlaceText(int pixels) {
    return common::SingleToText(float(common::PixelsToTwips(pixels)));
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
    MonitorCycle(windows::MainForm& main, common::RunCodes codes, QString folder,
                 common::Clock clock)
        : m_main(main), m_codes(codes), m_folder(std::move(folder)), m_clock(std::move(clock)) {}

    void run(bool loginWanted);

private:
    const common::StockCode& code(int n) const { return *m_codes[size_t(n - 1)]; }
    // What a read or the login is given now: the interval of this moment times a server's pause.
    broker::BrokerContext readContext() const { return quotes::ReadContext(m_folder, m_clock, {}); }
    // The page map is read once a quote, for the read and for the row it cuts.
    void fetch(int n) {
        m_map = broker::LoadPageMap(m_folder);
        broker::FetchQuote(readContext(), code(n), m_map, m_record, m_loginStatus, m_problem);
    }
    void showQuoteRow(int n);
    // Back and Exit on the list window.
    void stop();
    void firstPass();
    void setUpPasses();
    void pollingPass();

    windows::MainForm& m_main;
    const common::RunCodes m_codes; // made from the boxes once they passed the checks
    const QString m_folder;
    const common::Clock m_clock;
    QString m_loginStatus;
    broker::QuoteRecord m_record;
    broker::PageMap m_map;     // the record was read by
    QString m_problem;         // why the last fetch could not read its code, for the row's tooltip
    quotes::PassSteps m_steps; // of every polling pass of this Run
    common::WindowHandle m_active{}; // the window active before the fetch under way
    std::unique_ptr<SubForm> m_subForm;
    QPointer<windows::WaitForm> m_wait;
};

void MonitorCycle::run(bool loginWanted) {
    m_main.setRunning(true);
    m_wait = windows::WaitForm::Open();
    m_main.hide();
    SetStopRequested(0);
    if (loginWanted) {
        // The texts are read when the login form is filled, not before.
        const broker::LoginOutcome outcome = broker::LoginToBroker(
            readContext(), m_loginStatus,
            {[this] { return m_main.loginId(); }, [this] { return m_main.password(); }});
        if (broker::ReportEndingLogin(outcome)) {
            common::EndProgram();
            return; // only under a test's handler: the program ends from where it stands
        }
    }
    m_subForm.reset();

    firstPass();
    setUpPasses();
    while (StopRequested != 1)
        pollingPass();

    m_main.show();
    m_subForm.reset();
    DestroyWaitForm(m_wait); // only left when the first pass never ran
    m_main.setRunning(false);
}

// The first call of a Run command creates the window, laid out for the boxes as they are now.
void MonitorCycle::showQuoteRow(int n) {
    if (!m_subForm) {
        m_subForm = std::make_unique<SubForm>(m_folder, m_clock, m_codes);
        QObject::connect(m_subForm.get(), &SubForm::backRequested, m_subForm.get(),
                         [this] { stop(); });
        QObject::connect(m_subForm.get(), &SubForm::exitRequested, m_subForm.get(), [this] {
            stop();
            common::EndProgram();
        });
    }
    m_subForm->showQuoteRow(m_record, n, m_map, m_problem);
    history::RecordHistory(m_record, m_map, m_loginStatus, m_folder, m_clock.now());
}

// The list window's place is kept for the next run, the cycle told to stop, and the session window
// closed, which ends the session.
void MonitorCycle::stop() {
    // On Wayland the window's place is unknown: the stored one is kept.
    if (common::WindowsCanBePlaced()) {
        const QPoint place = m_subForm->pos();
        common::WriteSettings({common::Entry(common::keys::SubFormTop, PlaceText(place.y())),
                               common::Entry(common::keys::SubFormLeft, PlaceText(place.x()))},
                              m_folder);
    }
    SetStopRequested(1);
    common::ShowMessage(kClosingMessage);
    broker::CloseSessionWindows();
}

// Only the lowest filled box; the polling loop then starts again from box 1.
void MonitorCycle::firstPass() {
    const int n = quotes::FirstFilledBox(m_main.codeTexts());
    if (n == 0 || StopRequested == 1)
        return;
    fetch(n);
    const common::WindowHandle active = common::GetActiveWindowHandle();
    showQuoteRow(n);
    ShowLoginStatus(*m_subForm, m_loginStatus);
    common::ActivateWindow(active);

    DestroyWaitForm(m_wait);
    m_subForm->show();
    if (m_main.translucencyCheck() == 1)
        common::ApplyTransparency(m_subForm.get(),
                                  quotes::TranslucencyPercent(m_main.translucencyText()));
}

// Once a Run: the interval and quiet nights are read after each pass and at each look of a rest,
// so the settings and the list's menu item apply from the next look on.
void MonitorCycle::setUpPasses() {
    m_steps.quote = [this](int n) {
        m_active = common::GetActiveWindowHandle();
        fetch(n);
        showQuoteRow(n);
    };
    m_steps.afterPause = [this](int) {
        ShowLoginStatus(*m_subForm, m_loginStatus);
        common::ActivateWindow(m_active);
    };
    m_steps.wait = CycleWaitSlot() ? CycleWaitSlot() : CycleWait(common::WaitSeconds);
    quotes::SetUpPasses(m_steps, m_folder, m_clock, {}, [](const QString& note) {
        std::fprintf(stderr, "tickwin: %s\n", qUtf8Printable(note));
    });
}

void MonitorCycle::pollingPass() {
    QStringList codes;
    for (const std::optional<common::StockCode>& code : m_codes)
        codes << common::CodeText(code);
    quotes::PollingPass(codes, m_steps);
}
} // namespace

void SetCycleWait(CycleWait wait) {
    CycleWaitSlot() = std::move(wait);
}

void RunCommand(windows::MainForm& mainForm) {
    // The Run decides where its settings are and what clock it reads the time by.
    const QString folder = common::GetWindowsFolder();
    if (const std::optional<quotes::CodeProblem> problem =
            quotes::CheckCodes(mainForm.codeTexts())) {
        common::ShowMessage(problem->message);
        if (problem->box > 0)
            mainForm.focusCodeBox(problem->box);
        return;
    }
    const bool loginWanted = !mainForm.loginId().isEmpty() && !mainForm.password().isEmpty();
    SaveInputs(mainForm, folder);
    MonitorCycle(mainForm, quotes::RunCodesOf(mainForm.codeTexts()), folder, common::ProgramClock())
        .run(loginWanted);
}

} // namespace tickwin::monitor
