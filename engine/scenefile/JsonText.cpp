/*
 * Turns text into a JSON document, or into one error line that says where the text went wrong.
 * parseJsonText parses the plain way first; only when that throws does it parse again, through a
 * SAX handler that tracks the containers it stands in, since the exception does not carry that
 * path. The failure's id then picks the wording: a NaN or Infinity, a number out of range, or
 * malformed JSON in general. Offsets here count from 0, while the library's byte counts from 1, so
 * the last byte read is at byte - 1.
 */
#include "engine/scenefile/JsonText.h"

#include <cctype>

#include "engine/core/Printable.h"

namespace engine {

using nlohmann::json;

namespace {

// Follows a parse only far enough to say where, as a JSON path, a failure stood.
class WhereItFailed : public nlohmann::json_sax<json> {
public:
    // These four are filled in by parse_error alone; until it is called the path is empty and byte
    // is 0.
    std::string path;
    std::string token;
    std::size_t byte = 0;
    int id = 0;

    bool null() override { return value(); }
    bool boolean(bool) override { return value(); }
    bool number_integer(number_integer_t) override { return value(); }
    bool number_unsigned(number_unsigned_t) override { return value(); }
    bool number_float(number_float_t, const string_t&) override { return value(); }
    bool string(string_t&) override { return value(); }
    bool binary(binary_t&) override { return value(); }
    bool start_object(std::size_t) override { return open(false); }
    bool key(string_t& k) override {
        // Each key overwrites the last, so the level names the member whose value comes next.
        levels_.back().key = k;
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(true); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t position, const std::string& lastToken, const nlohmann::detail::exception& e) override {
        byte = position;
        token = lastToken;
        id = e.id;
        // For {"objects":[{"a":1},{"size":[1,NaN]}]} the levels open at the NaN are objects, 1,
        // size and 1, which gives /objects/1/size/1.
        for (const Level& l : levels_) {
            path += '/';
            path += l.array ? std::to_string(l.index) : printable(l.key, kQuoteLimit);
        }
        if (path.empty()) path = "/";
        return false;
    }

private:
    struct Level {
        bool array;
        std::size_t index = 0;
        std::string key;
    };
    // Counts a finished value, so an array's index is that of the element now being read. An
    // object needs no count, as its next key moves it on.
    bool value() {
        if (!levels_.empty() && levels_.back().array) ++levels_.back().index;
        return true;
    }
    bool open(bool array) {
        levels_.push_back({array, 0, {}});
        return true;
    }
    bool close() {
        // The closed container is itself a value of the one around it, so it is popped first and
        // counted after; the other way round it would raise its own index.
        levels_.pop_back();
        return value();
    }
    std::vector<Level> levels_;
};

// The word round the byte the lexer stopped on, when it is a NaN or an Infinity (JSON has
// neither): "NaN" or "Infinity", and where the word begins; else nothing.
const char* notANumber(const std::string& text, std::size_t stop, std::size_t& begin) {
    auto wordy = [&](std::size_t i) { return std::isalpha(static_cast<unsigned char>(text[i])) || text[i] == '-'; };
    if (stop >= text.size() || !wordy(stop)) return nullptr;
    // The lexer can stop inside the word: in [1, nan] it takes the n for the start of null and
    // stops on the a, offset 5, so the walk goes back to 4. A minus counts as part of the word, so
    // -Infinity begins at its sign.
    begin = stop;
    while (begin > 0 && wordy(begin - 1)) --begin;
    std::size_t end = stop;
    while (end < text.size() && wordy(end)) ++end;
    std::string word;
    for (std::size_t i = begin; i < end; ++i)
        if (text[i] != '-') word += static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
    if (word == "nan") return "NaN";
    if (word == "infinity" || word == "inf") return "Infinity";
    return nullptr;
}

// nlohmann says "[json.exception.parse_error.101] parse error at line 2, column 22: what"; we say
// "file:2:22: malformed JSON: what".
std::string malformedJson(const std::string& text, const std::string& label, const json::exception& e) {
    const std::size_t byte = [&]() -> std::size_t {
        if (auto* pe = dynamic_cast<const json::parse_error*>(&e)) return pe->byte;
        return 0;
    }();
    std::string what = e.what();
    // The fallback for a message that names no line and column. An exception other than a
    // parse_error has no byte and ends up as 1:1.
    std::string where = lineColumn(text, byte == 0 ? 0 : byte - 1);
    if (auto at = what.find("at line "); at != std::string::npos) {
        const auto comma = what.find(", column ", at);
        const auto colon = what.find(": ", at);
        if (comma != std::string::npos && colon != std::string::npos && comma < colon)
            where = what.substr(at + 8, comma - at - 8) + ":" + what.substr(comma + 9, colon - comma - 9);
    }
    if (auto colon = what.find("]: "); colon != std::string::npos) what = what.substr(colon + 3);
    if (auto colon = what.rfind(": "); colon != std::string::npos && what.find("parse error") != std::string::npos)
        what = what.substr(colon + 2);
    return label + ":" + where + ": malformed JSON: " + printable(what, 2 * kQuoteLimit);
}

}  // namespace

// The byte is an offset from 0, and one past the end gives the place just after the text. Columns
// count bytes, not characters.
std::string lineColumn(const std::string& text, std::size_t byte) {
    std::size_t line = 1, col = 1;
    for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            col = 1;
        } else {
            ++col;
        }
    }
    return std::to_string(line) + ":" + std::to_string(col);
}

std::optional<json> parseJsonText(const std::string& text, const std::string& label, std::vector<std::string>& errors) {
    // The lexer takes a zero byte for the end of its input, so without this check whatever follows
    // it would be dropped silently.
    if (const std::size_t nul = text.find('\0'); nul != std::string::npos) {
        errors.push_back(label + ":" + lineColumn(text, nul) + ": a NUL byte; the file is not text");
        return std::nullopt;
    }
    try {
        return json::parse(text);
    } catch (const json::exception& e) {
        // Parsed once more, only to say where the value that failed stood.
        WhereItFailed where;
        json::sax_parse(text, &where);
        const std::size_t stop = where.byte == 0 ? 0 : where.byte - 1;  // the last byte read
        std::size_t begin = 0;
        const char* name = where.id == 101 ? notANumber(text, stop, begin) : nullptr;
        if (name) {
            errors.push_back(label + ":" + lineColumn(text, begin) + ": " + where.path + ": " + name +
                             " is not a number JSON can hold");
        } else if (where.id == 406) {
            // Here byte reaches the number's last character, so taking off the token's length
            // gives its start: in [1e999] byte is 6 and the token is 5 long, so begin is 1, which
            // is column 2.
            begin = where.byte >= where.token.size() ? where.byte - where.token.size() : 0;
            errors.push_back(label + ":" + lineColumn(text, begin) + ": " + where.path + ": number out of range (" +
                             printable(where.token, kQuoteLimit) + ")");
        } else {
            errors.push_back(malformedJson(text, label, e));
        }
        return std::nullopt;
    }
}

}  // namespace engine
