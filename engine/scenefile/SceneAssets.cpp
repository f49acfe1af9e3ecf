/*
 * Reads the material and particle look files that a scene names, and puts what they hold into the
 * scene. readSceneAssets goes through the names, skips what the world's services already hold, and
 * hands each file's text to readMaterial or readParticleLook. Those parse it, read the known keys,
 * and return nothing if the file added even one error line. Faults gather in one shared list, and
 * reading goes on past them, so a single run reports on all the files.
 */
#include "engine/scenefile/SceneAssets.h"

#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Printable.h"
#include "engine/core/World.h"
#include "engine/media/ParticleEmitter.h"
#include "engine/scenefile/FieldReader.h"
#include "engine/scenefile/JsonText.h"
#include "engine/scenefile/SceneLoader.h"

namespace engine {

using nlohmann::json;

namespace {

// The file's JSON, or null with a fault line.
std::optional<json> readJson(const std::string& text, const std::string& label, std::vector<std::string>& errors) {
    return parseJsonText(text, label, errors);
}

// The names as a look file spells them, matched exactly, case included. The fault in readShape
// lists them again by hand, so a new shape must be added in both places.
const std::pair<const char*, ParticleShape> kShapes[] = {
    {"dot", ParticleShape::Dot},   {"soft", ParticleShape::Soft}, {"streak", ParticleShape::Streak},
    {"star", ParticleShape::Star}, {"ring", ParticleShape::Ring}, {"bolt", ParticleShape::Bolt},
};

// On a fault out is left alone and keeps the shape it came with.
void readShape(FieldReader& r, const json& v, const std::string& p, ParticleShape& out) {
    std::string name;
    if (!r.text(v, p, name)) return;
    for (const auto& [n, shape] : kShapes)
        if (name == n) {
            out = shape;
            return;
        }
    r.fault(p, "unknown shape " + quote(name) + " (dot, soft, streak, star, ring or bolt)");
}

}  // namespace

std::optional<Material> readMaterial(const std::string& text, const std::string& name, const std::string& label,
                                     std::vector<std::string>& errors) {
    const std::optional<json> root = readJson(text, label, errors);
    if (!root) return std::nullopt;
    Material m;
    // The name comes from the caller, who made the file's path from it; the file has no key for
    // it.
    m.name = name;
    FieldReader r{label, errors, {}};
    const std::size_t before = errors.size();
    // "note" is in the list of known keys but has no branch, so a file may carry a remark that is
    // accepted and ignored.
    r.keys(*root, "", {"art", "color", "offset", "note"}, [&](const std::string& k, const json& v, const std::string& p) {
        if (k == "art") r.text(v, p, m.art);
        else if (k == "color") r.color(v, p, m.color);
        else if (k == "offset") r.vec2(v, p, m.offset);
    });
    // The list may already hold lines about other files, so only growth since the count was taken
    // means this one is bad.
    if (errors.size() != before) return std::nullopt;
    return m;
}

std::optional<ParticleLook> readParticleLook(const std::string& text, const std::string& label,
                                             std::vector<std::string>& errors) {
    const std::optional<json> root = readJson(text, label, errors);
    if (!root) return std::nullopt;
    ParticleLook l;
    FieldReader r{label, errors, {}};
    const std::size_t before = errors.size();
    r.keys(*root, "",
           {"shape", "allAtOnce", "spawnWidth", "endSize", "drag", "fadeIn", "fadeOut", "alpha", "twinkle", "wobble",
            "spin", "colourJitter", "note"},
           [&](const std::string& k, const json& v, const std::string& p) {
               if (k == "shape") readShape(r, v, p, l.shape);
               else if (k == "allAtOnce") r.boolean(v, p, l.allAtOnce);
               // Drawing multiplies the emitter's size by these: bounded as the emitter's own are.
               else if (k == "spawnWidth") {
                   if (r.number(v, p, l.spawnWidth) && !(l.spawnWidth >= 0 && l.spawnWidth <= 1000))
                       r.fault(p, "a spawn width from 0 to 1000");
               } else if (k == "endSize") {
                   // The range is tested only after a good read, so a value of the wrong type
                   // gives one line. With an emitter's size at its limit of 100, an end size of
                   // 100 lets a particle grow to 10000.
                   if (r.number(v, p, l.endSize) && !(l.endSize >= 0 && l.endSize <= 100))
                       r.fault(p, "an end size from 0 to 100 times the start");
               }
               else if (k == "drag") r.number(v, p, l.drag);
               else if (k == "fadeIn") r.number(v, p, l.fadeIn);
               else if (k == "fadeOut") r.number(v, p, l.fadeOut);
               else if (k == "alpha") r.number(v, p, l.alpha);
               else if (k == "twinkle") r.number(v, p, l.twinkle);
               else if (k == "wobble") r.number(v, p, l.wobble);
               else if (k == "spin") r.number(v, p, l.spin);
               else if (k == "colourJitter") r.number(v, p, l.colourJitter);
           });
    if (errors.size() != before) return std::nullopt;
    return l;
}

void readSceneAssets(SceneData& scene, const World& world, const std::string& assetsDir,
                     std::vector<std::string>& errors) {
    const std::string& label = scene.label;
    // The world may have no such service, in which case every name is looked for on disk.
    const Materials* heldMaterials = world.service<Materials>();
    for (const std::string& m : scene.materialNames) {
        if (heldMaterials && heldMaterials->find(m)) continue;
        const std::string file = "materials/" + m + ".json";
        std::string text;
        if (!readTextFile(assetsDir + "/" + file, text)) {
            // A missing file is the scene's fault and carries the scene's label; a malformed one
            // is reported by readMaterial under the file's own name.
            errors.push_back(label + ": material " + quote(m) + " has no file " + file + " (in " + assetsDir + ")");
            continue;
        }
        if (auto material = readMaterial(text, m, file, errors)) scene.materials.emplace(m, *material);
    }
    // Each look's file is read once, by the first emitter that names it. A malformed one is said in
    // the file's own lines; each emitter naming one that has no file is a line of its own.
    const ParticleLooks* heldLooks = world.service<ParticleLooks>();
    // Two emitters naming the same malformed look: the first reads it and adds it to badFile, and
    // the second is skipped. Two naming a look with no file: the second finds it in noFile, does
    // not try the disk again, and still gets its own line.
    std::set<std::string> noFile, badFile;
    FieldReader r{label, errors, {}};
    for (std::size_t i = 0; i < scene.objects.size(); ++i) {
        const ParticleEmitter* e = scene.objects[i].part<ParticleEmitter>();
        if (!e) continue;
        const std::string& name = e->effect;
        if ((heldLooks && heldLooks->find(name)) || scene.looks.count(name) || badFile.count(name)) continue;
        const std::string file = "particles/" + name + ".json";
        std::string text;
        if (!noFile.count(name) && readTextFile(assetsDir + "/" + file, text)) {
            if (auto look = readParticleLook(text, file, errors)) scene.looks.emplace(name, *look);
            else badFile.insert(name);
            // Taken for a good and a malformed file alike, so the lines below are reached only
            // when there is no file to read.
            continue;
        }
        noFile.insert(name);
        // One reader serves the whole loop, so the object is set before each fault; otherwise it
        // would still be that of an earlier emitter.
        r.object = scene.objects[i].name;
        r.fault("/objects/" + std::to_string(i) + "/particles/effect",
                "particle look " + quote(name) + " has no file " + file + " (in " + assetsDir + ")");
    }
}

}  // namespace engine
