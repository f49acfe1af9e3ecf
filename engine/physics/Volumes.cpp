/*
 * Places a box volume in the world from its object's scale, rotation and position, as an upright
 * box around the turned one or as a test of a point against the turned box itself.
 */
#include "engine/physics/Volumes.h"

#include <cmath>

#include "engine/core/World.h"

namespace engine {

void frameParts(const GameObject& object, const BoxVolume& volume, Vec3& offset, Vec3& extent) {
    const Vec3 s = object.lossyScale();
    // Without the absolute values a negative scale or size would put the box's minimum above its
    // maximum.
    const Vec3 half{std::fabs(volume.size.x * s.x) / 2, std::fabs(volume.size.y * s.y) / 2,
                    std::fabs(volume.size.z * s.z) / 2};
    const float a = object.worldAngleZ() * kDegToRad;
    const float c = std::fabs(std::cos(a)), sn = std::fabs(std::sin(a));
    offset = object.worldRotation() * scaled(s, volume.center);
    // Half sizes 2 by 1 become 1 by 2 at 90 degrees and about 2.12 each way at 45.
    extent = {half.x * c + half.y * sn, half.x * sn + half.y * c, half.z};
}

WorldBox worldBox(const GameObject& object, const BoxVolume& volume) {
    Vec3 offset, ext;
    frameParts(object, volume, offset, ext);
    const Vec3 centre = object.position() + offset;
    return {centre - ext, centre + ext};
}

bool containsPoint(const GameObject& object, const BoxVolume& volume, float x, float y) {
    const Vec3 s = object.lossyScale();
    const Vec3 centre = object.position() + object.worldRotation() * scaled(s, volume.center);
    // The point is turned back about the box's centre, so the unturned half sizes apply; edges
    // count as inside.
    const float a = -object.worldAngleZ() * kDegToRad;
    const float dx = x - centre.x, dy = y - centre.y;
    const float lx = dx * std::cos(a) - dy * std::sin(a);
    const float ly = dx * std::sin(a) + dy * std::cos(a);
    return std::fabs(lx) <= std::fabs(volume.size.x * s.x) / 2 && std::fabs(ly) <= std::fabs(volume.size.y * s.y) / 2;
}

}  // namespace engine
