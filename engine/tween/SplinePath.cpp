#include "engine/tween/SplinePath.h"

#include <algorithm>

namespace engine {

namespace {
// Samples per segment for the length table: enough that the pace along a segment is even to
// well under a percent for the bends a scene draws.
constexpr int kSamples = 16;
}  // namespace

SplinePath::SplinePath(std::vector<Vec3> points) : points_(std::move(points)) {
    const int segments = static_cast<int>(points_.size()) - 1;
    if (segments < 1) return;
    lengths_.reserve(static_cast<std::size_t>(segments * kSamples + 1));
    lengths_.push_back(0);
    float total = 0;
    Vec3 previous = points_.front();
    for (int s = 0; s < segments; ++s)
        for (int k = 1; k <= kSamples; ++k) {
            const Vec3 p = segmentPoint(s, static_cast<float>(k) / kSamples);
            total += distance(previous, p);
            lengths_.push_back(total);
            previous = p;
        }
    length_ = total;
}

Vec3 SplinePath::segmentPoint(int segment, float u) const {
    const int last = static_cast<int>(points_.size()) - 1;
    const Vec3 p1 = points_[static_cast<std::size_t>(segment)];
    const Vec3 p2 = points_[static_cast<std::size_t>(segment + 1)];
    // Beyond the ends the curve continues straight, mirroring the neighbouring node.
    const Vec3 p0 = segment > 0 ? points_[static_cast<std::size_t>(segment - 1)] : p1 * 2.f - p2;
    const Vec3 p3 = segment + 1 < last ? points_[static_cast<std::size_t>(segment + 2)] : p2 * 2.f - p1;
    const float u2 = u * u, u3 = u2 * u;
    return (p1 * 2.f + (p2 - p0) * u + (p0 * 2.f - p1 * 5.f + p2 * 4.f - p3) * u2 +
            (p1 * 3.f - p0 - p2 * 3.f + p3) * u3) *
           0.5f;
}

Vec3 SplinePath::at(float share) const {
    if (points_.empty()) return {};
    if (points_.size() == 1 || share <= 0.f) return points_.front();
    if (share >= 1.f) return points_.back();
    const int segments = static_cast<int>(points_.size()) - 1;
    if (length_ <= 0.f) {
        // Every node on one spot: nothing to measure, walk the segments evenly.
        const float f = share * static_cast<float>(segments);
        const int s = std::min(static_cast<int>(f), segments - 1);
        return segmentPoint(s, f - static_cast<float>(s));
    }
    const float wanted = share * length_;
    const auto it = std::upper_bound(lengths_.begin(), lengths_.end(), wanted);
    const int hi = static_cast<int>(std::min<std::ptrdiff_t>(it - lengths_.begin(), static_cast<std::ptrdiff_t>(lengths_.size()) - 1));
    const int lo = hi - 1;
    const float span = lengths_[static_cast<std::size_t>(hi)] - lengths_[static_cast<std::size_t>(lo)];
    const float within = span > 0.f ? (wanted - lengths_[static_cast<std::size_t>(lo)]) / span : 0.f;
    const float sample = static_cast<float>(lo) + within;  // in samples from the start
    const int s = std::min(lo / kSamples, segments - 1);
    return segmentPoint(s, (sample - static_cast<float>(s * kSamples)) / kSamples);
}

}  // namespace engine
