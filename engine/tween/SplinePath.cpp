#include "engine/tween/SplinePath.h"

#include <algorithm>

namespace engine {

namespace {
// Samples per segment for measuring the length, and steps of the even-length table: enough that
// the pace along a segment is even to well under a percent for the bends a scene draws.
constexpr int kSamples = 16;
}  // namespace

SplinePath::SplinePath(std::vector<Vec3> points) : points_(std::move(points)) {
    const int segments = static_cast<int>(points_.size()) - 1;
    if (segments < 1) return;
    const int samples = segments * kSamples;
    std::vector<float> lengths;  // running length at each sample
    lengths.reserve(static_cast<std::size_t>(samples + 1));
    lengths.push_back(0);
    Vec3 previous = points_.front();
    for (int s = 0; s < segments; ++s)
        for (int k = 1; k <= kSamples; ++k) {
            const Vec3 p = segmentPoint(s, static_cast<float>(k) / kSamples);
            lengths.push_back(lengths.back() + distance(previous, p));
            previous = p;
        }
    length_ = lengths.back();
    params_.resize(static_cast<std::size_t>(samples + 1));
    if (length_ <= 0.f) {
        // Every node on one spot: nothing to measure, walk the segments evenly.
        for (int i = 0; i <= samples; ++i) params_[static_cast<std::size_t>(i)] = static_cast<float>(i) / kSamples;
        return;
    }
    std::size_t j = 0;
    for (int i = 0; i <= samples; ++i) {
        const float wanted = length_ * static_cast<float>(i) / static_cast<float>(samples);
        while (j + 1 < lengths.size() && lengths[j + 1] < wanted) ++j;
        if (j + 1 >= lengths.size()) {
            params_[static_cast<std::size_t>(i)] = static_cast<float>(segments);
            continue;
        }
        const float span = lengths[j + 1] - lengths[j];
        const float within = span > 0.f ? std::clamp((wanted - lengths[j]) / span, 0.f, 1.f) : 0.f;
        params_[static_cast<std::size_t>(i)] = (static_cast<float>(j) + within) / kSamples;
    }
    params_.front() = 0;
    params_.back() = static_cast<float>(segments);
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
    const int steps = static_cast<int>(params_.size()) - 1;
    const float f = share * static_cast<float>(steps);
    const int i = std::min(static_cast<int>(f), steps - 1);
    const float a = params_[static_cast<std::size_t>(i)], b = params_[static_cast<std::size_t>(i + 1)];
    const float param = a + (b - a) * (f - static_cast<float>(i));
    const int s = std::min(static_cast<int>(param), segments - 1);
    return segmentPoint(s, param - static_cast<float>(s));
}

}  // namespace engine
