#pragma once
// Draws a frame of the world on the page's canvas (Canvas 2D): black bars around the game's 16:9
// screen, the camera's background colour on it, the draw list (sprites with their tint, UI images
// with their fill and run-time pictures, particles, captions), clipped to the screen, then the ad
// panels. The frame is written as one list of drawing commands and handed to browser.js in one
// call. Pictures are the browser's images of the art files, rasterised by the browser at the size
// they are drawn (on the size ladder), so the canvas can have any size and pixel density. A name
// with no file draws a coloured rounded box and logs one warning. What has not changed for two
// frames (and has nothing that changed under it) is drawn once into a backdrop canvas and copied
// from there (engine/render/Backdrop.h decides what), so a still sky and ground cost one copy.
// Meshes and turned pictures with a texture offset are triangles, each drawn with its picture
// mapped onto it and the average of its corners' colours over it (Canvas 2D has no colour per
// corner).
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/ads/AdOverlay.h"
#include "engine/render/Backdrop.h"
#include "engine/render/DrawList.h"
#include "engine/render/Letterbox.h"
#include "engine/render/MeshShading.h"
#include "engine/render/OutputQuad.h"

namespace engine {

class Log;
class ParticleSystem;
class World;
struct Picture;

class CanvasRenderer {
public:
    explicit CanvasRenderer(Log& log) : log_(log) {}
    // A frame into a canvas of `width` x `height` pixels, laid out as the overlay last laid it out
    // (AdOverlay::layOut): the view where it put it, the backdrop around, its adverts on top.
    void draw(const World& world, const ParticleSystem& particles, const AdOverlay& ads, int width, int height);
    // Readies the pictures of `scene` (a scene about to start, built but not run) at the sizes its
    // first frame draws them in a canvas of `width` x `height`, rasterising for `milliseconds` at
    // most, and keeps those already made. True when all are ready.
    bool prepare(const World& scene, const Letterbox& view, double milliseconds);
    const PixelMapping& mapping() const { return mapping_; }
    std::size_t itemsDrawn() const { return itemsDrawn_; }

private:
    int nameId(const std::string& text);
    // The name of a picture of the art, for the browser to draw (a name with no file warns once).
    int artId(const std::string& name);
    int pictureSlot(const Picture& picture);
    void sprite(const DrawItem& item);
    void caption(const DrawItem& item);
    void particles(const DrawItem& item, const ParticleSystem& particles);
    void mesh(const DrawItem& item);
    void shifted(const DrawItem& item, const SpriteQuad& q, int name, int rasterWidth, int rasterHeight);
    void triangles(const std::vector<TexturedVertex>& triangles, int name, int rasterWidth, int rasterHeight, bool world);
    void adPanels(const Letterbox& page, const AdPanels& ads);
    void drawAroundView(const std::vector<DrawItem>& around, Color background, const ParticleSystem& particles, int width,
                    int height);
    void put(std::initializer_list<float> values) { commands_.insert(commands_.end(), values); }
    void item(const DrawItem& item, const ParticleSystem& particles);
    void prepare(const DrawItem& item);

    Log& log_;
    PixelMapping mapping_;
    std::size_t itemsDrawn_ = 0;
    std::vector<float> commands_;
    std::unordered_map<std::string, int> names_;
    std::unordered_set<int> artChecked_;
    std::unordered_set<std::string> warnedArt_;
    struct PictureEntry {
        int slot = 0;
        std::int64_t lastDrawn = 0;
    };
    std::unordered_map<std::uint64_t, PictureEntry> pictures_;  // by Picture::id
    int nextPictureSlot_ = 1;
    std::int64_t frames_ = 0;
    BackdropCache backdrop_;
    std::size_t backdropItems_ = 0;

public:
    // How many items of the last frame came from the backdrop.
    std::size_t itemsFromBackdrop() const { return backdropItems_; }
};

}  // namespace engine
