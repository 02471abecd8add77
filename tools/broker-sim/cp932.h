#pragma once
// UTF-8 to code page 932 for everything the simulated broker sends or compares.

#include <optional>
#include <string>
#include <string_view>

namespace tickwin::brokersim {

// Empty optional when the text holds a character code page 932 cannot represent.
std::optional<std::string> ToCp932(std::string_view utf8);
// For texts written into the program itself; a failure is a programming error and aborts.
std::string Cp932(std::string_view utf8);

} // namespace tickwin::brokersim
