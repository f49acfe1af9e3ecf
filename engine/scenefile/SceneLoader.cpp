#include "engine/scenefile/SceneLoader.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/core/Printable.h"
#include "engine/core/World.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Buttons.h"
#include "engine/media/Camera.h"
#include "engine/media/Caption.h"
#include "engine/media/Material.h"
#include "engine/media/Mesh.h"
#include "engine/media/ParticleEmitter.h"
#include "engine/media/Path.h"
#include "engine/media/Sprite.h"
#include "engine/media/UiImage.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Volumes.h"

#ifndef LP_SOURCE_ASSETS
#define LP_SOURCE_ASSETS "assets"
#endif

namespace engine {

using nlohmann::json;

struct ObjectSpec {
    std::string name;
    std::string tag = "Untagged";
    std::string parent;
    bool active = true;
    Vec3 position{}, rotation{}, scale{1, 1, 1};
    std::optional<Sprite> sprite;
    std::string spriteMaterial;
    std::optional<MeshFilter> mesh;
    std::shared_ptr<const Mesh> meshData;
    std::string meshMaterial;
    std::optional<MeshCollider> meshCollider;
    std::optional<BoxVolume> volume;
    std::optional<RigidBody> body;
    std::optional<Button> button;
    std::string buttonTarget;
    std::optional<UiImage> uiImage;
    std::optional<UiButton> uiButton;
    std::string uiButtonTarget;
    std::optional<AudioSource> audio;
    std::optional<ParticleEmitter> particles;
    std::optional<Path> path;
    std::optional<Caption> caption;
    std::optional<Camera> camera;
    struct Field {
        const FieldSpec* spec;
        FieldInput value;
        std::vector<std::string> refs;  // Object / ObjectList: names to resolve
    };
    struct ComponentSpec {
        const ComponentType* type;
        std::vector<Field> fields;
        bool enabled = true;
    };
    std::vector<ComponentSpec> components;
};

struct SceneData : SceneBlueprint {
    std::string label;
    std::vector<ObjectSpec> objects;
    // The materials its sprites and meshes name, with the values of their files (those the world
    // already holds are not read again).
    std::set<std::string> materialNames;
    std::map<std::string, Material> materials;
};

namespace {

// Below this a camera's view is a speck of the world (or nothing at all).
constexpr float kMinCameraSize = 0.01f;

// Collects faults with the file, the JSON path and the object being read.
struct Reader {
    const std::string& label;
    std::vector<std::string>& errors;
    std::string object;

    void fault(const std::string& path, const std::string& what) {
        std::string line = label + ": " + path + ": " + what;
        if (!object.empty()) line += " (object " + quote(object) + ")";
        errors.push_back(line);
    }
    static const char* typeName(const json& j) { return j.type_name(); }

    bool number(const json& j, const std::string& path, float& out) {
        if (!j.is_number()) {
            fault(path, std::string("expected a number, found ") + typeName(j));
            return false;
        }
        const double d = j.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > 1e9) {
            fault(path, "number out of range");
            return false;
        }
        out = static_cast<float>(d);
        return true;
    }
    bool integer(const json& j, const std::string& path, int& out) {
        if (!j.is_number_integer()) {
            fault(path, std::string("expected an integer, found ") + typeName(j));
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
    bool boolean(const json& j, const std::string& path, bool& out) {
        if (!j.is_boolean()) {
            fault(path, std::string("expected true or false, found ") + typeName(j));
            return false;
        }
        out = j.get<bool>();
        return true;
    }
    bool text(const json& j, const std::string& path, std::string& out) {
        if (!j.is_string()) {
            fault(path, std::string("expected a string, found ") + typeName(j));
            return false;
        }
        out = j.get<std::string>();
        return true;
    }
    bool vec(const json& j, const std::string& path, Vec3& out) {
        if (!j.is_array() || j.size() < 2 || j.size() > 3) {
            fault(path, "expected [x, y] or [x, y, z]");
            return false;
        }
        Vec3 v{0, 0, 0};
        for (std::size_t i = 0; i < j.size(); ++i)
            if (!number(j[i], path + "/" + std::to_string(i), v[static_cast<int>(i)])) return false;
        out = v;
        return true;
    }
    bool vec2(const json& j, const std::string& path, Vec2& out) {
        if (!j.is_array() || j.size() != 2) {
            fault(path, "expected [x, y]");
            return false;
        }
        Vec2 v;
        if (!number(j[0], path + "/0", v.x) || !number(j[1], path + "/1", v.y)) return false;
        out = v;
        return true;
    }
    bool color(const json& j, const std::string& path, Color& out) {
        if (!j.is_array() || j.size() < 3 || j.size() > 4) {
            fault(path, "expected [r, g, b] or [r, g, b, a]");
            return false;
        }
        float c[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i < j.size(); ++i)
            if (!number(j[i], path + "/" + std::to_string(i), c[i])) return false;
        out = {c[0], c[1], c[2], c[3]};
        return true;
    }
    // Walks an object's keys: each known key is handled by `on`; an unknown one is a fault.
    template <class F>
    void keys(const json& j, const std::string& path, std::initializer_list<const char*> known, F on) {
        if (!j.is_object()) {
            fault(path, std::string("expected an object, found ") + typeName(j));
            return;
        }
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool ok = false;
            for (const char* k : known)
                if (it.key() == k) ok = true;
            if (!ok) {
                fault(path + "/" + printable(it.key(), kQuoteLimit), "unknown key " + quote(it.key()));
                continue;
            }
            on(it.key(), it.value(), path + "/" + it.key());
        }
    }
};

bool plainName(const std::string& name) {
    if (name.empty()) return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
}

void readMaterialName(Reader& r, const json& v, const std::string& p, std::string& out) {
    if (!r.text(v, p, out)) return;
    if (!plainName(out)) {
        r.fault(p, "material " + quote(out) + " is not a plain name (letters, digits, _ and -)");
        out.clear();
    }
}

void readSprite(Reader& r, const json& j, const std::string& path, Sprite& s, std::string& material) {
    r.keys(j, path, {"art", "size", "tint", "order", "flipX", "material"},
           [&](const std::string& k, const json& v, const std::string& p) {
               if (k == "art") r.text(v, p, s.art);
               else if (k == "size") r.vec(v, p, s.size);
               else if (k == "tint") r.color(v, p, s.tint);
               else if (k == "order") r.integer(v, p, s.order);
               else if (k == "flipX") r.boolean(v, p, s.flipX);
               else if (k == "material") readMaterialName(r, v, p, material);
           });
}

// A list of points, each [x, y, z] (or [x, y] with readPoint2).
bool readPoints(Reader& r, const json& j, const std::string& path, std::vector<Vec3>& out) {
    if (!j.is_array()) {
        r.fault(path, std::string("expected a list of points, found ") + j.type_name());
        return false;
    }
    out.clear();
    out.reserve(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
        Vec3 v;
        if (!r.vec(j[i], path + "/" + std::to_string(i), v)) return false;
        out.push_back(v);
    }
    return true;
}

bool readUv(Reader& r, const json& j, const std::string& path, std::vector<Vec2>& out) {
    if (!j.is_array()) {
        r.fault(path, std::string("expected a list of [u, v], found ") + j.type_name());
        return false;
    }
    out.clear();
    out.reserve(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
        Vec2 v;
        if (!r.vec2(j[i], path + "/" + std::to_string(i), v)) return false;
        out.push_back(v);
    }
    return true;
}

bool readSubMeshes(Reader& r, const json& j, const std::string& path, std::vector<std::vector<std::uint32_t>>& out) {
    if (!j.is_array()) {
        r.fault(path, std::string("expected a list of index lists, found ") + j.type_name());
        return false;
    }
    out.clear();
    for (std::size_t s = 0; s < j.size(); ++s) {
        const std::string sp = path + "/" + std::to_string(s);
        if (!j[s].is_array()) {
            r.fault(sp, std::string("expected a list of vertex indices, found ") + j[s].type_name());
            return false;
        }
        std::vector<std::uint32_t> list;
        list.reserve(j[s].size());
        for (std::size_t i = 0; i < j[s].size(); ++i) {
            int index = 0;
            if (!r.integer(j[s][i], sp + "/" + std::to_string(i), index)) return false;
            if (index < 0) {
                r.fault(sp + "/" + std::to_string(i), "a vertex index cannot be negative");
                return false;
            }
            list.push_back(static_cast<std::uint32_t>(index));
        }
        out.push_back(std::move(list));
    }
    return true;
}

// "mesh": a generated shape ("shape": "sphere" with radius, segments, rings; "shape": "quad" with
// size) or the mesh itself (vertices, normals, uv, subMeshes); and how it is drawn (tint, order,
// material).
void readMesh(Reader& r, const json& j, const std::string& path, ObjectSpec& o) {
    MeshFilter& filter = o.mesh.emplace();
    if (!j.is_object()) {
        r.fault(path, std::string("expected an object, found ") + j.type_name());
        return;
    }
    const std::size_t before = r.errors.size();
    std::string shape;
    float radius = 0.5f;
    int segments = 24, rings = 16;
    Vec3 size{1, 1, 0};
    Mesh mesh;
    bool hasVertices = false, hasNormals = false, hasSubMeshes = false;
    std::vector<std::string> sphereKeys, quadKeys, dataKeys;
    r.keys(j, path, {"shape", "radius", "segments", "rings", "size", "vertices", "normals", "uv", "subMeshes", "tint",
                     "order", "material"},
           [&](const std::string& k, const json& v, const std::string& p) {
               if (k == "shape") {
                   if (r.text(v, p, shape) && shape != "sphere" && shape != "quad")
                       r.fault(p, "unknown shape " + quote(shape) + " (sphere or quad)");
               } else if (k == "radius") {
                   sphereKeys.push_back(k);
                   if (r.number(v, p, radius) && !(radius > 0)) r.fault(p, "the radius must be above 0");
               } else if (k == "segments" || k == "rings") {
                   sphereKeys.push_back(k);
                   int& n = k == "segments" ? segments : rings;
                   const int lo = k == "segments" ? kMinSphereSegments : kMinSphereRings;
                   const int hi = k == "segments" ? kMaxSphereSegments : kMaxSphereRings;
                   if (r.integer(v, p, n) && (n < lo || n > hi))
                       r.fault(p, k + " must be from " + std::to_string(lo) + " to " + std::to_string(hi));
               } else if (k == "size") {
                   quadKeys.push_back(k);
                   if (r.vec(v, p, size) && !(size.x > 0 && size.y > 0)) r.fault(p, "the size must be above 0");
               } else if (k == "vertices") {
                   dataKeys.push_back(k);
                   hasVertices = readPoints(r, v, p, mesh.vertices);
               } else if (k == "normals") {
                   dataKeys.push_back(k);
                   hasNormals = readPoints(r, v, p, mesh.normals);
               } else if (k == "uv") {
                   dataKeys.push_back(k);
                   readUv(r, v, p, mesh.uv);
               } else if (k == "subMeshes") {
                   dataKeys.push_back(k);
                   hasSubMeshes = readSubMeshes(r, v, p, mesh.subMeshes);
               } else if (k == "tint") r.color(v, p, filter.tint);
               else if (k == "order") r.integer(v, p, filter.order);
               else if (k == "material") readMaterialName(r, v, p, o.meshMaterial);
           });
    if (r.errors.size() != before) return;
    auto notFor = [&](const std::vector<std::string>& keys, const std::string& what) {
        for (auto& k : keys) r.fault(path + "/" + k, "\"" + k + "\" does not belong to " + what);
    };
    if (shape == "sphere") {
        notFor(quadKeys, "a sphere");
        notFor(dataKeys, "a generated sphere");
        mesh = makeSphere(radius, segments, rings);
    } else if (shape == "quad") {
        notFor(sphereKeys, "a quad");
        notFor(dataKeys, "a generated quad");
        mesh = makeQuad(size.x, size.y);
    } else {
        notFor(sphereKeys, "a mesh without \"shape\": \"sphere\"");
        notFor(quadKeys, "a mesh without \"shape\": \"quad\"");
        if (!hasVertices || !hasNormals || !hasSubMeshes) {
            r.fault(path, "a mesh needs a \"shape\", or \"vertices\", \"normals\" and \"subMeshes\"");
            return;
        }
        if (const std::string fault = mesh.fault(); !fault.empty()) {
            r.fault(path, "malformed mesh: " + fault);
            return;
        }
    }
    if (r.errors.size() == before) o.meshData = std::make_shared<const Mesh>(std::move(mesh));
}

void readVolume(Reader& r, const json& j, const std::string& path, BoxVolume& b) {
    r.keys(j, path, {"size", "center", "trigger", "2d", "touch", "enabled"},
           [&](const std::string& k, const json& v, const std::string& p) {
               if (k == "size") r.vec(v, p, b.size);
               else if (k == "center") r.vec(v, p, b.center);
               else if (k == "trigger") r.boolean(v, p, b.isTrigger);
               else if (k == "2d") r.boolean(v, p, b.is2D);
               else if (k == "touch") r.boolean(v, p, b.touchable);
               else if (k == "enabled") r.boolean(v, p, b.enabled);
           });
    if (j.is_object() && !j.contains("size")) b.size.z = 1;
    if (b.size.z == 0) b.size.z = 1;  // a flat box still has depth for 3D overlaps
}

void readParticles(Reader& r, const json& j, const std::string& path, ParticleEmitter& e) {
    r.keys(j, path,
           {"effect", "loop", "duration", "order", "rate", "speed", "gravity", "lifetime", "spread", "direction", "size", "color",
            "playOnAwake"},
           [&](const std::string& k, const json& v, const std::string& p) {
               if (k == "effect") r.text(v, p, e.effect);
               else if (k == "loop") r.boolean(v, p, e.loop);
               else if (k == "playOnAwake") r.boolean(v, p, e.playOnAwake);
               else if (k == "duration") r.number(v, p, e.duration);
               else if (k == "order") r.integer(v, p, e.order);
               else if (k == "rate") r.number(v, p, e.rate);
               else if (k == "speed") r.number(v, p, e.speed);
               else if (k == "gravity") r.number(v, p, e.gravity);
               else if (k == "lifetime") r.number(v, p, e.lifetime);
               else if (k == "spread") r.number(v, p, e.spread);
               else if (k == "direction") r.number(v, p, e.direction);
               else if (k == "size") r.number(v, p, e.size);
               else if (k == "color") r.text(v, p, e.color);
           });
}

void readField(Reader& r, const FieldSpec& spec, const json& v, const std::string& p, ObjectSpec::Field& f) {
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
            if (r.vec2(v, p, v2)) f.value.vec = {v2.x, v2.y, 0};
            break;
        }
        case FieldType::Vector3:
            if (!v.is_array() || v.size() != 3) r.fault(p, "expected [x, y, z]");
            else r.vec(v, p, f.value.vec);
            break;
        case FieldType::Enum: {
            std::string name;
            if (!r.text(v, p, name)) break;
            bool found = false;
            for (std::size_t i = 0; i < spec.enumNames.size(); ++i)
                if (spec.enumNames[i] == name) {
                    f.value.i = static_cast<std::int64_t>(i);
                    found = true;
                }
            if (!found) r.fault(p, quote(name) + " is not one of the values of " + spec.name);
            break;
        }
        case FieldType::Object: {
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
                std::vector<std::string> texts(spec.recordKeys.size());
                const std::string rp = p + "/" + std::to_string(i);
                if (!v[i].is_object()) {
                    r.fault(rp, std::string("expected an object, found ") + v[i].type_name());
                    continue;
                }
                for (auto it = v[i].begin(); it != v[i].end(); ++it) {
                    std::size_t k = 0;
                    while (k < spec.recordKeys.size() && spec.recordKeys[k] != it.key()) ++k;
                    if (k == spec.recordKeys.size())
                        r.fault(rp + "/" + printable(it.key(), kQuoteLimit), "unknown key " + quote(it.key()));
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
                if (!r.text(v[i], p + "/" + std::to_string(i), name)) continue;
                if (spec.type == FieldType::ObjectList) f.refs.push_back(name);
                else f.value.texts.push_back(name);
            }
            break;
        }
    }
}

void readComponents(Reader& r, const ComponentRegistry& registry, const json& j, const std::string& path, ObjectSpec& o) {
    if (!j.is_array()) {
        r.fault(path, std::string("expected a list, found ") + j.type_name());
        return;
    }
    for (std::size_t i = 0; i < j.size(); ++i) {
        const std::string cp = path + "/" + std::to_string(i);
        const json& c = j[i];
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
        r.keys(c, cp, {"type", "fields", "enabled"}, [&](const std::string& k, const json& v, const std::string& p) {
            if (k == "fields" && !v.is_object()) r.fault(p, std::string("expected an object, found ") + v.type_name());
            else if (k == "enabled") r.boolean(v, p, spec.enabled);
        });
        if (c.contains("fields") && c["fields"].is_object()) {
            const json& fields = c["fields"];
            for (auto it = fields.begin(); it != fields.end(); ++it) {
                const std::string fp = cp + "/fields/" + printable(it.key(), kQuoteLimit);
                const FieldSpec* fs = type->field(it.key());
                if (!fs) {
                    r.fault(fp, quote(it.key()) + " is not a field of " + typeName);
                    continue;
                }
                ObjectSpec::Field f{fs, {}, {}};
                const std::size_t before = r.errors.size();
                readField(r, *fs, it.value(), fp, f);
                if (r.errors.size() == before) spec.fields.push_back(std::move(f));
            }
        }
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

void readObject(Reader& r, const ComponentRegistry& registry, const json& j, const std::string& path, ObjectSpec& o) {
    r.keys(j, path,
           {"name", "tag", "parent", "active", "position", "rotation", "scale", "sprite", "volume", "body", "button",
            "uiImage", "uiButton", "audio", "particles", "path", "caption", "camera", "mesh", "meshCollider",
            "components", "note"},
           [&](const std::string& k, const json& v, const std::string& p) {
               if (k == "name") r.text(v, p, o.name);
               else if (k == "tag") r.text(v, p, o.tag);
               else if (k == "parent") r.text(v, p, o.parent);
               else if (k == "active") r.boolean(v, p, o.active);
               else if (k == "position") r.vec(v, p, o.position);
               else if (k == "rotation") r.vec(v, p, o.rotation);
               else if (k == "scale") {
                   o.scale = {1, 1, 1};
                   r.vec(v, p, o.scale);
                   if (v.is_array() && v.size() == 2) o.scale.z = 1;
               } else if (k == "sprite") readSprite(r, v, p, o.sprite.emplace(), o.spriteMaterial);
               else if (k == "mesh") readMesh(r, v, p, o);
               else if (k == "meshCollider") {
                   auto& c = o.meshCollider.emplace();
                   r.keys(v, p, {"enabled", "touch"}, [&](const std::string& ck, const json& cv, const std::string& cp) {
                       if (ck == "enabled") r.boolean(cv, cp, c.enabled);
                       else r.boolean(cv, cp, c.touchable);
                   });
               }
               else if (k == "volume") readVolume(r, v, p, o.volume.emplace());
               else if (k == "body") {
                   auto& b = o.body.emplace();
                   r.keys(v, p, {"kinematic", "2d"}, [&](const std::string& bk, const json& bv, const std::string& bp) {
                       if (bk == "kinematic") r.boolean(bv, bp, b.kinematic);
                       else r.boolean(bv, bp, b.is2D);
                   });
               } else if (k == "button") {
                   auto& b = o.button.emplace();
                   r.keys(v, p, {"enabled", "press", "release", "target"},
                          [&](const std::string& bk, const json& bv, const std::string& bp) {
                              if (bk == "enabled") r.boolean(bv, bp, b.enabled);
                              else if (bk == "press") r.text(bv, bp, b.pressStep);
                              else if (bk == "release") r.text(bv, bp, b.releaseStep);
                              else r.text(bv, bp, o.buttonTarget);
                          });
               } else if (k == "uiImage") {
                   auto& u = o.uiImage.emplace();
                   r.keys(v, p, {"art", "size", "fill", "enabled", "color", "order"},
                          [&](const std::string& uk, const json& uv, const std::string& up) {
                              if (uk == "art") r.text(uv, up, u.art);
                              else if (uk == "size") r.vec(uv, up, u.size);
                              else if (uk == "fill") r.number(uv, up, u.fill);
                              else if (uk == "enabled") r.boolean(uv, up, u.enabled);
                              else if (uk == "color") r.color(uv, up, u.color);
                              else r.integer(uv, up, u.order);
                          });
               } else if (k == "uiButton") {
                   auto& u = o.uiButton.emplace();
                   r.keys(v, p, {"interactable", "click", "target"},
                          [&](const std::string& uk, const json& uv, const std::string& up) {
                              if (uk == "interactable") r.boolean(uv, up, u.interactable);
                              else if (uk == "click") r.text(uv, up, u.clickStep);
                              else r.text(uv, up, o.uiButtonTarget);
                          });
               } else if (k == "audio") {
                   auto& a = o.audio.emplace();
                   r.keys(v, p, {"clip", "loop", "length", "volume"},
                          [&](const std::string& ak, const json& av, const std::string& ap) {
                              if (ak == "clip") r.text(av, ap, a.clip);
                              else if (ak == "loop") r.boolean(av, ap, a.loop);
                              else if (ak == "length") r.number(av, ap, a.length);
                              else r.number(av, ap, a.volume);
                          });
               } else if (k == "particles") readParticles(r, v, p, o.particles.emplace());
               else if (k == "path") {
                   auto& path = o.path.emplace();
                   if (!v.is_array()) r.fault(p, "expected a list of points");
                   else
                       for (std::size_t i = 0; i < v.size(); ++i) {
                           Vec3 n{};
                           if (r.vec(v[i], p + "/" + std::to_string(i), n)) path.nodes.push_back(n);
                       }
               } else if (k == "caption") {
                   auto& c = o.caption.emplace();
                   r.keys(v, p, {"text", "size", "color", "order"},
                          [&](const std::string& ck, const json& cv, const std::string& cp) {
                              if (ck == "text") r.text(cv, cp, c.text);
                              else if (ck == "size") r.number(cv, cp, c.size);
                              else if (ck == "color") r.color(cv, cp, c.color);
                              else r.integer(cv, cp, c.order);
                          });
               } else if (k == "camera") {
                   auto& c = o.camera.emplace();
                   r.keys(v, p, {"size", "background"}, [&](const std::string& ck, const json& cv, const std::string& cp) {
                       if (ck == "size") {
                           if (r.number(cv, cp, c.orthoSize) && !(c.orthoSize >= kMinCameraSize))
                               r.fault(cp, "a camera's size (half the height of its view in world units) must be at "
                                           "least 0.01");
                       }
                       else r.color(cv, cp, c.background);
                   });
               } else if (k == "components") readComponents(r, registry, v, p, o);
           });
}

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

bool hasPart(const ObjectSpec& o, PartKind kind) {
    switch (kind) {
        case PartKind::Sprite: return o.sprite.has_value();
        case PartKind::Volume: return o.volume.has_value();
        case PartKind::RigidBody: return o.body.has_value();
        case PartKind::Button: return o.button.has_value();
        case PartKind::UiImage: return o.uiImage.has_value();
        case PartKind::UiButton: return o.uiButton.has_value();
        case PartKind::Audio: return o.audio.has_value();
        case PartKind::Particles: return o.particles.has_value();
        case PartKind::Path: return o.path.has_value();
        case PartKind::Caption: return o.caption.has_value();
        case PartKind::Camera: return o.camera.has_value();
        case PartKind::Mesh: return o.mesh.has_value();
        case PartKind::MeshCollider: return o.meshCollider.has_value();
        case PartKind::Count: break;
    }
    return false;
}

// As the scene file names the part.
const char* partName(PartKind kind) {
    switch (kind) {
        case PartKind::Sprite: return "sprite";
        case PartKind::Volume: return "volume";
        case PartKind::RigidBody: return "body";
        case PartKind::Button: return "button";
        case PartKind::UiImage: return "uiImage";
        case PartKind::UiButton: return "uiButton";
        case PartKind::Audio: return "audio";
        case PartKind::Particles: return "particles";
        case PartKind::Path: return "path";
        case PartKind::Caption: return "caption";
        case PartKind::Camera: return "camera";
        case PartKind::Mesh: return "mesh";
        case PartKind::MeshCollider: return "meshCollider";
        case PartKind::Count: break;
    }
    return "part";
}

// Parent cycles and the depth limit, in one pass over the objects: each chain is followed up
// only as far as the first object whose depth is already known.
void checkHierarchy(Reader& r, const SceneData& scene, const std::unordered_map<std::string, std::size_t>& indexOf) {
    constexpr std::size_t kUnknown = 0, kOnPath = static_cast<std::size_t>(-1);
    const std::size_t n = scene.objects.size();
    std::vector<std::size_t> parentOf(n, n);
    for (std::size_t i = 0; i < n; ++i) {
        const auto& p = scene.objects[i].parent;
        if (p.empty() || p == scene.objects[i].name) continue;
        if (auto it = indexOf.find(p); it != indexOf.end()) parentOf[i] = it->second;
    }
    std::vector<std::size_t> depth(n, kUnknown);  // objects from the root down to it, itself included
    std::vector<std::size_t> path;
    std::size_t deepest = 0, deepestDepth = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (depth[i] != kUnknown) continue;
        path.clear();
        std::size_t at = i;
        while (at < n && depth[at] == kUnknown) {
            depth[at] = kOnPath;
            path.push_back(at);
            at = parentOf[at];
        }
        if (at < n && depth[at] == kOnPath) {
            r.errors.push_back(r.label + ": object " + quote(scene.objects[at].name) + " is its own ancestor");
            for (std::size_t k : path) depth[k] = 1;  // what hangs below a cycle is not measured again
            continue;
        }
        std::size_t above = at < n ? depth[at] : 0;
        for (std::size_t k = path.size(); k-- > 0;) {
            depth[path[k]] = ++above;
            if (above > deepestDepth) deepest = path[k], deepestDepth = above;
        }
    }
    if (deepestDepth > kMaxHierarchyDepth) {
        r.object = scene.objects[deepest].name;
        r.fault("/objects/" + std::to_string(deepest) + "/parent",
                "the hierarchy is " + std::to_string(deepestDepth) + " objects deep here; at most " +
                    std::to_string(kMaxHierarchyDepth) + " are allowed");
    }
}

std::shared_ptr<SceneData> readScene(const std::string& text, const std::string& label,
                                     const ComponentRegistry& registry, std::vector<std::string>& errors,
                                     const World* world, std::string_view sceneName) {
    json root;
    try {
        root = json::parse(text);
    } catch (const json::exception& e) {
        const std::size_t byte = [&]() -> std::size_t {
            if (auto* pe = dynamic_cast<const json::parse_error*>(&e)) return pe->byte;
            return 0;
        }();
        // nlohmann says "[json.exception.parse_error.101] parse error at line 2, column 22: what";
        // we say "file:2:22: malformed JSON: what".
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
        errors.push_back(label + ":" + where + ": malformed JSON: " + printable(what, 2 * kQuoteLimit));
        return nullptr;
    }
    auto scene = std::make_shared<SceneData>();
    scene->label = label;
    Reader r{label, errors, {}};
    const std::size_t before = errors.size();
    if (!root.is_object() || !root.contains("objects") || !root["objects"].is_array()) {
        r.fault("/", "a scene is an object with an \"objects\" list");
        return nullptr;
    }
    r.keys(root, "", {"objects", "note"}, [](const auto&, const auto&, const auto&) {});
    const json& objects = root["objects"];
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const std::string path = "/objects/" + std::to_string(i);
        ObjectSpec o;
        r.object.clear();
        if (objects[i].is_object() && objects[i].contains("name") && objects[i]["name"].is_string())
            r.object = objects[i]["name"].get<std::string>();
        readObject(r, registry, objects[i], path, o);
        if (o.name.empty() && objects[i].is_object()) r.fault(path, "an object needs a \"name\"");
        if (o.meshCollider && !o.mesh) r.fault(path + "/meshCollider", "a mesh collider needs a \"mesh\" on its object");
        if (!o.spriteMaterial.empty()) scene->materialNames.insert(o.spriteMaterial);
        if (!o.meshMaterial.empty()) scene->materialNames.insert(o.meshMaterial);
        scene->objects.push_back(std::move(o));
    }
    if (objects.empty()) {
        r.fault("/objects", "the scene has no objects");
        return nullptr;
    }
    // Every name is looked up in this map, built once, so that checking is linear in the number
    // of objects. Objects find each other by exact name, so a name given twice is a fault.
    std::unordered_map<std::string, std::size_t> indexOf;
    indexOf.reserve(scene->objects.size());
    for (std::size_t i = 0; i < scene->objects.size(); ++i) {
        const auto& o = scene->objects[i];
        if (o.name.empty()) continue;
        const auto [first, fresh] = indexOf.emplace(o.name, i);
        if (!fresh) {
            r.object = o.name;
            r.fault("/objects/" + std::to_string(i) + "/name",
                    "another object is already named " + quote(o.name) + " (/objects/" + std::to_string(first->second) + ")");
        }
    }
    auto present = [&](const std::string& n) {
        if (indexOf.count(n)) return true;
        if (!world) return false;
        GameObject* g = world->find(n);
        return g && g->persistent();
    };
    for (std::size_t i = 0; i < scene->objects.size(); ++i) {
        auto& o = scene->objects[i];
        r.object = o.name;
        const std::string path = "/objects/" + std::to_string(i);
        if (!o.parent.empty()) {
            if (!indexOf.count(o.parent)) r.fault(path + "/parent", "parent " + quote(o.parent) + " is not in the scene");
            else if (o.parent == o.name) r.fault(path + "/parent", "an object cannot be its own parent");
        }
        auto checkTarget = [&](const std::string& target, const std::string& p, const std::string& step) {
            const std::string receiver = target.empty() ? o.name : target;
            if (!target.empty() && !present(target)) {
                r.fault(p, "target " + quote(target) + " is not in the scene");
                return;
            }
            if (step.empty()) return;
            const auto it = indexOf.find(receiver);
            if (it == indexOf.end()) return;  // kept across loads: its steps are its own business
            for (auto& c : scene->objects[it->second].components)
                if (auto* t = c.type->steps(); t && t->find(step)) return;
            r.fault(p, "step " + quote(step) + " is not a step of any component on " + quote(receiver));
        };
        if (o.button) {
            checkTarget(o.buttonTarget, path + "/button", o.button->pressStep);
            checkTarget(o.buttonTarget, path + "/button", o.button->releaseStep);
        }
        if (o.uiButton) checkTarget(o.uiButtonTarget, path + "/uiButton", o.uiButton->clickStep);
        for (std::size_t c = 0; c < o.components.size(); ++c)
            for (auto& f : o.components[c].fields)
                for (auto& ref : f.refs)
                    if (!present(ref))
                        r.fault(path + "/components/" + std::to_string(c) + "/fields/" + f.spec->name,
                                "object " + quote(ref) + " is not in the scene");
    }
    r.object.clear();
    checkHierarchy(r, *scene, indexOf);
    // The scene must show something: a camera of its own, or one kept across loads.
    bool camera = false;
    for (auto& o : scene->objects) camera = camera || o.camera.has_value();
    if (!camera && world)
        for (GameObject* g : world->objects()) camera = camera || (g->persistent() && g->get<Camera>());
    if (!camera) errors.push_back(label + ": the scene has no camera (an object with a \"camera\" part)");
    // Each type's needs once, in the order the types first appear in the file.
    std::set<const ComponentType*> typesSeen;
    for (auto& o : scene->objects)
        for (auto& c : o.components)
            for (auto& anyOf : c.type->parts) {
                bool has = false;
                std::string names;
                for (PartKind k : anyOf) {
                    has = has || hasPart(o, k);
                    names += std::string(names.empty() ? "" : " or ") + partName(k);
                }
                if (!has)
                    errors.push_back(label + ": object " + quote(o.name) + " carries " + c.type->name + " but has no " + names);
            }
    for (auto& o : scene->objects)
        for (auto& c : o.components) {
            if (!typesSeen.insert(c.type).second) continue;
            for (auto& need : registry.needsOf(*c.type))
                if (!present(need))
                    errors.push_back(label + ": object " + quote(need) + " needed by " + c.type->name + " is missing");
        }
    if (!sceneName.empty())
        for (const std::string& carried : registry.carriedBy(std::string(sceneName))) {
            bool found = false;
            for (auto& o : scene->objects)
                for (auto& c : o.components) found = found || c.type->name == carried;
            if (!found)
                errors.push_back(label + ": the scene " + quote(sceneName) + " must carry a " + carried +
                                 " component, and no object has one");
        }
    if (errors.size() != before) return nullptr;
    return scene;
}

// A material file: {"art": "clouds", "color": [r, g, b, a], "offset": [u, v]}, all optional.
std::optional<Material> readMaterial(const std::string& text, const std::string& name, const std::string& label,
                                     std::vector<std::string>& errors) {
    json root;
    try {
        root = json::parse(text);
    } catch (const json::exception& e) {
        std::string what = e.what();
        if (auto colon = what.find("]: "); colon != std::string::npos) what = what.substr(colon + 3);
        errors.push_back(label + ": malformed JSON: " + printable(what, 2 * kQuoteLimit));
        return std::nullopt;
    }
    Material m;
    m.name = name;
    Reader r{label, errors, {}};
    const std::size_t before = errors.size();
    r.keys(root, "", {"art", "color", "offset", "note"}, [&](const std::string& k, const json& v, const std::string& p) {
        if (k == "art") r.text(v, p, m.art);
        else if (k == "color") r.color(v, p, m.color);
        else if (k == "offset") r.vec2(v, p, m.offset);
    });
    if (errors.size() != before) return std::nullopt;
    return m;
}

}  // namespace

Result<std::shared_ptr<const SceneData>> parseScene(const std::string& text, const std::string& label,
                                                    const ComponentRegistry& registry, const World* world,
                                                    std::string_view sceneName) {
    std::vector<std::string> errors;
    auto scene = readScene(text, label, registry, errors, world, sceneName);
    if (!scene) return Result<std::shared_ptr<const SceneData>>::failure(std::move(errors));
    return std::shared_ptr<const SceneData>(std::move(scene));
}

void instantiateScene(World& world, const SceneData& scene, const ComponentRegistry&) {
    std::vector<GameObject*> made;
    made.reserve(scene.objects.size());
    std::unordered_map<std::string, GameObject*> byName;
    byName.reserve(scene.objects.size());
    for (auto& spec : scene.objects) {
        GameObject& o = world.createObject(spec.name);
        made.push_back(&o);
        byName.emplace(spec.name, &o);
    }
    auto lookup = [&](const std::string& n) -> GameObject* {
        if (auto it = byName.find(n); it != byName.end()) return it->second;
        return world.find(n);
    };
    // A material the world holds already stays as it is; one read with the scene joins the world.
    // (A scene parsed without its loader has not read its material files: its materials start
    // with the default values.)
    auto materialOf = [&](const std::string& name) -> std::shared_ptr<Material> {
        if (name.empty()) return nullptr;
        Materials& all = Materials::of(world);
        if (auto m = all.find(name)) return m;
        if (auto it = scene.materials.find(name); it != scene.materials.end()) return all.add(it->second);
        Material m;
        m.name = name;
        return all.add(m);
    };
    // References were checked when the scene was read, so every name is found.
    auto refOf = [&](const std::string& n) {
        GameObject* o = lookup(n);
        return o ? o->ref() : ObjectRef{};
    };
    for (std::size_t i = 0; i < scene.objects.size(); ++i) {
        const auto& spec = scene.objects[i];
        GameObject& o = *made[i];
        o.setTag(spec.tag);
        if (!spec.parent.empty()) o.setParent(lookup(spec.parent), false);
        o.setLocalPosition(spec.position);
        o.setLocalEulerAngles(spec.rotation);
        o.setLocalScale(spec.scale);
        if (spec.sprite) o.add<Sprite>(*spec.sprite).material = materialOf(spec.spriteMaterial);
        if (spec.mesh) {
            auto& m = o.add<MeshFilter>(*spec.mesh);
            m.sharedMesh = spec.meshData;
            m.material = materialOf(spec.meshMaterial);
        }
        if (spec.meshCollider) o.add<MeshCollider>(*spec.meshCollider).sharedMesh = spec.meshData;
        if (spec.volume) o.add<BoxVolume>(*spec.volume);
        if (spec.body) o.add<RigidBody>(*spec.body);
        if (spec.button) {
            auto& b = o.add<Button>(*spec.button);
            if (!spec.buttonTarget.empty()) b.target = refOf(spec.buttonTarget);
        }
        if (spec.uiImage) o.add<UiImage>(*spec.uiImage);
        if (spec.uiButton) {
            auto& u = o.add<UiButton>(*spec.uiButton);
            if (!spec.uiButtonTarget.empty()) u.target = refOf(spec.uiButtonTarget);
        }
        if (spec.audio) o.add<AudioSource>(*spec.audio);
        if (spec.particles) o.add<ParticleEmitter>(*spec.particles);
        if (spec.path) o.add<Path>(*spec.path);
        if (spec.caption) o.add<Caption>(*spec.caption);
        if (spec.camera) o.add<Camera>(*spec.camera);
    }
    // Active flags after the hierarchy is whole, components last so that every reference resolves.
    for (std::size_t i = 0; i < scene.objects.size(); ++i) made[i]->setActive(scene.objects[i].active);
    for (GameObject* o : made)
        if (auto* e = o->get<ParticleEmitter>(); e && e->playOnAwake && o->activeInHierarchy()) e->play();
    for (std::size_t i = 0; i < scene.objects.size(); ++i) {
        for (auto& cs : scene.objects[i].components) {
            auto c = cs.type->make();
            for (auto& f : cs.fields) {
                FieldInput v = f.value;
                if (f.spec->type == FieldType::Object && !f.refs.empty()) v.object = refOf(f.refs.front());
                if (f.spec->type == FieldType::ObjectList)
                    for (auto& n : f.refs) v.objects.push_back(refOf(n));
                f.spec->set(*c, v);
            }
            c->setEnabled(cs.enabled);  // before it is attached: a disabled one never starts early
            made[i]->attach(std::move(c), cs.type->name);
        }
    }
}

std::vector<std::pair<std::string, std::string>> buttonSteps(const SceneData& scene) {
    std::vector<std::pair<std::string, std::string>> out;
    for (auto& o : scene.objects) {
        if (o.button) {
            const std::string receiver = o.buttonTarget.empty() ? o.name : o.buttonTarget;
            if (!o.button->pressStep.empty()) out.push_back({receiver, o.button->pressStep});
            if (!o.button->releaseStep.empty()) out.push_back({receiver, o.button->releaseStep});
        }
        if (o.uiButton && !o.uiButton->clickStep.empty())
            out.push_back({o.uiButtonTarget.empty() ? o.name : o.uiButtonTarget, o.uiButton->clickStep});
    }
    return out;
}

const StepTable* ComponentType::steps() const {
    if (!stepsKnown_) {
        stepsKnown_ = true;
        // Step tables are static per type, so the table outlives the throwaway instance.
        auto probe = make();
        steps_ = probe->steps();
    }
    return steps_;
}

bool readTextFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

std::string defaultAssetsDir() {
    if (const char* env = std::getenv("LP_ASSETS"); env && *env) return env;
    return LP_SOURCE_ASSETS;
}

Result<std::shared_ptr<const SceneBlueprint>> SceneLoader::prepare(World& world, const std::string& name) {
    using Prepared = Result<std::shared_ptr<const SceneBlueprint>>;
    const std::string label = "scenes/" + name + ".json";
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-'))
            return Prepared::failure("scene name " + quote(name) + " is not a plain name");
    std::string text;
    if (!readTextFile(assetsDir_ + "/" + label, text))
        return Prepared::failure(label + ": cannot read the scene file (in " + assetsDir_ + ")");
    std::vector<std::string> errors;
    auto scene = readScene(text, label, registry_, errors, &world, name);
    if (!scene) return Prepared::failure(std::move(errors));
    const Materials* held = world.service<Materials>();
    for (const std::string& m : scene->materialNames) {
        if (held && held->find(m)) continue;
        const std::string file = "materials/" + m + ".json";
        std::string materialText;
        if (!readTextFile(assetsDir_ + "/" + file, materialText)) {
            errors.push_back(label + ": material " + quote(m) + " has no file " + file + " (in " + assetsDir_ + ")");
            continue;
        }
        if (auto material = readMaterial(materialText, m, file, errors)) scene->materials.emplace(m, *material);
    }
    if (!errors.empty()) return Prepared::failure(std::move(errors));
    return std::shared_ptr<const SceneBlueprint>(std::move(scene));
}

void SceneLoader::instantiate(World& world, const SceneBlueprint& blueprint) {
    instantiateScene(world, static_cast<const SceneData&>(blueprint), registry_);
}

}  // namespace engine
