#include "broker/login_session.h"

#include "broker/browser_session.h"
#include "broker/quote_walk.h"
#include "browser/document.h"
#include "browser/element.h"
#include "browser/instance.h"
#include "browser/window_registry.h"
#include "common/active_window.h"
#include "common/messages.h"
#include "common/settings.h"

#include <QPointer>
#include <utility>

namespace tickwin::broker {
namespace {

void FillField(browser::Instance& instance, const QString& name, const QString& value) {
    browser::Document* document = instance.document();
    if (!document)
        return;
    if (browser::Element* element = document->all(name))
        element->setValue(value);
}

// The window of the last login, kept until CloseSessionWindows closes it (it goes away by itself
// when a failed login quits it).
QPointer<browser::Instance>& SessionWindow() {
    static QPointer<browser::Instance> window;
    return window;
}

} // namespace

bool IsMaintenancePage(qsizetype bodyElementCount, const PageMap& map) {
    return bodyElementCount < map.maintenanceBelow;
}

bool IsLoggedInPage(qsizetype bodyElementCount, const PageMap& map) {
    return bodyElementCount >= map.loggedInFrom;
}

LoginOutcome LoginToBroker(const BrokerContext& context, QString& loginStatus,
                           const LoginTexts& texts) {
    const GatewayConfig config = PrepareGateway(context.folder);
    // Read once a login, so an edited setting applies from the next Run on.
    const PageMap map = LoadPageMap(context.folder);
    browser::Instance* instance = OpenInstance(context);
    SessionWindow() = instance;

    instance->setTop(kParkedTop);
    instance->setLeft(kParkedLeft);
    instance->setHeight(kParkedHeight);
    instance->setWidth(kParkedWidth);
    instance->setVisible(true);
    // The login the user asked for goes out even while the broker asked for a pause; its answer
    // may start one for the reads.
    instance->setLoadDespiteServerWait(true);

    // The window is parked before the first load, so CloseSessionWindows finds it on either
    // ending path; it closes only after the message, as the user is told first.
    if (!LoadPage(*instance, LoginPageAddress(config.host), QDeadlineTimer(config.pageTimeout)))
        return LoginOutcome::PageNotLoaded;
    if (IsMaintenancePage(BodyElementCount(*instance), map))
        return LoginOutcome::Maintenance;

    FillField(*instance, map.userIdField, texts.id ? texts.id() : QString());
    FillField(*instance, map.passwordField, texts.password ? texts.password() : QString());
    const bool answered =
        SubmitAndWait(*instance, map.loginFormIndex, QDeadlineTimer(config.pageTimeout));

    if (answered && IsLoggedInPage(BodyElementCount(*instance), map)) {
        loginStatus = kLoggedIn;
        return LoginOutcome::LoggedIn; // the window stays open as the session window
    }
    loginStatus = kLoginFailed;
    instance->quit();
    return LoginOutcome::Failed;
}

std::optional<QString> EndingMessage(LoginOutcome outcome) {
    switch (outcome) {
    case LoginOutcome::Maintenance:
        return kMaintenanceMessage;
    case LoginOutcome::PageNotLoaded:
        return kLoadFailedMessage;
    case LoginOutcome::LoggedIn:
    case LoginOutcome::Failed:
        break;
    }
    return std::nullopt;
}

bool ReportEndingLogin(LoginOutcome outcome) {
    const std::optional<QString> message = EndingMessage(outcome);
    if (!message)
        return false;
    common::ShowMessage(*message);
    CloseSessionWindows();
    return true;
}

void CloseSessionWindows() {
    if (const QPointer<browser::Instance> session = std::exchange(SessionWindow(), nullptr))
        session->quit();
    // Any other window standing at the parking place is closed too, whoever opened it.
    for (const QPointer<browser::Instance>& window : browser::OpenWindows()) {
        if (!window)
            continue; // gone meanwhile: nothing to close
        const int left = window->left();
        const int top = window->top();
        const int height = window->height();
        const int width = window->width();
        if (left == kParkedLeft && top == kParkedTop && height == kParkedHeight &&
            width == kParkedWidth)
            window->quit();
    }
}

} // namespace tickwin::broker
