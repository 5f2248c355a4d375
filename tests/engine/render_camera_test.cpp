// Screen and world: the camera's conversions both ways, and a sprite drawn exactly where the
// conversion says.
#include <gtest/gtest.h>

#include "tests/engine/render_support.h"

using namespace engine;
using namespace render_test;

TEST(RenderCamera, ScreenToWorldAndBack) {
  RenderFixture f;  // 320 x 180 pixels
  f.camera->orthographicSize = 3;
  f.camera->GetTransform().SetPosition({2, -1, -10});
  const struct {
    Vec2 screen;
    Vec2 world;
  } cases[] = {
      {{160, 90}, {2, -1}},                     // the centre
      {{0, 0}, {2 - 3 * 16.0f / 9.0f, -4}},     // bottom left
      {{320, 180}, {2 + 3 * 16.0f / 9.0f, 2}},  // top right
      {{240, 45}, {2 + 1.5f * 16.0f / 9.0f, -2.5f}},
  };
  for (auto& c : cases) {
    Vec3 w = f.camera->ScreenToWorldPoint({c.screen.x, c.screen.y, 0});
    EXPECT_NEAR(w.x, c.world.x, 1e-4) << c.screen.x << "," << c.screen.y;
    EXPECT_NEAR(w.y, c.world.y, 1e-4) << c.screen.x << "," << c.screen.y;
    Vec3 s = f.camera->WorldToScreenPoint({c.world.x, c.world.y, 5});
    EXPECT_NEAR(s.x, c.screen.x, 1e-3);
    EXPECT_NEAR(s.y, c.screen.y, 1e-3);
  }
  // A fixed aspect (as the aspect-ratio helpers set) narrower than the design shape keeps the
  // design's width in view, so the view grows taller; without a design shape only the width
  // changes.
  f.camera->aspectOverride = 1.5f;
  const float half = 3 * (16.0f / 9.0f) / 1.5f;
  EXPECT_NEAR(f.camera->ScreenToWorldPoint({320, 180, 0}).x, 2 + half * 1.5f, 1e-4);
  EXPECT_NEAR(f.camera->ScreenToWorldPoint({320, 180, 0}).y, -1 + half, 1e-4);
  f.camera->designAspect = 0;
  EXPECT_NEAR(f.camera->ScreenToWorldPoint({320, 180, 0}).x, 2 + 4.5f, 1e-4);
  EXPECT_NEAR(f.camera->ScreenToWorldPoint({320, 180, 0}).y, 2, 1e-4);
}

// The view at every landscape shape: the 16:9 design (here 3 * 16/9 by 6 units) always whole.
TEST(RenderCamera, TheDesignRectangleStaysWholeFrom4x3To21x9) {
  const struct {
    int width, height;
    Vec2 view;
  } shapes[] = {
      {320, 180, {32.0f / 3, 6}},  // 16:9: the design exactly
      {320, 240, {32.0f / 3, 8}},  // 4:3: the design's width, taller
      {420, 180, {14, 6}},         // 21:9: the design's height, wider
  };
  for (const auto& shape : shapes) {
    RenderFixture f(shape.width, shape.height);
    f.camera->orthographicSize = 3;
    Vec2 view = f.camera->ViewSize();
    EXPECT_NEAR(view.x, shape.view.x, 1e-4) << shape.width << "x" << shape.height;
    EXPECT_NEAR(view.y, shape.view.y, 1e-4) << shape.width << "x" << shape.height;
    EXPECT_NEAR(f.camera->UnitsPerPixel(), view.y / float(shape.height), 1e-6);
  }
}

TEST(RenderCamera, SpritesAppearWhereTheCameraMapsThem) {
  RenderFixture f;
  f.camera->orthographicSize = 3;
  f.camera->GetTransform().SetPosition({2, -1, -10});
  f.Square("Dot", kRed, {3, 0.5f, 0});  // one unit square
  Bitmap frame = f.Frame();
  ASSERT_EQ(frame.width, 320);
  ASSERT_EQ(frame.height, 180);
  EXPECT_TRUE(Shows(f.PixelAt(frame, {3, 0.5f}), kRed));
  EXPECT_TRUE(Shows(f.PixelAt(frame, {3.4f, 0.9f}), kRed));
  EXPECT_TRUE(Shows(f.PixelAt(frame, {3.7f, 0.5f}), kBlack));
  EXPECT_TRUE(Shows(f.PixelAt(frame, {3, -0.2f}), kBlack));
  // The top of the screen is up: the frame's first row is the world's top edge.
  Vec3 top = f.camera->WorldToScreenPoint({3, 0.9f, 0});
  EXPECT_TRUE(Shows(frame.At(int(top.x), 180 - 1 - int(top.y)), kRed));
}
