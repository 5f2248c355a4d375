#pragma once
// TextRasterizer: turns a string into a white bitmap (coloured when drawn) in the game's font.
// The SDL backend installs one built on its font library; headless runs use the same one.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Bitmap.h"

namespace engine {

enum class TextHAlign { Left, Center, Right };

struct TextStyle {
  int pixelSize = 32;
  bool bold = false;
  int wrapWidth = 0;  // pixels; 0 breaks lines only at '\n'
  TextHAlign align = TextHAlign::Center;
};

class TextRasterizer {
 public:
  virtual ~TextRasterizer() = default;
  // Null with error set when the text cannot be drawn; an empty string gives null, no error.
  virtual BitmapPtr Render(const std::string& utf8, const TextStyle& style, std::string& error) = 0;
  // The characters of utf8 the font has no drawing for (drawn as an empty box), in order, each
  // once; false with error set when the font cannot be read or utf8 is malformed.
  virtual bool MissingCharacters(const std::string& utf8, bool bold, std::vector<char32_t>& missing,
                                 std::string& error) = 0;

  static void Install(std::shared_ptr<TextRasterizer> rasterizer);
  static TextRasterizer* Installed();
};

}  // namespace engine
