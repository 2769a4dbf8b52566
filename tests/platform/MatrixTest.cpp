// The matrix product and point transform give, bit for bit, what the same
// sums worked one row at a time give: a frame's pictures depend on every bit
// of the corners they are projected to.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

#include "platform/core/Math.hpp"

using namespace engine;

namespace {

// The sums one row and one column at a time, left to right.
Mat4 productRowByRow(const Mat4& a, const Mat4& b) {
    Mat4 r;
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 3; ++i) {
            const float s = a.m[i] * b.m[j * 4] + a.m[4 + i] * b.m[j * 4 + 1] + a.m[8 + i] * b.m[j * 4 + 2];
            r.m[j * 4 + i] = j == 3 ? s + a.m[12 + i] : s;
        }
    return r;
}

Vec3 pointRowByRow(const Mat4& m, Vec3 p) {
    return {m.at(0, 0) * p.x + m.at(0, 1) * p.y + m.at(0, 2) * p.z + m.at(0, 3),
            m.at(1, 0) * p.x + m.at(1, 1) * p.y + m.at(1, 2) * p.z + m.at(1, 3),
            m.at(2, 0) * p.x + m.at(2, 1) * p.y + m.at(2, 2) * p.z + m.at(2, 3)};
}

bool sameBits(const void* a, const void* b, size_t n) { return std::memcmp(a, b, n) == 0; }

// Matrices as the game makes them: turned by each axis, mirrored, scaled to
// nothing, moved by fractions that round, with zeros of both signs.
std::vector<Mat4> matrices() {
    std::vector<Mat4> out{Mat4::identity()};
    const Vec3 places[] = {{0, 0, 0}, {-0.f, -0.f, -0.f}, {240.5f, -399.75f, 3}, {1e-7f, 123456.7f, -0.001f}};
    const Vec3 angles[] = {{0, 0, 0}, {0, 0, -0.f}, {0, 0, 33.3f}, {0, 0, 90}, {0, 0, -180}, {12, 0, 0}, {0, -47, 5}, {30, 60, 91}};
    const Vec3 scales[] = {{1, 1, 1}, {-1, 1, 1}, {0, 0, 1}, {0.0173f, 2.5f, -0.f}, {1.1f, -0.9f, 1}};
    for (const Vec3& t : places)
        for (const Vec3& e : angles)
            for (const Vec3& s : scales) out.push_back(Mat4::trs(t, e, s));
    Mat4 odd;
    for (int k = 0; k < 12; ++k) odd.m[k] = (k % 3 == 0 ? -1.f : 1.f) * (k + 0.1f) / 7.f;
    odd.m[12] = 1e30f, odd.m[13] = -1e-30f, odd.m[14] = std::numeric_limits<float>::infinity();
    out.push_back(odd);
    return out;
}

} // namespace

TEST(Matrix, ProductIsTheRowByRowSumsBitForBit) {
    const std::vector<Mat4> all = matrices();
    size_t differing = 0;
    for (size_t i = 0; i < all.size(); i += 3)
        for (size_t j = 0; j < all.size(); j += 5) {
            const Mat4 got = all[i] * all[j], want = productRowByRow(all[i], all[j]);
            if (!sameBits(got.m, want.m, sizeof got.m)) {
                if (++differing <= 5) ADD_FAILURE() << "matrices " << i << " x " << j << " differ";
            }
        }
    EXPECT_EQ(differing, 0u);
    // The bottom row is the affine one, whatever the factors hold.
    const Mat4 p = all.back() * all.back();
    EXPECT_EQ(p.m[3], 0.f);
    EXPECT_EQ(p.m[7], 0.f);
    EXPECT_EQ(p.m[11], 0.f);
    EXPECT_EQ(p.m[15], 1.f);
}

TEST(Matrix, PointTransformIsTheRowByRowSumsBitForBit) {
    const Vec3 points[] = {{0, 0, 0}, {-0.f, -0.f, 0}, {-64, 64, 0}, {0.5f, -1.25f, 0}, {1e6f, -3e-5f, 2}, {-17.1f, 0, -0.f}};
    size_t differing = 0;
    for (const Mat4& m : matrices())
        for (const Vec3& p : points) {
            const Vec3 got = m.transformPoint(p), want = pointRowByRow(m, p);
            if (!sameBits(&got, &want, sizeof got) && ++differing <= 5) ADD_FAILURE() << "point " << p.x << ", " << p.y << " differs";
        }
    EXPECT_EQ(differing, 0u);
}

// An unturned placement's matrix is written out; it is the product of its
// move, turn and scale, bit for bit (negative zeros and mirrors included).
TEST(Matrix, PlacementIsTheProductOfItsPartsBitForBit) {
    const Vec3 places[] = {{0, 0, 0}, {-0.f, -0.f, -0.f}, {240.5f, -399.75f, 3}, {1e-7f, 123456.7f, -0.001f}};
    const Vec3 angles[] = {{0, 0, 0}, {-0.f, 0, -0.f}, {0, 0, 33.3f}, {12, 0, 0}, {30, 60, 91}};
    const Vec3 scales[] = {{1, 1, 1}, {-1, 1, 1}, {0, 0, 1}, {0.0173f, 2.5f, -0.f}, {-0.f, -0.9f, -3}};
    size_t differing = 0;
    for (const Vec3& t : places)
        for (const Vec3& e : angles)
            for (const Vec3& s : scales) {
                const Mat4 got = Mat4::trs(t, e, s), want = Mat4::translation(t) * Mat4::rotationEuler(e) * Mat4::scale(s);
                if (!sameBits(got.m, want.m, sizeof got.m) && ++differing <= 5)
                    ADD_FAILURE() << "placement at " << t.x << ", " << t.y << " turned " << e.z << " scaled " << s.x << ", " << s.y << " differs";
            }
    EXPECT_EQ(differing, 0u);
}
