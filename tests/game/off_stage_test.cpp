// OffStage: a piece waiting beyond a screen edge stays as far beyond the view's edge as the design
// put it beyond the design's, whatever the screen's shape or its safe area, until it is moved in.
#include <gtest/gtest.h>

#include "engine/core/Platform.h"
#include "game/activities/common/OffStage.h"
#include "tests/engine/render_support.h"

using namespace engine;

namespace {

constexpr float kDesignW = 32.0f / 3;  // 16:9 at an orthographic size of 3

struct Stage : render_test::RenderFixture {
  Stage() : RenderFixture(320, 180) { camera->orthographicSize = 3; }
  Handle<SceneObject> Waiting(Vec3 at, int h, int v) {
    auto o = Make("Piece");
    o->transform.SetPosition(at);
    auto stage = o->AddComponent<game::OffStage>();
    stage->horizontal = h;
    stage->vertical = v;
    Frames(1);
    return o;
  }
  void Screen(int w, int h) {
    engine->GetPlatform().SetScreenSize(w, h);
    Frames(1);
  }
};

}  // namespace

TEST(OffStage, WaitsBeyondTheViewsEdgeAtEveryShapeUntilItIsMovedIn) {
  Stage s;
  auto right = s.Waiting({7, 0, 0}, 1, 0);
  auto top = s.Waiting({0, 4, 0}, 0, 1);
  EXPECT_NEAR(right->transform.Position().x, 7, 1e-4) << "the design's place at 16:9";

  s.Screen(420, 180);  // 21:9: the view is 14 units wide
  EXPECT_NEAR(right->transform.Position().x, 7 + (14 - kDesignW) / 2, 1e-4);
  EXPECT_NEAR(top->transform.Position().y, 4, 1e-4);
  // A notch takes nothing off: out of sight means beyond the whole view.
  s.engine->GetPlatform().SetSafeArea({0, 0, 400, 180});
  s.Frames(1);
  EXPECT_NEAR(right->transform.Position().x, 7 + (14 - kDesignW) / 2, 1e-4);

  s.Screen(320, 240);  // 4:3: the view is 8 units high
  EXPECT_NEAR(right->transform.Position().x, 7, 1e-4);
  EXPECT_NEAR(top->transform.Position().y, 4 + 1, 1e-4);

  // Its turn: slid in, it is the kitchen's to move, whatever the screen does next.
  right->transform.SetPosition({3, 0, 0});
  s.Frames(1);
  s.Screen(420, 180);
  EXPECT_NEAR(right->transform.Position().x, 3, 1e-4);
}
