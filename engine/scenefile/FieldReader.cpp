/*
 * Checks JSON values and copies them into typed outputs. A reader that meets a bad value adds a
 * line through fault() and returns false with the output untouched, so the caller keeps its
 * default and can read on to gather more faults. The readers of several numbers go through
 * number() and fill a local first, so a half-read value never reaches the caller.
 */
#include "engine/scenefile/FieldReader.h"

#include <cctype>
#include <cmath>
#include <cstdint>

#include "engine/core/Printable.h"

namespace engine {

using nlohmann::json;

bool plainName(const std::string& name) {
    if (name.empty()) return false;
    // The cast matters: isalnum() is undefined for the negative values a plain char can hold for
    // non-ASCII bytes.
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
}

void FieldReader::fault(const std::string& path, const std::string& what) {
    std::string line = label + ": " + path + ": " + what;
    if (!object.empty()) line += " (object " + quote(object) + ")";
    errors.push_back(line);
}

bool FieldReader::number(const json& j, const std::string& path, float& out) {
    if (!j.is_number()) {
        fault(path, std::string("expected a number, found ") + j.type_name());
        return false;
    }
    const double d = j.get<double>();
    // Tested as a double, before the narrowing to float; 1e9 itself still passes.
    if (!std::isfinite(d) || std::fabs(d) > 1e9) {
        fault(path, "number out of range");
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

bool FieldReader::integer(const json& j, const std::string& path, int& out) {
    // The test is on how the number is written: 3 passes, but 3.0 is a floating-point value to the
    // JSON library and is refused.
    if (!j.is_number_integer()) {
        fault(path, std::string("expected an integer, found ") + j.type_name());
        return false;
    }
    const auto v = j.get<std::int64_t>();
    if (v < INT32_MIN || v > INT32_MAX) {
        fault(path, "integer out of range");
        return false;
    }
    out = static_cast<int>(v);
    return true;
}

bool FieldReader::boolean(const json& j, const std::string& path, bool& out) {
    if (!j.is_boolean()) {
        fault(path, std::string("expected true or false, found ") + j.type_name());
        return false;
    }
    out = j.get<bool>();
    return true;
}

bool FieldReader::text(const json& j, const std::string& path, std::string& out) {
    if (!j.is_string()) {
        fault(path, std::string("expected a string, found ") + j.type_name());
        return false;
    }
    out = j.get<std::string>();
    return true;
}

bool FieldReader::vec(const json& j, const std::string& path, Vec3& out) {
    if (!j.is_array() || j.size() < 2 || j.size() > 3) {
        fault(path, "expected [x, y] or [x, y, z]");
        return false;
    }
    Vec3 v{0, 0, 0};
    // Each element is read under its own path, so a bad y in "/pos" is reported at "/pos/1". The
    // first bad element ends the read, giving one fault per vector.
    for (std::size_t i = 0; i < j.size(); ++i)
        if (!number(j[i], path + "/" + std::to_string(i), v[static_cast<int>(i)])) return false;
    out = v;
    return true;
}

bool FieldReader::vec2(const json& j, const std::string& path, Vec2& out) {
    if (!j.is_array() || j.size() != 2) {
        fault(path, "expected [x, y]");
        return false;
    }
    Vec2 v;
    // A bad x skips the read of y, so here too there is one fault at most.
    if (!number(j[0], path + "/0", v.x) || !number(j[1], path + "/1", v.y)) return false;
    out = v;
    return true;
}

bool FieldReader::color(const json& j, const std::string& path, Color& out) {
    if (!j.is_array() || j.size() < 3 || j.size() > 4) {
        fault(path, "expected [r, g, b] or [r, g, b, a]");
        return false;
    }
    // The fourth entry keeps its 1 when only three numbers are given. Components are bound only by
    // number()'s range, not clamped to 0..1: 2.5 is stored as it is.
    float c[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < j.size(); ++i)
        if (!number(j[i], path + "/" + std::to_string(i), c[i])) return false;
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

bool FieldReader::assetName(const json& j, const std::string& path, const char* what, std::string& out) {
    std::string name;
    if (!text(j, path, name)) return false;
    // An empty string is refused here too, as is a name with a dot or a slash, such as "wood.png".
    if (!plainName(name)) {
        fault(path, std::string(what) + " " + quote(name) + " is not a plain name (letters, digits, _ and -)");
        return false;
    }
    out = std::move(name);
    return true;
}

bool FieldReader::isObject(const json& j, const std::string& path) {
    if (j.is_object()) return true;
    fault(path, std::string("expected an object, found ") + j.type_name());
    return false;
}

void FieldReader::unknownKey(const std::string& path, const std::string& key) {
    // The key is the file's own text, so it goes through printable() and quote() before it joins
    // the message.
    fault(path + "/" + printable(key, kQuoteLimit), "unknown key " + quote(key));
}

}  // namespace engine
