/*
 * Holds one table entry for each kind of part, which turns the part's JSON into a typed record and
 * later adds that part to a game object. Each entry is put together by an Entry<P>, whose chained
 * calls replace or wrap the functions of a PartFormat, and the typed record travels between them
 * as a plain PartRecord. Reading reports its faults to the FieldReader and still returns a record;
 * names of materials and targets stay text until building, when PartLinks resolves them. The
 * table's order is also the build order, so a part that uses another must come after it.
 */
#include "engine/scenefile/PartTable.h"

#include <cstdint>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Printable.h"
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
#include "engine/scenefile/FieldReader.h"

namespace engine {

using nlohmann::json;

namespace {

// Below this a camera's view is a speck of the world (or nothing at all).
constexpr float kMinCameraSize = 0.01f;

// One key of a part in a scene file and how its value is read into the part's record.
template <class P>
struct Key {
    using Read = std::function<void(FieldReader&, const json&, const std::string&, PartRecordOf<P>&)>;
    // Held as a bare pointer and compared by content, so it must outlive the table; the entries
    // here pass string literals.
    const char* name;
    Read read;
};

// A field's limits: the fault for a value outside them, or nothing.
template <class M>
using Bound = std::function<std::optional<std::string>(const M&)>;

// The fault text is copied into the returned function, so it stays valid as long as the bound
// does. The least value itself is accepted.
Bound<float> atLeast(float least, std::string fault) {
    return [least, fault](const float& v) -> std::optional<std::string> {
        if (v >= least) return std::nullopt;
        return fault;
    };
}

// Both ends are accepted: with 0 and 60, a lifetime of 60 passes and 60.5 gives the fault.
Bound<float> between(float least, float most, std::string fault) {
    return [least, most, fault](const float& v) -> std::optional<std::string> {
        if (v >= least && v <= most) return std::nullopt;
        return fault;
    };
}

// What drawing an emitter multiplies: how many particles live at once (rate by lifetime) and how
// far each reaches (size, speed). The game's own are far inside these.
constexpr float kMaxParticleSize = 100, kMaxParticleRate = 10000, kMaxParticleLifetime = 60, kMaxParticleSpeed = 1000;

// A key that sets one of the part's fields, read by the field's type, and checked against its bound.
template <class P, class M>
Key<P> key(const char* name, M P::*field, Bound<M> bound = {}) {
    // A value that could not be read is not checked against the bound, so one mistake does not
    // give two lines. An empty bound means no limits. A value outside its bound stays in the
    // record, which is why a record with faults must not be built. M is deduced from the bound
    // too, so a caller has to pass a Bound and not a bare lambda.
    return {name, [field, bound](FieldReader& r, const json& v, const std::string& p, PartRecordOf<P>& rec) {
                if (!r.read(v, p, rec.part.*field) || !bound) return;
                if (auto fault = bound(rec.part.*field)) r.fault(p, *fault);
            }};
}

// The object the part's steps go to.
template <class P>
Key<P> targetKey() {
    return {"target", [](FieldReader& r, const json& v, const std::string& p, PartRecordOf<P>& rec) {
                // Only the name is kept; the object it means may not be built yet, so
                // buildWithTarget looks it up later.
                r.text(v, p, rec.target);
            }};
}

// The shared material the part is drawn with (assets/materials/NAME.json).
template <class P>
Key<P> materialKey() {
    return {"material", [](FieldReader& r, const json& v, const std::string& p, PartRecordOf<P>& rec) {
                r.assetName(v, p, "material", rec.material);
            }};
}

// The cast is unchecked: the record must come from the read function of an entry for the same P.
// Each entry pairs its own read, steps and build, so a record has to go back to the format that
// made it.
template <class P>
const PartRecordOf<P>& recordOf(const PartRecord& r) {
    return static_cast<const PartRecordOf<P>&>(r);
}

// Builds a table entry: by default the part is read through its keys and built as read.
template <class P>
class Entry {
public:
    Entry(const char* key, std::vector<Key<P>> keys) {
        format_.key = key;
        format_.kind = P::kKind;
        // The function owns the key list, because the Entry itself is a temporary that is gone
        // once the table is made.
        format_.read = [keys = std::move(keys)](FieldReader& r, const json& j, const std::string& path) {
            auto rec = std::make_unique<PartRecordOf<P>>();
            // A value that is not an object still gives a record, with its defaults, and not null:
            // the function that then() wraps round this one dereferences the result without a
            // test.
            if (!r.isObject(j, path)) return std::unique_ptr<PartRecord>(std::move(rec));
            // nlohmann's default object is sorted by key, so members come in that order and not in
            // the file's. No key's reader may count on another having run before it; work that
            // needs several values belongs in then().
            for (auto it = j.begin(); it != j.end(); ++it) {
                const Key<P>* k = nullptr;
                for (const Key<P>& known : keys)
                    if (it.key() == known.name) k = &known;
                if (!k) r.unknownKey(path, it.key());
                else k->read(r, it.value(), path + "/" + it.key(), *rec);
            }
            return std::unique_ptr<PartRecord>(std::move(rec));
        };
        // The default build ignores the links, so an entry that takes a material or a target key
        // must also call builds(), or the name is read and never used.
        format_.build = [](GameObject& o, const PartRecord& r, PartLinks&) { o.add<P>(recordOf<P>(r).part); };
    }
    // A part whose value is not an object of keys: read it whole.
    using Read = std::function<void(FieldReader&, const json&, const std::string&, PartRecordOf<P>&)>;
    // Delegates with no keys to get the key, the kind and the default build, then replaces the
    // reader, which would otherwise refuse every member as unknown.
    Entry(const char* key, Read read) : Entry(key, std::vector<Key<P>>{}) {
        format_.read = [read](FieldReader& r, const json& j, const std::string& path) {
            auto rec = std::make_unique<PartRecordOf<P>>();
            read(r, j, path, *rec);
            return std::unique_ptr<PartRecord>(std::move(rec));
        };
    }
    // What is made of the keys' values once they are all read.
    Entry& then(std::function<void(P&)> finish) {
        // The present reader is copied into the new one before being replaced, so a second call to
        // then() would run its function after the first one's. The function also runs on a record
        // that had faults, so it must cope with values that are still defaults or out of bounds.
        format_.read = [read = format_.read, finish](FieldReader& r, const json& j, const std::string& path) {
            auto rec = read(r, j, path);
            finish(static_cast<PartRecordOf<P>&>(*rec).part);
            return rec;
        };
        return *this;
    }
    // Only records the need and its message. The build function of such an entry may take the
    // needed part for granted, so the need has to be checked before anything is built.
    Entry& needs(PartKind kind, const char* fault) {
        format_.needs = kind;
        format_.withoutNeeded = fault;
        return *this;
    }
    Entry& steps(std::function<std::vector<std::string>(const P&)> of) {
        // Wraps a function of the typed part as one of the plain record, so callers need not know
        // P.
        format_.steps = [of](const PartRecord& r) { return of(recordOf<P>(r).part); };
        return *this;
    }
    Entry& builds(std::function<void(GameObject&, const PartRecordOf<P>&, PartLinks&)> build) {
        // Replaces the default build whole, so the function given must add the part itself.
        format_.build = [build](GameObject& o, const PartRecord& r, PartLinks& links) { build(o, recordOf<P>(r), links); };
        return *this;
    }
    Entry& awake(std::function<void(GameObject&, P&)> awake) {
        format_.awake = [awake](GameObject& o) {
            // An object without this part is passed over, so this may be called on any object.
            if (P* p = o.get<P>()) awake(o, *p);
        };
        return *this;
    }
    // Lets entries of different P stand in one list of PartFormat. The chained calls return a
    // reference to a temporary, and this copies the format out before that temporary ends.
    operator PartFormat() const { return format_; }

private:
    PartFormat format_;
};

// A button's target, when it names one.
template <class P>
void buildWithTarget(GameObject& o, const PartRecordOf<P>& r, PartLinks& links) {
    // The target is set on the part the object holds, after adding, not on the record, which is
    // const and may serve again. With no name the part keeps the target it has by default.
    P& part = o.add<P>(r.part);
    if (!r.target.empty()) part.target = links.object(r.target);
}

// A list of values of one type: points, each [x, y, z] (or [x, y]), or texture places, each [u, v].
template <class V>
bool readList(FieldReader& r, const json& j, const std::string& path, const char* what, std::vector<V>& out) {
    // When the value is no list, out is left as it was; when an element is bad, out keeps those
    // before it. Callers must therefore go by the result and not by what out holds.
    if (!j.is_array()) {
        r.fault(path, std::string("expected a list of ") + what + ", found " + j.type_name());
        return false;
    }
    out.clear();
    out.reserve(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
        V v;
        // Stops at the first bad element, so a long list of wrong values gives one fault and not
        // thousands. The type of V picks which read is used.
        if (!r.read(j[i], path + "/" + std::to_string(i), v)) return false;
        out.push_back(v);
    }
    return true;
}

bool readSubMeshes(FieldReader& r, const json& j, const std::string& path, std::vector<std::vector<std::uint32_t>>& out) {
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
            // Tested before the cast, which would turn -1 into 4294967295. The upper limit is not
            // tested here, as this function does not have the vertices.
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
void readMesh(FieldReader& r, const json& j, const std::string& path, PartRecordOf<MeshFilter>& rec) {
    MeshFilter& filter = rec.part;
    if (!r.isObject(j, path)) return;
    // The error list is shared with whatever was read earlier, so this mesh's own faults are told
    // by growth from this count, not by the list being empty.
    const std::size_t before = r.errors.size();
    std::string shape;
    // These defaults serve a shape given without its keys: a sphere of radius 0.5 with 24 segments
    // and 16 rings, or a quad 1 by 1. Only x and y of the size are used.
    float radius = 0.5f;
    int segments = 24, rings = 16;
    Vec3 size{1, 1, 0};
    Mesh mesh;
    bool hasVertices = false, hasNormals = false, hasSubMeshes = false;
    // The keys met are noted by the kind of mesh they belong to, because the shape may be read
    // after them; whether they fit is judged once all are read.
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
                   // Both keys share this branch: n refers to the variable the key sets, and lo
                   // and hi are that key's own limits.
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
                   hasVertices = readList(r, v, p, "points", mesh.vertices);
               } else if (k == "normals") {
                   dataKeys.push_back(k);
                   hasNormals = readList(r, v, p, "points", mesh.normals);
               } else if (k == "uv") {
                   dataKeys.push_back(k);
                   // No flag is kept for uv, as it may be left out; a bad list still stops the
                   // mesh through its fault.
                   readList(r, v, p, "[u, v]", mesh.uv);
               } else if (k == "subMeshes") {
                   dataKeys.push_back(k);
                   hasSubMeshes = readSubMeshes(r, v, p, mesh.subMeshes);
               } else if (k == "tint") r.color(v, p, filter.tint);
               else if (k == "order") r.integer(v, p, filter.order);
               else if (k == "material") r.assetName(v, p, "material", rec.material);
           });
    // After a fault the shape itself may be misread, and judging the other keys by it would add
    // misleading lines.
    if (r.errors.size() != before) return;
    auto notFor = [&](const std::vector<std::string>& keys, const std::string& what) {
        for (auto& k : keys) r.fault(path + "/" + k, "\"" + k + "\" does not belong to " + what);
    };
    if (shape == "sphere") {
        notFor(quadKeys, "a sphere");
        notFor(dataKeys, "a generated sphere");
        // Overwrites whatever the data keys put into mesh. If such keys were there, notFor has
        // added a fault, and the last line of the function then drops the result.
        mesh = makeSphere(radius, segments, rings);
    } else if (shape == "quad") {
        notFor(sphereKeys, "a quad");
        notFor(dataKeys, "a generated quad");
        mesh = makeQuad(size.x, size.y);
    } else {
        // Reached only when no shape was given or it was empty text, since any other unknown shape
        // has already been a fault.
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
    // Checked again for the faults added since the first test. The mesh becomes const here because
    // a mesh collider on the same object shares it.
    if (r.errors.size() == before) filter.sharedMesh = std::make_shared<const Mesh>(std::move(mesh));
}

void readPath(FieldReader& r, const json& v, const std::string& p, PartRecordOf<Path>& rec) {
    if (!v.is_array()) {
        r.fault(p, "expected a list of points");
        return;
    }
    // Goes on past a bad point, so each one gets its own fault, unlike readList, which stops at
    // the first. An empty list gives a path with no nodes and no fault.
    for (std::size_t i = 0; i < v.size(); ++i) {
        Vec3 n{};
        if (r.vec(v[i], p + "/" + std::to_string(i), n)) rec.part.nodes.push_back(n);
    }
}

std::vector<PartFormat> makeTable() {
    // Order matters: "mesh" must stay ahead of "meshCollider", whose build takes the mesh from the
    // object. The fault texts spell out their limits by hand, so a change to a constant such as
    // kMaxParticleRate needs the same change in its text. The limits on rate and lifetime together
    // hold an emitter to about 10000 * 60 = 600000 live particles.
    return {
        Entry<Sprite>("sprite", {key("art", &Sprite::art), key("size", &Sprite::size), key("tint", &Sprite::tint),
                                 key("order", &Sprite::order), key("flipX", &Sprite::flipX), materialKey<Sprite>()})
            .builds([](GameObject& o, const PartRecordOf<Sprite>& r, PartLinks& links) {
                o.add<Sprite>(r.part).material = links.material(r.material);
            }),
        Entry<MeshFilter>("mesh", readMesh).builds([](GameObject& o, const PartRecordOf<MeshFilter>& r, PartLinks& links) {
            o.add<MeshFilter>(r.part).material = links.material(r.material);
        }),
        Entry<MeshCollider>("meshCollider", {key("enabled", &MeshCollider::enabled), key("touch", &MeshCollider::touchable)})
            .needs(PartKind::Mesh, "a mesh collider needs a \"mesh\" on its object")
            .builds([](GameObject& o, const PartRecordOf<MeshCollider>& r, PartLinks&) {
                // Relies on the mesh filter being there already: needs() demands it and the
                // table's order builds it first.
                o.add<MeshCollider>(r.part).sharedMesh = o.get<MeshFilter>()->sharedMesh;
            }),
        Entry<BoxVolume>("volume", {key("size", &BoxVolume::size), key("center", &BoxVolume::center),
                                    key("trigger", &BoxVolume::isTrigger), key("2d", &BoxVolume::is2D),
                                    key("touch", &BoxVolume::touchable), key("enabled", &BoxVolume::enabled)})
            .then([](BoxVolume& b) {
                // A size of [2, 3, 0] becomes 2 by 3 by 1. Only an exact zero is replaced, so a
                // depth of 0.01 stays.
                if (b.size.z == 0) b.size.z = 1;  // a flat box still has depth for 3D overlaps
            }),
        Entry<RigidBody>("body", {key("kinematic", &RigidBody::kinematic), key("2d", &RigidBody::is2D)}),
        Entry<Button>("button", {key("enabled", &Button::enabled), key("press", &Button::pressStep),
                                 key("release", &Button::releaseStep), targetKey<Button>()})
            .steps([](const Button& b) { return std::vector<std::string>{b.pressStep, b.releaseStep}; })
            .builds(buildWithTarget<Button>),
        Entry<UiImage>("uiImage", {key("art", &UiImage::art), key("size", &UiImage::size), key("fill", &UiImage::fill),
                                   key("enabled", &UiImage::enabled), key("color", &UiImage::color),
                                   key("order", &UiImage::order), key("dimsAdverts", &UiImage::dimsAdverts)}),
        Entry<UiButton>("uiButton", {key("interactable", &UiButton::interactable), key("click", &UiButton::clickStep),
                                     targetKey<UiButton>()})
            .steps([](const UiButton& b) { return std::vector<std::string>{b.clickStep}; })
            .builds(buildWithTarget<UiButton>),
        Entry<AudioSource>("audio", {key("clip", &AudioSource::clip), key("loop", &AudioSource::loop),
                                     key("length", &AudioSource::length), key("volume", &AudioSource::volume)}),
        Entry<ParticleEmitter>(
            "particles",
            {{"effect", [](FieldReader& r, const json& v, const std::string& p, PartRecordOf<ParticleEmitter>& rec) {
                  // Read as an asset name and not as free text, because the name later becomes
                  // part of a file path, particles/NAME.json.
                  r.assetName(v, p, "particle look", rec.part.effect);
              }},
             key("loop", &ParticleEmitter::loop), key("playOnAwake", &ParticleEmitter::playOnAwake),
             key("duration", &ParticleEmitter::duration), key("order", &ParticleEmitter::order),
             key("rate", &ParticleEmitter::rate, between(0, kMaxParticleRate, "a rate from 0 to 10000 particles a second")),
             key("speed", &ParticleEmitter::speed, between(-kMaxParticleSpeed, kMaxParticleSpeed, "a speed from -1000 to 1000")),
             key("gravity", &ParticleEmitter::gravity),
             key("lifetime", &ParticleEmitter::lifetime, between(0, kMaxParticleLifetime, "a lifetime from 0 to 60 seconds")),
             key("spread", &ParticleEmitter::spread), key("direction", &ParticleEmitter::direction),
             key("size", &ParticleEmitter::size, between(0, kMaxParticleSize, "a particle size from 0 to 100")),
             key("color", &ParticleEmitter::color)})
            .awake([](GameObject& o, ParticleEmitter& e) {
                // Depends on the active flags of the object and those above it, so it must wait
                // until the whole scene is built.
                if (e.playOnAwake && o.activeInHierarchy()) e.play();
            }),
        Entry<Path>("path", readPath),
        Entry<Caption>("caption", {key("text", &Caption::text), key("size", &Caption::size), key("color", &Caption::color),
                                   key("order", &Caption::order)}),
        Entry<Camera>("camera",
                      {key("size", &Camera::orthoSize,
                           atLeast(kMinCameraSize, "a camera's size (half the height of its view in world units) must be "
                                                   "at least 0.01")),
                       key("background", &Camera::background)}),
    };
}

}  // namespace

// Built on the first call and never changed after, so pointers and references to its entries stay
// good until the program ends.
const std::vector<PartFormat>& partFormats() {
    static const std::vector<PartFormat> table = makeTable();
    return table;
}

// A plain search from the front, comparing the text of the keys; an unknown key gives null, which
// the caller must test.
const PartFormat* partFormat(const std::string& key) {
    for (const PartFormat& f : partFormats())
        if (key == f.key) return &f;
    return nullptr;
}

// For a kind known to have an entry: a kind without one has a null slot here, and this overload
// does not test for it. PartKind::Count is one past the last slot, and it is also what needs holds
// when a part needs nothing, so that case must be ruled out before calling.
const PartFormat& partFormat(PartKind kind) {
    static const std::vector<const PartFormat*> byKind = [] {
        std::vector<const PartFormat*> out(static_cast<std::size_t>(PartKind::Count), nullptr);
        for (const PartFormat& f : partFormats()) out[static_cast<std::size_t>(f.kind)] = &f;
        return out;
    }();
    return *byKind[static_cast<std::size_t>(kind)];
}

}  // namespace engine
