/*
 * Decides whether an address may be opened, and makes addresses printable for log lines.
 * isOpenableUrl() goes through length, characters, scheme and host in that order and stops at the
 * first failure, with refuse() storing the reason if the caller wants one.
 */
#include "engine/core/UrlCheck.h"

#include <cstdio>

namespace engine {

namespace {
constexpr std::size_t kMaxLength = 2048;

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// `prefix` must be in lower case already; only `text` is folded.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (lower(text[i]) != prefix[i]) return false;
    return true;
}

bool refuse(std::string* why, const char* reason) {
    if (why) *why = reason;
    return false;
}
}  // namespace

bool isOpenableUrl(std::string_view url, std::string* why) {
    if (url.empty()) return refuse(why, "the address is empty");
    if (url.size() > kMaxLength) return refuse(why, "the address is too long");
    for (char c : url) {
        // Where char is signed, a non-ASCII byte would be negative and compare wrongly, hence the
        // cast.
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7f) return refuse(why, "the address holds a space, a control character or a non-ASCII byte");
    }
    std::size_t rest = 0;
    if (startsWithNoCase(url, "https://")) rest = 8;
    else if (startsWithNoCase(url, "http://")) rest = 7;
    else return refuse(why, "only http and https addresses are opened");
    const std::string_view afterScheme = url.substr(rest);
    const std::size_t hostEnd = afterScheme.find_first_of("/?#");
    const std::string_view authority = afterScheme.substr(0, hostEnd);
    // The host is what follows any "user@"; it must be there.
    const std::size_t at = authority.rfind('@');
    const std::string_view host = at == std::string_view::npos ? authority : authority.substr(at + 1);
    if (host.empty() || host[0] == ':') return refuse(why, "the address has no host");
    if (why) why->clear();
    return true;
}

std::string printableUrl(std::string_view url) {
    std::string out;
    out.reserve(url.size());
    for (char c : url) {
        const auto u = static_cast<unsigned char>(c);
        // Backslash and double quote are escaped too, so in a quoted log line neither can be
        // mistaken for an escape or the closing quote.
        if (u < 0x20 || u >= 0x7f || c == '\\' || c == '"') {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", u);
            out += buf;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace engine
