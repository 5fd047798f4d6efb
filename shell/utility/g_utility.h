#pragma once
// Clock texts for play clocks, and point-in-area tests on the ground plane (x and z; y ignored).
#include <string>

#include "platform/math/types.h"

class GUtility {
  public:
    // "mm:ss" of `value` seconds: 75 gives 01:15, 600 gives 10:00, 3725 gives 62:05; 0 or less gives 00:00.
    static std::string GetStringMinuteAndSec(int value);
    // "ss:0d" of `milisec` milliseconds, d the tenths digit: 12345 gives 12:03, 5400 gives 05:04; 0 or less
    // gives 00:00.
    static std::string GetStringSecAndMilisec(int milisec);

    // The side of p1 against the line p2-p3 on the ground plane (the sign of a 2D cross product).
    static float MySign(engine::Vec3 p1, engine::Vec3 p2, engine::Vec3 p3);
    // Inside or on an edge of the triangle, either winding order.
    static bool PointInTriangleIgnoreY(engine::Vec3 pt, engine::Vec3 v1, engine::Vec3 v2, engine::Vec3 v3);
    // Inside or on an edge of a convex quadrilateral whose corners are listed in order around it, either
    // winding order.
    static bool PointInRectangleIgnoreY(engine::Vec3 pt, engine::Vec3 v1, engine::Vec3 v2, engine::Vec3 v3,
                                        engine::Vec3 v4);
};
