/*
 * Draws a UI image as a plain colour, a sprite or a partly filled sprite. Draw first settles the
 * colour and the rectangle, then hands unfilled types to DrawSpriteRect and cuts filled ones
 * itself. Straight fills become one shortened quad, while a partial radial fill becomes a fan of
 * triangles built by DrawRadial.
 */
#include "engine/render/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Assets.h"
#include "engine/core/SceneObject.h"
#include "engine/render/DrawList.h"
#include "engine/render/RectTransform.h"

namespace engine {

PELLOWIN_COMPONENT(Image) {
  type.Field("sprite", &Image::sprite);
  type.Field("color", &Image::color);
  type.Field("imageType", &Image::type);  // "type" names the component
  type.Field("fillMethod", &Image::fillMethod);
  type.Field("fillOrigin", &Image::fillOrigin);
  type.Field("fillAmount", &Image::fillAmount);
  type.Field("fillClockwise", &Image::fillClockwise);
  type.Field("preserveAspect", &Image::preserveAspect);
  type.Field("border", &Image::border);
}

Rect Image::LocalRect() const {
  Rect r = UiLocalRect(Object(), sprite.PixelSize());
  Vec2 px = sprite.PixelSize();
  if (preserveAspect && px.x > 0 && px.y > 0 && r.width > 0 && r.height > 0) {
    // The smaller ratio makes the whole sprite fit, and the rest is split evenly on both sides: a
    // 50 x 50 sprite in a 200 x 100 rectangle gets s = 2 and is drawn 100 x 100, moved in by 50 at
    // the left.
    float s = std::min(r.width / px.x, r.height / px.y);
    float w = px.x * s, h = px.y * s;
    r = {r.x + (r.width - w) / 2, r.y + (r.height - h) / 2, w, h};
  }
  return r;
}

void Image::SetNativeSize() {
  auto rt = Object().GetComponent<RectTransform>();
  if (!rt) rt = Object().AddComponent<RectTransform>();
  rt->size = sprite.PixelSize();
}

namespace {

// A point on the square [-1, 1]^2 in the direction of angle (radians).
Vec2 OnSquare(float angle) {
  // Dividing by the larger part pushes that coordinate out to 1 or -1, so 45 degrees gives the
  // corner (1, 1) instead of a point on the circle.
  float c = std::cos(angle), s = std::sin(angle);
  float m = std::max(std::fabs(c), std::fabs(s));
  return {c / m, s / m};
}

void DrawRadial(DrawContext& ctx, const BitmapPtr& bitmap, const Affine2& m, const Rect& r,
                int origin, float amount, bool clockwise, Color color) {
  // Angles are measured on the unit square, so a quarter fill always reaches a corner.
  static const float kStart[4] = {-kPi / 2, 0, kPi / 2, kPi};
  float start = kStart[std::clamp(origin, 0, 3)];
  float sweep = amount * 2 * kPi * (clockwise ? -1.0f : 1.0f);
  Vec2 sq[12];
  int n = 0;
  sq[n++] = {0, 0};
  sq[n++] = OnSquare(start);
  // Corners passed on the way, at odd multiples of 45 degrees.
  float step = kPi / 2;
  float a = start, end = start + sweep;
  float dir = clockwise ? -1.0f : 1.0f;
  // Finds the first corner at or past the start in the direction of the sweep. From the bottom
  // (-90 degrees) clockwise, k = floor(-1.5) = -2 and the corner is -135 degrees; a quarter fill
  // then has the points centre, bottom middle, bottom left corner and left middle.
  float k = clockwise ? std::floor((a - kPi / 4) / step) : std::ceil((a - kPi / 4) / step);
  float corner = kPi / 4 + k * step;
  if (std::fabs(corner - a) < 1e-5f) corner += dir * step;
  // Stopping at 11 points keeps the last of the 12 places for the end point.
  while (n < 11 && (clockwise ? corner > end : corner < end)) {
    sq[n++] = OnSquare(corner);
    corner += dir * step;
  }
  sq[n++] = OnSquare(end);
  Vec2 pts[12], uvs[12];
  float cx = r.x + r.width / 2, cy = r.y + r.height / 2;
  for (int i = 0; i < n; ++i) {
    pts[i] = {cx + sq[i].x * r.width / 2, cy + sq[i].y * r.height / 2};
    // The square's y points up but v runs downwards, so v is turned over.
    uvs[i] = {(sq[i].x + 1) / 2, 1 - (sq[i].y + 1) / 2};
  }
  ctx.list.Fan(bitmap, m, pts, uvs, n, color);
}

}  // namespace

void Image::Draw(DrawContext& ctx) const {
  Color c{color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
  if (c.a <= 0) return;
  Rect r = LocalRect();
  if (r.width <= 0 || r.height <= 0) return;
  Affine2 m = ctx.LocalToPixel(GetTransform());
  float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
  if (type != ImageType::Filled) {
    if (!sprite) {
      ctx.list.Quad(nullptr, m, x0, y0, x1, y1, {}, c);
      return;
    }
    SpriteDrawMode mode = type == ImageType::Sliced  ? SpriteDrawMode::Sliced
                          : type == ImageType::Tiled ? SpriteDrawMode::Tiled
                                                     : SpriteDrawMode::Simple;
    DrawSpriteRect(ctx, sprite, m, x0, y0, x1, y1, mode, border, 1.0f, false, false, c, &shown_);
    return;
  }
  float f = Clamp01(fillAmount);
  // Asked before Raster, so an image outside the bounds has no bitmap made for it here.
  if (!ctx.list.Visible(m, x0, y0, x1, y1)) return;
  // An empty bar still has its bitmap made while the scene opens: it fills in play.
  if (f <= 0 && !Assets::InRasterBatch()) return;
  BitmapPtr bitmap;
  if (sprite) {
    Vec2 px = sprite.PixelSize();
    bitmap = sprite.Raster(r.width * m.ScaleX() / px.x, r.height * m.ScaleY() / px.y);
  }
  if (f <= 0) return;
  // The quad and its bitmap part are cut by the same fraction, so the picture is uncovered rather
  // than squeezed: 0.25 from the right shows u 0.75 to 1 over the right quarter. Vertical fills
  // from the bottom take v from 1 - f to 1, because v runs downwards.
  switch (fillMethod) {
    case FillMethod::Horizontal:
      if (fillOrigin == 1)
        ctx.list.Quad(bitmap, m, x1 - r.width * f, y0, x1, y1, {1 - f, 0, 1, 1}, c);
      else
        ctx.list.Quad(bitmap, m, x0, y0, x0 + r.width * f, y1, {0, 0, f, 1}, c);
      break;
    case FillMethod::Vertical:
      if (fillOrigin == 1)
        ctx.list.Quad(bitmap, m, x0, y1 - r.height * f, x1, y1, {0, 0, 1, f}, c);
      else
        ctx.list.Quad(bitmap, m, x0, y0, x1, y0 + r.height * f, {0, 1 - f, 1, 1}, c);
      break;
    case FillMethod::Radial360:
      if (f >= 1)
        ctx.list.Quad(bitmap, m, x0, y0, x1, y1, {}, c);
      else
        DrawRadial(ctx, bitmap, m, r, fillOrigin, f, fillClockwise, c);
      break;
  }
}

}  // namespace engine
