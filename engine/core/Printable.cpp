/*
 * Turns text into a form that fits on one line of a message. printable() walks the input, sorts
 * what it finds at each position into control byte, plain ASCII, well-formed UTF-8 or stray byte,
 * and adds one output piece for it. quote() puts the result, cut to a limit, in double quotes.
 */
#include "engine/core/Printable.h"

#include <cstdio>

namespace engine {

namespace {

// Length of the well-formed UTF-8 sequence starting at text[i] (2 to 4), or 0.
std::size_t utf8Length(std::string_view text, std::size_t i) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = b(i);
    std::size_t n = 0;
    unsigned min = 0;
    unsigned cp = 0;
    // Leads c0 and c1 are left out because they could only start overlong forms, and f5 upwards
    // because they lie past U+10FFFF.
    if (lead >= 0xc2 && lead <= 0xdf) n = 2, cp = lead & 0x1fu, min = 0x80;
    else if (lead >= 0xe0 && lead <= 0xef) n = 3, cp = lead & 0x0fu, min = 0x800;
    else if (lead >= 0xf0 && lead <= 0xf4) n = 4, cp = lead & 0x07u, min = 0x10000;
    else return 0;
    if (i + n > text.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if ((b(i + k) & 0xc0u) != 0x80u) return 0;
        cp = (cp << 6) | (b(i + k) & 0x3fu);
    }
    // Rejects overlong forms and surrogates: e0 80 80 decodes to 0, below the 0x800 a three-byte
    // form must reach, and ed a0 80 gives 0xd800.
    if (cp < min || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return 0;
    return n;
}

// Expects a sequence that utf8Length() has accepted; it checks nothing itself.
unsigned codePoint(std::string_view seq) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(seq[k]); };
    unsigned cp = seq.size() == 2 ? (b(0) & 0x1fu) : seq.size() == 3 ? (b(0) & 0x0fu) : (b(0) & 0x07u);
    for (std::size_t k = 1; k < seq.size(); ++k) cp = (cp << 6) | (b(k) & 0x3fu);
    return cp;
}

}  // namespace

std::string printable(std::string_view text, std::size_t maxBytes) {
    static constexpr std::string_view kEllipsis = "\xe2\x80\xa6";
    std::string out;
    out.reserve(text.size() < 256 ? text.size() : 256);
    char buf[8];
    for (std::size_t i = 0; i < text.size();) {
        std::string_view piece;
        const auto u = static_cast<unsigned char>(text[i]);
        std::size_t used = 1;
        if (u < 0x20 || u == 0x7f) {
            std::snprintf(buf, sizeof buf, "\\x%02x", u);
            piece = buf;
        } else if (u < 0x80) {
            piece = text.substr(i, 1);
        } else if (const std::size_t n = utf8Length(text, i)) {
            used = n;
            piece = text.substr(i, n);
            const unsigned cp = codePoint(piece);
            if ((cp >= 0x80 && cp <= 0x9f) || cp == 0x2028 || cp == 0x2029) {
                std::snprintf(buf, sizeof buf, "\\u%04x", cp);
                piece = buf;
            }
        } else {
            // Only this one byte is consumed, so decoding starts afresh at the next, which may
            // begin a good sequence.
            std::snprintf(buf, sizeof buf, "\\x%02x", u);
            piece = buf;
        }
        // A piece goes in whole or not at all, so no escape or character is split. The ellipsis
        // adds three bytes beyond maxBytes.
        if (maxBytes != std::string_view::npos && out.size() + piece.size() > maxBytes) {
            out += kEllipsis;
            return out;
        }
        out += piece;
        i += used;
    }
    return out;
}

std::string quote(std::string_view text) {
    // Appended: `"\"" + printable(...)` makes GCC 12 warn falsely of an overlapping copy.
    std::string quoted = "\"";
    quoted += printable(text, kQuoteLimit);
    quoted += '"';
    return quoted;
}

}  // namespace engine
