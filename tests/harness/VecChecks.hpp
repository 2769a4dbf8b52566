#pragma once
// Vector comparisons for tests: each component within a tolerance.
#include <gtest/gtest.h>

#include "platform/core/Math.hpp"

namespace testing_support {

inline void expectNear(engine::Vec3 a, engine::Vec3 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// The same in the plane: depth is not compared.
inline void expectNearXY(engine::Vec3 a, engine::Vec3 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
}

} // namespace testing_support
