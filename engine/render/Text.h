#pragma once
// Text: a UI element showing a line or a paragraph in the game's font (Comic Neue), at a size in
// reference pixels, in a colour, aligned inside its rectangle (wrapped to its width when it has
// a RectTransform). Set `text` at any time; the bitmap is redrawn when the text, the size or the
// screen scale changes.
#include <string>

#include "engine/assets/Bitmap.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflect.h"

namespace engine {

struct DrawContext;

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

class Text : public Component {
 public:
  std::string text;
  int fontSize = 32;
  Color color{0.353f, 0.227f, 0.169f, 1};  // the house outline brown
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool bold = false;

  void SetText(std::string value) { text = std::move(value); }
  const std::string& GetText() const { return text; }
  void Draw(DrawContext& ctx) const;

 private:
  // The last bitmap and what it was made from.
  mutable BitmapPtr bitmap_;
  mutable std::string madeText_;
  mutable int madePixels_ = 0, madeWrap_ = -1;
  mutable bool madeBold_ = false;
  mutable int madeAlign_ = -1;
};

template <>
struct EnumNames<TextAnchor> {
  static constexpr const char* const values[] = {"upperLeft",  "upperCenter",  "upperRight",
                                                 "middleLeft", "middleCenter", "middleRight",
                                                 "lowerLeft",  "lowerCenter",  "lowerRight"};
  static constexpr const char* const* names = values;
  static constexpr int count = 9;
};

}  // namespace engine
