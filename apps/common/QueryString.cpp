/*
 * Splits a query string into decoded pairs and feeds those that name a run option to setRunOption,
 * in order, so a later pair overrides an earlier one. A refused value adds an error line and the
 * remaining pairs are still applied.
 */
#include "apps/common/QueryString.h"

#include "apps/common/Options.h"

namespace apps {

namespace {
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string decode(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            // One pass only: "%41" gives 4 * 16 + 1 = 65, 'A', while "%2541" gives the text "%41",
            // which is not decoded again.
            out += ' ';
        } else if (s[i] == '%' && i + 2 < s.size() && hexValue(s[i + 1]) >= 0 && hexValue(s[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(s[i + 1]) * 16 + hexValue(s[i + 2]));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}
}  // namespace

std::vector<QueryPair> parseQuery(const std::string& query) {
    std::vector<QueryPair> pairs;
    std::size_t at = 0;
    while (at <= query.size()) {
        std::size_t end = query.find('&', at);
        if (end == std::string::npos) end = query.size();
        const std::string part = query.substr(at, end - at);
        // Splitting comes before decoding, so an escaped "%26" or "%3D" stays part of its key or
        // value.
        const std::size_t eq = part.find('=');
        QueryPair p;
        p.key = decode(part.substr(0, eq));
        if (eq != std::string::npos) {
            p.value = decode(part.substr(eq + 1));
            p.hasValue = true;
        }
        if (!p.key.empty()) pairs.push_back(std::move(p));
        at = end + 1;
    }
    return pairs;
}

std::vector<std::string> applyQuery(SessionOptions& options, const std::string& query) {
    std::vector<std::string> errors;
    for (const QueryPair& p : parseQuery(query)) {
        bool known = false;
        for (const RunOption& o : runOptions()) known |= p.key == o.name;
        // Skipped here because setRunOption would report the page's own keys as errors.
        if (!known) continue;
        const std::string error = setRunOption(options, p.key, p.value, OptionSpelling::Query);
        if (!error.empty()) errors.push_back(error);
    }
    return errors;
}

}  // namespace apps
