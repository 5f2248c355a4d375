/*
 * Holds the longer colour, rotation and matrix functions. Angles become quaternions through
 * FromEuler, and Mat4::TRS turns a quaternion, with a position and a scale, into a matrix that can
 * be chained, applied to points or inverted. The rotation formulas expect quaternions of unit
 * length.
 */
#include "engine/core/Math.h"

#include <cstring>

namespace engine {

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

// "#FF8000" gives 255/255 = 1, 128/255 = about 0.502 and 0, and alpha keeps its preset 1. On
// failure out is left untouched.
bool Color::FromHex(const char* text, Color& out) {
  if (!text || text[0] != '#') return false;
  size_t n = std::strlen(text + 1);
  if (n != 6 && n != 8) return false;
  float c[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < n / 2; ++i) {
    int hi = HexDigit(text[1 + 2 * i]), lo = HexDigit(text[2 + 2 * i]);
    if (hi < 0 || lo < 0) return false;
    c[i] = float(hi * 16 + lo) / 255.0f;
  }
  out = {c[0], c[1], c[2], c[3]};
  return true;
}

Quat Quat::FromEuler(Vec3 d) {
  // Applied z first, then x, then y: q = qy * qx * qz.
  float hx = d.x * kDegToRad * 0.5f, hy = d.y * kDegToRad * 0.5f, hz = d.z * kDegToRad * 0.5f;
  Quat qx{std::sin(hx), 0, 0, std::cos(hx)};
  Quat qy{0, std::sin(hy), 0, std::cos(hy)};
  Quat qz{0, 0, std::sin(hz), std::cos(hz)};
  return qy * qx * qz;
}

Vec3 Quat::ToEuler() const {
  // Inverse of FromEuler's y * x * z order.
  float sinX = 2.0f * (w * x - y * z);
  float ex;
  // Near x = 90 or -90 degrees, y and z turn about the same line, so only their combination can be
  // recovered. It all goes into y: angles (90, 30, 10) come back as (90, 20, 0). The branch also
  // keeps asin's input within range.
  if (std::fabs(sinX) >= 0.99999f) {
    ex = std::copysign(kPi / 2, sinX);
    float ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
    return {NormalizeAngle(ex * kRadToDeg), NormalizeAngle(ey * kRadToDeg), 0};
  }
  ex = std::asin(sinX);
  float ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
  float ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
  return {NormalizeAngle(ex * kRadToDeg), NormalizeAngle(ey * kRadToDeg),
          NormalizeAngle(ez * kRadToDeg)};
}

Quat Quat::operator*(const Quat& o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Computes q * v * inverse(q) with v as a quaternion whose w is 0. A turn of 90 about z takes (1,
// 0, 0) to (0, 1, 0).
Vec3 Quat::Rotate(Vec3 v) const {
  Quat p{v.x, v.y, v.z, 0};
  Quat r = (*this) * p * Inverse();
  return {r.x, r.y, r.z};
}

// Scales first, then rotates, then moves, so each column of the rotation carries one axis's scale.
// With position (5, 0, 0), 90 degrees about z and scale 2, the point (1, 0, 0) lands at (5, 2, 0).
Mat4 Mat4::TRS(Vec3 t, const Quat& q, Vec3 s) {
  Mat4 r;
  float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  r.m[0][0] = (1 - 2 * (yy + zz)) * s.x;
  r.m[0][1] = (2 * (xy - wz)) * s.y;
  r.m[0][2] = (2 * (xz + wy)) * s.z;
  r.m[1][0] = (2 * (xy + wz)) * s.x;
  r.m[1][1] = (1 - 2 * (xx + zz)) * s.y;
  r.m[1][2] = (2 * (yz - wx)) * s.z;
  r.m[2][0] = (2 * (xz - wy)) * s.x;
  r.m[2][1] = (2 * (yz + wx)) * s.y;
  r.m[2][2] = (1 - 2 * (xx + yy)) * s.z;
  r.m[0][3] = t.x;
  r.m[1][3] = t.y;
  r.m[2][3] = t.z;
  return r;
}

// The right-hand matrix acts on a point first, so a parent's matrix belongs on the left of its
// child's.
Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      float s = 0;
      for (int k = 0; k < 4; ++k)
        s += m[i][k] * o.m[k][j];
      r.m[i][j] = s;
    }
  return r;
}

Vec3 Mat4::MultiplyPoint(Vec3 p) const {
  return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
          m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
          m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

Vec3 Mat4::MultiplyVector(Vec3 v) const {
  return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
          m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
          m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Mat4 Mat4::Inverse() const {
  // An axis scaled to zero (a panel opening from a flat scale) collapses the space; for a 2D
  // game the other axes still matter, so that axis stands in as a unit axis and the rest of the
  // placement can still be undone.
  float fixed[4][4];
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      fixed[i][j] = m[i][j];
  for (int j = 0; j < 3; ++j) {
    float len2 = m[0][j] * m[0][j] + m[1][j] * m[1][j] + m[2][j] * m[2][j];
    // This is a squared length, so the limit catches axes shorter than about 1e-6.
    if (len2 < 1e-12f)
      for (int i = 0; i < 3; ++i)
        fixed[i][j] = i == j ? 1.0f : 0.0f;
  }
  // Inverse of the 3x3 part by cofactors, then the translation.
  const auto& a = fixed;
  float c00 = a[1][1] * a[2][2] - a[1][2] * a[2][1];
  float c01 = a[1][2] * a[2][0] - a[1][0] * a[2][2];
  float c02 = a[1][0] * a[2][1] - a[1][1] * a[2][0];
  float det = a[0][0] * c00 + a[0][1] * c01 + a[0][2] * c02;
  Mat4 r;
  if (std::fabs(det) < 1e-12f) {
    // Still collapsed (two axes at zero, or a degenerate shear); keep the result finite.
    for (auto& row : r.m)
      for (float& v : row)
        v = 0;
    // The inverse now sends every point to the origin instead of dividing by almost zero.
    r.m[3][3] = 1;
    return r;
  }
  float inv = 1.0f / det;
  r.m[0][0] = c00 * inv;
  r.m[0][1] = (a[0][2] * a[2][1] - a[0][1] * a[2][2]) * inv;
  r.m[0][2] = (a[0][1] * a[1][2] - a[0][2] * a[1][1]) * inv;
  r.m[1][0] = c01 * inv;
  r.m[1][1] = (a[0][0] * a[2][2] - a[0][2] * a[2][0]) * inv;
  r.m[1][2] = (a[0][2] * a[1][0] - a[0][0] * a[1][2]) * inv;
  r.m[2][0] = c02 * inv;
  r.m[2][1] = (a[0][1] * a[2][0] - a[0][0] * a[2][1]) * inv;
  r.m[2][2] = (a[0][0] * a[1][1] - a[0][1] * a[1][0]) * inv;
  // Undoing the move comes last, so the offset passes through the inverted 3x3 part. For scale 2
  // and offset 6, the inverse has scale 0.5 and offset -3: 8 goes back to 4 - 3 = 1.
  Vec3 t{a[0][3], a[1][3], a[2][3]};
  for (int i = 0; i < 3; ++i)
    r.m[i][3] = -(r.m[i][0] * t.x + r.m[i][1] * t.y + r.m[i][2] * t.z);
  return r;
}

float NormalizeAngle(float d) {
  // fmod keeps the sign, so -450 gives -90 and then 270.
  float r = std::fmod(d, 360.0f);
  if (r < 0) r += 360.0f;
  // Adding 360 to a tiny negative value can round to exactly 360, which must become 0.
  if (r >= 360.0f) r -= 360.0f;
  return r;
}

// From 350 to 10 the difference -340 becomes 20; from 10 to 350 it is 340, which becomes -20.
float DeltaAngle(float from, float to) {
  float d = NormalizeAngle(to - from);
  return d > 180.0f ? d - 360.0f : d;
}

float Clamp01(float v) {
  return v < 0 ? 0 : (v > 1 ? 1 : v);
}

}  // namespace engine
