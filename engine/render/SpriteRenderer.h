#pragma once
// SpriteRenderer: draws a sprite at its object's transform, tinted by a colour (alpha fades it),
// flipped on either axis, on a sorting layer and order. Simple mode draws the sprite at its own
// size; sliced mode stretches it to `size` keeping its border; tiled mode repeats it over `size`.
#include <memory>
#include <string>

#include "engine/assets/Sprite.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflect.h"

namespace engine {

struct DrawContext;
struct Affine2;

enum class SpriteDrawMode { Simple, Sliced, Tiled };

// Border of a sliced sprite in sprite pixels; negative sides use a third of the smaller side.
struct SliceBorder {
  float left = -1, bottom = -1, right = -1, top = -1;
};

class SpriteRenderer : public Component {
 public:
  Sprite sprite;
  Color color = Color::White();
  bool flipX = false, flipY = false;
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
  SpriteDrawMode drawMode = SpriteDrawMode::Simple;
  Vec2 size{1, 1};  // world units, for sliced and tiled
  SliceBorder border;

  // The drawn rectangle in local units (centred on the object).
  Vec2 LocalSize() const;
  // The upright box around the drawn rectangle in the world, turned and scaled with its object.
  Bounds2 WorldBounds() const;
  void Draw(DrawContext& ctx) const;

 private:
  // The bitmap drawn last, shown while a sprite swapped in is made off the drawing thread.
  mutable std::weak_ptr<const Bitmap> shown_;
};

// Draws a sprite into a local rectangle (x0, y0)-(x1, y1) mapped by m, sliced or tiled when asked;
// pixelScale is target pixels per sprite pixel. Shared by sprite renderers and UI images. shown,
// when given, is the bitmap the caller drew last: in play its sprite's bitmap may be made off the
// drawing thread (Sprite::RasterOrLater), and meanwhile that one is drawn again (or nothing).
void DrawSpriteRect(DrawContext& ctx, const Sprite& sprite, const Affine2& m, float x0, float y0,
                    float x1, float y1, SpriteDrawMode mode, const SliceBorder& border,
                    float spriteUnitsPerPixel, bool flipX, bool flipY, Color color,
                    std::weak_ptr<const Bitmap>* shown = nullptr);

template <>
struct EnumNames<SpriteDrawMode> {
  static constexpr const char* const values[] = {"simple", "sliced", "tiled"};
  static constexpr const char* const* names = values;
  static constexpr int count = 3;
};
template <>
struct FieldCodec<SliceBorder> {
  static void Read(const nlohmann::json& j, SliceBorder& out, const LoadContext& ctx);
};

}  // namespace engine
