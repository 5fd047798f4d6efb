/*
 * Turns a list of control points into a curve that can be read at even steps of its length. Each
 * accepted change to the points or to the closed flag ends in rebuild, which derives the segments
 * and a table of running lengths; the queries only read these. pointAt and tangentAt ask locate to
 * turn a fraction of the length into a segment and a local u, and segmentPoint then evaluates the
 * curve there. points_ keeps repeated points that the segments leave out, so a segment index need
 * not match a point index.
 */
#include "platform/math/spline.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/core/log.h"
#include "platform/math/math.h"

namespace engine {

namespace {

// Shared by rebuild, which lays out the length table, and locate, which divides table indices by
// it.
constexpr int kSamplesPerSegment = 32;
constexpr float kSamePointDistance = 1e-5f;  // consecutive points closer than this are one point

bool isFinite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

std::string describe(Vec3 v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

// The points the curve is built on: repeated neighbours dropped, as they would give zero-length knots.
std::vector<Vec3> distinctPoints(const std::vector<Vec3>& points, bool closed) {
    std::vector<Vec3> distinct;
    // Each point is compared with the last one kept, not the last one read: of x = 0, 0.000006 and
    // 0.000012 the first and third stay.
    for (const Vec3& p : points) {
        if (distinct.empty() || distance(distinct.back(), p) > kSamePointDistance) distinct.push_back(p);
    }
    // A closed path returns to its start by itself, so A, B, C, A becomes A, B, C with three
    // segments.
    if (closed && distinct.size() > 1 && distance(distinct.back(), distinct.front()) <= kSamePointDistance)
        distinct.pop_back();
    return distinct;
}

}  // namespace

SplinePath::SplinePath(std::vector<Vec3> points, bool closed) : closed_(closed) {
    setPoints(std::move(points));
}

void SplinePath::setPoints(std::vector<Vec3> points) {
    points_.clear();
    for (const Vec3& p : points) {
        if (isFinite(p)) {
            points_.push_back(p);
        } else {
            log::error("spline path: left out the non-finite point " + describe(p));
        }
    }
    rebuild();
}

void SplinePath::setPoint(int index, Vec3 point) {
    // The index counts the points that were kept, so it shifts when setPoints left out an earlier
    // non-finite one.
    if (index < 0 || index >= pointCount()) {
        log::error("spline path: no point " + std::to_string(index) + " to move (it has " +
                   std::to_string(pointCount()) + ")");
        return;
    }
    if (!isFinite(point)) {
        log::error("spline path: ignored the non-finite point " + describe(point));
        return;
    }
    points_[index] = point;
    rebuild();
}

void SplinePath::addPoint(Vec3 point) {
    if (!isFinite(point)) {
        log::error("spline path: ignored the non-finite point " + describe(point));
        return;
    }
    points_.push_back(point);
    rebuild();
}

void SplinePath::setClosed(bool closed) {
    if (closed == closed_) return;
    closed_ = closed;
    rebuild();
}

void SplinePath::rebuild() {
    segments_.clear();
    cumulativeLength_.clear();
    length_ = 0;

    const std::vector<Vec3> p = distinctPoints(points_, closed_);
    const int count = static_cast<int>(p.size());
    // With no segments, pointAt falls back to the first point and tangentAt to zero.
    if (count < 2) return;

    // Neighbour of point i for any i: wrapped on a closed path, mirrored past the ends of an open one.
    auto pointAtIndex = [&](int i) -> Vec3 {
        // % keeps the sign of its left side, hence the added count: with 4 points, i = -1 gives
        // -1, then 3, the last point.
        if (closed_) return p[((i % count) + count) % count];
        if (i < 0) return 2.0f * p[0] - p[1];
        if (i >= count) return 2.0f * p[count - 1] - p[count - 2];
        return p[i];
    };

    const int segmentCount = closed_ ? count : count - 1;
    for (int i = 0; i < segmentCount; ++i) {
        Segment segment{};
        segment.knot[0] = 0;
        // Takes points i - 1 to i + 2; the curve runs between the middle two. Neighbours 4 apart
        // advance the knot by 2. Knots must differ, because segmentPoint divides by their
        // differences.
        for (int k = 0; k < 4; ++k) {
            segment.p[k] = pointAtIndex(i - 1 + k);
            // Centripetal spacing: knots advance by the square root of the distance between points.
            if (k > 0)
                segment.knot[k] = segment.knot[k - 1] + std::sqrt(distance(segment.p[k - 1], segment.p[k]));
        }
        segments_.push_back(segment);
    }

    // One entry for the start and 32 per segment, so 3 segments give 97.
    cumulativeLength_.reserve(segmentCount * kSamplesPerSegment + 1);
    cumulativeLength_.push_back(0);
    Vec3 previous = segmentPoint(segments_.front(), 0);
    for (const Segment& segment : segments_) {
        // The last sample, u = 1, is also the next segment's start, so previous carries over
        // without a gap.
        for (int k = 1; k <= kSamplesPerSegment; ++k) {
            const Vec3 current = segmentPoint(segment, static_cast<float>(k) / kSamplesPerSegment);
            length_ += distance(previous, current);
            cumulativeLength_.push_back(length_);
            previous = current;
        }
    }
}

Vec3 SplinePath::segmentPoint(const Segment& s, float u) const {
    // Barry and Goldman's pyramid form of the Catmull-Rom segment between p[1] and p[2].
    const float* k = s.knot;
    const float t = k[1] + (k[2] - k[1]) * u;
    auto blend = [t](Vec3 a, Vec3 b, float ka, float kb) {
        return (a * (kb - t) + b * (t - ka)) / (kb - ka);
    };
    const Vec3 a1 = blend(s.p[0], s.p[1], k[0], k[1]);
    const Vec3 a2 = blend(s.p[1], s.p[2], k[1], k[2]);
    const Vec3 a3 = blend(s.p[2], s.p[3], k[2], k[3]);
    const Vec3 b1 = blend(a1, a2, k[0], k[2]);
    const Vec3 b2 = blend(a2, a3, k[1], k[3]);
    return blend(b1, b2, k[1], k[2]);
}

// Needs at least one segment; both callers check that first.
SplinePath::Location SplinePath::locate(float t) const {
    const float target = clamp01(std::isnan(t) ? 0.0f : t) * length_;
    // The sample interval holding the target length, then the fraction of the way through it.
    const auto after = std::upper_bound(cumulativeLength_.begin(), cumulativeLength_.end(), target);
    const int lastInterval = static_cast<int>(cumulativeLength_.size()) - 2;
    // upper_bound finds the first entry beyond the target, so the interval starts one before it.
    // At t = 1 there is no such entry, and the clamp picks the last interval with fraction 1,
    // giving u = 1.
    const int interval = std::clamp(static_cast<int>(after - cumulativeLength_.begin()) - 1, 0, lastInterval);
    const float intervalLength = cumulativeLength_[interval + 1] - cumulativeLength_[interval];
    const float fraction =
        intervalLength > 0 ? clamp01((target - cumulativeLength_[interval]) / intervalLength) : 0.0f;

    // Interval 70 with fraction 0.5 is segment 2, sample 6, so u = 6.5 / 32, about 0.203.
    const int segment = interval / kSamplesPerSegment;
    const int sampleInSegment = interval % kSamplesPerSegment;
    return {segment, (static_cast<float>(sampleInSegment) + fraction) / kSamplesPerSegment};
}

Vec3 SplinePath::pointAt(float t) const {
    if (segments_.empty()) return points_.empty() ? Vec3{0, 0, 0} : points_.front();
    const Location at = locate(t);
    return segmentPoint(segments_[at.segment], at.u);
}

Vec3 SplinePath::tangentAt(float t) const {
    if (segments_.empty()) return Vec3{0, 0, 0};
    const Location at = locate(t);
    constexpr float kStep = 1e-3f;
    const Segment& segment = segments_[at.segment];
    // Both samples stay within this segment, so at u = 0 or 1 the difference becomes one-sided.
    const Vec3 ahead = segmentPoint(segment, std::min(1.0f, at.u + kStep));
    const Vec3 behind = segmentPoint(segment, std::max(0.0f, at.u - kStep));
    // Not normalizeSafe: on a very short segment the difference is tiny but still a real direction.
    const Vec3 chord = ahead - behind;
    const float chordLength = magnitude(chord);
    return chordLength > 0 ? chord / chordLength : Vec3{0, 0, 0};
}

}  // namespace engine
