/*
 * Checks the geometry of the built-in primitive meshes: size, normals and the winding of their
 * triangles, first at full detail for six shapes and then at the coarser levels of the round ones.
 * Mesh::primitive hands out one shared mesh for a type and level, so the tests compare those
 * meshes by pointer. Changes are tried on separate Mesh values, which keeps the shared ones as
 * they were for the other tests. The last test turns a box and checks the bounds that enclose it.
 */
#include "platform/render/mesh.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace {

using namespace engine;

struct PrimitiveCase {
    PrimitiveType type;
    // Also becomes the end of the test's name, so it must be unique and hold only letters, digits
    // or underscores.
    const char* name;
    Vec3 size;
};

class Primitives : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(Primitives, HaveTheUsualSizeAndWindClockwiseSeenFromOutside) {
    const auto mesh = Mesh::primitive(GetParam().type);
    ASSERT_TRUE(mesh->valid()) << GetParam().name;
    EXPECT_EQ(mesh, Mesh::primitive(GetParam().type)) << "cached";
    const Vec3 size = mesh->bounds().size();
    EXPECT_NEAR(size.x, GetParam().size.x, 1e-3f);
    EXPECT_NEAR(size.y, GetParam().size.y, 1e-3f);
    EXPECT_NEAR(size.z, GetParam().size.z, 1e-3f);
    ASSERT_GT(mesh->triangleCount(), 0u);
    EXPECT_EQ(mesh->normals.size(), mesh->positions.size());
    EXPECT_EQ(mesh->uvs.size(), mesh->positions.size());
    // In the left-handed world a triangle that is clockwise from the front has cross(b - a, c - a) along
    // its normal; for closed shapes centred on the origin that normal also points away from the centre.
    for (size_t i = 0; i < mesh->indices.size(); i += 3) {
        const Vec3 a = mesh->positions[mesh->indices[i]], b = mesh->positions[mesh->indices[i + 1]],
                   c = mesh->positions[mesh->indices[i + 2]];
        const Vec3 face = glm::cross(b - a, c - a);
        const Vec3 n = mesh->normals[mesh->indices[i]];
        // The normal is that of the first corner, which on a rounded surface may lean away from
        // the face's own, so only the sign counts. A triangle with no area fails too, its cross
        // product being zero.
        ASSERT_GT(glm::dot(face, n), 0) << GetParam().name << " triangle " << i / 3;
        // An open sheet has no centre to face away from; its normal alone tells the front.
        if (GetParam().type != PrimitiveType::Plane && GetParam().type != PrimitiveType::Quad) {
            ASSERT_GT(glm::dot(face, (a + b + c) / 3.0f), 0) << GetParam().name << " triangle " << i / 3;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(All, Primitives,
                         ::testing::Values(PrimitiveCase{PrimitiveType::Box, "box", {1, 1, 1}},
                                           PrimitiveCase{PrimitiveType::Sphere, "sphere", {1, 1, 1}},
                                           PrimitiveCase{PrimitiveType::Capsule, "capsule", {1, 2, 1}},
                                           PrimitiveCase{PrimitiveType::Cylinder, "cylinder", {1, 2, 1}},
                                           PrimitiveCase{PrimitiveType::Plane, "plane", {10, 0, 10}},
                                           PrimitiveCase{PrimitiveType::Quad, "quad", {1, 1, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Mesh, FacingOfFlatPrimitivesAndVersionsThatNeverRepeat) {
    EXPECT_EQ(Mesh::primitive(PrimitiveType::Quad)->normals[0], Vec3(0, 0, -1)) << "toward a default camera";
    EXPECT_EQ(Mesh::primitive(PrimitiveType::Plane)->normals[0], Vec3(0, 1, 0));

    Mesh a = Mesh::quad();
    Mesh b = Mesh::quad();
    EXPECT_NE(a.version(), b.version());
    const uint64_t before = a.version();
    a.positions[0].x = -3;
    // A write to positions goes unnoticed by the mesh; markChanged has to follow before version
    // and bounds can be relied on.
    a.markChanged();
    EXPECT_GT(a.version(), before);
    EXPECT_EQ(a.bounds().min().x, -3);

    a.indices.push_back(99);
    EXPECT_FALSE(a.valid()) << "an index out of range and a broken triple";
}

// Coarser versions of the rounded primitives keep their size and winding, with fewer triangles each level.
TEST(Mesh, RoundPrimitivesComeCoarserWithTheSameSizeAndWinding) {
    for (PrimitiveType type : {PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder}) {
        EXPECT_EQ(Mesh::primitive(type, 0), Mesh::primitive(type)) << "level 0 is the shared mesh";
        // Starts as a type that is not round, so a match below can only come from the call.
        PrimitiveType found = PrimitiveType::Box;
        EXPECT_TRUE(Mesh::isRoundPrimitive(Mesh::primitive(type).get(), found));
        EXPECT_EQ(found, type);
        EXPECT_FALSE(Mesh::isRoundPrimitive(Mesh::primitive(type, 2).get(), found)) << "only level 0";
        // One more than the full mesh has, so level 0 passes the strict comparison too.
        size_t previous = Mesh::primitive(type)->triangleCount() + 1;
        for (int level = 0; level < Mesh::kDetailLevels; ++level) {
            const auto mesh = Mesh::primitive(type, level);
            ASSERT_TRUE(mesh->valid());
            EXPECT_LT(mesh->triangleCount(), previous) << int(type) << " level " << level;
            previous = mesh->triangleCount();
            const Vec3 full = Mesh::primitive(type)->bounds().size(), size = mesh->bounds().size();
            // z is left out: a ring of six segments with a corner on the x axis, for example, is 1
            // wide in x but only 0.87 in z.
            EXPECT_NEAR(size.y, full.y, 1e-3f);
            EXPECT_NEAR(size.x, full.x, 1e-3f) << "a segment sits on the x axis at every level";
            for (size_t i = 0; i < mesh->indices.size(); i += 3) {
                const Vec3 a = mesh->positions[mesh->indices[i]], b = mesh->positions[mesh->indices[i + 1]],
                           c = mesh->positions[mesh->indices[i + 2]];
                ASSERT_GT(glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f), 0) << "outward, clockwise";
            }
        }
    }
    EXPECT_EQ(Mesh::primitive(PrimitiveType::Box, 3), Mesh::primitive(PrimitiveType::Box));
    // A level past the last gives the full mesh, not the coarsest one.
    EXPECT_EQ(Mesh::primitive(PrimitiveType::Sphere, 99), Mesh::primitive(PrimitiveType::Sphere));
    PrimitiveType found;
    EXPECT_FALSE(Mesh::isRoundPrimitive(Mesh::primitive(PrimitiveType::Box).get(), found));
}

TEST(Bounds, TransformedBoxHoldsTheTurnedCorners) {
    const Bounds unit{{0, 0, 0}, {0.5f, 0.5f, 0.5f}};
    // Turned first, then moved. The half width becomes 0.5 cos 45 + 0.5 sin 45, about 0.707, which
    // is the square root of 0.5; a turn about y leaves the height alone.
    Mat4 m = glm::translate(Mat4(1), Vec3(1, 2, 3)) *
             glm::mat4_cast(glm::angleAxis(glm::radians(45.0f), Vec3(0, 1, 0)));
    const Bounds b = unit.transformed(m);
    EXPECT_NEAR(b.center.x, 1, 1e-5f);
    EXPECT_NEAR(b.extents.x, std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(b.extents.y, 0.5f, 1e-5f);
}

}  // namespace
