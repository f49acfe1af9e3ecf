/*
 * Turns Euler angles into rotation matrices and back. fromEuler and toEuler share one axis order
 * and sign convention, so a change to either must be mirrored in the other. Angles read back are
 * normalized, so a round trip can return a different triple for the same rotation.
 */
#include "engine/core/Math.h"

namespace engine {

float normalizedAngle(float degrees) {
    // fmod keeps the sign of its input: 725 gives 5, but -90 stays -90 until the next line makes
    // it 270.
    float a = std::fmod(degrees, 360.f);
    if (a < 0) a += 360.f;
    if (a >= 360.f) a -= 360.f;  // fmod of a tiny negative can round up to 360
    // Readings of angles that are a hair below a whole turn come back as 0, as a user expects.
    if (360.f - a < 1e-4f) a = 0;
    return a;
}

Vec3 normalizedAngles(Vec3 d) { return {normalizedAngle(d.x), normalizedAngle(d.y), normalizedAngle(d.z)}; }

Mat3 Mat3::fromEuler(Vec3 d) {
    const float cx = std::cos(d.x * kDegToRad), sx = std::sin(d.x * kDegToRad);
    const float cy = std::cos(d.y * kDegToRad), sy = std::sin(d.y * kDegToRad);
    const float cz = std::cos(d.z * kDegToRad), sz = std::sin(d.z * kDegToRad);
    Mat3 rx{{1, 0, 0, 0, cx, -sx, 0, sx, cx}};
    Mat3 ry{{cy, 0, sy, 0, 1, 0, -sy, 0, cy}};
    Mat3 rz{{cz, -sz, 0, sz, cz, 0, 0, 0, 1}};
    return ry * (rx * rz);
}

Vec3 Mat3::toEuler() const {
    // R = Ry * Rx * Rz: m[5] = -sin(x).
    float sx = -m[5];
    // Rounding in multiplied matrices can push this just past 1, where asin would return NaN.
    if (sx > 1) sx = 1;
    if (sx < -1) sx = -1;
    const float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.99999f) {
        y = std::atan2(m[2], m[8]);
        z = std::atan2(m[3], m[4]);
    } else {
        // Near x = ±90 y and z turn about the same axis, so y takes the whole turn: (90, 50, 20)
        // reads back as (90, 30, 0).
        y = std::atan2(-m[6], m[0]);
        z = 0;
    }
    return normalizedAngles({x / kDegToRad, y / kDegToRad, z / kDegToRad});
}

Mat3 Mat3::operator*(const Mat3& o) const {
    Mat3 r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.m[i * 3 + j] = m[i * 3] * o.m[j] + m[i * 3 + 1] * o.m[3 + j] + m[i * 3 + 2] * o.m[6 + j];
    return r;
}

Vec3 Mat3::operator*(Vec3 v) const {
    return {m[0] * v.x + m[1] * v.y + m[2] * v.z, m[3] * v.x + m[4] * v.y + m[5] * v.z,
            m[6] * v.x + m[7] * v.y + m[8] * v.z};
}

// For a pure rotation this is also the inverse, which GameObject uses to go from world to parent
// space.
Mat3 Mat3::transposed() const { return Mat3{{m[0], m[3], m[6], m[1], m[4], m[7], m[2], m[5], m[8]}}; }

// Exact comparison, so a rotation with rounding residue does not count.
bool Mat3::isIdentity() const { return m == Mat3{}.m; }

}  // namespace engine
