#pragma once
// A smooth path through control points, for things that travel along a route (a patrol, a camera
// rail, a moving platform). The curve is a centripetal Catmull-Rom spline: it passes through every
// point and, unlike the uniform kind, never forms cusps or loops where the points are unevenly spaced.
//
// Positions along the path are given as a fraction of its arc length, so equal steps of t cover
// equal distances however the points are spaced. Points are local to whatever carries the path.
#include <vector>

#include "platform/math/types.h"

namespace engine {

class SplinePath {
  public:
    SplinePath() = default;
    explicit SplinePath(std::vector<Vec3> points, bool closed = false);

    // Replaces every point. Non-finite points are logged and left out.
    void setPoints(std::vector<Vec3> points);
    // Moves one point; an index out of range or a non-finite point is logged and ignored.
    void setPoint(int index, Vec3 point);
    // Appends a point at the end of the path (a non-finite point is logged and ignored).
    void addPoint(Vec3 point);
    const std::vector<Vec3>& points() const { return points_; }
    int pointCount() const { return static_cast<int>(points_.size()); }

    // A closed path runs on from the last point back to the first.
    bool closed() const { return closed_; }
    void setClosed(bool closed);

    // The point at fraction t of the path's length; t is clamped to [0, 1] (closed paths too).
    // With a single point that point, with none the origin.
    Vec3 pointAt(float t) const;
    // Unit direction of travel at fraction t; zero when the path has no length.
    Vec3 tangentAt(float t) const;
    // Arc length of the whole path (including the closing stretch of a closed path).
    float length() const { return length_; }

  private:
    // One stretch of the curve between two consecutive points, with its neighbours and knot values.
    struct Segment {
        Vec3 p[4];
        float knot[4];
    };
    struct Location {
        int segment;
        float u;  // 0..1 within the segment
    };

    void rebuild();
    Location locate(float t) const;
    Vec3 segmentPoint(const Segment& segment, float u) const;

    std::vector<Vec3> points_;
    bool closed_ = false;
    std::vector<Segment> segments_;
    std::vector<float> cumulativeLength_;  // length up to each sample; kSamplesPerSegment per segment
    float length_ = 0;
};

}  // namespace engine
