/*
 * Turns a mesh into a plain list of coloured triangles, three vertices each, to be painted in
 * order without a depth buffer. shadeMesh moves the corners into the world, drops the triangles
 * that face away, lights the rest and sorts them far to near. wrapOffset takes such a list, shifts
 * the texture coordinates and cuts triangles at the texture's edges; the pieces stay in their
 * triangle's place, so the depth order holds.
 */
#include "engine/render/MeshShading.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/media/Mesh.h"

namespace engine {

namespace {

Vec3 cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

TexturedVertex mix(const TexturedVertex& a, const TexturedVertex& b, float t) {
    return {lerp(a.position, b.position, t),
            {a.color.r + (b.color.r - a.color.r) * t, a.color.g + (b.color.g - a.color.g) * t,
             a.color.b + (b.color.b - a.color.b) * t, a.color.a + (b.color.a - a.color.a) * t},
            {a.uv.x + (b.uv.x - a.uv.x) * t, a.uv.y + (b.uv.y - a.uv.y) * t}};
}

// Keeps the part of a convex polygon where the coordinate (u or v) is on the kept side of `edge`.
void clip(std::vector<TexturedVertex>& poly, bool uAxis, float edge, bool keepAbove) {
    std::vector<TexturedVertex> out;
    out.reserve(poly.size() + 2);
    auto side = [&](const TexturedVertex& v) {
        const float c = uAxis ? v.uv.x : v.uv.y;
        return keepAbove ? c - edge : edge - c;
    };
    // Keeps the corners on the kept side, those on the edge itself included, and adds a point
    // wherever the outline crosses. The two sides then differ in sign, so sa - sb is not zero:
    // 0.25 and -0.75 cut a quarter of the way along.
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const TexturedVertex& a = poly[i];
        const TexturedVertex& b = poly[(i + 1) % poly.size()];
        const float sa = side(a), sb = side(b);
        if (sa >= 0) out.push_back(a);
        if ((sa >= 0) != (sb >= 0)) out.push_back(mix(a, b, sa / (sa - sb)));
    }
    poly = std::move(out);
}

// The cells a range of coordinates covers: [first, last].
void cells(float lo, float hi, int& first, int& last) {
    // A range ending on a whole number does not open the next cell: 0 to 1 covers cell 0 alone.
    // The max keeps one cell for a range of no length, such as 2 to 2.
    first = static_cast<int>(std::floor(lo));
    last = std::max(first, static_cast<int>(std::ceil(hi)) - 1);
}

}  // namespace

std::vector<TexturedVertex> shadeMesh(const GameObject& object, const Mesh& mesh, Color tint) {
    std::vector<TexturedVertex> out;
    // The corner indices are used below without a range check, so a mesh that reports a fault
    // yields nothing.
    if (!mesh.fault().empty()) return out;
    const MeshPlacement placement(object);
    // A mirrored placement reverses the winding of each triangle; this sign makes up for it in the
    // facing test.
    const float facing = placement.mirrored ? -1.f : 1.f;
    struct Face {
        float depth;
        std::size_t first;
    };
    std::vector<Face> faces;
    std::vector<TexturedVertex> corners;
    auto corner = [&](std::uint32_t i, Vec3 at) {
        // A surface turned away from the light keeps kAmbientLight of its colour; a dot product of
        // 1 gives the whole tint. Alpha is not shaded.
        const float light = kAmbientLight + (1 - kAmbientLight) * std::max(0.f, dot(placement.normal(mesh.normals[i]), kTowardsLight));
        const Vec2 uv = mesh.uv.empty() ? Vec2{} : mesh.uv[i];
        return TexturedVertex{at, {tint.r * light, tint.g * light, tint.b * light, tint.a}, uv};
    };
    for (const auto& list : mesh.subMeshes)
        for (std::size_t k = 0; k + 2 < list.size(); k += 3) {
            const Vec3 a = placement.point(mesh.vertices[list[k]]);
            const Vec3 b = placement.point(mesh.vertices[list[k + 1]]);
            const Vec3 c = placement.point(mesh.vertices[list[k + 2]]);
            // Turned towards the camera, which looks along +z: its side points to -z.
            if (facing * cross(b - a, c - a).z >= 0) continue;
            // Unmirrored corners at (0, 0), (0, 1) and (1, 0) give a z of -1 and are kept; a
            // triangle without area or seen edge-on gives 0 and was dropped. The face stores an
            // index, as corners may move while it grows.
            faces.push_back({(a.z + b.z + c.z) / 3, corners.size()});
            corners.push_back(corner(list[k], a));
            corners.push_back(corner(list[k + 1], b));
            corners.push_back(corner(list[k + 2], c));
        }
    std::stable_sort(faces.begin(), faces.end(), [](const Face& x, const Face& y) { return x.depth > y.depth; });
    out.reserve(corners.size());
    for (const Face& f : faces) out.insert(out.end(), corners.begin() + f.first, corners.begin() + f.first + 3);
    return out;
}

std::vector<TexturedVertex> wrapOffset(const std::vector<TexturedVertex>& triangles, Vec2 offset) {
    std::vector<TexturedVertex> out;
    out.reserve(triangles.size());
    for (std::size_t k = 0; k + 2 < triangles.size(); k += 3) {
        TexturedVertex t[3] = {triangles[k], triangles[k + 1], triangles[k + 2]};
        float u0 = 1e30f, u1 = -1e30f, v0 = 1e30f, v1 = -1e30f;
        for (auto& v : t) {
            v.uv = {v.uv.x + offset.x, v.uv.y + offset.y};
            u0 = std::min(u0, v.uv.x);
            u1 = std::max(u1, v.uv.x);
            v0 = std::min(v0, v.uv.y);
            v1 = std::max(v1, v.uv.y);
        }
        if (!std::isfinite(u0 + u1 + v0 + v1)) continue;
        int iu0, iu1, iv0, iv1;
        cells(u0, u1, iu0, iu1);
        cells(v0, v1, iv0, iv1);
        // A triangle stretched over very many repeats is drawn as one (each cut would be tiny).
        if (iu1 - iu0 > 64 || iv1 - iv0 > 64) {
            // The same whole repeats come off all three corners, so the coordinates still run past
            // 1 here.
            for (auto& v : t) v.uv = {v.uv.x - static_cast<float>(iu0), v.uv.y - static_cast<float>(iv0)};
            out.insert(out.end(), t, t + 3);
            continue;
        }
        for (int i = iu0; i <= iu1; ++i)
            for (int j = iv0; j <= iv1; ++j) {
                std::vector<TexturedVertex> poly(t, t + 3);
                if (iu0 != iu1) {
                    clip(poly, true, static_cast<float>(i), true);
                    clip(poly, true, static_cast<float>(i + 1), false);
                }
                if (iv0 != iv1) {
                    clip(poly, false, static_cast<float>(j), true);
                    clip(poly, false, static_cast<float>(j + 1), false);
                }
                // The cells span the triangle's bounding box, and those it does not reach leave no
                // polygon.
                if (poly.size() < 3) continue;
                for (auto& v : poly) v.uv = {v.uv.x - static_cast<float>(i), v.uv.y - static_cast<float>(j)};
                // A fan from the first corner fits because the cut pieces stay convex: five
                // corners give three triangles.
                for (std::size_t n = 1; n + 1 < poly.size(); ++n) {
                    out.push_back(poly[0]);
                    out.push_back(poly[n]);
                    out.push_back(poly[n + 1]);
                }
            }
    }
    return out;
}

}  // namespace engine
