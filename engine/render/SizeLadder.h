#pragma once
// The sizes in pixels that pictures, text and particles are rasterised at: exactly the wanted size
// up to 16 pixels, then the next rung of a ladder of sizes about 9% apart (eight rungs to each
// doubling), so that something whose size keeps changing reuses a few rasterisations instead of
// making one a frame. Nothing is rasterised larger than kMaxRasterSize on a side.
namespace engine {

inline constexpr int kMaxRasterSize = 4096;

int ladderSize(float pixels);

}  // namespace engine
