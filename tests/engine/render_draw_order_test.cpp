// Draw order: sorting layer, then sorting order, then hierarchy order, for sprites and canvases
// alike; overlay canvases above the world and the immediate-mode overlay last. Read back from
// headless frames, and checked against the order pointer routing is told.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/Overlay.h"
#include "engine/render/RectTransform.h"
#include "tests/engine/render_support.h"

using namespace engine;
using namespace render_test;

namespace {

struct Order {
  const char* what;
  const char* layerA;
  int orderA;
  const char* layerB;
  int orderB;
  bool bChildOfA;
  bool aInFront;
};

// A UI image of plain colour, size in reference pixels.
Handle<SceneObject> Panel(Handle<SceneObject> parent, const std::string& name, Color c, Vec2 size,
                          Vec3 position = {}) {
  auto o = parent->CreateChild(name);
  o->transform.SetLocalPosition(position);
  o->AddComponent<RectTransform>()->size = size;
  o->AddComponent<Image>()->color = c;
  return o;
}

Handle<SceneObject> MakeCanvas(RenderFixture& f, CanvasMode mode, const std::string& layer,
                               int order) {
  auto o = f.Make("Canvas");
  auto c = o->AddComponent<Canvas>();
  c->renderMode = mode;
  c->sortingLayerName = layer;
  c->sortingOrder = order;
  c->Fit();
  return o;
}

}  // namespace

TEST(RenderOrder, LayerThenOrderThenHierarchy) {
  const Order cases[] = {
      {"same layer and order: the later object", "Default", 0, "Default", 0, false, false},
      {"a higher order wins over hierarchy", "Default", 1, "Default", 0, false, true},
      {"Drag is above any Default order", "Drag", 0, "Default", 100, false, true},
      {"dragObjects is above Drag", "dragObjects", -5, "Drag", 50, false, true},
      {"a child draws after its parent", "Default", 0, "Default", 0, true, false},
      {"a parent with a higher order stays in front", "Default", 2, "Default", 1, true, true},
  };
  for (const Order& c : cases) {
    RenderFixture f;
    auto a = f.Square("A", kRed, {0, 0, 0}, c.layerA, c.orderA);
    auto b = f.Square("B", kGreen, {0.2f, 0, 0}, c.layerB, c.orderB,
                      c.bChildOfA ? a : Handle<SceneObject>());
    if (c.bChildOfA) b->transform.SetPosition({0.2f, 0, 0});
    Bitmap frame = f.Frame();
    uint32_t px = f.PixelAt(frame, {0.1f, 0});
    EXPECT_TRUE(Shows(px, c.aInFront ? kRed : kGreen)) << c.what << ": " << Hex(px);
    // Pointer routing is told the same order.
    auto key = Input::Instance()->drawOrderKey;
    ASSERT_TRUE(key);
    EXPECT_EQ(key(*a) > key(*b), c.aInFront) << c.what;
  }
}

TEST(RenderOrder, FlipsMirrorTheSprite) {
  RenderFixture f;
  auto bitmap = std::make_shared<Bitmap>(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      bitmap->pixels[size_t(y * 16 + x)] =
          x < 8 ? (y < 8 ? 0xffff0000u : 0xff0000ffu) : 0xff00ff00u;
  auto o = f.Make("Flag");
  auto sr = o->AddComponent<SpriteRenderer>();
  sr->sprite =
      Sprite::FromBitmap("flag", bitmap, 4);  // 4 x 4 units: left half red over blue, right green
  const struct {
    bool flipX, flipY;
    Color topLeft, bottomLeft, right;  // right: the top right quarter
  } cases[] = {
      {false, false, kRed, kBlue, kGreen},
      {true, false, kGreen, kGreen, kRed},
      {false, true, kBlue, kRed, kGreen},
  };
  for (auto& c : cases) {
    sr->flipX = c.flipX;
    sr->flipY = c.flipY;
    Bitmap frame = f.Frame();
    EXPECT_TRUE(Shows(f.PixelAt(frame, {-1, 1}), c.topLeft)) << c.flipX << c.flipY;
    EXPECT_TRUE(Shows(f.PixelAt(frame, {-1, -1}), c.bottomLeft)) << c.flipX << c.flipY;
    EXPECT_TRUE(Shows(f.PixelAt(frame, {1, 1}), c.right)) << c.flipX << c.flipY;
  }
  // Turned half way about y the sprite is squashed to nothing; a quarter turn about z turns it.
  o->transform.SetLocalEulerAngles({0, 89.5f, 0});
  sr->flipX = sr->flipY = false;
  Bitmap frame = f.Frame();
  EXPECT_TRUE(Shows(f.PixelAt(frame, {-1, 1}), kBlack)) << Hex(f.PixelAt(frame, {-1, 1}));
  o->transform.SetLocalEulerAngles({0, 0, 90});
  frame = f.Frame();
  // The top-left red quarter turns to the bottom left.
  EXPECT_TRUE(Shows(f.PixelAt(frame, {-1, -1}), kRed)) << Hex(f.PixelAt(frame, {-1, -1}));
}

TEST(RenderOrder, CanvasesSortWithSpritesAndDrawTheirUiInHierarchyOrder) {
  RenderFixture f;
  auto sprite = f.Square("Sprite", kRed, {0, 0, 0}, "Default", 5);
  sprite->transform.SetLocalScale(3);
  auto canvas = MakeCanvas(f, CanvasMode::Camera, "Default", 4);
  auto first = Panel(canvas, "First", kGreen, {300, 300});
  auto second = Panel(canvas, "Second", kBlue, {150, 150});
  Bitmap frame = f.Frame();
  EXPECT_TRUE(Shows(f.PixelAt(frame, {0, 0}), kRed))
      << "the sprite's order 5 is above the canvas's 4";

  canvas->GetComponent<Canvas>()->sortingOrder = 6;
  frame = f.Frame();
  EXPECT_TRUE(Shows(f.PixelAt(frame, {0, 0}), kBlue)) << "the last child draws in front";
  // Outside the small panel the big one shows.
  EXPECT_TRUE(Shows(f.PixelAt(frame, {1.7f, 0}), kGreen)) << Hex(f.PixelAt(frame, {1.7f, 0}));

  first->SetAsLastSibling();
  frame = f.Frame();
  EXPECT_TRUE(Shows(f.PixelAt(frame, {0, 0}), kGreen));
  auto key = Input::Instance()->drawOrderKey;
  EXPECT_GT(key(*first), key(*second));
  EXPECT_GT(key(*first), key(*sprite));

  // A sprite on a higher layer passes in front of the canvas, whatever the canvas's order.
  sprite->GetComponent<SpriteRenderer>()->sortingLayerName = "Drag";
  frame = f.Frame();
  EXPECT_TRUE(Shows(f.PixelAt(frame, {0, 0}), kRed));
}

TEST(RenderOrder, OverlayCanvasAndImmediateOverlayComeLast) {
  struct Fade : Component, OverlayDrawer {
    float alpha = 0.5f;
    int depth = 0;
    Color color{0, 0, 0, 1};
    void OnOverlay() override {
      Overlay::SetDepth(depth);
      Overlay::DrawRect({0, 0, 320, 180}, {color.r, color.g, color.b, alpha});
    }
  };
  RenderFixture f;
  auto sprite = f.Square("Held", kRed, {0, 0, 0}, "dragObjects", 1000);
  sprite->transform.SetLocalScale(5);
  auto canvas = MakeCanvas(f, CanvasMode::Overlay, "Default", -10);
  Panel(canvas, "Menu", kWhite, {200, 200});
  Bitmap frame = f.Frame();
  EXPECT_TRUE(Shows(f.PixelAt(frame, {0, 0}), kWhite));
  EXPECT_TRUE(Shows(f.PixelAt(frame, {2, 0}), kRed)) << "the sprite shows around the menu";

  // Overlay drawers run at the frame's draw stage; their drawing covers everything.
  auto fade = f.Make("Fader")->AddComponent<Fade>();
  f.Frames(1);
  frame = f.Frame();
  EXPECT_TRUE(Shows(f.PixelAt(frame, {0, 0}), {0.5f, 0.5f, 0.5f})) << Hex(f.PixelAt(frame, {0, 0}));
  EXPECT_TRUE(Shows(f.PixelAt(frame, {2, 0}), {0.5f, 0, 0})) << Hex(f.PixelAt(frame, {2, 0}));

  // Lower depths draw in front of higher ones.
  auto front = f.Make("Front")->AddComponent<Fade>();
  front->alpha = 1;
  front->color = kBlue;
  front->depth = -5;
  fade->alpha = 1;
  fade->depth = 5;
  f.Frames(1);
  frame = f.Frame();
  EXPECT_TRUE(Shows(f.PixelAt(frame, {0, 0}), kBlue));
}
