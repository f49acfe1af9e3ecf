#pragma once
// Draws a frame of the world into an SDL renderer: black bars around the game's 16:9 screen, the
// camera's background colour on it, then the draw list (sprites with their tint, UI images with
// their fill, particles, captions, meshes with their front faces lit; a material's texture offset
// shifts a sprite's picture, wrapping), clipped to the screen. Pictures come from the ArtLibrary at
// the size they are drawn, so the window can have any size and pixel density. What has not
// changed for two frames (and has nothing that changed under it) is kept in a backdrop texture
// and copied from there (engine/render/Backdrop.h decides what), so a still sky and ground cost
// one copy a frame. What lies wholly off the screen is not drawn, but its picture is kept ready.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/sdl/ParticleArt.h"
#include "engine/render/Backdrop.h"
#include "engine/render/DrawList.h"
#include "engine/render/Letterbox.h"
#include "engine/render/LineClip.h"
#include "engine/render/MeshShading.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;

namespace engine {

class ArtLibrary;
class ParticleSystem;
class TextLibrary;
class World;
struct Picture;

class Renderer {
public:
    Renderer(SDL_Renderer* renderer, ArtLibrary& art, TextLibrary& text);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void draw(const World& world, const ParticleSystem& particles);
    // Where the game's view goes on the output (engine/render/ScreenLayout.h); without one, the
    // view is letterboxed in the whole output. The output around it shows the scene's backdrop.
    void setView(std::optional<Letterbox> view) { view_ = view; }
    // How the last frame mapped the world to output pixels.
    const PixelMapping& mapping() const { return mapping_; }
    std::size_t itemsDrawn() const { return itemsDrawn_; }
    // How many items of the last frame came from the backdrop.
    std::size_t itemsFromBackdrop() const { return backdropItems_; }
    // Off: draw() draws every item and leaves the backdrop and the picture caches as they are, so
    // a second draw of the same frame shows what the backdrop must match, pixel for pixel.
    void setBackdrop(bool on) { backdropEnabled_ = on; }
    // Readies the pictures of `scene` (a scene about to start, built but not run) at the sizes its
    // first frame draws them with its view at `view` on this output, rasterising until `seconds`
    // are spent, and keeps those already made. True when all are ready.
    bool prepare(const World& scene, double seconds, const Letterbox& view);

private:
    // Drawing goes into the backdrop texture (made at the output's size); false when this
    // renderer cannot draw into textures.
    bool targetBackdrop(int ow, int oh);
    void drawItem(const DrawItem& item, const ParticleSystem& particles);
    void drawBackground(const SDL_Rect& screen, Color bg);
    void drawSprite(const DrawItem& item);
    void drawCaption(const DrawItem& item);
    void drawParticles(const DrawItem& item, const ParticleSystem& particles);
    void drawMesh(const DrawItem& item);
    // A sprite whose material shifts its picture.
    // `tint`: what of the item's tint its texture does not have already.
    void drawShifted(const DrawItem& item, SDL_Texture* texture, int textureW, int textureH, float width, float height,
                     Color tint);
    // Triangles (every three corners one) in world units, or already in output pixels.
    void drawTriangles(const std::vector<TexturedVertex>& triangles, SDL_Texture* texture, bool toOutput);
    // A texture of a picture made at run time, made once and let go when it is not drawn for a while.
    SDL_Texture* pictureTexture(const Picture& picture);
    void forgetUnusedPictures();
    // A line cut to the rectangle round the screen (engine/render/LineClip.h).
    void drawLine(const ClipRect& clip, float x0, float y0, float x1, float y1);
    void drawBolt(const Particle& particle, const ParticleSprite& glow, Vec3 top, float size, float alpha);
    void keepPicture(const DrawItem& item);
    void keepHiddenPictures(const World& world);
    void drawAroundView(const std::vector<DrawItem>& list, Color bg, const ParticleSystem& particles, int ow, int oh);

    SDL_Renderer* renderer_;
    ArtLibrary& art_;
    TextLibrary& text_;
    PixelMapping mapping_;
    std::optional<Letterbox> view_;
    std::size_t itemsDrawn_ = 0;
    ParticleArt particleArt_;
    struct PictureEntry {
        SDL_Texture* texture = nullptr;
        std::int64_t lastDrawn = 0;
    };
    std::unordered_map<std::uint64_t, PictureEntry> pictureTextures_;  // by Picture::id
    std::int64_t framesDrawn_ = 0;
    BackdropCache backdropCache_;
    SDL_Texture* backdrop_ = nullptr;
    int backdropW_ = 0, backdropH_ = 0;
    std::size_t backdropItems_ = 0;
    std::int64_t refinedSeen_ = 0;  // the art's refined() when the backdrop was last checked
    // The scenes whose pictures the library is told are wanted: the one drawn, the one readied.
    struct SceneSeen {
        const World* world = nullptr;
        int loads = -1;
        std::string name;
        bool operator==(const SceneSeen&) const = default;
    };
    SceneSeen shown_, upcoming_;
    void tellWanted(const World& world, SceneSeen& seen, int role);
    bool backdropEnabled_ = true;
    bool backdropTargets_ = true;
};

}  // namespace engine
