#pragma once
// Reads the values of a JSON file (a scene, a material, a particle look) into their fields and
// collects a fault line for each one that is not what its field takes: "FILE: PATH: what", with
// the object being read when there is one (" (object \"box\")"). Each read says whether it
// succeeded, so that a caller checks a value's bounds only once it has one.
#include <initializer_list>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace engine {

// Letters, digits, _ and -: a name that is safe to make a file name of.
bool plainName(const std::string& name);

struct FieldReader {
    const std::string& label;
    std::vector<std::string>& errors;
    std::string object;

    void fault(const std::string& path, const std::string& what);

    bool number(const nlohmann::json& j, const std::string& path, float& out);
    bool integer(const nlohmann::json& j, const std::string& path, int& out);
    bool boolean(const nlohmann::json& j, const std::string& path, bool& out);
    bool text(const nlohmann::json& j, const std::string& path, std::string& out);
    // [x, y] or [x, y, z]; a missing z is 0.
    bool vec(const nlohmann::json& j, const std::string& path, Vec3& out);
    bool vec2(const nlohmann::json& j, const std::string& path, Vec2& out);
    // [r, g, b] or [r, g, b, a]; a missing alpha is 1.
    bool color(const nlohmann::json& j, const std::string& path, Color& out);
    // The name of an asset file (`what`: "material"), which must be a plain name.
    bool assetName(const nlohmann::json& j, const std::string& path, const char* what, std::string& out);

    // A value read by the type of the field it goes into.
    bool read(const nlohmann::json& j, const std::string& path, float& out) { return number(j, path, out); }
    bool read(const nlohmann::json& j, const std::string& path, int& out) { return integer(j, path, out); }
    bool read(const nlohmann::json& j, const std::string& path, bool& out) { return boolean(j, path, out); }
    bool read(const nlohmann::json& j, const std::string& path, std::string& out) { return text(j, path, out); }
    bool read(const nlohmann::json& j, const std::string& path, Vec3& out) { return vec(j, path, out); }
    bool read(const nlohmann::json& j, const std::string& path, Vec2& out) { return vec2(j, path, out); }
    bool read(const nlohmann::json& j, const std::string& path, Color& out) { return color(j, path, out); }

    // Walks an object's keys: each known key is handled by `on(key, value, path)`; an unknown one
    // is a fault.
    template <class F>
    void keys(const nlohmann::json& j, const std::string& path, std::initializer_list<const char*> known, F on) {
        if (!isObject(j, path)) return;
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool ok = false;
            for (const char* k : known) ok = ok || it.key() == k;
            if (!ok) unknownKey(path, it.key());
            else on(it.key(), it.value(), path + "/" + it.key());
        }
    }
    // False, with a fault, when the value is not a JSON object.
    bool isObject(const nlohmann::json& j, const std::string& path);
    void unknownKey(const std::string& path, const std::string& key);
};

}  // namespace engine
