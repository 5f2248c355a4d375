#pragma once
// Small vector, colour, quaternion and matrix types for a 2D game laid out in 3D space
// (z is depth; rotations are Euler angles in degrees, applied z, then x, then y).
#include <cmath>

namespace engine {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDegToRad = kPi / 180.0f;
constexpr float kRadToDeg = 180.0f / kPi;

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  // Compares floats exactly, so two results that differ only by rounding are unequal.
  constexpr bool operator==(const Vec2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Not explicit, so a Vec2 can be passed where a Vec3 is expected and lands at depth 0; going
  // back takes XY(), which drops z.
  constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vec3& operator+=(Vec3 o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  constexpr bool operator==(const Vec3&) const = default;
  constexpr Vec2 XY() const { return {x, y}; }
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  static constexpr Vec3 One() { return {1, 1, 1}; }
  static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
  // t is not clamped: from 0 to 10, t = 1.5 gives 15. Use Clamp01 first where overshoot is
  // unwanted.
  static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
};

// An upright box in world units: what a picture covers, what the camera shows.
struct Bounds2 {
  float left = 0, bottom = 0, right = 0, top = 0;
  constexpr float Width() const { return right - left; }
};

// Colour with components 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  // White with zero alpha rather than black, so blending from here to White() changes alpha alone:
  // halfway is (1, 1, 1, 0.5).
  static constexpr Color Clear() { return {1, 1, 1, 0}; }
  static constexpr Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
  }
  // "#RRGGBB" or "#RRGGBBAA"; returns false when the text is not such a colour.
  static bool FromHex(const char* text, Color& out);
};

struct Quat {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quat() = default;
  constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  static Quat FromEuler(Vec3 degrees);
  Vec3 ToEuler() const;  // each angle in [0, 360)
  // The right-hand rotation is applied first, and swapping the operands generally changes the
  // result.
  Quat operator*(const Quat& o) const;
  // Negating x, y and z inverts the rotation only while the quaternion has unit length.
  Quat Inverse() const { return {-x, -y, -z, w}; }
  Vec3 Rotate(Vec3 v) const;
};

// Column-vector 4x4 matrix, m[row][col].
struct Mat4 {
  // TRS and Inverse fill only the top three rows on their normal path and rely on this default for
  // the bottom one.
  float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  static Mat4 TRS(Vec3 t, const Quat& r, Vec3 s);
  Mat4 operator*(const Mat4& o) const;
  Vec3 MultiplyPoint(Vec3 p) const;
  // Leaves out the translation column, which suits directions and offsets; MultiplyPoint includes
  // it.
  Vec3 MultiplyVector(Vec3 v) const;
  Mat4 Inverse() const;  // general affine inverse
  Vec3 Translation() const { return {m[0][3], m[1][3], m[2][3]}; }
};

float NormalizeAngle(float degrees);     // into [0, 360)
float DeltaAngle(float from, float to);  // shortest signed difference, in (-180, 180]
float Clamp01(float v);

}  // namespace engine
