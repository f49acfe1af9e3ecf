#pragma once
// Draws a frame of the world into an SDL renderer: black bars around the game's 16:9 screen, the
// camera's background colour on it, then the draw list (sprites with their tint, UI images with
// their fill, particles, captions), clipped to the screen. Pictures come from the ArtLibrary at
// the size they are drawn, so the window can have any size and pixel density.
#include <cstddef>

#include "engine/backend/sdl/DrawList.h"
#include "engine/backend/sdl/Letterbox.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class ArtLibrary;
class ParticleSystem;
class TextLibrary;
class World;
enum class ParticleShape;

class Renderer {
public:
    Renderer(SDL_Renderer* renderer, ArtLibrary& art, TextLibrary& text);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void draw(const World& world, const ParticleSystem& particles);
    // How the last frame mapped the world to output pixels.
    const PixelMapping& mapping() const { return mapping_; }
    std::size_t itemsDrawn() const { return itemsDrawn_; }

private:
    void drawSprite(const DrawItem& item, bool filled);
    void drawCaption(const DrawItem& item);
    void drawParticles(const DrawItem& item, const ParticleSystem& particles);
    SDL_Texture* particleTexture(ParticleShape shape);

    SDL_Renderer* renderer_;
    ArtLibrary& art_;
    TextLibrary& text_;
    PixelMapping mapping_;
    std::size_t itemsDrawn_ = 0;
    SDL_Texture* particleTextures_[5] = {};
};

}  // namespace engine
