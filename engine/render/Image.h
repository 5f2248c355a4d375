#pragma once
// Image: a UI element showing a sprite in its rectangle (its RectTransform, else the sprite's own
// size), tinted by a colour. A filled image shows only part of itself: fillAmount 0..1 of its
// width or height from the fill origin, or of a full turn around its centre (radial). Buttons
// add their pressed tint on top of the colour, so colour tweens and button looks combine.
#include "engine/assets/Sprite.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Platform.h"
#include "engine/core/Reflect.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

struct DrawContext;

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

// Fill origins: horizontal 0 left, 1 right; vertical 0 bottom, 1 top;
// radial 0 bottom, 1 right, 2 top, 3 left.
class Image : public Component {
 public:
  Sprite sprite;
  Color color = Color::White();
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  float fillAmount = 1;
  bool fillClockwise = true;
  bool preserveAspect = false;
  SliceBorder border;

  // Multiplied with the colour; set by a button for its pressed and disabled looks.
  Color tint = Color::White();

  // The drawn rectangle in local units (reference pixels inside a canvas).
  Rect LocalRect() const;
  // Sizes the RectTransform (added if missing) to the sprite's own size.
  void SetNativeSize();
  void Draw(DrawContext& ctx) const;

 private:
  // The bitmap drawn last, shown while a sprite swapped in is made off the drawing thread.
  mutable std::weak_ptr<const Bitmap> shown_;
};

template <>
struct EnumNames<ImageType> {
  static constexpr const char* const values[] = {"simple", "sliced", "tiled", "filled"};
  static constexpr const char* const* names = values;
  static constexpr int count = 4;
};
template <>
struct EnumNames<FillMethod> {
  static constexpr const char* const values[] = {"horizontal", "vertical", "radial"};
  static constexpr const char* const* names = values;
  static constexpr int count = 3;
};

}  // namespace engine
