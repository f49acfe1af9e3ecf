/*
 * Turns the text of a scene into a SceneData: the JSON is parsed first, then the listed objects
 * are read in turn, with their own keys, parts and components. Control runs from readSceneFile
 * through readObject and readComponents down to readField, and one FieldReader goes along, holding
 * the label, the caller's error list and the name of the object being read. A wrong value adds a
 * fault and reading goes on, so one pass can report several mistakes. A non-null result can
 * therefore still come with faults, and a caller has to look at `errors` too. The fields read
 * point at the registry's FieldSpecs, so the registry has to outlive the scene.
 */
#include "engine/scenefile/SceneParse.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Printable.h"
#include "engine/scenefile/FieldReader.h"
#include "engine/scenefile/JsonText.h"
#include "engine/scenefile/PartTable.h"

namespace engine {

using nlohmann::json;

namespace {

// Bounds the magnitude of a scale on each axis. The fault text in readObject spells the number
// out, so the two change together.
constexpr float kMaxScale = 1000;

// Stores one JSON value in the part of `f` that suits the declared type: object names go to `refs`
// as plain text, everything else to `value`. It returns nothing; readComponents tells success by
// comparing the number of errors before and after.
void readField(FieldReader& r, const FieldSpec& spec, const json& v, const std::string& p, ObjectSpec::Field& f) {
    switch (spec.type) {
        case FieldType::Bool: r.boolean(v, p, f.value.b); break;
        case FieldType::Int: {
            int i = 0;
            if (r.integer(v, p, i)) f.value.i = i;
            break;
        }
        case FieldType::Float: {
            float x = 0;
            if (r.number(v, p, x)) f.value.f = x;
            break;
        }
        case FieldType::Text: r.text(v, p, f.value.text); break;
        case FieldType::Vector2: {
            Vec2 v2;
            // Two-number vectors share the three-number slot, so [3, 4] is kept as {3, 4, 0}.
            if (r.vec2(v, p, v2)) f.value.vec = {v2.x, v2.y, 0};
            break;
        }
        case FieldType::Vector3:
            // The length is checked here because the reader's vec also takes two numbers, which
            // "scale" in readObject makes use of.
            if (!v.is_array() || v.size() != 3) r.fault(p, "expected [x, y, z]");
            else r.vec(v, p, f.value.vec);
            break;
        case FieldType::Enum: {
            std::string name;
            if (!r.text(v, p, name)) break;
            bool found = false;
            for (std::size_t i = 0; i < spec.enumNames.size(); ++i)
                if (spec.enumNames[i] == name) {
                    // The value kept is the position in enumNames: with names A, B, C the text "C"
                    // gives 2. Reordering the names in a spec changes what the same scene file
                    // means.
                    f.value.i = static_cast<std::int64_t>(i);
                    found = true;
                }
            if (!found) r.fault(p, quote(name) + " is not one of the values of " + spec.name);
            break;
        }
        case FieldType::Object: {
            // Null is a legal way to write "no object": it adds neither a reference nor a fault.
            // For a required field, readComponents then reports it as not set.
            if (v.is_null()) break;
            std::string name;
            if (r.text(v, p, name)) f.refs.push_back(name);
            break;
        }
        case FieldType::RecordList: {
            if (!v.is_array()) {
                r.fault(p, std::string("expected a list, found ") + v.type_name());
                break;
            }
            for (std::size_t i = 0; i < v.size(); ++i) {
                // One text for each record key, in the order of the spec and not of the file. A
                // key left out stays an empty text: with keys id and label, {"label": "x"} becomes
                // {"", "x"}.
                std::vector<std::string> texts(spec.recordKeys.size());
                const std::string rp = p + "/" + std::to_string(i);
                if (!r.isObject(v[i], rp)) continue;
                for (auto it = v[i].begin(); it != v[i].end(); ++it) {
                    std::size_t k = 0;
                    while (k < spec.recordKeys.size() && spec.recordKeys[k] != it.key()) ++k;
                    if (k == spec.recordKeys.size()) r.unknownKey(rp, it.key());
                    else r.text(it.value(), rp + "/" + it.key(), texts[k]);
                }
                f.value.records.push_back(std::move(texts));
            }
            break;
        }
        case FieldType::ObjectList:
        case FieldType::TextList: {
            if (!v.is_array()) {
                r.fault(p, std::string("expected a list, found ") + v.type_name());
                break;
            }
            for (std::size_t i = 0; i < v.size(); ++i) {
                std::string name;
                // A bad entry is skipped but the rest are still read, so each gets its own fault.
                if (!r.text(v[i], p + "/" + std::to_string(i), name)) continue;
                if (spec.type == FieldType::ObjectList) f.refs.push_back(name);
                else f.value.texts.push_back(name);
            }
            break;
        }
    }
}

// Reads a component list. An entry without a known type is dropped after one fault, as there is
// nothing to check its fields against; an entry with faulty fields is kept without those fields.
void readComponents(FieldReader& r, const ComponentRegistry& registry, const json& j, const std::string& path,
                    ObjectSpec& o) {
    if (!j.is_array()) {
        r.fault(path, std::string("expected a list, found ") + j.type_name());
        return;
    }
    for (std::size_t i = 0; i < j.size(); ++i) {
        const std::string cp = path + "/" + std::to_string(i);
        const json& c = j[i];
        // The order matters: looking up a missing key with [] on a const json is undefined, so
        // contains comes first.
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
            r.fault(cp, "a component needs a \"type\" string");
            continue;
        }
        const std::string typeName = c["type"].get<std::string>();
        const ComponentType* type = registry.find(typeName);
        if (!type) {
            r.fault(cp + "/type", "unknown component type " + quote(typeName));
            continue;
        }
        ObjectSpec::ComponentSpec spec{type, {}};
        // This pass checks the key names and reads "enabled". For "fields" it merely faults a
        // value that is not an object; the block below then skips such a value without a second
        // fault.
        r.keys(c, cp, {"type", "fields", "enabled"}, [&](const std::string& k, const json& v, const std::string& p) {
            if (k == "fields") r.isObject(v, p);
            else if (k == "enabled") r.boolean(v, p, spec.enabled);
        });
        if (c.contains("fields") && c["fields"].is_object()) {
            const json& fields = c["fields"];
            for (auto it = fields.begin(); it != fields.end(); ++it) {
                // The key comes from the file, so it goes through printable with the quoting limit
                // before it joins a fault path.
                const std::string fp = cp + "/fields/" + printable(it.key(), kQuoteLimit);
                const FieldSpec* fs = type->field(it.key());
                if (!fs) {
                    r.fault(fp, quote(it.key()) + " is not a field of " + typeName);
                    continue;
                }
                ObjectSpec::Field f{fs, {}, {}};
                // A field that adds a fault is left out of the spec. If it is also required, the
                // check below adds "must be set" to the fault about its value.
                const std::size_t before = r.errors.size();
                readField(r, *fs, it.value(), fp, f);
                if (r.errors.size() == before) spec.fields.push_back(std::move(f));
            }
        }
        // Walks the declared fields and not the given ones, since a field missing from the file
        // shows up only this way. An Object field counts as set only when it holds a reference;
        // for other types being read is enough, so an empty list passes.
        for (auto& f : type->fields) {
            if (!f.required) continue;
            bool set = false;
            for (auto& given : spec.fields)
                if (given.spec == &f) set = f.type != FieldType::Object || !given.refs.empty();
            if (!set) r.fault(cp, "field \"" + f.name + "\" of " + typeName + " must be set");
        }
        o.components.push_back(std::move(spec));
    }
}

// An object's own keys, its parts (each by its entry in the part table) and its components.
void readObject(FieldReader& r, const ComponentRegistry& registry, const json& j, const std::string& path, ObjectSpec& o) {
    if (!r.isObject(j, path)) return;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        const json& v = it.value();
        const std::string p = path + "/" + k;
        // The object's own keys are tried before the part table, so a part with the same key as
        // one of them would not be reached. A "note" is skipped whatever its value.
        if (k == "name") r.text(v, p, o.name);
        else if (k == "tag") r.text(v, p, o.tag);
        else if (k == "parent") r.text(v, p, o.parent);
        else if (k == "active") r.boolean(v, p, o.active);
        else if (k == "position") r.vec(v, p, o.position);
        else if (k == "rotation") r.vec(v, p, o.rotation);
        else if (k == "scale") {
            o.scale = {1, 1, 1};
            if (!r.vec(v, p, o.scale)) continue;
            // Two numbers leave depth unscaled: [2, 3] gives {2, 3, 1}.
            if (v.size() == 2) o.scale.z = 1;
            // Drawing multiplies every size below the object by it.
            for (int i = 0; i < 3; ++i)
                if (std::fabs(o.scale[i]) > kMaxScale) {
                    // One fault covers the whole vector, so the loop ends at the first axis out of
                    // range. Negative scales are allowed, and exactly -1000 or 1000 passes.
                    r.fault(p, "a scale from -1000 to 1000");
                    break;
                }
        } else if (k == "components") readComponents(r, registry, v, p, o);
        else if (k == "note") continue;
        else if (const PartFormat* part = partFormat(k)) o.parts[static_cast<std::size_t>(part->kind)] = part->read(r, v, p);
        else r.unknownKey(path, k);
    }
}

}  // namespace

std::shared_ptr<SceneData> readSceneFile(const std::string& text, const std::string& label,
                                         const ComponentRegistry& registry, std::vector<std::string>& errors) {
    std::optional<json> parsed = parseJsonText(text, label, errors);
    if (!parsed) return nullptr;
    // Const, so that the [] lookups below cannot insert a missing key.
    const json root = std::move(*parsed);
    auto scene = std::make_shared<SceneData>();
    scene->label = label;
    FieldReader r{label, errors, {}};
    if (!root.is_object() || !root.contains("objects") || !root["objects"].is_array()) {
        r.fault("/", "a scene is an object with an \"objects\" list");
        return nullptr;
    }
    // The visitor does nothing: the call is there to fault keys other than these two.
    r.keys(root, "", {"objects", "note"}, [](const auto&, const auto&, const auto&) {});
    const json& objects = root["objects"];
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const std::string path = "/objects/" + std::to_string(i);
        ObjectSpec o;
        // Cleared first, or an object without a name would have its faults reported under the
        // previous object's name. The name is then fetched ahead of readObject, so that faults in
        // keys read before "name" carry it too.
        r.object.clear();
        if (objects[i].is_object() && objects[i].contains("name") && objects[i]["name"].is_string())
            r.object = objects[i]["name"].get<std::string>();
        readObject(r, registry, objects[i], path, o);
        // An entry that is not an object already has its fault from readObject, so it gets no
        // second one about its name.
        if (o.name.empty() && objects[i].is_object()) r.fault(path, "an object needs a \"name\"");
        // Waits until the whole object is read, because a part can come before the part it needs.
        // A null withoutNeeded means the part needs no other; otherwise it is the fault text
        // itself.
        for (const PartFormat& part : partFormats()) {
            const PartRecord* record = o.record(part.kind);
            if (!record) continue;
            if (part.withoutNeeded && !o.has(part.needs)) r.fault(path + "/" + part.key, part.withoutNeeded);
            if (!record->material.empty()) scene->materialNames.insert(record->material);
        }
        // Added even after faults, so that positions in scene->objects match those in the file's
        // list.
        scene->objects.push_back(std::move(o));
    }
    if (objects.empty()) {
        r.fault("/objects", "the scene has no objects");
        return nullptr;
    }
    return scene;
}

}  // namespace engine
