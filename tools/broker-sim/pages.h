#pragma once
// The gateway's pages, laid out the way the quote reader and the login count on them. Every
// function returns the page as UTF-8; the server turns it into Shift_JIS.

#include <optional>
#include <string>

#include "market.h"
#include "options.h"

namespace tickwin::brokersim {

// Indices (zero-based, over every element below <body> in document order).
inline constexpr int kDelayedNameIndex = 265;
inline constexpr int kRealTimeNameIndex = 282;
inline constexpr int kLoginFailedElements = 120;
inline constexpr int kMaintenanceElements = 11;
// The name element of the answer page of a code that is not listed.
inline constexpr const char* kUnknownStockName = "対象銘柄が見つかりません";

// The answer page of one code; no quote means the code is not listed. drift moves it away from
// the designed layout.
std::string AnswerPage(const std::string& code, const std::optional<Quote>& quote, bool loggedIn,
                       const Drift& drift = {});
// The labels as a drifted page writes them.
inline constexpr const char* kPriceVariant = "現在値(円)";
inline constexpr const char* kChangeVariant = "前日比(円)";
inline constexpr const char* kVolumeVariant = "&nbsp;出来高(株)";
// The page at /ETGate/ whose second form asks for the answer page.
std::string QuoteRequestPage(const std::string& code, bool loggedIn);
// The login gateway with exactly `elements` elements in its body.
std::string GatewayPage(int elements);
std::string MaintenancePage();
// After a good login: exactly `elements` elements in the body.
std::string WelcomePage(int elements);
std::string LoginFailedPage();
std::string LogoutPage();
std::string ErrorPage(const std::string& message);
std::string NotFoundPage();

// Smallest element counts GatewayPage and WelcomePage can be built with.
int MinimumGatewayElements();
int MinimumWelcomeElements();

// The hidden field of the quote form that carries Japanese text, and its value: the submission
// must bring it back in code page 932 byte for byte.
inline constexpr const char* kEncodingProbeField = "s_title";
inline constexpr const char* kEncodingProbeValue = "個別銘柄～株価照会① ｶﾌﾞ&A";

} // namespace tickwin::brokersim
