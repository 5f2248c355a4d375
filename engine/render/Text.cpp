/*
 * Draws a string as one bitmap quad placed by its alignment. Draw looks up the shown string, works
 * out the pixel size and wrap width from the current transform, and calls the rasterizer again
 * only when one of those inputs, the boldness or the column has changed. PreferredSize measures
 * separately and leaves that cached bitmap alone.
 */
#include "engine/render/Text.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/DrawList.h"
#include "engine/render/RectTransform.h"
#include "engine/render/TextRasterizer.h"

namespace engine {

PELLOWIN_COMPONENT(Text) {
  type.Field("text", &Text::text);
  type.Field("fontSize", &Text::fontSize);
  type.Field("color", &Text::color);
  type.Field("alignment", &Text::alignment);
  type.Field("bold", &Text::bold);
  type.Field("translate", &Text::translate);
}

const std::string& Text::Shown() const {
  // Without a current engine the raw text is shown even when translate is set.
  Engine* e = translate ? Engine::CurrentOrNull() : nullptr;
  return e ? e->Messages().Translate(text) : text;
}

Vec2 Text::PreferredSize() const {
  TextRasterizer* raster = TextRasterizer::Installed();
  if (!raster || fontSize <= 0) return {};
  TextStyle style;
  // Measures at one pixel per local unit and sets no wrap width, so the result ignores the
  // object's scale and rectangle.
  style.pixelSize = fontSize;
  style.bold = bold;
  std::string error;
  BitmapPtr b = raster->Render(Shown(), style, error);
  return b ? Vec2{float(b->width), float(b->height)} : Vec2{};
}

void Text::Draw(DrawContext& ctx) const {
  const std::string& shown = Shown();
  if (shown.empty() || color.a <= 0 || fontSize <= 0) return;
  TextRasterizer* raster = TextRasterizer::Installed();
  if (!raster) return;
  bool hasRect = Object().GetComponent<RectTransform>().Get() != nullptr;
  Rect r = UiLocalRect(Object(), {});
  Affine2 m = ctx.LocalToPixel(GetTransform());
  float scale = m.ScaleY();  // target pixels per local unit
  if (scale <= 0) return;
  int pixels = std::max(1, int(std::lround(float(fontSize) * scale)));
  // The wrap width is in target pixels, like the font size; 0 is passed when there is no
  // RectTransform to wrap within.
  int wrap = hasRect ? std::max(1, int(std::lround(r.width * m.ScaleX()))) : 0;
  // Alignment counts along rows of three: 5 gives column 2 and row 1, the middle right.
  int column = int(alignment) % 3;
  if (!bitmap_ || madeText_ != shown || madePixels_ != pixels || madeWrap_ != wrap ||
      madeBold_ != bold || madeAlign_ != column) {
    TextStyle style;
    style.pixelSize = pixels;
    style.bold = bold;
    style.wrapWidth = wrap;
    style.align = TextHAlign(column);
    std::string error;
    bitmap_ = raster->Render(shown, style, error);
    if (!bitmap_ && !error.empty()) Log::Error("Text on '" + Object().Name() + "': " + error);
    madeText_ = shown;
    madePixels_ = pixels;
    madeWrap_ = wrap;
    madeBold_ = bold;
    madeAlign_ = column;
  }
  if (!bitmap_) return;
  // Back from pixels to local units, since m scales the quad up again: 40 pixels high at scale 2
  // is 20 units.
  float w = float(bitmap_->width) / scale, h = float(bitmap_->height) / scale;
  int row = int(alignment) / 3;  // 0 upper, 1 middle, 2 lower
  float x = column == 0 ? r.x : column == 1 ? r.x + (r.width - w) / 2 : r.x + r.width - w;
  // y points up, so in a rectangle from 0 to 100 a middle text 20 high has its top at 60 and its
  // bottom at 40.
  float top = row == 0 ? r.y + r.height : row == 1 ? r.y + (r.height + h) / 2 : r.y + h;
  ctx.list.Quad(bitmap_, m, x, top - h, x + w, top, {}, color);
}

}  // namespace engine
