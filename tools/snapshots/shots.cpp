#include "tools/snapshots/shots.h"

#include "monitor/sample_sub_form.h"
#include "windows/main_form.h"
#include "windows/setting_form.h"
#include "windows/wait_form.h"

namespace tickwin::snapshots {

namespace {

QWidget* WaitFormWithDots() {
    windows::WaitForm* form = windows::WaitForm::Open();
    if (form != nullptr)
        for (const char* dot : {"Label2", "Label3", "Label4"})
            form->control(QString::fromLatin1(dot))->show();
    return form;
}

QWidget* SubFormWithQuotes() {
    std::unique_ptr<monitor::SubForm> form = monitor::MakeSampleSubForm();
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->show();
    return form.release();
}

} // namespace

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
    };
    return shots;
}

} // namespace tickwin::snapshots
