#pragma once
// Text: a UI element showing a line or a paragraph in the game's font (Comic Neue), at a size in
// reference pixels, in a colour, aligned inside its rectangle (wrapped to its width when it has
// a RectTransform). Set `text` at any time; the bitmap is redrawn when the text, the size or the
// screen scale changes. The text is written in English and shown in the run's language
// (Engine::Messages); a text that is not words of the game's own (a number, a count, words put
// together in code from translated parts) sets `translate` off.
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
  bool translate = true;

  void SetText(std::string value) { text = std::move(value); }
  const std::string& GetText() const { return text; }
  // What the player reads: the text in the run's language.
  const std::string& Shown() const;
  // The shown text's size on one line (no wrapping) in local units; zero when nothing can be
  // drawn. For layouts that follow their text, such as a tag as wide as its word.
  Vec2 PreferredSize() const;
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
