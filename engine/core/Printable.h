#pragma once
// Outside text (a scene file's keys and names, a script line, a command-line argument) made safe
// to put in a message: every character that would break the line or drive a terminal is written
// as an escape, so one message stays one line for any reader that splits lines.
//
//   bytes 0x00-0x1f and 0x7f      \xNN   (a newline is \x0a, an escape \x1b)
//   U+0080-U+009F, U+2028, U+2029 \uNNNN (C1 controls, including U+0085 NEXT LINE, and the
//                                         Unicode line and paragraph separators)
//   bytes that are not UTF-8      \xNN
//
// Everything else, backslashes included, is kept as it is, so that escaping twice changes nothing.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// The text escaped; when the result would be longer than `maxBytes`, it is cut before that and
// ends with an ellipsis ("…").
std::string printable(std::string_view text, std::size_t maxBytes = std::string_view::npos);

// How much of a piece of outside input a message quotes.
constexpr std::size_t kQuoteLimit = 100;

// The text in double quotes, escaped and cut at kQuoteLimit: what a message says when it names
// something it was given.
std::string quote(std::string_view text);

}  // namespace engine
