#include "platform/core/Math.hpp"

#include <xmmintrin.h>

namespace engine {

Mat4 Mat4::translation(Vec3 t) {
    Mat4 r;
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    return r;
}

Mat4 Mat4::scale(Vec3 s) {
    Mat4 r;
    r.at(0, 0) = s.x;
    r.at(1, 1) = s.y;
    r.at(2, 2) = s.z;
    return r;
}

Mat4 Mat4::rotationEuler(Vec3 d) {
    const float k = 3.14159265358979f / 180.f;
    auto rz = [](float a) {
        Mat4 r;
        r.at(0, 0) = std::cos(a); r.at(0, 1) = -std::sin(a);
        r.at(1, 0) = std::sin(a); r.at(1, 1) = std::cos(a);
        return r;
    };
    auto rx = [](float a) {
        Mat4 r;
        r.at(1, 1) = std::cos(a); r.at(1, 2) = -std::sin(a);
        r.at(2, 1) = std::sin(a); r.at(2, 2) = std::cos(a);
        return r;
    };
    auto ry = [](float a) {
        Mat4 r;
        r.at(0, 0) = std::cos(a); r.at(0, 2) = std::sin(a);
        r.at(2, 0) = -std::sin(a); r.at(2, 2) = std::cos(a);
        return r;
    };
    if (d.x == 0 && d.y == 0) return rz(d.z * k);
    return ry(d.y * k) * rx(d.x * k) * rz(d.z * k);
}

Mat4 Mat4::trs(Vec3 t, Vec3 e, Vec3 s) {
    if (e.x != 0 || e.y != 0 || e.z != 0) return translation(t) * rotationEuler(e) * scale(s);
    // Unturned (most of a screen's objects), the product written out: the
    // turn is the identity, each of the product's sums is a scale or a move
    // plus zeros, which give it back but for a negative zero (made positive).
    Mat4 r;
    r.m[0] = s.x + 0.f, r.m[5] = s.y + 0.f, r.m[10] = s.z + 0.f;
    r.m[12] = t.x + 0.f, r.m[13] = t.y + 0.f, r.m[14] = t.z + 0.f;
    return r;
}

Mat4 Mat4::ortho(float l, float r, float b, float t, float n, float f) {
    Mat4 o;
    o.at(0, 0) = 2 / (r - l);
    o.at(1, 1) = 2 / (t - b);
    o.at(2, 2) = -2 / (f - n);
    o.at(0, 3) = -(r + l) / (r - l);
    o.at(1, 3) = -(t + b) / (t - b);
    o.at(2, 3) = -(f + n) / (f - n);
    return o;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    // Both sides are affine (bottom row 0 0 0 1), so the bottom row stays as
    // it is and only three rows are summed. Each sum runs in the order of the
    // full product, so the values are those of the full product: a term
    // times the bottom row's zero adds nothing, its one multiplies nothing.
    // A column of the product at a time, its four rows side by side (the
    // same products and sums, in the same order, as one row at a time).
    const __m128 a0 = _mm_loadu_ps(m), a1 = _mm_loadu_ps(m + 4), a2 = _mm_loadu_ps(m + 8), a3 = _mm_loadu_ps(m + 12);
    Mat4 r;
    for (int j = 0; j < 4; ++j) {
        const float* b = o.m + j * 4;
        __m128 s = _mm_add_ps(_mm_add_ps(_mm_mul_ps(a0, _mm_set1_ps(b[0])), _mm_mul_ps(a1, _mm_set1_ps(b[1]))),
                              _mm_mul_ps(a2, _mm_set1_ps(b[2])));
        if (j == 3) s = _mm_add_ps(s, a3);
        const float bottom = r.m[j * 4 + 3];
        _mm_storeu_ps(r.m + j * 4, s);
        r.m[j * 4 + 3] = bottom;
    }
    return r;
}

Vec3 Mat4::transformPoint(Vec3 p) const {
    // The three rows side by side: ((x + y) + z) + w, as row by row.
    const __m128 s = _mm_add_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_loadu_ps(m), _mm_set1_ps(p.x)), _mm_mul_ps(_mm_loadu_ps(m + 4), _mm_set1_ps(p.y))),
                                           _mm_mul_ps(_mm_loadu_ps(m + 8), _mm_set1_ps(p.z))),
                                _mm_loadu_ps(m + 12));
    float out[4];
    _mm_storeu_ps(out, s);
    return {out[0], out[1], out[2]};
}

Vec3 Mat4::transformVector(Vec3 v) const {
    return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z, at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
            at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
}

Mat4 Mat4::inverse() const {
    // Affine inverse: invert the 3x3 part, then the translation.
    const float a = at(0, 0), b = at(0, 1), c = at(0, 2);
    const float d = at(1, 0), e = at(1, 1), f = at(1, 2);
    const float g = at(2, 0), h = at(2, 1), i = at(2, 2);
    const float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    const float det = a * A + b * B + c * C;
    Mat4 r;
    if (det == 0) return r;
    const float s = 1 / det;
    r.at(0, 0) = A * s; r.at(0, 1) = -(b * i - c * h) * s; r.at(0, 2) = (b * f - c * e) * s;
    r.at(1, 0) = B * s; r.at(1, 1) = (a * i - c * g) * s; r.at(1, 2) = -(a * f - c * d) * s;
    r.at(2, 0) = C * s; r.at(2, 1) = -(a * h - b * g) * s; r.at(2, 2) = (a * e - b * d) * s;
    const Vec3 t{at(0, 3), at(1, 3), at(2, 3)};
    const Vec3 it = r.transformVector(t);
    r.at(0, 3) = -it.x; r.at(1, 3) = -it.y; r.at(2, 3) = -it.z;
    return r;
}

} // namespace engine
