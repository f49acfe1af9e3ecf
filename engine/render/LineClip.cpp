/*
 * Bounds the length of lines by building a rectangle round the letterboxed game screen and
 * shortening segments, in place, to the part inside it.
 */
#include "engine/render/LineClip.h"

#include <cmath>

namespace engine {

ClipRect lineClipRect(const Letterbox& box) {
    return {box.x - box.width, box.y - box.height, box.x + 2 * box.width, box.y + 2 * box.height};
}

bool clipSegment(const ClipRect& r, float& x0, float& y0, float& x1, float& y1) {
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) return false;
    if (r.contains(x0, y0) && r.contains(x1, y1)) return true;
    // Liang and Barsky's cut, in doubles: the far end of a huge line loses no precision on the way.
    const double dx = static_cast<double>(x1) - x0, dy = static_cast<double>(y1) - y0;
    // The part kept runs from t0 to t1 along the segment: crossings inwards raise t0, crossings
    // outwards lower t1, and nothing is left once they pass each other.
    double t0 = 0, t1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 - static_cast<double>(r.left), static_cast<double>(r.right) - x0,
                         y0 - static_cast<double>(r.top), static_cast<double>(r.bottom) - y0};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) {
            if (t > t1) return false;
            if (t > t0) t0 = t;
        } else {
            if (t < t0) return false;
            if (t < t1) t1 = t;
        }
    }
    // Copied first, because x0 and y0 are overwritten before the far end is worked out from the
    // old start.
    const double ax = x0, ay = y0;
    x0 = static_cast<float>(ax + t0 * dx);
    y0 = static_cast<float>(ay + t0 * dy);
    x1 = static_cast<float>(ax + t1 * dx);
    y1 = static_cast<float>(ay + t1 * dy);
    return true;
}

}  // namespace engine
