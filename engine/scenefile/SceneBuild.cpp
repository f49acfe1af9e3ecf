// The last step of loading a scene: its checked objects built into the world, each part by its
// entry in the part table, the components last so that every reference resolves.
#include <unordered_map>

#include "engine/core/World.h"
#include "engine/media/Material.h"
#include "engine/media/ParticleLook.h"
#include "engine/scenefile/PartTable.h"
#include "engine/scenefile/SceneData.h"
#include "engine/scenefile/SceneLoader.h"

namespace engine {

namespace {

class SceneLinks : public PartLinks {
public:
    SceneLinks(World& world, const SceneData& scene, const std::unordered_map<std::string, GameObject*>& byName)
        : world_(world), scene_(scene), byName_(byName) {}
    GameObject* lookup(const std::string& n) const {
        if (auto it = byName_.find(n); it != byName_.end()) return it->second;
        return world_.find(n);
    }
    ObjectRef object(const std::string& n) override {
        GameObject* o = lookup(n);
        return o ? o->ref() : ObjectRef{};
    }
    // A material the world holds already stays as it is; one read with the scene joins the world.
    // (A scene parsed without its loader has not read its material files: its materials start
    // with the default values.)
    std::shared_ptr<Material> material(const std::string& name) override {
        if (name.empty()) return nullptr;
        Materials& all = Materials::of(world_);
        if (auto m = all.find(name)) return m;
        if (auto it = scene_.materials.find(name); it != scene_.materials.end()) return all.add(it->second);
        Material m;
        m.name = name;
        return all.add(m);
    }

private:
    World& world_;
    const SceneData& scene_;
    const std::unordered_map<std::string, GameObject*>& byName_;
};

}  // namespace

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
    SceneLinks links(world, scene, byName);
    // Looks read with the scene join the world's; those it holds already stay as they are.
    if (!scene.looks.empty()) {
        ParticleLooks& looks = ParticleLooks::of(world);
        for (const auto& [name, look] : scene.looks) looks.add(name, look);
    }
    for (std::size_t i = 0; i < scene.objects.size(); ++i) {
        const auto& spec = scene.objects[i];
        GameObject& o = *made[i];
        o.setTag(spec.tag);
        if (!spec.parent.empty()) o.setParent(links.lookup(spec.parent), false);
        o.setLocalPosition(spec.position);
        o.setLocalEulerAngles(spec.rotation);
        o.setLocalScale(spec.scale);
        for (const PartFormat& part : partFormats())
            if (const PartRecord* record = spec.record(part.kind)) part.build(o, *record, links);
    }
    // Active flags after the hierarchy is whole, components last so that every reference resolves.
    for (std::size_t i = 0; i < scene.objects.size(); ++i) made[i]->setActive(scene.objects[i].active);
    for (GameObject* o : made)
        for (const PartFormat& part : partFormats())
            if (part.awake) part.awake(*o);
    for (std::size_t i = 0; i < scene.objects.size(); ++i) {
        for (auto& cs : scene.objects[i].components) {
            auto c = cs.type->make();
            for (auto& f : cs.fields) {
                FieldInput v = f.value;
                if (f.spec->type == FieldType::Object && !f.refs.empty()) v.object = links.object(f.refs.front());
                if (f.spec->type == FieldType::ObjectList)
                    for (auto& n : f.refs) v.objects.push_back(links.object(n));
                f.spec->set(*c, v);
            }
            c->setEnabled(cs.enabled);  // before it is attached: a disabled one never starts early
            made[i]->attach(std::move(c), cs.type->name);
        }
    }
}

}  // namespace engine
