#include "engine/render/SizeLadder.h"

#include <algorithm>
#include <cmath>

namespace engine {

int ladderSize(float pixels) {
    if (!(pixels > 1)) return 1;
    if (pixels <= 16) return static_cast<int>(std::ceil(pixels));
    // A huge size (a scene that scales a sprite a billion times) must not overflow the rung.
    if (!(pixels < kMaxRasterSize)) return kMaxRasterSize;
    const double rung = std::ceil(8.0 * std::log2(static_cast<double>(pixels)) - 1e-6);
    const int v = static_cast<int>(std::ceil(std::exp2(rung / 8.0) - 1e-6));
    return std::min(v, kMaxRasterSize);
}

}  // namespace engine
