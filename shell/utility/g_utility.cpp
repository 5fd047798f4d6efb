/*
 * Stateless helpers: integer division splits a time into clock digits, and sign tests place a
 * point against the edges of an area. Both area tests accept a point when the signs around the
 * edges do not conflict, which is why either winding order works. The triangle test takes its
 * signs from MySign, the four-corner test from a signed angle at each corner.
 */
#include "shell/utility/g_utility.h"

#include <algorithm>
#include <cmath>

namespace {

std::string WithLeadingZero(int value, bool pad) {
    std::string text = pad ? "0" : "";
    text += std::to_string(value);
    return text;
}

// The angle from `from` to `to` in degrees, signed by the side of `from` against `to` about the world up
// axis. The size is the full three-dimensional angle, so heights count in it.
float SignedAngleAboutUp(engine::Vec3 from, engine::Vec3 to) {
    // The product of the two lengths. When it is almost zero, as for a point lying on a corner,
    // the division is skipped and the angle stays 0, which fits either side.
    const double lengths = std::sqrt(static_cast<double>(glm::dot(from, from)) * glm::dot(to, to));
    float degrees = 0;
    if (lengths >= 1e-15) {
        // Rounding can push the ratio slightly past 1 or -1, where acos would give NaN.
        const double cosine = std::clamp(static_cast<double>(glm::dot(from, to)) / lengths, -1.0, 1.0);
        degrees = static_cast<float>(std::acos(cosine) * 180.0 / 3.14159265358979323846);
    }
    // From (1, 0, 0) to (0, 0, 1) the side is 0 * 0 - 1 * 1 = -1, so 90 degrees becomes -90.
    const float side = from.z * to.x - from.x * to.z;
    return side >= 0 ? degrees : -degrees;
}

}  // namespace

std::string GUtility::GetStringMinuteAndSec(int value) {
    if (value <= 0) return "00:00";
    const int minutes = value / 60;
    const int seconds = value % 60;
    // 65 splits into 1 and 5, both padded: 01:05. From 600 on the minutes have two digits of their
    // own.
    return WithLeadingZero(minutes, value < 600) + ":" + WithLeadingZero(seconds, seconds <= 9);
}

std::string GUtility::GetStringSecAndMilisec(int milisec) {
    if (milisec <= 0) return "00:00";
    const int seconds = milisec / 1000;
    // The rest is cut off, not rounded: 5990 gives 5 and 9, hence 05:09.
    const int tenths = (milisec % 1000) / 100;
    return WithLeadingZero(seconds, milisec < 10000) + ":" + WithLeadingZero(tenths, tenths <= 9);
}

float GUtility::MySign(engine::Vec3 p1, engine::Vec3 p2, engine::Vec3 p3) {
    return (p1.x - p3.x) * (p2.z - p3.z) - (p2.x - p3.x) * (p1.z - p3.z);
}

bool GUtility::PointInTriangleIgnoreY(engine::Vec3 pt, engine::Vec3 v1, engine::Vec3 v2, engine::Vec3 v3) {
    const float d1 = MySign(pt, v1, v2);
    const float d2 = MySign(pt, v2, v3);
    const float d3 = MySign(pt, v3, v1);
    // A zero, from a point on an edge's line, sets neither flag, so points on the edges count as
    // inside.
    const bool hasNegative = d1 < 0 || d2 < 0 || d3 < 0;
    const bool hasPositive = d1 > 0 || d2 > 0 || d3 > 0;
    return !(hasNegative && hasPositive);
}

bool GUtility::PointInRectangleIgnoreY(engine::Vec3 pt, engine::Vec3 v1, engine::Vec3 v2, engine::Vec3 v3,
                                       engine::Vec3 v4) {
    const engine::Vec3 corners[4] = {v1, v2, v3, v4};
    bool allAtMostZero = true;
    bool allAtLeastZero = true;
    for (int i = 0; i < 4; ++i) {
        const engine::Vec3 a = corners[i];
        const engine::Vec3 b = corners[(i + 1) % 4];
        const float angle = SignedAngleAboutUp(pt - a, b - a);
        allAtMostZero = allAtMostZero && angle <= 0;
        allAtLeastZero = allAtLeastZero && angle >= 0;
    }
    return allAtMostZero || allAtLeastZero;
}
