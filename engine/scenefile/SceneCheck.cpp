/*
 * Finds the faults that only show when the whole scene is in view, and appends them to the
 * caller's error list, carrying on after each so that one load can report many. checkScene indexes
 * the objects by name first, and its reference and step checks and checkHierarchy all work from
 * that index. The shared FieldReader holds the name of the object being checked, so it is set
 * before an object's faults are raised and cleared before the scene-wide ones. buttonSteps walks
 * the same part table but only collects.
 */
#include "engine/scenefile/SceneCheck.h"

#include <set>
#include <unordered_map>

#include "engine/core/Printable.h"
#include "engine/core/World.h"
#include "engine/media/Camera.h"
#include "engine/scenefile/FieldReader.h"
#include "engine/scenefile/PartTable.h"
#include "engine/scenefile/SceneLoader.h"

namespace engine {

namespace {

using IndexOf = std::unordered_map<std::string, std::size_t>;

// Parent cycles and the depth limit, in one pass over the objects: each chain is followed up
// only as far as the first object whose depth is already known.
void checkHierarchy(FieldReader& r, const SceneData& scene, const IndexOf& indexOf) {
    // Real depths start at 1 and cannot reach the largest size_t, so both marks can share the
    // depth array.
    constexpr std::size_t kUnknown = 0, kOnPath = static_cast<std::size_t>(-1);
    const std::size_t n = scene.objects.size();
    // The value n, one past the last index, stands for "no parent" and ends the walk below.
    // Unknown parents and objects that name themselves stay at n too: checkScene has already
    // reported them, and a second line would repeat the fault.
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
        // Each object goes onto a path once, because it leaves kUnknown here and never returns to
        // it; this keeps the pass linear.
        while (at < n && depth[at] == kUnknown) {
            depth[at] = kOnPath;
            path.push_back(at);
            at = parentOf[at];
        }
        // The walk met its own path. With A under B, B under C and C under B, the path is A, B, C
        // and the walk stops at B, which the fault names. Replacing every kOnPath mark keeps a
        // later walk from reporting the same cycle again.
        if (at < n && depth[at] == kOnPath) {
            r.errors.push_back(r.label + ": object " + quote(scene.objects[at].name) + " is its own ancestor");
            for (std::size_t k : path) depth[k] = 1;  // what hangs below a cycle is not measured again
            continue;
        }
        // Depths are filled in from the top of the path down. For a path 4, 2, 0 where 0 is a
        // root, above starts at 0 and the objects 0, 2 and 4 get depths 1, 2 and 3.
        std::size_t above = at < n ? depth[at] : 0;
        for (std::size_t k = path.size(); k-- > 0;) {
            depth[path[k]] = ++above;
            if (above > deepestDepth) deepest = path[k], deepestDepth = above;
        }
    }
    // A depth of 64 passes and 65 does not. Only the deepest object is reported, however many
    // chains are too long.
    if (deepestDepth > kMaxHierarchyDepth) {
        r.object = scene.objects[deepest].name;
        r.fault("/objects/" + std::to_string(deepest) + "/parent",
                "the hierarchy is " + std::to_string(deepestDepth) + " objects deep here; at most " +
                    std::to_string(kMaxHierarchyDepth) + " are allowed");
    }
}

}  // namespace

void checkScene(const SceneData& scene, const ComponentRegistry& registry, std::vector<std::string>& errors,
                const World* world, std::string_view sceneName) {
    const std::string& label = scene.label;
    FieldReader r{label, errors, {}};
    // Every name is looked up in this map, built once, so that checking is linear in the number
    // of objects. Objects find each other by exact name, so a name given twice is a fault.
    IndexOf indexOf;
    indexOf.reserve(scene.objects.size());
    for (std::size_t i = 0; i < scene.objects.size(); ++i) {
        const auto& o = scene.objects[i];
        if (o.name.empty()) continue;
        // emplace keeps the first holder of a name, so references to a doubled name resolve to
        // that one. If objects 0 and 3 share a name, the fault is at /objects/3/name and points
        // back to /objects/0.
        const auto [first, fresh] = indexOf.emplace(o.name, i);
        if (!fresh) {
            r.object = o.name;
            r.fault("/objects/" + std::to_string(i) + "/name",
                    "another object is already named " + quote(o.name) + " (/objects/" + std::to_string(first->second) + ")");
        }
    }
    // An object found in the world counts only if it is persistent, since the others do not
    // outlast the current scene. Without a world, only the scene's own names count.
    auto present = [&](const std::string& n) {
        if (indexOf.count(n)) return true;
        if (!world) return false;
        GameObject* g = world->find(n);
        return g && g->persistent();
    };
    for (std::size_t i = 0; i < scene.objects.size(); ++i) {
        auto& o = scene.objects[i];
        r.object = o.name;
        const std::string path = "/objects/" + std::to_string(i);
        if (!o.parent.empty()) {
            // A parent must be in this scene: the index is asked, not present(), so an object kept
            // across loads is refused here.
            if (!indexOf.count(o.parent)) r.fault(path + "/parent", "parent " + quote(o.parent) + " is not in the scene");
            else if (o.parent == o.name) r.fault(path + "/parent", "an object cannot be its own parent");
        }
        // An empty target means the object that holds the part. The target is checked even when
        // the step is empty, and a missing target ends the check, so it gives one line and not a
        // second one about the step.
        auto checkTarget = [&](const std::string& target, const std::string& p, const std::string& step) {
            const std::string receiver = target.empty() ? o.name : target;
            if (!target.empty() && !present(target)) {
                r.fault(p, "target " + quote(target) + " is not in the scene");
                return;
            }
            if (step.empty()) return;
            const auto it = indexOf.find(receiver);
            if (it == indexOf.end()) return;  // kept across loads: its steps are its own business
            // One component that knows the step is enough; a type whose steps() is null offers
            // none.
            for (auto& c : scene.objects[it->second].components)
                if (auto* t = c.type->steps(); t && t->find(step)) return;
            r.fault(p, "step " + quote(step) + " is not a step of any component on " + quote(receiver));
        };
        // Parts whose table entry has no steps function call nothing and are skipped.
        for (const PartFormat& part : partFormats())
            if (const PartRecord* record = o.record(part.kind); record && part.steps)
                for (const std::string& step : part.steps(*record))
                    checkTarget(record->target, path + "/" + part.key, step);
        for (std::size_t c = 0; c < o.components.size(); ++c)
            for (auto& f : o.components[c].fields)
                for (auto& ref : f.refs)
                    if (!present(ref))
                        r.fault(path + "/components/" + std::to_string(c) + "/fields/" + f.spec->name,
                                "object " + quote(ref) + " is not in the scene");
    }
    r.object.clear();
    checkHierarchy(r, scene, indexOf);
    // The scene must show something: a camera of its own, or one kept across loads.
    bool camera = false;
    for (auto& o : scene.objects) camera = camera || o.has(PartKind::Camera);
    // The world is searched only when the scene brings no camera itself.
    if (!camera && world)
        for (GameObject* g : world->objects()) camera = camera || (g->persistent() && g->get<Camera>());
    if (!camera) errors.push_back(label + ": the scene has no camera (an object with a \"camera\" part)");
    for (auto& o : scene.objects)
        for (auto& c : o.components)
            for (auto& anyOf : c.type->parts) {
                // Each entry of parts is a group of alternatives: one kind from the group is
                // enough, but every group must be met. The names are joined for the fault, as in
                // "sprite or mesh".
                bool has = false;
                std::string names;
                for (PartKind k : anyOf) {
                    has = has || o.has(k);
                    names += std::string(names.empty() ? "" : " or ") + partFormat(k).key;
                }
                if (!has)
                    errors.push_back(label + ": object " + quote(o.name) + " carries " + c.type->name + " but has no " + names);
            }
    // Each type's needs once, in the order the types first appear in the file.
    std::set<const ComponentType*> typesSeen;
    for (auto& o : scene.objects)
        for (auto& c : o.components) {
            // Types are compared by pointer, so ten components of one type have their needs
            // checked once.
            if (!typesSeen.insert(c.type).second) continue;
            for (auto& need : registry.needsOf(*c.type))
                if (!present(need))
                    errors.push_back(label + ": object " + quote(need) + " needed by " + c.type->name + " is missing");
        }
    // Without a scene name, as when parseScene is called without one, these rules are not applied.
    if (!sceneName.empty())
        for (const std::string& carried : registry.carriedBy(std::string(sceneName))) {
            bool found = false;
            for (auto& o : scene.objects)
                for (auto& c : o.components) found = found || c.type->name == carried;
            if (!found)
                errors.push_back(label + ": the scene " + quote(sceneName) + " must carry a " + carried +
                                 " component, and no object has one");
        }
}

// Gives pairs of receiver and step in file order, with repeats kept and empty steps left out. An
// empty target becomes the object's own name, as in checkTarget.
std::vector<std::pair<std::string, std::string>> buttonSteps(const SceneData& scene) {
    std::vector<std::pair<std::string, std::string>> out;
    for (auto& o : scene.objects)
        for (const PartFormat& part : partFormats())
            if (const PartRecord* record = o.record(part.kind); record && part.steps)
                for (const std::string& step : part.steps(*record))
                    if (!step.empty()) out.push_back({record->target.empty() ? o.name : record->target, step});
    return out;
}

}  // namespace engine
