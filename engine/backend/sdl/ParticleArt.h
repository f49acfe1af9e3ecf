#pragma once
// The pictures particles are drawn with on the desktop: white shapes (dot, soft glow, star, ring),
// painted with cairo once per size and turn (engine/render/ParticleSystem.h chooses them) and kept
// as textures; the renderer tints them with each particle's colour.
#include <map>
#include <tuple>

#include "engine/render/ParticleSystem.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class ParticleArt {
public:
    explicit ParticleArt(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~ParticleArt();
    ParticleArt(const ParticleArt&) = delete;
    ParticleArt& operator=(const ParticleArt&) = delete;

    // Null when the texture cannot be made.
    SDL_Texture* texture(const ParticleSprite& sprite);

private:
    SDL_Renderer* renderer_;
    std::map<std::tuple<int, int, int>, SDL_Texture*> textures_;
};

}  // namespace engine
