#pragma once
// The backdrop: most of a picture (sky, ground, field, resting tools) holds still for many frames.
// The items drawn the same way as on the last frame go into a backdrop, drawn once and copied from
// then on, as long as nothing that changed lies under them: a moving item that does not touch a
// still one can be drawn after it without changing a single pixel. This is the bookkeeping of it,
// for every backend; the backend keeps the backdrop's pixels (the desktop: a render target).
//
// Per frame: plan() says which items are still and whether to reuse the backdrop, build it anew
// from those items, or draw everything; paint() then walks the plan with the backend's own
// drawing (a BackdropPainter), the same walk on every backend, so that they draw the same pixels.
// A Build that the backend cannot draw into a picture of its own draws everything instead. Particles are
// never still; a mesh is still while its mesh, its revision and its whole turn in space are; a
// change of output size, camera or background colour starts afresh. An item wholly
// off the screen draws nothing and changes nothing: it is left out of the bookkeeping (and need not
// be drawn) however it moves. Items are compared as they are drawn, each colour channel of their
// tint in 256 steps, so an alpha that climbs past 1 is no change.
#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/Letterbox.h"

namespace engine {

class ParticleSystem;

// Output pixels an item may touch; empty when it draws nothing.
struct OutputBounds {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    bool overlaps(const OutputBounds& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};
// With a margin of two pixels around what the item draws (a caption: the widest its letters can be).
OutputBounds boundsOf(const DrawItem& item, const PixelMapping& mapping, const ParticleSystem& particles);
// The game's screen in the output, in whole pixels as the backend clips to it.
OutputBounds screenBounds(const PixelMapping& mapping);

// What a frame is drawn into and seen through: output size, camera and background colour.
struct FrameKey {
    int w = -1, h = -1;
    float camX = 0, camY = 0, size = 0, r = 0, g = 0, b = 0;
    static FrameKey of(int outputWidth, int outputHeight, const PixelMapping& mapping, Color background);
    bool operator==(const FrameKey&) const = default;
};

// How a backend draws what paint() asks for, into its output or, between beginBackdrop() and
// endBackdrop(), into its backdrop.
class BackdropPainter {
public:
    virtual ~BackdropPainter() = default;
    // Clears to black and fills the game's screen with the background colour, drawing clipped
    // to the screen from then on.
    virtual void background() = 0;
    // Draws item i of the draw list.
    virtual void item(std::size_t i) = 0;
    // Item i lies wholly off the screen: nothing to draw, but its picture is kept ready.
    virtual void keep(std::size_t i) = 0;
    // False when the backend cannot draw into a backdrop (nothing was drawn then).
    virtual bool beginBackdrop() = 0;
    virtual void endBackdrop() = 0;
    // Puts the backdrop, which holds `items` of the list, on the output.
    virtual void copyBackdrop(std::size_t items) = 0;
};

class BackdropCache {
public:
    // Fewer still items than this are drawn directly: a backdrop would not save anything.
    static constexpr std::size_t kMinItems = 2;
    enum class Use { DrawAll, Reuse, Build };
    struct Plan {
        Use use = Use::DrawAll;
        std::vector<std::size_t> still;  // the backdrop's items, in drawing order
        std::vector<bool> inBackdrop;    // per item of the list
        std::vector<bool> offScreen;     // per item: wholly off the screen, nothing to draw
    };
    // `bounds` holds boundsOf() of every item of `list`; `screen` is screenBounds().
    Plan plan(const std::vector<DrawItem>& list, const std::vector<OutputBounds>& bounds, const OutputBounds& screen,
              const FrameKey& frame);
    // The backend has drawn the still items of the last Build plan into its backdrop.
    void built();
    // What the backdrop holds no longer looks as it would now (a picture in it was painted anew,
    // sharper): the next still frame draws it again.
    void invalidate() { backdropValid_ = false; }
    // Draws a frame as the plan says: the backdrop built when asked (built() follows), then either
    // the backdrop and every item not in it, or the background and every item; items off the
    // screen, and those a reused backdrop holds, are kept, not drawn. A plan of DrawAll with offScreen all false draws everything.
    void paint(const Plan& plan, BackdropPainter& painter);

private:
    struct ItemKey {
        std::uint64_t object = 0;
        int kind = 0;
        std::size_t name = 0;
        std::array<float, 14> v{};
        bool operator==(const ItemKey& o) const {
            return object == o.object && kind == o.kind && name == o.name && v == o.v;
        }
    };
    static ItemKey keyOf(const DrawItem& item);

    std::unordered_map<std::uint64_t, ItemKey> lastSeen_;
    std::vector<ItemKey> lastStillKeys_;
    FrameKey lastFrame_;
    std::vector<ItemKey> backdropKeys_;
    FrameKey backdropFrame_;
    bool backdropValid_ = false;
};

}  // namespace engine
