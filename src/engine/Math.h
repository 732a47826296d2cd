/*
 * Supplies the small value types for vectors, colors, rectangles and 2D transforms, plus scalar
 * helpers. They are plain floats passed by value, with no shared state. Arithmetic works per
 * component without clamping or checks for a zero divisor, and the == operators compare exactly;
 * mathf::approximately is the tolerant comparison for single floats.
 */
#pragma once
#include <algorithm>
#include <cmath>

namespace engine {

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2 scaled(Vector2 o) const { return {x * o.x, y * o.y}; }
    Vector2 &operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    Vector2 &operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr bool operator==(const Vector2 &) const = default;
    float magnitude() const { return std::sqrt(x * x + y * y); }
    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Implicit on purpose of use: a Vector2 can be passed wherever a Vector3 is expected, with z
    // becoming 0. xy() goes the other way and drops z.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3 scaled(Vector3 o) const { return {x * o.x, y * o.y, z * o.z}; }
    Vector3 &operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3 &operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr bool operator==(const Vector3 &) const = default;
    constexpr Vector2 xy() const { return {x, y}; }
    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
};

struct Color {
    // A default color is opaque white, not transparent; clear() gives all zeros.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color &) const = default;
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    // Alpha is scaled along with the other channels, so half of opaque black has alpha 0.5.
    // mathf::lerp needs this to blend alpha as well.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const Rect &) const = default;
    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
    // All four edges count as inside: a rectangle at 0, 0 of size 10 by 10 contains (10, 10), and
    // two rectangles that touch both contain a point on their shared edge. A negative width or
    // height contains nothing.
    constexpr bool contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

// 2D affine transform (rotation about z, non-uniform scale); z passes through as a plain offset.
struct Affine {
    // Maps x to a*x + c*y + tx and y to b*x + d*y + ty, so (a, b) is where the x axis lands and
    // (c, d) where the y axis lands. The defaults form the identity.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, tz = 0;
    // Scales first, then rotates, then translates; s.z is ignored. With a turn of 90 degrees,
    // scale (2, 1) and offset (5, 0), the point (1, 0) becomes (2, 0), then (0, 2), then (5, 2).
    static Affine trs(Vector3 t, float rotZDegrees, Vector3 s) {
        float r = rotZDegrees * 3.14159265358979f / 180.f;
        float cs = std::cos(r), sn = std::sin(r);
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y, t.z};
    }
    // The right-hand transform applies first: (p * q).apply(v) equals p.apply(q.apply(v)), so a
    // parent goes on the left of its child.
    Affine operator*(const Affine &o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty, tz + o.tz};
    }
    Vector3 apply(Vector3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, p.z + tz}; }
    // Leaves out the translation, as suits directions and sizes, which have no position.
    Vector2 applyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine inverse() const {
        float det = a * d - b * c;
        // A scale of 0 on either axis flattens the plane and can't be undone. The fallback only
        // negates the offset, which avoids dividing by a determinant near 0.
        if (std::fabs(det) < 1e-12f) return {1, 0, 0, 1, -tx, -ty, -tz};
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        // The offset is sent through the inverted matrix and negated. For scale 2 and tx 6, ia is
        // 0.5 and the new tx is -3, so 6 maps back to 0.
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty), -tz};
    }
};

namespace mathf {
inline constexpr float PI = 3.14159265358979f;
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
inline Vector2 lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
inline Vector3 lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
inline Color lerp(Color a, Color b, float t) { return a + (b - a) * t; }
// The tolerance is absolute up to magnitude 1 and relative above it: about 0.00001 near 0, but
// 0.01 near 1000.
inline bool approximately(float a, float b) { return std::fabs(a - b) <= 1e-5f * std::max({1.f, std::fabs(a), std::fabs(b)}); }
// Delta between two angles in degrees, in (-180, 180].
inline float deltaAngle(float from, float to) {
    // fmod keeps the sign and leaves d strictly between -360 and 360, so one correction is enough.
    // From 350 to 10, d is -340 and becomes 20; an exact half turn comes out as 180 in either
    // direction.
    float d = std::fmod(to - from, 360.f);
    if (d > 180.f) d -= 360.f;
    if (d <= -180.f) d += 360.f;
    return d;
}
} // namespace mathf

} // namespace engine
