#pragma once
// Which web addresses the game may open (App::openUrl asks before anything else, and a platform
// that hands addresses to other programs asks again): only http and https addresses (the scheme
// in any letter case, then "://" and a host), made of printable ASCII with no spaces or control
// characters, at most 2048 bytes long. Anything else (file:, javascript:, a bare path, an address
// with a line break smuggled in) is refused, and `why` says what is wrong.
#include <string>
#include <string_view>

namespace engine {

bool isOpenableUrl(std::string_view url, std::string* why = nullptr);

// The address with every byte outside printable ASCII written as \xNN, for log lines.
std::string printableUrl(std::string_view url);

}  // namespace engine
