// Filled images: the part drawn for each fill method, origin and amount, read back from frames;
// the sprite is cut at the fill, not squeezed into it.
#include <gtest/gtest.h>

#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/RectTransform.h"
#include "tests/engine/render_support.h"

using namespace engine;
using namespace render_test;

namespace {

// Draws a green filled image on an overlay canvas and samples single pixels to see which part of
// its rectangle is painted. The constructor makes the square, a test sets the fill fields and
// calls Frame, and Covers turns a fraction of the rectangle into a world point to look up. The
// fields must be set before Frame, since the checks read the bitmap it returned, not the live
// image.
struct FillFixture : RenderFixture {
  Handle<Image> image;
  FillFixture() {
    auto canvas = Make("Canvas");
    canvas->AddComponent<Canvas>()->renderMode = CanvasMode::Overlay;
    auto o = canvas->CreateChild("Bar");
    o->AddComponent<RectTransform>()->size = {576, 576};  // 8 world units, 144 pixels
    image = o->AddComponent<Image>();
    image->color = kGreen;
    image->type = ImageType::Filled;
  }
  // Whether the image covers a point given in fractions of its rectangle (-0.5 to 0.5).
  bool Covers(const Bitmap& frame, float fx, float fy) {
    // The 8 is the square's side in world units from the constructor, so fx -0.4 is looked up at x
    // -3.2; if the size changes there, this factor must follow.
    return Shows(PixelAt(frame, {fx * 8, fy * 8}), kGreen);
  }
};

struct Point {
  float x, y;
  bool filled;
};

}  // namespace

TEST(RenderFill, EachMethodShowsItsPart) {
  // Points stand clear of the cut: a quarter from the left ends at -0.25, between the samples at
  // -0.3 and -0.15. The eighth turns from the right up to 45 degrees, so (0.4, 0.2) at about 27
  // degrees is in and (0.2, 0.4) at about 63 is out.
  const struct {
    const char* what;
    FillMethod method;
    int origin;
    float amount;
    bool clockwise;
    std::vector<Point> points;
  } cases[] = {
      {"horizontal from the left",
       FillMethod::Horizontal,
       0,
       0.25f,
       true,
       {{-0.4f, 0, true}, {-0.3f, 0.4f, true}, {-0.15f, 0, false}, {0.3f, 0, false}}},
      {"horizontal from the right",
       FillMethod::Horizontal,
       1,
       0.25f,
       true,
       {{0.4f, 0, true}, {0.15f, 0, false}, {-0.3f, 0, false}}},
      {"vertical from the bottom",
       FillMethod::Vertical,
       0,
       0.5f,
       true,
       {{0, -0.3f, true}, {0.4f, -0.1f, true}, {0, 0.1f, false}, {0, 0.4f, false}}},
      {"vertical from the top",
       FillMethod::Vertical,
       1,
       0.25f,
       true,
       {{0, 0.4f, true}, {0, 0.1f, false}, {0, -0.3f, false}}},
      {"radial from the top, clockwise, a quarter",
       FillMethod::Radial360,
       2,
       0.25f,
       true,
       {{0.3f, 0.3f, true}, {0.1f, 0.4f, true}, {-0.3f, 0.3f, false}, {0.3f, -0.3f, false}}},
      {"radial from the top, counter-clockwise",
       FillMethod::Radial360,
       2,
       0.25f,
       false,
       {{-0.3f, 0.3f, true}, {0.3f, 0.3f, false}, {-0.3f, -0.3f, false}}},
      {"radial from the bottom, clockwise, a half",
       FillMethod::Radial360,
       0,
       0.5f,
       true,
       {{-0.3f, 0.2f, true}, {-0.3f, -0.2f, true}, {0.3f, 0.2f, false}, {0.3f, -0.2f, false}}},
      {"radial from the top, three quarters",
       FillMethod::Radial360,
       2,
       0.75f,
       true,
       {{0.3f, 0.3f, true}, {0.3f, -0.3f, true}, {-0.3f, -0.3f, true}, {-0.3f, 0.3f, false}}},
      {"radial, an eighth: up to the corner",
       FillMethod::Radial360,
       1,
       0.125f,
       false,
       {{0.4f, 0.2f, true}, {0.2f, 0.4f, false}, {0.4f, -0.1f, false}}},
      {"nothing at zero", FillMethod::Horizontal, 0, 0, true, {{-0.45f, 0, false}, {0, 0, false}}},
      {"everything at one",
       FillMethod::Radial360,
       3,
       1,
       true,
       {{-0.4f, 0.4f, true}, {0.4f, -0.4f, true}}},
  };
  for (auto& c : cases) {
    FillFixture f;
    f.image->fillMethod = c.method;
    // The number is read by method: 1 is the right for Horizontal but the top for Vertical, while
    // Radial360 takes 0 as the bottom and 2 as the top.
    f.image->fillOrigin = c.origin;
    f.image->fillAmount = c.amount;
    f.image->fillClockwise = c.clockwise;
    Bitmap frame = f.Frame();
    for (const Point& p : c.points)
      EXPECT_EQ(f.Covers(frame, p.x, p.y), p.filled)
          << c.what << " at (" << p.x << ", " << p.y << ")";
  }
}

TEST(RenderFill, TheSpriteIsCutAtTheFill) {
  FillFixture f;
  // Left half red, right half blue.
  auto b = std::make_shared<Bitmap>(32, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 32; ++x)
      b->pixels[size_t(y * 32 + x)] = x < 16 ? 0xffff0000u : 0xff0000ffu;
  f.image->sprite = Sprite::FromBitmap("halves", b);
  f.image->color = kWhite;
  f.image->fillMethod = FillMethod::Horizontal;
  f.image->fillAmount = 0.5f;
  Bitmap frame = f.Frame();
  EXPECT_TRUE(Shows(f.PixelAt(frame, {-3.5f, 0}), kRed));
  // At x -0.5 the uncut sprite is 3.5/8 of the way across, column 14, which is red. Squeezed into
  // the left half it would be 3.5/4 across, column 28, which is blue.
  EXPECT_TRUE(Shows(f.PixelAt(frame, {-0.5f, 0}), kRed))
      << "squeezed: " << Hex(f.PixelAt(frame, {-0.5f, 0}));
  EXPECT_TRUE(Shows(f.PixelAt(frame, {1.5f, 0}), kBlack));
  f.image->fillAmount = 1;
  frame = f.Frame();
  EXPECT_TRUE(Shows(f.PixelAt(frame, {1.5f, 0}), kBlue));
}
