#include "engine/scenefile/JsonText.h"

#include "engine/core/Printable.h"

namespace engine {

using nlohmann::json;

namespace {

// Follows a parse only far enough to say where, as a JSON path, a failure stood.
class WhereItFailed : public nlohmann::json_sax<json> {
public:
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
        for (const Level& l : levels_) path += "/" + (l.array ? std::to_string(l.index) : printable(l.key, kQuoteLimit));
        if (path.empty()) path = "/";
        return false;
    }

private:
    struct Level {
        bool array;
        std::size_t index = 0;
        std::string key;
    };
    bool value() {
        if (!levels_.empty() && levels_.back().array) ++levels_.back().index;
        return true;
    }
    bool open(bool array) {
        levels_.push_back({array, 0, {}});
        return true;
    }
    bool close() {
        levels_.pop_back();
        return value();
    }
    std::vector<Level> levels_;
};

// A token the lexer stopped on that begins a NaN or an Infinity ("N", "na", "I", "-I", "i").
const char* notANumber(std::string token) {
    if (!token.empty() && token[0] == '-') token.erase(0, 1);
    if (token.empty()) return nullptr;
    if (token[0] == 'N' || token.rfind("na", 0) == 0) return "NaN";
    if (token[0] == 'I' || token[0] == 'i') return "Infinity";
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
        const std::string at = label + ":" + lineColumn(text, where.byte == 0 ? 0 : where.byte - 1) + ": " + where.path;
        if (const char* name = where.id == 101 ? notANumber(where.token) : nullptr)
            errors.push_back(at + ": " + name + " is not a number JSON can hold");
        else if (where.id == 406)
            errors.push_back(at + ": number out of range (" + printable(where.token, kQuoteLimit) + ")");
        else
            errors.push_back(malformedJson(text, label, e));
        return std::nullopt;
    }
}

}  // namespace engine
