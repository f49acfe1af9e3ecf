#pragma once
// Shared materials. A material is named once (assets/materials/NAME.json) and shared by every
// sprite and mesh that names it: changing it, its texture offset above all, changes how all of
// them are drawn. Materials belong to the world and outlive scene loads, like the assets they are;
// the first scene that names one brings it in with the values of its file.
//
// The texture offset shifts the art of everything drawn with the material, wrapping round: at an
// offset of (0.25, 0) the left edge of a sprite shows the picture a quarter of the way in, and the
// part that slides off the left comes back on the right. Offsets are in widths and heights of the
// picture; only their fractional part matters.
#include <map>
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class World;

struct Material {
    std::string name;
    std::string art;            // the main texture (for meshes; a sprite keeps its own art)
    Color color{1, 1, 1, 1};    // multiplies the tint of what is drawn with it
    Vec2 offset{};              // the main texture's offset
};

class Materials {
public:
    static constexpr const char* kServiceName = "Materials";
    // The world's materials, made on first use.
    static Materials& of(World& world);
    // The material of that name, or null.
    std::shared_ptr<Material> find(const std::string& name) const;
    // Brings a material into the world; one already there of that name is kept as it is (its
    // state is shared by everything that uses it) and returned.
    std::shared_ptr<Material> add(const Material& material);
    std::size_t count() const { return byName_.size(); }

private:
    std::map<std::string, std::shared_ptr<Material>> byName_;
};

// The fractional part of a texture coordinate, in [0, 1): how an offset wraps.
float wrapUnit(float v);

}  // namespace engine
