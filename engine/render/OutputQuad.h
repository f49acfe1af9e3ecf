#pragma once
// Where one item of the draw list lands in output pixels, for every backend: a sprite or UI image
// as a picture of its whole size, of which the part shown (a UI image filled from the left) is
// drawn, centred, turned and mirrored; a caption as letters of a height, stretched across; a
// streak particle as a short line along its flight.
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/Letterbox.h"
#include "engine/render/MeshShading.h"

namespace engine {

struct Particle;

struct SpriteQuad {
    bool visible = false;      // named (or a run-time picture), at least half a pixel each way
    float pictureWidth = 0;    // the whole picture in output pixels: the size to rasterise it at
    float pictureHeight = 0;
    float shown = 1;           // share of the picture's width drawn, from its left
    Vec3 center{};             // of the part drawn, in output pixels (origin top left)
    float width = 0;           // of the part drawn
    float height = 0;
    float angle = 0;           // degrees, counter-clockwise on the screen
    bool flipX = false;
    bool flipY = false;
};
SpriteQuad spriteQuad(const DrawItem& item, const PixelMapping& mapping);

struct CaptionQuad {
    bool visible = false;  // has text, letters at least two pixels high
    Vec3 center{};
    float letterHeight = 0;  // output pixels
    float stretch = 1;       // horizontal stretch of the letters (the scales' ratio)
    float angle = 0;
};
CaptionQuad captionQuad(const DrawItem& item, const PixelMapping& mapping);

// A streak particle `size` output pixels thick, centred on `center`: a line four sizes long along
// its flight (straight up when it stands still).
struct StreakLine {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float ux = 0, uy = 1;  // the line's direction in output pixels
};
StreakLine streakLine(const Particle& particle, Vec3 center, float size);

// A fork of lightning from a bolt particle's place (`top`, output pixels): a jagged line twice the
// particle's `size` long, straight down, with one short branch, and the width of its bright core
// (its halo is twice that and one more). The zigzag is the particle's own (from its phase), so a
// bolt keeps its shape while it flickers.
struct BoltLine {
    static constexpr int kSegments = 7;
    Vec3 points[kSegments + 1];
    Vec3 branchFrom{}, branchTo{};
    int core = 1;
};
BoltLine boltLine(const Particle& particle, Vec3 top, float size);

// An upright picture of `textureWidth` x `textureHeight` pixels drawn over `width` x `height`
// output pixels round `center`, its texture shifted by a material's `offset` (in [0, 1)) and
// wrapped: up to four plain copies of parts of the picture, cut where it wraps (across, it moves
// left by the offset; up the picture, it moves down). Source rectangles in picture pixels (first
// row at the top), destinations in output pixels.
struct ShiftedPiece {
    int srcX = 0, srcY = 0, srcW = 0, srcH = 0;
    float x = 0, y = 0, w = 0, h = 0;
};
// The same picture turned (degrees) or mirrored, as two triangles in output pixels with texture
// coordinates over the whole picture (v upwards), for wrapOffset (MeshShading.h) to cut.
std::vector<TexturedVertex> pictureTriangles(Vec3 center, float width, float height, float angle, bool flipX, bool flipY,
                                             Color tint);
std::vector<ShiftedPiece> shiftedPieces(Vec3 center, float width, float height, Vec2 offset, int textureWidth,
                                        int textureHeight);

}  // namespace engine
