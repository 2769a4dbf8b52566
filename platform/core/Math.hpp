/*
 * Plain value types whose small operations are inline, while matrix building, multiplication and
 * inversion are defined out of line. A matrix acts on column vectors, so in a * b the right-hand
 * matrix applies first. Default construction gives a usable value: zero vectors, opaque white, the
 * identity matrix. Equality compares floats exactly, so nearly equal results count as different.
 */
#pragma once
// Small vector, colour and matrix types for the 2D world (z is depth: smaller z is in front).
#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Implicit on purpose of use: a Vec2 passes wherever a Vec3 is expected, landing at depth 0.
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 xy() const { return {x, y}; }
    float length() const { return std::sqrt(x * x + y * y + z * z); }
    static constexpr Vec3 one() { return {1, 1, 1}; }
    static constexpr Vec3 zero() { return {0, 0, 0}; }
    static float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
    // t is not clamped, so values outside 0 to 1 extrapolate: from 0 to 10, t = 1.5 gives 15.
    static Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color rgb8(int r, int g, int b, int a = 255) { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }
};

struct Rect {
    float x = 0, y = 0, w = 0, h = 0; // x, y: the minimum corner
    // All four edges count as inside, so a point on the border shared by two touching rects is in
    // both. A negative w or h contains nothing.
    constexpr bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    constexpr Vec2 center() const { return {x + w / 2, y + h / 2}; }
};

// Column-major 4x4 affine matrix.
struct Mat4 {
    // Starts as the identity; the builders rely on this and write only the entries that differ.
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 identity() { return {}; }
    static Mat4 translation(Vec3 t);
    static Mat4 scale(Vec3 s);
    // Euler angles in degrees, applied z first, then x, then y.
    static Mat4 rotationEuler(Vec3 degrees);
    // Scales first, then turns, then moves. With t.x = 5, s.x = 2 and no turn, x = 3 becomes 3 * 2
    // + 5 = 11.
    static Mat4 trs(Vec3 t, Vec3 eulerDegrees, Vec3 s);
    // Maps the box to -1..1 on each axis, with z negated: z = -nearZ goes to -1 and z = -farZ to
    // 1. The two bounds of each pair must differ, as their difference is a divisor.
    static Mat4 ortho(float left, float right, float bottom, float top, float nearZ, float farZ);

    Mat4 operator*(const Mat4& o) const;
    Vec3 transformPoint(Vec3 p) const;
    // Leaves out the translation column, so it suits directions and offsets, not positions.
    Vec3 transformVector(Vec3 v) const;
    // A determinant of exactly zero, as from a zero scale on one axis, gives the identity instead.
    Mat4 inverse() const;
    // Columns are contiguous, so the translation at(0, 3) is m[12].
    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }
};

inline float clamp01(float v) { return v < 0 ? 0 : v > 1 ? 1 : v; }
inline float lerpf(float a, float b, float t) { return a + (b - a) * t; }

} // namespace engine
