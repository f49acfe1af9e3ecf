#pragma once
// A smooth Catmull-Rom curve through a list of points, walked by the share of its length, so that
// a tween along it moves at an even pace whatever the spacing of the nodes. at(0) is the first
// point and at(1) the last, exactly; the curve passes through every point on the way.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class SplinePath {
public:
    SplinePath() = default;
    explicit SplinePath(std::vector<Vec3> points);

    // The point at `share` of the length (clamped to 0..1).
    Vec3 at(float share) const;
    float length() const { return length_; }
    const std::vector<Vec3>& points() const { return points_; }

private:
    Vec3 segmentPoint(int segment, float u) const;

    std::vector<Vec3> points_;
    // The curve's parameter (segment index plus the share of that segment) at even steps of
    // length, so that finding the point for a share of the length costs no search.
    std::vector<float> params_;
    float length_ = 0;
};

}  // namespace engine
