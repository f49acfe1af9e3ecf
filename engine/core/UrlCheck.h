#pragma once
// Which web addresses the game may open (App::openUrl asks before anything else, and a platform
// that hands addresses to other programs asks again): only http and https addresses (the scheme
// in any letter case, then "://" and a host), made of printable ASCII with no spaces or control
// characters, at most 2048 bytes long, and with no user information before the host
// ("https://play.example@evil.example/" goes to evil.example, whatever it looks like). Anything
// else (file:, javascript:, a bare path, an address with a line break smuggled in) is refused, and
// `why` says what is wrong.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

bool isOpenableUrl(std::string_view url, std::string* why = nullptr);

// The parts of an http or https address that say where it goes: the scheme and host in lower
// case, and the port as written (empty for the scheme's own). `ok` is false for anything that is
// not such an address, user information included.
struct WebOrigin {
    bool ok = false;
    bool https = false;
    std::string host;
    std::string port;
};
WebOrigin webOrigin(std::string_view url);

// The address with every byte outside printable ASCII written as \xNN, for log lines.
std::string printableUrl(std::string_view url);

// How much of an outside address or web answer a log line quotes.
constexpr std::size_t kWebTextLimit = 200;

// Outside text (an address, a fetched answer) as a log line quotes it: escaped as printableUrl
// does, at most `max` bytes of it, then "..." when it was cut. Every line that quotes such text
// goes through this, so no answer or link can make a line longer than a few hundred bytes.
std::string printableText(std::string_view text, std::size_t max = kWebTextLimit);

}  // namespace engine
