/*
 * Judges an address by its bytes alone, takes its scheme, host and port apart, and escapes outside
 * text for log lines. isOpenableUrl and webOrigin both get the host part from authorityOf, so they
 * agree on where it ends. isOpenableUrl stops at the first reason to refuse; webOrigin sets ok
 * last, so an early return leaves it false.
 */
#include "engine/core/UrlCheck.h"

#include <cstdio>

namespace engine {

namespace {
constexpr std::size_t kMaxLength = 2048;

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The prefix has to be given in lower case, since only the text is folded.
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

// The host and port part of an address, between "://" and the path; npos when the scheme is
// neither http nor https.
std::string_view authorityOf(std::string_view url, bool* https) {
    std::size_t rest = 0;
    if (startsWithNoCase(url, "https://")) rest = 8;
    else if (startsWithNoCase(url, "http://")) rest = 7;
    else return std::string_view();
    if (https) *https = rest == 8;
    const std::string_view afterScheme = url.substr(rest);
    return afterScheme.substr(0, afterScheme.find_first_of("/?#"));
}
}  // namespace

bool isOpenableUrl(std::string_view url, std::string* why) {
    if (url.empty()) return refuse(why, "the address is empty");
    if (url.size() > kMaxLength) return refuse(why, "the address is too long");
    for (char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7f) return refuse(why, "the address holds a space, a control character or a non-ASCII byte");
    }
    if (!startsWithNoCase(url, "https://") && !startsWithNoCase(url, "http://"))
        return refuse(why, "only http and https addresses are opened");
    const std::string_view authority = authorityOf(url, nullptr);
    if (authority.find('@') != std::string_view::npos)
        return refuse(why, "the address holds user information before its host");
    if (authority.empty() || authority[0] == ':') return refuse(why, "the address has no host");
    if (why) why->clear();
    return true;
}

WebOrigin webOrigin(std::string_view url) {
    WebOrigin o;
    for (char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7f) return o;
    }
    const std::string_view authority = authorityOf(url, &o.https);
    if (authority.empty() || authority.find('@') != std::string_view::npos) return o;
    // A bracketed IPv6 host keeps its colons; the port is what follows the last one outside it.
    const std::size_t close = authority[0] == '[' ? authority.find(']') : 0;
    if (close == std::string_view::npos) return o;
    // For "[::1]:8080" the search starts at the bracket at 4 and finds the colon at 5: host
    // "[::1]", port "8080". A plain host is searched from 0.
    const std::size_t colon = authority.find(':', close);
    const std::string_view host = authority.substr(0, colon);
    if (host.empty()) return o;
    o.host.reserve(host.size());
    for (char c : host) o.host += lower(c);
    if (colon != std::string_view::npos) o.port = std::string(authority.substr(colon + 1));
    o.ok = true;
    return o;
}

std::string printableUrl(std::string_view url) {
    std::string out;
    out.reserve(url.size());
    for (char c : url) {
        const auto u = static_cast<unsigned char>(c);
        // Quotes and backslashes are escaped too, so the text cannot end the quotes a log line
        // puts round it, and a \x in the result comes from here.
        if (u < 0x20 || u >= 0x7f || c == '\\' || c == '"') {
            char buf[8];
            // Being unsigned, u prints as two digits, so this takes four characters and the
            // terminator.
            std::snprintf(buf, sizeof buf, "\\x%02x", u);
            out += buf;
        } else {
            out += c;
        }
    }
    return out;
}

std::string printableText(std::string_view text, std::size_t max) {
    if (text.size() <= max) return printableUrl(text);
    // The cut comes before the escaping, so max counts source bytes: 200 of them can become 800
    // characters and the dots.
    return printableUrl(text.substr(0, max)) + "...";
}

}  // namespace engine
