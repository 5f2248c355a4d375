// Layout at every landscape shape: what is anchored to an edge follows it (and keeps clear of the
// safe area's insets), backgrounds grow to the edges they are told to, UI and world alike, and
// both follow a change of screen. Camera size 3: the 16:9 design is 32/3 x 6 units.
#include <gtest/gtest.h>

#include "engine/render/Canvas.h"
#include "engine/render/FillView.h"
#include "engine/render/ScreenAnchor.h"
#include "tests/engine/render_support.h"

using namespace engine;
using namespace render_test;

namespace {

const float kDesignW = 32.0f / 3;

struct Shape {
  int width, height;
  Vec2 view;  // the camera's view there, in units
};
// 16:9, 4:3 (taller), 21:9 (wider).
const Shape kShapes[] = {{320, 180, {kDesignW, 6}}, {320, 240, {kDesignW, 8}}, {420, 180, {14, 6}}};

struct ShapeFixture : RenderFixture {
  explicit ShapeFixture(const Shape& s) : RenderFixture(s.width, s.height) {
    camera->orthographicSize = 3;
  }
  Handle<SceneObject> Anchored(const std::string& name, Vec3 at, int h, int v,
                               Handle<SceneObject> parent = {}) {
    auto o = parent ? parent->CreateChild(name) : Make(name);
    o->transform.SetLocalPosition(at);
    auto a = o->AddComponent<ScreenAnchor>();
    a->horizontal = h;
    a->vertical = v;
    a->Apply();
    return o;
  }
};

}  // namespace

TEST(ScreenShape, AnchoredObjectsFollowTheirEdgeUiAndWorldAlike) {
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.width * 1000 + shape.height);
    ShapeFixture f(shape);
    const float dx = (shape.view.x - kDesignW) / 2, dy = (shape.view.y - 6) / 2;
    auto right = f.Anchored("Right", {4, 0, 0}, 1, 0);
    auto topLeft = f.Anchored("Top Left", {-4, 2, 0}, -1, 1);
    auto centre = f.Anchored("Centre", {1, 1, 0}, 0, 0);
    EXPECT_NEAR(right->transform.Position().x, 4 + dx, 1e-4);
    EXPECT_NEAR(topLeft->transform.Position().x, -4 - dx, 1e-4);
    EXPECT_NEAR(topLeft->transform.Position().y, 2 + dy, 1e-4);
    EXPECT_EQ(centre->transform.Position(), (Vec3{1, 1, 0}));

    // Under a canvas the same rule in reference pixels: 720 of them are the view's height.
    auto canvas = f.Make("Canvas");
    canvas->AddComponent<Canvas>();
    auto button = f.Anchored("Button", {500, -300, 0}, 1, -1, canvas);
    const float perUnit = 720 / 6.0f;
    EXPECT_NEAR(button->transform.LocalPosition().x, 500 + dx * perUnit, 1e-2);
    EXPECT_NEAR(button->transform.LocalPosition().y, -300 - dy * perUnit, 1e-2);
  }
}

TEST(ScreenShape, AnAnchoredEdgeKeepsClearOfTheSafeAreaAndFollowsAScreenChange) {
  ShapeFixture f(kShapes[0]);
  // A notch of 30 pixels on the left (one unit at 30 pixels per unit), 15 on the right.
  f.engine->GetPlatform().SetSafeArea({30, 0, 320 - 45, 180});
  auto left = f.Anchored("Left", {-4, 0, 0}, -1, 0);
  auto right = f.Anchored("Right", {4, 0, 0}, 1, 0);
  EXPECT_NEAR(left->transform.Position().x, -4 + 1, 1e-4);
  EXPECT_NEAR(right->transform.Position().x, 4 - 0.5f, 1e-4);

  // The screen turns 21:9 without insets: the anchored objects go out to the new edges.
  f.engine->GetPlatform().SetScreenSize(420, 180);
  f.engine->GetPlatform().SetSafeArea({0, 0, 420, 180});
  f.Frames(1);
  const float dx = (14 - kDesignW) / 2;
  EXPECT_NEAR(left->transform.Position().x, -4 - dx, 1e-4);
  EXPECT_NEAR(right->transform.Position().x, 4 + dx, 1e-4);
}

TEST(ScreenShape, BackgroundsReachTheEdgesTheyAreToldToAndKeepTheOthers) {
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.width * 1000 + shape.height);
    ShapeFixture f(shape);
    // A wall over the design's upper half (a one-unit square scaled), grown up and sideways,
    // its bottom edge (the skirting) kept at y 0.
    auto wall = f.Square("Wall", kRed, {0, 1.5f, 0});
    wall->transform.SetLocalScale({kDesignW, 3, 1});
    auto fill = wall->AddComponent<FillView>();
    fill->bottom = false;
    fill->Apply();
    const Vec3 scale = wall->transform.LocalScale();
    const Vec3 at = wall->transform.Position();
    EXPECT_NEAR(scale.x, shape.view.x, 1e-4);
    EXPECT_NEAR(at.x, 0, 1e-4);
    EXPECT_NEAR(at.y - scale.y / 2, 0, 1e-4) << "the bottom edge stays";
    EXPECT_NEAR(at.y + scale.y / 2, shape.view.y / 2, 1e-4) << "the top edge reaches the top";
    // Drawn: red at the view's top corners.
    Bitmap frame = f.Frame();
    EXPECT_TRUE(Shows(frame.At(1, 1), kRed)) << Hex(frame.At(1, 1));
    EXPECT_TRUE(Shows(frame.At(frame.width - 2, 1), kRed)) << Hex(frame.At(frame.width - 2, 1));
    // Applying again changes nothing.
    fill->Apply();
    EXPECT_EQ(wall->transform.LocalScale(), scale);
  }
}
