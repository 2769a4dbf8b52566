// The ray-against-box query on its own: which box a ray meets, where, and
// what it passes by.
#include <gtest/gtest.h>

#include "harness/Harness.hpp"
#include "platform/core/Engine.hpp"
#include "platform/input/Physics3D.hpp"

namespace {

using namespace engine;

// The box spans -1 to 1 in x and y and 4 to 6 in z, so a ray from the origin straight along z
// enters it at 4.
TEST(Physics3DTest, TheSlabTestFindsWhereARayEntersABox) {
    const Vec3 low{-1, -1, 4}, high{1, 1, 6};
    struct Case {
        const char* what;
        Ray ray;
        float reach;
        bool hit;
        float at;
    };
    // Distances are in world units, whatever the direction's length: with (0, 0, 5) the ray
    // reaches z = 4 at 0.8 of the direction, yet 4 is expected. The slanted ray gets there at x =
    // y = 0.4, after 4 times the length of (0.1, 0.1, 1), about 4.04. The one passing beside is at
    // x = 1.2 by then, just outside. A ray that starts inside counts as a hit at 0.
    const Case cases[] = {
        {"straight on", {{0, 0, 0}, {0, 0, 1}}, 100, true, 4},
        {"a direction not of unit length", {{0, 0, 0}, {0, 0, 5}}, 100, true, 4},
        {"slanted through a corner region", {{0, 0, 0}, {0.1f, 0.1f, 1}}, 100, true, 4.0f * std::sqrt(1.02f)},
        {"passing beside", {{0, 0, 0}, {0.3f, 0, 1}}, 100, false, 0},
        {"too short", {{0, 0, 0}, {0, 0, 1}}, 3.9f, false, 0},
        {"pointing away", {{0, 0, 0}, {0, 0, -1}}, 100, false, 0},
        {"parallel to a face, outside", {{2, 0, 0}, {0, 0, 1}}, 100, false, 0},
        {"parallel to a face, inside the slab", {{0.5f, 0, 0}, {0, 0, 1}}, 100, true, 4},
        {"starting inside", {{0, 0, 5}, {1, 0, 0}}, 100, true, 0},
        {"no direction", {{0, 0, 0}, {0, 0, 0}}, 100, false, 0},
    };
    for (const Case& c : cases) {
        float d = -1;
        EXPECT_EQ(Physics3D::rayBox(c.ray, low, high, c.reach, d), c.hit) << c.what;
        // The distance is checked for hits only; the 0 given for misses is a filler.
        if (c.hit) {
            EXPECT_NEAR(d, c.at, 1e-4) << c.what;
        }
    }
}

TEST(Physics3DTest, TheNearestActiveBoxOfTheSceneIsHit) {
    testing_support::Harness h;
    Engine& e = Engine::get();
    auto box = [&](const char* name, Vec3 at, Vec3 size, float scale = 1) {
        SceneObject* o = e.create(name);
        o->transform().setPosition(at);
        o->transform().setLocalScale({scale, scale, scale});
        o->addComponent<BoxCollider>()->size = size;
        return o;
    };
    // The far box is made first and is wide enough to lie behind both others, so a query that took
    // the first box it found would fail here.
    box("far", {0, 0, 50}, {20, 20, 1});
    SceneObject* near = box("near", {0, 0, 20}, {2, 2, 1});
    box("scaled", {8, 0, 20}, {1, 1, 1}, 4); // reaches x = 6 .. 10
    const Ray forward{{0, 0, 0}, {0, 0, 1}};
    RaycastHit hit = Physics3D::raycast(forward, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.gameObject(), near);
    // The near box is 1 deep around z = 20, so its front face is at 19.5.
    EXPECT_NEAR(hit.distance, 19.5f, 1e-4);
    EXPECT_NEAR(hit.point.z, 19.5f, 1e-4);

    near->setActive(false);
    hit = Physics3D::raycast(forward, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.gameObject()->name(), "far") << "an inactive object is passed through";
    // The far box's front face is at 49.5, past the 40 allowed.
    EXPECT_FALSE(Physics3D::raycast(forward, 40)) << "beyond the reach";

    // At x = 7 the ray misses the scaled box's bare size, 7.5 to 8.5, and meets it only once the
    // scale of 4 is applied. Its front is then at 20 - 2 = 18.
    hit = Physics3D::raycast({{7, 0, 0}, {0, 0, 1}}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.gameObject()->name(), "scaled") << "the box grows with its object";
    EXPECT_NEAR(hit.distance, 18, 1e-4);
    hit.collider->setEnabled(false);
    hit = Physics3D::raycast({{7, 0, 0}, {0, 0, 1}}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.gameObject()->name(), "far") << "a disabled collider is passed through";
}

} // namespace
