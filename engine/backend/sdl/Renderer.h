#pragma once
// Draws a frame of the world into an SDL renderer: black bars around the game's 16:9 screen, the
// camera's background colour on it, then the draw list (sprites with their tint, UI images with
// their fill, particles, captions), clipped to the screen. Pictures come from the ArtLibrary at
// the size they are drawn, so the window can have any size and pixel density. What has not
// changed for two frames (and has nothing that changed under it) is kept in a backdrop texture
// and copied from there, so a still sky and ground cost one copy a frame.
#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>
#include <map>
#include <tuple>

#include "engine/backend/sdl/DrawList.h"
#include "engine/backend/sdl/Letterbox.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;

namespace engine {

class ArtLibrary;
class ParticleSystem;
struct Particle;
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
    // How many items of the last frame came from the backdrop.
    std::size_t itemsFromBackdrop() const { return backdropItems_; }
    // Off: draw() draws every item and leaves the backdrop and the picture caches as they are, so
    // a second draw of the same frame shows what the backdrop must match, pixel for pixel.
    void setBackdrop(bool on) { backdropEnabled_ = on; }

private:
    struct ItemKey {
        std::uint64_t object = 0;
        int kind = 0;
        std::size_t name = 0;
        std::array<float, 12> v{};
        bool operator==(const ItemKey& o) const {
            return object == o.object && kind == o.kind && name == o.name && v == o.v;
        }
    };
    // Output pixels an item may touch; empty when it draws nothing.
    struct Bounds {
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        bool overlaps(const Bounds& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    };
    struct FrameKey {
        int w = -1, h = -1;
        float camX = 0, camY = 0, size = 0, r = 0, g = 0, b = 0;
        bool operator==(const FrameKey&) const = default;
    };
    static constexpr std::size_t kBackdropMinItems = 2;
    static ItemKey keyOf(const DrawItem& item);
    Bounds boundsOf(const DrawItem& item, const ParticleSystem& particles) const;
    bool buildBackdrop(const std::vector<DrawItem>& list, const std::vector<std::size_t>& items, const SDL_Rect& screen,
                       Color bg, const ParticleSystem& particles, int ow, int oh);
    void drawItem(const DrawItem& item, const ParticleSystem& particles);
    void drawBackground(const SDL_Rect& screen, Color bg);
    void drawSprite(const DrawItem& item, bool filled);
    void drawCaption(const DrawItem& item);
    void drawParticles(const DrawItem& item, const ParticleSystem& particles);
    void drawBolt(const Particle& particle, Vec3 top, float size, float alpha);
    void keepPicture(const DrawItem& item);
    // A particle's shape at a size in pixels (and a turn in steps of 9 degrees), made once.
    SDL_Texture* particleTexture(ParticleShape shape, int px, int turn);

    SDL_Renderer* renderer_;
    ArtLibrary& art_;
    TextLibrary& text_;
    PixelMapping mapping_;
    std::size_t itemsDrawn_ = 0;
    std::map<std::tuple<int, int, int>, SDL_Texture*> particleTextures_;
    std::unordered_map<std::uint64_t, ItemKey> lastSeen_;
    std::vector<ItemKey> lastStillKeys_;
    FrameKey lastFrame_;
    SDL_Texture* backdrop_ = nullptr;
    int backdropW_ = 0, backdropH_ = 0;
    std::vector<ItemKey> backdropKeys_;
    FrameKey backdropFrame_;
    bool backdropValid_ = false;
    std::size_t backdropItems_ = 0;
    bool backdropEnabled_ = true;
    bool backdropTargets_ = true;
};

}  // namespace engine
