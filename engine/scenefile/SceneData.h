#pragma once
// A scene as its file gives it, read and checked: what parseScene and SceneLoader::prepare give
// back and instantiateScene builds. Each object keeps its parts by kind (see PartTable.h) and its
// components with the fields the file sets.
#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Part.h"
#include "engine/core/SceneSource.h"
#include "engine/media/Material.h"
#include "engine/media/ParticleLook.h"
#include "engine/scenefile/ComponentRegistry.h"
#include "engine/scenefile/PartTable.h"

namespace engine {

struct ObjectSpec {
    std::string name;
    std::string tag = "Untagged";
    std::string parent;
    bool active = true;
    Vec3 position{}, rotation{}, scale{1, 1, 1};
    std::array<std::unique_ptr<PartRecord>, static_cast<std::size_t>(PartKind::Count)> parts;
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

    const PartRecord* record(PartKind kind) const { return parts[static_cast<std::size_t>(kind)].get(); }
    bool has(PartKind kind) const { return record(kind) != nullptr; }
    template <class P>
    const P* part() const {
        const PartRecord* r = record(P::kKind);
        return r ? &static_cast<const PartRecordOf<P>&>(*r).part : nullptr;
    }
};

struct SceneData : SceneBlueprint {
    std::string label;
    std::vector<ObjectSpec> objects;
    // The materials its sprites and meshes name, with the values of their files (those the world
    // already holds are not read again).
    std::set<std::string> materialNames;
    std::map<std::string, Material> materials;
    // The particle looks its emitters name that the world did not hold, with the values of their files.
    std::map<std::string, ParticleLook> looks;
};

}  // namespace engine
