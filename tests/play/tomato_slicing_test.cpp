// The slicing game played through the pointer: a swipe across a thrown vegetable cuts it, a slow
// drag or a finger held still never does (at 30 and at 60 frames a second), an object not tagged
// "Blade" never does; the throws come from the seeded random source at waits between 0.1 and 1 s;
// every copy the game makes is destroyed on time; the full bar ends the game and the replay
// button opens the dressing room.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/SceneLoader.h"
#include "engine/audio/Audio.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/RunState.h"
#include "game/SceneTable.h"
#include "game/activities/tomato_slicing/Blade.h"
#include "game/activities/tomato_slicing/Fruit.h"
#include "game/activities/tomato_slicing/TomatoSlicing.h"
#include "game/activities/tomato_slicing/TomatoSpawner.h"
#include "tests/play/shell_support.h"

using engine::Handle;
using engine::SceneObject;
using engine::Vec3;
using game::Fruit;
using game::TomatoSlicing;

namespace {

// The kitchen opened from the main menu (which makes the sound registry for the whole run).
class Kitchen : public shell_test::ShellGame {
 public:
  explicit Kitchen(int width = 1280, int height = 720)
      : ShellGame(game::scenes::kMainMenu, {}, false, false, width, height) {
    Seconds(0.5);
    OpenDirect(game::scenes::kTomatoSlicing);
  }

  static TomatoSlicing& Game() { return *engine::Find("Cutting")->GetComponent<TomatoSlicing>(); }
  static game::TomatoSpawner& Spawner() {
    return *engine::Find("Spawner")->GetComponent<game::TomatoSpawner>();
  }
  // No more throws: the test places its own vegetables.
  void StopThrowing() {
    Spawner().isThrowing = false;
    Seconds(4);  // the wait in progress ends and every thrown vegetable is gone
  }
  static std::vector<Handle<Fruit>> Vegetables() { return engine::FindObjectsOfType<Fruit>(); }

  // A tomato that stands still where the test puts it, for slow and still fingers.
  Handle<SceneObject> StillTomato(Vec3 at = {0, 0, 0}) {
    Handle<SceneObject> t = engine::SceneLoader::Instantiate("tomato_slicing_tomato");
    t->transform.SetPosition(at);
    t->GetComponent<engine::Rigidbody2D>()->bodyType = engine::BodyType::Static;
    Frames(1);
    return t;
  }

  // One pointer event at a world point, then one frame of `frame` seconds.
  void Push(engine::PointerPhase phase, Vec3 world, float frame = 1.0f / 60) {
    Vec3 s = engine::Camera::Main()->WorldToScreenPoint(world);
    engine::Input::Instance()->PushPointer({phase, {s.x, s.y}, 0});
    E().RunFrames(1, frame);
  }
  // The finger pressed at `from`, moved at `speed` world units a second to `to`, released.
  void Swipe(Vec3 from, Vec3 to, float speed, float frame = 1.0f / 60) {
    Push(engine::PointerPhase::Down, from, frame);
    const float length = Vec3::Distance(from, to);
    const int steps = std::max(1, int(length / (speed * frame)));
    for (int i = 1; i <= steps; ++i)
      Push(engine::PointerPhase::Move, from + (to - from) * (float(i) / float(steps)), frame);
    Push(engine::PointerPhase::Up, to, frame);
  }
  // A quick swipe straight through a vegetable, following it as it flies.
  void SwipeThrough(const Handle<SceneObject>& v) {
    Vec3 at = v->transform.Position();
    Push(engine::PointerPhase::Down, at + Vec3{-1.6f, 0, 0});
    for (int i = 1; v && i <= 8; ++i)
      Push(engine::PointerPhase::Move,
           v->transform.Position() + Vec3{-1.6f + 0.4f * float(i), 0, 0});
    Push(engine::PointerPhase::Up, at + Vec3{1.6f, 0, 0});
  }
  // Waits for a thrown vegetable well inside the screen.
  Handle<SceneObject> RisenVegetable() {
    for (int frame = 0; frame < 600; ++frame) {
      for (auto& v : Vegetables())
        if (v->GetTransform().Position().y > -2.5f && v->rb->Velocity().y > 2)
          return v->ObjectHandle();
      Frames(1);
    }
    ADD_FAILURE() << "no vegetable flew up in 10 s";
    return {};
  }

  static int Count(const std::string& name) {
    int n = 0;
    engine::VisitAllObjects(false, [&](const SceneObject& o) {
      n += o.Name() == name;
      return true;
    });
    return n;
  }
  static int Slices() {
    int n = 0;
    engine::VisitAllObjects(false, [&](const SceneObject& o) {
      n += o.Name().rfind("Sliced ", 0) == 0;
      return true;
    });
    return n;
  }
  static size_t Played(const std::string& clip) {
    return engine::Audio::Instance()->PlayCount(clip);
  }
};

}  // namespace

TEST(TomatoSlicing, ASwipeAcrossAThrownVegetableCutsItAndEveryCopyGoesOnTime) {
  Kitchen g;
  EXPECT_TRUE(g.Shown("Swipe Hint"));
  Handle<SceneObject> v = g.RisenVegetable();
  ASSERT_TRUE(v);
  g.SwipeThrough(v);
  EXPECT_FALSE(v) << "the vegetable is gone at once";
  EXPECT_EQ(Kitchen::Slices(), 1) << "its sliced copy in its place";
  EXPECT_EQ(Kitchen::Played("slice"), 1u) << "the cutting cue";
  EXPECT_NEAR(Kitchen::Game().Progress(), 1.0f / TomatoSlicing::kSlicesToFill, 1e-6f);
  EXPECT_FALSE(g.Shown("Swipe Hint"));
  auto juice = engine::Find("Juice")->GetComponent<engine::ParticleSystem>();
  EXPECT_GT(juice->ParticleCount(), 0u);
  EXPECT_EQ(Kitchen::Count("Swipe Trail"), 1) << "the trail of the swipe, drawn";

  g.StopThrowing();  // 4 s: long past every copy's time
  EXPECT_EQ(Kitchen::Slices(), 0) << "the slice, 3 s after the cut";
  EXPECT_EQ(Kitchen::Count("Swipe Trail"), 0) << "the trail, 2 s after the release";
  EXPECT_TRUE(Kitchen::Vegetables().empty());
}

// At every screen shape each vegetable starts out of sight below the view and flies up into it.
TEST(TomatoSlicing, VegetablesFlyInFromBelowTheViewAtEveryShape) {
  for (const auto& shape : shell_test::kScreenShapes) {
    SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
    Kitchen g(shape.width, shape.height);
    std::vector<const SceneObject*> seen;
    int thrown = 0, risen = 0;
    std::vector<Handle<SceneObject>> flying;
    for (int frame = 0; frame < 8 * 60; ++frame) {
      for (auto& v : Kitchen::Vegetables()) {
        const SceneObject* o = &v->Object();
        if (std::find(seen.begin(), seen.end(), o) != seen.end()) continue;
        seen.push_back(o);
        ++thrown;
        const engine::Rect r = shell_test::ScreenRect(*o);
        EXPECT_LE(r.y + r.height, 0) << o->Name() << " shows before it flies";
        flying.push_back(v->ObjectHandle());
      }
      std::erase_if(flying, [&](const Handle<SceneObject>& o) {
        if (!o) return true;
        if (shell_test::ScreenRect(*o).y <= 0) return false;
        ++risen;  // wholly in sight
        return true;
      });
      g.Frames(1);
    }
    EXPECT_GE(thrown, 5);
    EXPECT_GE(risen, thrown - 2)
        << "every throw flies up into sight (but the last ones, still low)";
  }
}

TEST(TomatoSlicing, CopiesAreDestroyedOnTheirClocks) {
  Kitchen g;
  // A vegetable lives 3 s from its throw; find that moment by watching one being made.
  std::vector<Handle<Fruit>> before = Kitchen::Vegetables();
  Handle<SceneObject> fresh;
  while (!fresh) {
    g.Frames(1);
    for (auto& f : Kitchen::Vegetables())
      if (std::find(before.begin(), before.end(), f) == before.end()) fresh = f->ObjectHandle();
  }
  const double born = engine::Time::GameTime();
  while (fresh && engine::Time::GameTime() - born < 2.95)
    g.Frames(1);
  EXPECT_TRUE(fresh) << "still flying before 3 s";
  g.Seconds(0.1);
  EXPECT_FALSE(fresh) << "destroyed 3 s after its throw";

  // A trail lives on 2 s after the release, where it was drawn.
  g.Swipe({-6, 3.5f, 0}, {-3, 3.5f, 0}, 12);
  const double released = engine::Time::GameTime();
  Handle<SceneObject> trail = engine::Find("Swipe Trail");
  ASSERT_TRUE(trail);
  EXPECT_FALSE(trail->Parent()) << "left where it was drawn, not carried by the next swipe";
  while (trail && engine::Time::GameTime() - released < 1.95)
    g.Frames(1);
  EXPECT_TRUE(trail);
  g.Seconds(0.1);
  EXPECT_FALSE(trail);
}

TEST(TomatoSlicing, ASlowDragOrAStillFingerNeverCutsAtAnyFrameRate) {
  struct Case {
    int fps;
    float speed;  // world units a second; 0: pressed and held still
    bool cuts;
  };
  const Case cases[] = {{60, 0, false}, {30, 0, false}, {60, 2, false},
                        {30, 2, false}, {60, 10, true}, {30, 10, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.fps) + " fps, " + std::to_string(c.speed) + " u/s");
    Kitchen g;
    g.StopThrowing();
    Handle<SceneObject> tomato = g.StillTomato();
    const float frame = 1.0f / float(c.fps);
    if (c.speed == 0) {
      g.Push(engine::PointerPhase::Down, {0, 0, 0}, frame);
      g.E().RunFrames(c.fps, frame);
      g.Push(engine::PointerPhase::Up, {0, 0, 0}, frame);
    } else {
      g.Swipe({-2, 0.1f, 0}, {2, 0.1f, 0}, c.speed, frame);
    }
    EXPECT_EQ(!tomato, c.cuts);
    EXPECT_EQ(Kitchen::Slices(), c.cuts ? 1 : 0);
  }
}

TEST(TomatoSlicing, TwoSlicesInOneSwipeBothCountButTheBusyCueSoundsOnce) {
  Kitchen g;
  g.StopThrowing();
  Handle<SceneObject> a = g.StillTomato({-1, 0, 0});
  Handle<SceneObject> b = g.StillTomato({1, 0, 0});
  g.Swipe({-3, 0, 0}, {3, 0, 0}, 15);
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
  EXPECT_EQ(Kitchen::Slices(), 2);
  EXPECT_NEAR(Kitchen::Game().Progress(), 2.0f / TomatoSlicing::kSlicesToFill, 1e-6f);
  EXPECT_EQ(Kitchen::Played("slice"), 1u) << "the second slice came while the cue still sounded";
}

TEST(TomatoSlicing, AnObjectNotTaggedBladeNeverCuts) {
  Kitchen g;
  g.StopThrowing();
  Handle<SceneObject> tomato = g.StillTomato();
  Handle<SceneObject> spoon = engine::CreateObject("Spoon");
  auto body = spoon->AddComponent<engine::Rigidbody2D>();
  body->bodyType = engine::BodyType::Kinematic;
  spoon->AddComponent<engine::CircleCollider2D>()->radius = 0.5f;
  spoon->transform.SetPosition({-3, 0, 0});
  for (int i = 0; i <= 30; ++i) {
    body->MovePosition({-3 + 0.2f * float(i), 0});
    g.Frames(1);
  }
  EXPECT_TRUE(tomato) << "the spoon passed through";
  EXPECT_EQ(Kitchen::Game().Progress(), 0);

  spoon->SetTag("Blade");
  for (int i = 0; i <= 30; ++i) {
    body->MovePosition({3 - 0.2f * float(i), 0});
    g.Frames(1);
  }
  EXPECT_FALSE(tomato) << "the same object tagged \"Blade\" cuts";
}

TEST(TomatoSlicing, ThrowsComeFromTheSeededSourceAtWaitsFromATenthToOneSecond) {
  // Two games from the same seed throw the same vegetables from the same points at the same
  // moments.
  std::vector<std::string> runs[2];
  for (auto& run : runs) {
    Kitchen g;
    std::vector<Handle<Fruit>> seen;
    double last = engine::Time::GameTime();
    while (run.size() < 25) {
      g.Frames(1);
      for (auto& f : Kitchen::Vegetables()) {
        if (std::find(seen.begin(), seen.end(), f) != seen.end()) continue;
        seen.push_back(f);
        const double now = engine::Time::GameTime();
        EXPECT_GE(now - last, 0.1 - 1.0 / 60);
        EXPECT_LE(now - last, 1.0 + 1.0 / 60);
        last = now;
        const Vec3 at = f->GetTransform().Position();
        run.push_back(f->GetComponent<engine::SpriteRenderer>()->sprite.Name() + " " +
                      std::to_string(int(at.x * 10)));
      }
    }
  }
  EXPECT_EQ(runs[0], runs[1]);
  std::sort(runs[0].begin(), runs[0].end());
  EXPECT_GT(std::unique(runs[0].begin(), runs[0].end()) - runs[0].begin(), 4)
      << "kinds and points are drawn, not always the same";
}

TEST(TomatoSlicing, TheFullBarEndsTheGameWithTheNextSliceAndTheReplayButtonOpensDressUp) {
  Kitchen g;
  g.StopThrowing();
  TomatoSlicing& game = Kitchen::Game();
  const Vec3 replayStart = engine::Find("Replay Button")->transform.Position();
  for (int n = 1; n <= TomatoSlicing::kSlicesToFill; ++n) {
    Handle<SceneObject> t = g.StillTomato();
    g.Swipe({-2, 0, 0}, {2, 0, 0}, 12);
    ASSERT_FALSE(t) << "slice " << n;
  }
  EXPECT_EQ(game.Progress(), 1.0f) << "sixty slices fill the bar";
  EXPECT_FALSE(game.isCalled) << "the slice that fills it does not end the game";
  g.Seconds(1);
  EXPECT_EQ(engine::Find("Replay Button")->transform.Position(), replayStart);

  engine::Audio::Instance()->ClearPlayed();
  g.StillTomato();
  g.Swipe({-2, 0, 0}, {2, 0, 0}, 12);
  EXPECT_TRUE(game.isCalled);
  EXPECT_FALSE(Kitchen::Spawner().isThrowing);
  EXPECT_TRUE(engine::Find("Blade")->GetComponent<game::Blade>()->IsStopped);
  EXPECT_EQ(Kitchen::Played("task_done"), 1u) << "the cheer";
  g.Seconds(1.1);
  EXPECT_LT(
      Vec3::Distance(engine::Find("Replay Button")->transform.Position(), TomatoSlicing::kReplayAt),
      1e-3f);

  // The game is over: no more throws, and the blade ignores the finger.
  Handle<SceneObject> last = g.StillTomato();
  g.Swipe({-2, 0, 0}, {2, 0, 0}, 12);
  EXPECT_TRUE(last);
  g.Seconds(3);
  EXPECT_EQ(Kitchen::Vegetables().size(), 1u);

  game::Run().sceneInd = game::scenes::kWakeUp;
  g.Click("Replay Button");
  EXPECT_EQ(g.Open(), game::scenes::kDressUp) << "opened directly, not through loading";
  EXPECT_EQ(game::Run().sceneInd, game::scenes::kWakeUp) << "the replay stores nothing";
}

TEST(TomatoSlicing, WhileThePanelIsOpenNothingIsThrownAndTheBladeRests) {
  Kitchen g;
  g.Click("Settings Button");
  const size_t flying = Kitchen::Vegetables().size();
  const int trails = Kitchen::Count("Swipe Trail");  // the press on the settings button drew one
  g.Seconds(5);
  EXPECT_LE(Kitchen::Vegetables().size(), flying) << "time stands still";
  g.Swipe({-6, 0, 0}, {6, 0, 0}, 20);
  EXPECT_EQ(Kitchen::Count("Swipe Trail"), trails) << "no swipe under the open panel";
  EXPECT_EQ(Kitchen::Game().Progress(), 0);
}
