// Clock texts and ground-plane area tests.
#include <gtest/gtest.h>

#include "shell/utility/g_utility.h"

namespace {

using engine::Vec3;

// Minutes do not roll over into hours: 3725 is 62 x 60 + 5 and reads 62:05. Negative values read
// as zero.
TEST(GUtility, MinuteAndSecondClock) {
    const std::pair<int, const char*> cases[] = {{0, "00:00"},   {-5, "00:00"},  {3, "00:03"},
                                                 {75, "01:15"},  {599, "09:59"}, {600, "10:00"},
                                                 {3725, "62:05"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(GUtility::GetStringMinuteAndSec(value), text) << value;
}

// The input is in milliseconds. The second field is the tenths digit padded to two places, cut and
// not rounded: 5400 gives 05:04 and 99 gives 00:00. Seconds do not roll over into minutes, so
// 61999 gives 61:09.
TEST(GUtility, SecondAndTenthsClock) {
    const std::pair<int, const char*> cases[] = {{0, "00:00"},     {-1, "00:00"},   {99, "00:00"},
                                                 {5400, "05:04"},  {9999, "09:09"}, {10000, "10:00"},
                                                 {12345, "12:03"}, {61999, "61:09"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(GUtility::GetStringSecAndMilisec(value), text) << value;
}

TEST(GUtility, PointInTriangleEitherWindingEdgesInside) {
    // Seen from above this is the triangle (0,0), (4,0), (0,4) in x and z: {3, 0, 3} is outside
    // because 3 + 3 exceeds 4, and {2, 0, 0} lies on an edge.
    const Vec3 v1{0, 0, 0}, v2{4, 5, 0}, v3{0, -3, 4};  // heights do not matter
    struct Case {
        Vec3 pt;
        bool inside;
    };
    const Case cases[] = {
        {{1, 9, 1}, true}, {{2, 0, 0}, true}, {{0, 0, 0}, true}, {{3, 0, 3}, false}, {{-1, 0, 1}, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(GUtility::PointInTriangleIgnoreY(c.pt, v1, v2, v3), c.inside) << c.pt.x << "," << c.pt.z;
        EXPECT_EQ(GUtility::PointInTriangleIgnoreY(c.pt, v3, v2, v1), c.inside) << "reversed " << c.pt.x;
    }
    // The size is twice the area of the triangle of the three points, here base 4 and height 1.
    EXPECT_FLOAT_EQ(GUtility::MySign({1, 0, 1}, {0, 0, 0}, {4, 0, 0}), 4.0f);
}

TEST(GUtility, PointInQuadrilateralEitherWinding) {
    // The corners go round the outline in order; listing them backwards reverses the winding, and
    // the answer must not change.
    const Vec3 v1{0, 0, 0}, v2{0, 0, 2}, v3{3, 0, 2}, v4{3, 0, 0};  // a 3 x 2 rectangle
    struct Case {
        Vec3 pt;
        bool inside;
    };
    const Case cases[] = {
        {{1, 0, 1}, true},     // inside
        {{0, 0, 0}, true},     // a corner
        {{1.5f, 0, 0}, true},  // on an edge at the same height
        {{1, 0, 3}, false},    // outside across one edge
        {{-1, 0, 1}, false},   // outside across another
        {{4, 0, -1}, false},   // outside past a corner
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GUtility::PointInRectangleIgnoreY(c.pt, v1, v2, v3, v4), c.inside)
            << c.pt.x << "," << c.pt.z;
        EXPECT_EQ(GUtility::PointInRectangleIgnoreY(c.pt, v4, v3, v2, v1), c.inside) << "reversed " << c.pt.x;
    }
}

}  // namespace
