/*
 * Turns a sprite and its component settings into textured quads on the draw list. Draw centres the
 * LocalSize rectangle on the object, maps it to pixels and hands it to DrawSpriteRect, which
 * applies flips, drops what is off screen, picks a raster scale and emits one quad, a nine-part
 * grid or a run of tiles. The bitmap last obtained is remembered weakly in shown_, so a later call
 * can draw it while a new one is being made.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/DrawList.h"

namespace engine {

PELLOWIN_COMPONENT(SpriteRenderer) {
  type.Field("sprite", &SpriteRenderer::sprite);
  type.Field("color", &SpriteRenderer::color);
  type.Field("flipX", &SpriteRenderer::flipX);
  type.Field("flipY", &SpriteRenderer::flipY);
  type.Field("sortingLayerName", &SpriteRenderer::sortingLayerName);
  // A second key for the same member, so data may use either name.
  type.Field("sortingLayer", &SpriteRenderer::sortingLayerName);
  type.Field("sortingOrder", &SpriteRenderer::sortingOrder);
  type.Field("drawMode", &SpriteRenderer::drawMode);
  type.Field("size", &SpriteRenderer::size);
  type.Field("border", &SpriteRenderer::border);
}

void FieldCodec<SliceBorder>::Read(const nlohmann::json& j, SliceBorder& out,
                                   const LoadContext& ctx) {
  if (j.is_number()) {
    float v = 0;
    FieldCodec<float>::Read(j, v, ctx);
    out = {v, v, v, v};
    return;
  }
  if (!j.is_array() || j.size() != 4) ctx.Fail("expected a number or [left, bottom, right, top]");
  for (auto& v : j)
    if (!v.is_number()) ctx.Fail("expected a number or [left, bottom, right, top]");
  // The array order is left, bottom, right, top, so [4, 2, 4, 6] gives a bottom of 2 and a top of
  // 6.
  float* sides[] = {&out.left, &out.bottom, &out.right, &out.top};
  for (int i = 0; i < 4; ++i)
    FieldCodec<float>::Read(j[i], *sides[i], ctx);
}

Vec2 SpriteRenderer::LocalSize() const {
  if (drawMode != SpriteDrawMode::Simple) return size;
  return sprite.WorldSize();
}

Bounds2 SpriteRenderer::WorldBounds() const {
  Vec2 h = LocalSize() / 2;
  const Transform& t = GetTransform();
  // Starts inside out, so the first corner replaces all four sides; all four corners are needed
  // because a turn can make any of them the outermost.
  Bounds2 b{1e30f, 1e30f, -1e30f, -1e30f};
  for (float sx : {-1.0f, 1.0f})
    for (float sy : {-1.0f, 1.0f}) {
      Vec3 w = t.TransformPoint({sx * h.x, sy * h.y, 0});
      b = {std::min(b.left, w.x), std::min(b.bottom, w.y), std::max(b.right, w.x),
           std::max(b.top, w.y)};
    }
  return b;
}

void SpriteRenderer::Draw(DrawContext& ctx) const {
  if (!sprite) return;
  Vec2 s = LocalSize();
  Affine2 m = ctx.LocalToPixel(GetTransform());
  DrawSpriteRect(ctx, sprite, m, -s.x / 2, -s.y / 2, s.x / 2, s.y / 2, drawMode, border,
                 1.0f / sprite.PixelsPerUnit(), flipX, flipY, color, &shown_);
}

void DrawSpriteRect(DrawContext& ctx, const Sprite& sprite, const Affine2& mIn, float x0, float y0,
                    float x1, float y1, SpriteDrawMode mode, const SliceBorder& border,
                    float unitsPerPixel, bool flipX, bool flipY, Color color,
                    std::weak_ptr<const Bitmap>* shown) {
  if (!sprite || color.a <= 0 || x1 <= x0 || y1 <= y0) return;
  // In play, a sprite with no bitmap in memory (swapped in by name, or shown for the first
  // time) is made off the drawing thread: meanwhile the bitmap drawn before stands in, or
  // nothing is drawn for the frame or two it takes.
  bool waiting = false;
  auto raster = [&](float scaleX, float scaleY) {
    if (!shown) return sprite.Raster(scaleX, scaleY);
    BitmapPtr bitmap = sprite.RasterOrLater(scaleX, scaleY, waiting);
    if (waiting) return shown->lock();
    *shown = bitmap;
    return bitmap;
  };
  Affine2 m = mIn;
  // A flip mirrors the rectangle about its own centre.
  if (flipX) m = m * Affine2{-1, 0, 0, 1, x0 + x1, 0};
  if (flipY) m = m * Affine2{1, 0, 0, -1, 0, y0 + y1};
  Vec2 px = sprite.PixelSize();
  float sx = m.ScaleX(), sy = m.ScaleY();
  if (px.x <= 0 || px.y <= 0) return;
  // Nothing off the screen is rasterised or drawn.
  if (!ctx.list.Visible(m, x0, y0, x1, y1)) return;

  if (mode == SpriteDrawMode::Simple) {
    // Target pixels per sprite pixel on each axis: 2 units at 50 pixels per unit for a 200 pixel
    // sprite gives 0.5.
    float scaleX = (x1 - x0) * sx / px.x, scaleY = (y1 - y0) * sy / px.y;
    if (scaleX <= 0 || scaleY <= 0) return;
    BitmapPtr bitmap = raster(scaleX, scaleY);
    if (waiting && !bitmap) return;
    ctx.list.Quad(bitmap, m, x0, y0, x1, y1, {}, color);
    return;
  }
  // One bitmap serves all the parts or tiles, so the larger axis scale is used for both
  // directions.
  float scale = std::max(sx, sy) * unitsPerPixel;
  if (scale <= 0) return;
  BitmapPtr bitmap = raster(scale, scale);
  if (waiting && !bitmap) return;

  if (mode == SpriteDrawMode::Sliced) {
    float third = std::min(px.x, px.y) / 3;
    // Only a negative side takes the default, 10 for a 30 x 60 sprite; zero means no border on
    // that side.
    auto side = [&](float v) { return v < 0 ? third : v; };
    float l = side(border.left), r = side(border.right), b = side(border.bottom),
          t = side(border.top);
    float w = x1 - x0, h = y1 - y0;
    float L = l * unitsPerPixel, R = r * unitsPerPixel, B = b * unitsPerPixel,
          T = t * unitsPerPixel;
    // Borders wider than the rectangle shrink together.
    if (L + R > w) {
      // For w = 3, L = 2 and R = 4, f is 0.5 and the borders become 1 and 2, leaving no middle.
      // The texture cuts below still use the unshrunk l and r, so a border is squeezed, not
      // cropped.
      float f = w / (L + R);
      L *= f;
      R *= f;
    }
    if (B + T > h) {
      float f = h / (B + T);
      B *= f;
      T *= f;
    }
    const float xs[4] = {x0, x0 + L, x1 - R, x1};
    const float ys[4] = {y0, y0 + B, y1 - T, y1};
    const float us[4] = {0, l / px.x, 1 - r / px.x, 1};
    const float vs[4] = {1, 1 - b / px.y, t / px.y, 0};  // bottom to top
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i) {
        // Skips strips left empty by a zero border or by shrinking.
        if (xs[i + 1] - xs[i] <= 1e-6f || ys[j + 1] - ys[j] <= 1e-6f) continue;
        ctx.list.Quad(bitmap, m, xs[i], ys[j], xs[i + 1], ys[j + 1],
                      {us[i], vs[j + 1], us[i + 1], vs[j]}, color);
      }
    return;
  }

  // Tiled from the bottom left; the last row and column are cut.
  float tw = px.x * unitsPerPixel, th = px.y * unitsPerPixel;
  if (tw <= 0 || th <= 0) return;
  // The small subtraction keeps rounding error from adding a sliver: 3.00001 tiles give 3 columns,
  // while 2.5 also give 3, the last half as wide.
  int columns = int(std::ceil((x1 - x0) / tw - 1e-4f)),
      rows = int(std::ceil((y1 - y0) / th - 1e-4f));
  if (long(columns) * long(rows) > 4096) return;  // a set-up error, not worth a frame's time
  for (int j = 0; j < rows; ++j)
    for (int i = 0; i < columns; ++i) {
      float ax = x0 + float(i) * tw, ay = y0 + float(j) * th;
      float bx = std::min(ax + tw, x1), by = std::min(ay + th, y1);
      // v runs downwards, so a tile cut to half its height samples 0.5 to 1, the sprite's lower
      // half, and stays unstretched.
      ctx.list.Quad(bitmap, m, ax, ay, bx, by, {0, 1 - (by - ay) / th, (bx - ax) / tw, 1}, color);
    }
}

}  // namespace engine
