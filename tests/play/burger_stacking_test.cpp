// The burger stacking game played through the pointer: the bottom bun slid under each falling
// ingredient, catches on the bun's picture and on what sticks out past it, misses just beside it,
// the stack kept whole on the screen and clear of the bar and the parts falling in from out of
// sight at every screen shape, the order counted down with the
// bar growing, the top bun caught early restarting the game by reloading "Mini Game 1", and the
// whole burger road from the cutting board's first stroke to the stacking game's leave button.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <string>

#include "engine/assets/SceneLoader.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/RunState.h"
#include "game/activities/burger_stacking/BurgerDrag.h"
#include "game/activities/burger_stacking/BurgerDropper.h"
#include "tests/play/kitchen_support.h"

using engine::Handle;
using engine::SceneObject;
using engine::Vec3;
using game::BurgerDrag;

namespace {

bool IsIngredient(const SceneObject& o) {
  const std::string& n = o.Name();
  return o.GetComponent<engine::Rigidbody2D>() &&
         (n == "cheese" || n == "cucumber" || n == "leaf" || n == "patty" || n == "top");
}

class Stacking : public kitchen_testing::Kitchen<BurgerDrag> {
 public:
  explicit Stacking(bool open = true, uint64_t seed = 7, int width = 1280, int height = 720)
      : Kitchen(game::scenes::kMainMenu, "Bottom Bun", /*viaSelection=*/true, width, height) {
    engine::Random::Seed(seed);
    if (open) OpenGame();
  }
  // Opens the game from the main menu.
  void OpenGame() {
    std::string error;
    EXPECT_TRUE(E().Scenes().LoadNow(game::scenes::kBurgerStacking, false, &error)) << error;
    Frames(1);
    seen_.clear();
  }

  SceneObject& Stack() const { return S().Object(); }
  float BarHeight() const {
    return engine::Find("Bar")->GetChild(1)->GetComponent<engine::SpriteRenderer>()->size.y;
  }

  // Slides the stack through the pointer so that its top stands at x.
  void SlideTopTo(float x) {
    SceneObject& s = Stack();
    const float top = s.GetChild(s.ChildCount() - 1)->transform.Position().x;
    const Vec3 at = s.transform.Position() + Vec3{0, 0.1f, 0};
    PressAt(at);
    MoveTo(at + Vec3{(x - top) * 0.5f, 0, 0});
    MoveTo(at + Vec3{x - top, 0, 0});
    ReleaseAt(at + Vec3{x - top, 0, 0});
  }

  // The next ingredient that drops (the oldest not yet handed out), frame by frame.
  Handle<SceneObject> NextDrop() {
    for (int frame = 0; frame < 600; ++frame) {
      engine::VisitAllObjects(false, [&](const SceneObject& o) {
        if (o.ParentRaw() == nullptr && IsIngredient(o) &&
            std::find(seen_.begin(), seen_.end(), &o) == seen_.end()) {
          seen_.push_back(&o);
          pending_.push_back(const_cast<SceneObject&>(o).Self());
        }
        return true;
      });
      if (!pending_.empty()) {
        Handle<SceneObject> d = pending_.front();
        pending_.pop_front();
        return d;
      }
      Frames(1);
    }
    ADD_FAILURE() << "nothing dropped";
    return {};
  }

  // The next drop that is not a top bun; each top bun before it is let fall beside the stack
  // (caught, it would restart the game).
  Handle<SceneObject> NextNotTop() {
    Handle<SceneObject> d = NextDrop();
    while (d && d->Name() == "top") {
      SlideTopTo(d->transform.Position().x + 4);
      EXPECT_FALSE(Lands(d));
      d = NextDrop();
    }
    return d;
  }

  // Steps until the ingredient is caught (true) or knocked away (false).
  bool Lands(const Handle<SceneObject>& drop) {
    for (int frame = 0; frame < 400 && drop; ++frame) {
      if (drop->ParentRaw() == &Stack()) return true;
      if (!drop->GetComponent<engine::BoxCollider2D>()) return false;
      if (drop->transform.Position().y < BurgerDrag::kStackY - 1) return false;  // fell beside it
      Frames(1);
    }
    ADD_FAILURE() << "the ingredient never landed";
    return false;
  }

  // Plays the order through: every ingredient but the top bun caught under the top's middle,
  // every top bun let fall beside the stack. Returns the catches.
  int PlayOrder() {
    int caught = 0;
    while (S().count > 0) {
      Handle<SceneObject> d = NextDrop();
      if (!d) return caught;
      const bool isTop = d->Name() == "top";
      SlideTopTo(d->transform.Position().x + (isTop ? 2.0f : 0));
      const bool landed = Lands(d);
      EXPECT_NE(landed, isTop) << d->Name();
      caught += landed;
    }
    return caught;
  }

 private:
  std::vector<const SceneObject*> seen_;
  std::deque<Handle<SceneObject>> pending_;
};

}  // namespace

TEST(BurgerStackingPlay, CatchesCountTheOrderDownAndGrowTheBarTheOrderCompleteShowsTheWayOn) {
  Stacking g;
  BurgerDrag& b = g.S();
  EXPECT_EQ(g.AnalyticsCount("GamePlay", "GameStart", "Scene7.. Burger Mini Game"), 1);
  const int order = b.count;
  ASSERT_GE(order, BurgerDrag::kMinOrder);
  ASSERT_LE(order, BurgerDrag::kMaxOrder);
  EXPECT_EQ(b.counter->text, std::to_string(order));
  EXPECT_TRUE(engine::Find("How To Play"));
  EXPECT_TRUE(b.hand->ActiveInHierarchy()) << "the hand on the bun";
  g.Seconds(1.9);
  EXPECT_EQ(engine::FindObjectsOfType<engine::Rigidbody2D>().size(), 0u) << "nothing drops for 2 s";

  const float bar = g.BarHeight();
  const float box = b.GetComponent<engine::BoxCollider2D>()->size.y;
  EXPECT_EQ(g.PlayOrder(), order);
  EXPECT_FALSE(b.hand->ActiveInHierarchy()) << "gone once the bun was slid";
  EXPECT_NEAR(g.BarHeight() - bar, BurgerDrag::kFullBar, 1e-3f);
  EXPECT_NEAR(b.GetComponent<engine::BoxCollider2D>()->size.y - box,
              order * BurgerDrag::kLayerHeight, 1e-3f);
  EXPECT_EQ(b.counter->text, "0");
  EXPECT_EQ(g.Stack().ChildCount(), size_t(2 + order));
  g.Frames(2);
  EXPECT_TRUE(BurgerDrag::done());
  EXPECT_TRUE(b.nextButton->ActiveInHierarchy());
  g.Seconds(1.1);
  // The bun's two children and the order: squashed at 9, 12, 14 and 17 children.
  const float squash = order >= 15 ? 0.85f : order >= 12 ? 0.9f : order >= 10 ? 0.95f : 0.97f;
  EXPECT_NEAR(g.Stack().transform.LocalScale().y, squash, 1e-3f) << "squashed by its child count";

  // The dropper has stopped; a top bun caught now finishes the burger without a restart.
  g.Seconds(3);
  EXPECT_EQ(engine::FindObjectsOfType<engine::Rigidbody2D>().size(), 0u);
  auto top = engine::SceneLoader::Instantiate("stacking_top");
  const SceneObject& last = *g.Stack().GetChild(g.Stack().ChildCount() - 1);
  top->transform.SetPosition({last.transform.Position().x, 2, 0});
  EXPECT_TRUE(g.Lands(top));
  g.Seconds(1.5);
  EXPECT_EQ(&g.S(), &b) << "the same game goes on";
  EXPECT_EQ(b.count, 0);

  g.Click("Stack Next Button");
  EXPECT_EQ(game::Run().sceneInd, game::scenes::kBurgerStacking);
  EXPECT_EQ(g.Open(), game::scenes::kLoading);
}

TEST(BurgerStackingPlay, ALandingOnTheBunsPictureIsCaughtBesideItIsSpunAway) {
  Stacking g;
  const engine::Bounds2 bun = g.S().bun->WorldBounds();
  const float halfBun = (bun.right - bun.left) / 2;
  struct Case {
    float fromBun;  // where the ingredient's middle lands, from the bun's middle
    bool caught;
    float spin;  // the rotation a miss is spun to
  } cases[] = {
      // The misses first, while nothing caught sticks out past the bun.
      {halfBun + 0.15f, false, -120},  // just past the picture: spun clockwise to the right
      {-halfBun - 0.15f, false, 120},  // anticlockwise to the left
      {0.19f, true, 0},                // far past a reach of a few pixels, still on the bun
      {-0.6f, true, 0},                // on the bun's left half
      {halfBun - 0.05f, true, 0},      // just inside the picture's right edge
      {-halfBun + 0.05f, true, 0},     // and its left edge
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fromBun);
    Handle<SceneObject> d = g.NextNotTop();
    ASSERT_TRUE(d);
    const int count = g.S().count;
    // The bun under the landing point (the top may stand off its middle).
    const float topFromBun =
        g.Stack().GetChild(g.Stack().ChildCount() - 1)->transform.Position().x -
        g.S().bun->Object().transform.Position().x;
    g.SlideTopTo(d->transform.Position().x - c.fromBun + topFromBun);
    EXPECT_EQ(g.Lands(d), c.caught);
    EXPECT_EQ(g.S().count, c.caught ? count - 1 : count);
    if (!c.caught) {
      g.Seconds(0.6);
      EXPECT_NEAR(std::remainder(d->transform.LocalEulerAngles().z - c.spin, 360.0f), 0, 0.5f)
          << "clockwise to the right, anticlockwise to the left";
      EXPECT_TRUE(d->GetComponent<engine::Rigidbody2D>()) << "it falls on";
    }
  }
  g.Seconds(6);
  size_t loose = 0;
  for (auto& body : engine::FindObjectsOfType<engine::Rigidbody2D>())
    loose += body->Object().transform.Position().y < game::BurgerDropper::kGoneBelowY;
  EXPECT_EQ(loose, 0u) << "what fell past is cleared away";
}

TEST(BurgerStackingPlay, APartLandingOnACaughtPartThatSticksOutPastTheBunCounts) {
  Stacking g;
  const engine::Bounds2 bun = g.S().bun->WorldBounds();
  const float halfBun = (bun.right - bun.left) / 2;
  // The first part caught near the bun's right edge sticks out past it.
  Handle<SceneObject> first = g.NextNotTop();
  ASSERT_TRUE(first);
  g.SlideTopTo(first->transform.Position().x - (halfBun - 0.1f));
  ASSERT_TRUE(g.Lands(first));
  const float bunX = g.S().bun->Object().transform.Position().x;
  const engine::Bounds2 stuck = first->GetComponent<engine::SpriteRenderer>()->WorldBounds();
  ASSERT_GT(stuck.right, bunX + halfBun + 0.5f);
  // The next lands over that stuck-out end only, past the bun's own picture.
  Handle<SceneObject> second = g.NextNotTop();
  ASSERT_TRUE(second);
  const float overEnd = (bunX + halfBun + stuck.right) / 2 - g.Stack().transform.Position().x;
  const float top = first->transform.Position().x - g.Stack().transform.Position().x;
  g.SlideTopTo(second->transform.Position().x - overEnd + top);
  EXPECT_TRUE(g.Lands(second)) << "it landed on the stack's picture";
}

// At every screen shape, the bun slid as far as a finger takes it either way, pressed at its far
// end and dragged to the screen's edge, with a caught part sticking out past it.
TEST(BurgerStackingPlay, TheStackStaysWholeOnTheScreenAndClearOfTheBarAtEveryShape) {
  for (const auto& shape : shell_test::kScreenShapes) {
    SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
    Stacking g(true, 7, shape.width, shape.height);
    SceneObject& bun = g.S().bun->Object();
    const SceneObject& bar = g.S().barFrame->Object();
    auto checkWhole = [&](const char* when) {
      for (auto& sprite : g.Stack().GetComponentsInChildren<engine::SpriteRenderer>()) {
        const SceneObject& o = sprite->Object();
        EXPECT_TRUE(shell_test::WhollyOnScreen(o)) << o.Name() << " " << when;
        EXPECT_GE(shell_test::ScreenRect(o).x,
                  shell_test::ScreenRect(bar).x + shell_test::ScreenRect(bar).width)
            << o.Name() << " under the bar " << when;
      }
    };
    const float y = g.Stack().transform.Position().y + 0.1f;
    const engine::Bounds2 view = engine::Camera::Main()->ViewBounds();
    for (int round = 0; round < 2; ++round) {
      g.Drag(Vec3{bun.GetComponent<engine::SpriteRenderer>()->WorldBounds().right - 0.05f, y, 0},
             Vec3{view.left + 0.01f, y, 0}, 6);
      checkWhole("slid left");
      g.Drag(Vec3{bun.GetComponent<engine::SpriteRenderer>()->WorldBounds().left + 0.05f, y, 0},
             Vec3{view.right - 0.01f, y, 0}, 6);
      checkWhole("slid right");
      // Still under the finger: pressed in its middle, it follows back to the middle.
      const float middle = (view.left + view.right) / 2;
      g.Drag(Vec3{bun.transform.Position().x, y, 0}, Vec3{middle, y, 0}, 4);
      EXPECT_NEAR(bun.transform.Position().x, middle, 0.05f);
      if (round == 1) break;
      // A part caught at the bun's left edge sticks out past it; the stack keeps it in sight.
      Handle<SceneObject> d = g.NextNotTop();
      ASSERT_TRUE(d);
      const engine::Bounds2 b = g.S().bun->WorldBounds();
      g.SlideTopTo(d->transform.Position().x + (b.right - b.left) / 2 - 0.1f);
      ASSERT_TRUE(g.Lands(d));
    }
  }
}

// At every screen shape, each part waits out of sight above the view and falls into it.
TEST(BurgerStackingPlay, PartsFallInFromAboveTheViewAtEveryShape) {
  for (const auto& shape : shell_test::kScreenShapes) {
    SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
    Stacking g(true, 11, shape.width, shape.height);
    for (int i = 0; i < 3; ++i) {
      Handle<SceneObject> d = g.NextDrop();
      ASSERT_TRUE(d);
      const engine::Rect r = shell_test::ScreenRect(*d);
      EXPECT_GE(r.y, float(shape.height)) << d->Name() << " shows before it falls";
      int frames = 0;
      while (d && shell_test::ScreenRect(*d).y >= float(shape.height) && frames < 120) {
        g.Frames(1);
        ++frames;
      }
      EXPECT_LT(frames, 120) << d->Name() << " never fell into sight";
      g.SlideTopTo(d->transform.Position().x + 4);  // nothing caught, nothing restarted
    }
  }
}

TEST(BurgerStackingPlay, TheTopBunCaughtFirstRestartsTheGameByReloadingItsScene) {
  Stacking g;
  const BurgerDrag* first = &g.S();
  for (;;) {
    Handle<SceneObject> d = g.NextDrop();
    ASSERT_TRUE(d);
    const bool isTop = d->Name() == "top";
    g.SlideTopTo(d->transform.Position().x + (isTop ? 0 : 3));
    if (g.Lands(d)) {
      ASSERT_TRUE(isTop);
      break;
    }
  }
  EXPECT_LT(g.S().count, first->count + 1);
  g.Seconds(0.9);
  EXPECT_EQ(&g.S(), first) << "a second passes first";
  g.Seconds(0.3);
  auto* reloaded = g.E().Scenes().FindScene(BurgerDrag::kSceneName);
  ASSERT_NE(reloaded, nullptr);
  EXPECT_NE(&g.S(), first) << "a new game";
  EXPECT_EQ(g.Stack().ChildCount(), 2u);
  EXPECT_FALSE(BurgerDrag::done());
  EXPECT_EQ(g.AnalyticsCount("GamePlay", "GameStart", "Scene7.. Burger Mini Game"), 2);
  EXPECT_TRUE(engine::Find("How To Play"));
  // The new game plays: something drops and is caught.
  Handle<SceneObject> d = g.NextDrop();
  ASSERT_TRUE(d);
  g.SlideTopTo(d->transform.Position().x + (d->Name() == "top" ? 3 : 0));
  EXPECT_EQ(g.Lands(d), d->Name() != "top");
}

TEST(BurgerStackingPlay, TheWholeRoadFromTheFirstStrokeToTheStackingGamesLeaveButton) {
  Stacking g(/*open=*/false);
  game::Run().sceneInd = game::scenes::kCuttingBoard;
  g.E().GetSettings().SetInt("UnlockScene", 3);
  ASSERT_TRUE(g.E().Scenes().LoadNow(game::scenes::kLoading, false));
  g.Seconds(4.3);
  ASSERT_EQ(g.Open(), game::scenes::kCuttingBoard);
  g.CloseAd();
  kitchen_testing::CutEverything(g);
  g.Click("Board Next Button");
  ASSERT_EQ(g.Open(), game::scenes::kFrying);
  g.Frames(1);
  kitchen_testing::CookBurger(g);
  g.Click("Burger Next Button");
  g.Seconds(2.2);
  g.Click("Burger Play Button");
  g.Seconds(4.3);
  ASSERT_EQ(g.Open(), game::scenes::kBurgerStacking);
  g.CloseAd();
  const int order = g.S().count;
  EXPECT_EQ(g.PlayOrder(), order);
  g.Frames(2);
  g.Click("Stack Next Button");
  EXPECT_EQ(game::Run().sceneInd, game::scenes::kBurgerStacking);

  for (const char* text :
       {"Scene9.. Cutting Salad Scene", "Scene10.. burger making ", "Scene7.. Burger Mini Game"})
    EXPECT_EQ(g.AnalyticsCount("GamePlay", "GameStart", text), 1) << text;
  EXPECT_NE(g.SettingsText().find("\"UnlockScene\": 3"), std::string::npos)
      << "the burger road counts no finished activity: " << g.SettingsText();
}
