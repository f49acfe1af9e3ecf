#pragma once
// Small value types shared by every layer: 3-vectors, RGBA colours and the rotation matrix used by
// the transform hierarchy. Euler angles are in degrees and follow the Z, then X, then Y order.
#include <array>
#include <cmath>

namespace engine {

// The circle constants, defined here once for every layer. The float values are what transforms,
// tweens and particles compute with; the double pi is for drawing libraries that take doubles.
inline constexpr double kPiDouble = 3.14159265358979323846;
inline constexpr float kPi = static_cast<float>(kPiDouble);
inline constexpr float kTwoPi = 2 * kPi;
inline constexpr float kDegToRad = static_cast<float>(kPiDouble / 180.0);
inline constexpr float kRadToDeg = static_cast<float>(180.0 / kPiDouble);

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr bool operator==(const Vec3&) const = default;
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    float length() const { return std::sqrt(x * x + y * y + z * z); }
};

constexpr Vec3 scaled(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
inline float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
inline Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

// Two floats: texture coordinates and offsets.
struct Vec2 {
    float x = 0, y = 0;
    constexpr bool operator==(const Vec2&) const = default;
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
};

// Angle in [0, 360), as the engine reports every Euler angle it is asked for.
float normalizedAngle(float degrees);
Vec3 normalizedAngles(Vec3 degrees);

struct Mat3 {
    std::array<float, 9> m{1, 0, 0, 0, 1, 0, 0, 0, 1};  // row-major
    static Mat3 fromEuler(Vec3 degrees);
    Vec3 toEuler() const;  // each angle in [0, 360)
    Mat3 operator*(const Mat3& o) const;
    Vec3 operator*(Vec3 v) const;
    Mat3 transposed() const;
    bool isIdentity() const;
};

}  // namespace engine
