// Presentation components of the shell: position shuffle, safe-area notifications, aspect fix,
// the splash and the scene-flow guards.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/assets/Sprite.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/RunScoped.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/RectTransform.h"
#include "game/RunState.h"
#include "game/shell/AspectRatio.h"
#include "game/shell/CustomSpriteAnimation.h"
#include "game/shell/GamePlay.h"
#include "game/shell/LoadingScene.h"
#include "game/shell/MoveLeft.h"
#include "game/shell/RandomizePosition.h"
#include "game/shell/SafeAreaDetection.h"
#include "game/shell/SafeAreaPanel.h"
#include "game/shell/SceneFlow.h"
#include "game/shell/ScreenFader.h"
#include "game/shell/SplashScreen.h"
#include "tests/support/TestSupport.h"

using namespace engine;
using testing_support::EngineFixture;

namespace {

// A build list of empty scenes named by index, so scene changes can be watched.
struct FlowFixture : EngineFixture {
  // The list holds 14 entries, build indexes 0 to 13, and the selection is loaded at once, so a
  // test starts from a known scene and sees a later change through Open().
  FlowFixture() {
    std::vector<BuildEntry> list;
    for (int i = 0; i < 14; ++i)
      list.push_back({"S" + std::to_string(i), "s"});
    engine->Scenes().SetBuildList(list);
    engine->Scenes().LoadNow(game::scenes::kSelection, false);
  }
  int Open() const { return engine->Scenes().ActiveBuildIndex(); }
};

}  // namespace

TEST(Shuffle, EveryToyLandsOnOneSlotAndAllAssignmentsOccur) {
  EngineFixture f;
  // A fixed seed makes the counts below repeatable, so the lower bound on each order does not fail
  // now and then by chance.
  Random::Seed(7);
  std::map<std::string, int> seen;  // assignment (toy order on the slots) -> count
  for (int run = 0; run < 300; ++run) {
    auto holder = f.Make("Shuffler");
    auto shuffle = holder->AddComponent<game::RandomizePosition>();
    std::vector<Handle<SceneObject>> toys;
    for (int i = 0; i < 3; ++i)
      toys.push_back(f.Make("T" + std::to_string(i)));
    shuffle->toys = toys;
    shuffle->positionX = {-3, 0, 3, 9};  // one slot more than toys: never used
    shuffle->positionY = {1, 2, 3, 9};
    f.Frames(1);
    std::string order;
    std::set<float> used;
    // Only the first three slots are searched. A toy placed on the spare slot at (9, 9) would
    // match nothing and leave the order string short.
    for (int slot = 0; slot < 3; ++slot)
      for (auto& t : toys)
        if (t->transform.Position() ==
            Vec3(shuffle->positionX[slot], shuffle->positionY[slot], 0)) {
          // The last letter of the name is the toy's number: T2, T0 and T1 on slots 0, 1 and 2
          // give "201". This works only while the numbers have one digit.
          order += t->Name().back();
          used.insert(float(slot));
        }
    ASSERT_EQ(order.size(), 3u) << "each slot holds exactly one toy";
    // The length of the order alone is not enough: two toys on slot 0 and one on slot 1 also give
    // three letters, but only two used slots.
    ASSERT_EQ(used.size(), 3u);
    ++seen[order];
    Destroy(*holder);
    for (auto& t : toys)
      Destroy(*t);
    f.Frames(1);
  }
  // A uniform shuffle of three gives all six orders, each about 50 times in 300.
  EXPECT_EQ(seen.size(), 6u);
  // The bound leaves wide room: with an expected count of 50 the standard deviation is about 6.5,
  // so 20 lies more than four deviations below it.
  for (auto& [order, count] : seen)
    EXPECT_GT(count, 20) << order;
}

// Two toys share a list of one slot. The test asks only that something is logged and that the
// frames run through, not where the toys end up.
TEST(Shuffle, TooFewSlotsIsLoggedNotFatal) {
  EngineFixture f;
  LogCapture log;
  auto shuffle = f.Make("Shuffler")->AddComponent<game::RandomizePosition>();
  shuffle->toys = {f.Make("A"), f.Make("B")};
  shuffle->positionX = {1};
  shuffle->positionY = {1};
  f.Frames(2);
  EXPECT_FALSE(log.Lines().empty());
}

TEST(SafeArea, AChangeRefitsSubscribersInTheFrameItIsSeen) {
  EngineFixture f;
  // The subscriber list does not belong to the fixture. Emptying it first makes the final Empty()
  // check depend on this test's two subscribers alone.
  game::SafeAreaSubscribers() = {};
  auto detector = f.Make("Safe")->AddComponent<game::SafeAreaDetection>();
  // The detector holds the screen's area as soon as it is added, before a frame has run, so the
  // first frames see no change to report.
  EXPECT_EQ(detector->_safeArea, (Rect{0, 0, 1280, 720}));
  std::vector<Rect> told;
  // These two serve only as keys: their addresses tell the subscribers apart, and their values are
  // not read.
  int owner = 0, other = 0;
  game::SafeAreaSubscribers().Subscribe(&owner, [&](const Rect& r) { told.push_back(r); });
  game::SafeAreaSubscribers().Subscribe(&other, [&](const Rect&) {
    // Unsubscribing while being told is allowed.
    game::SafeAreaSubscribers().Unsubscribe(&other);
  });
  f.Frames(3);
  EXPECT_TRUE(told.empty()) << "no change, no notification";
  f.engine->GetPlatform().SetScreenSize(720, 1280);
  f.Frames(1);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0], (Rect{0, 0, 720, 1280}));
  EXPECT_EQ(detector->_safeArea, told[0]);
  // The detector has stored the new area by now, so further frames with the same screen size must
  // not notify again.
  f.Frames(3);
  EXPECT_EQ(told.size(), 1u);
  game::SafeAreaSubscribers().Unsubscribe(&owner);
  f.engine->GetPlatform().SetScreenSize(1280, 720);
  f.Frames(1);
  EXPECT_EQ(told.size(), 1u) << "an unsubscribed panel is not told";
  EXPECT_TRUE(game::SafeAreaSubscribers().Empty());
}

TEST(Aspect, BothFixesSetThreeToTwo) {
  EngineFixture f;
  auto camObj = f.Make("Main Camera");
  camObj->SetTag("MainCamera");
  auto cam = camObj->AddComponent<Camera>();
  auto other = f.Make("Mini Camera")->AddComponent<Camera>();
  // The second camera is disabled and untagged, so the mini-game fix gets it through its cam field
  // and is checked on the override itself.
  other->SetEnabled(false);
  f.Make("Fix")->AddComponent<game::AspectRatio>();
  auto mini = f.Make("Fix Mini")->AddComponent<game::AspectRatioMiniGame>();
  mini->cam = other;
  f.Frames(1);
  // The fixture's screen is 1280 by 720, a ratio of about 1.78, so 1.5 cannot be the screen's own
  // shape.
  EXPECT_FLOAT_EQ(cam->Aspect(), 1.5f);
  EXPECT_FLOAT_EQ(other->aspectOverride, 1.5f);
}

TEST(SceneFlow, TheSplashLeadsThroughTheLoadingScreenToTheStoredTarget) {
  FlowFixture f;
  game::Run().sceneInd = 0;
  f.Make("Splash")->AddComponent<game::SplashScreen>();
  // The checks at 2.9 s and 3.1 s bracket the moment the splash leaves, so its delay is pinned to
  // about 3 s.
  f.engine->RunSeconds(2.9);
  EXPECT_EQ(f.Open(), game::scenes::kSelection);
  f.engine->RunSeconds(0.2);
  EXPECT_EQ(f.Open(), game::scenes::kLoading);
  EXPECT_EQ(game::Run().sceneInd, 0) << "the splash stores nothing";
}

TEST(SceneFlow, ExitsStoreTheirTargetAndTheLoadingScreenNeverTargetsItself) {
  FlowFixture f;
  LogCapture log;
  game::OpenThroughLoading(game::scenes::kWakeUp);
  EXPECT_EQ(f.Open(), game::scenes::kSelection) << "the load happens at the end of the frame";
  f.Frames(1);
  EXPECT_EQ(f.Open(), game::scenes::kLoading);
  EXPECT_EQ(game::Run().sceneInd, game::scenes::kWakeUp);

  // A loading screen that targeted itself would never lead anywhere, so this request is stored as
  // the main menu and logged as an error.
  game::OpenThroughLoading(game::scenes::kLoading);
  f.Frames(1);
  EXPECT_EQ(game::Run().sceneInd, game::scenes::kMainMenu);
  EXPECT_TRUE(log.ContainsError("cannot open itself"));

  // The scene button opens the selection directly.
  f.Make("Button")->AddComponent<game::GamePlay>()->LoadMain();
  f.Frames(1);
  EXPECT_EQ(f.Open(), game::scenes::kSelection);
  // The stored target was the main menu just before, so LoadMain has written this value itself. On
  // this path the stored index and the scene that opens are independent.
  EXPECT_EQ(game::Run().sceneInd, game::scenes::kLoading);
}

namespace {

// The number at the end of the name is what the tests read back; the blank bitmap is only there to
// make a sprite. Keep i to one digit, because Shown takes the last character.
engine::Sprite Frame(int i) {
  return engine::Sprite::FromBitmap("frame" + std::to_string(i),
                                    std::make_shared<engine::Bitmap>(2, 2));
}

// The frames an animation shows, one sample each `step` seconds of game time.
std::string Shown(EngineFixture& f, game::CustomSpriteAnimation& a, int samples, double step) {
  std::string out;
  for (int i = 0; i < samples; ++i) {
    // The sample is taken before the clock moves, so the first one shows the state at the call and
    // n samples cover n - 1 steps between them.
    out += a.myImg->sprite.Name().back();
    f.engine->RunSeconds(step);
  }
  return out;
}

}  // namespace

TEST(SpriteAnimation, LoopPingPongAndSingleRunShowTheirFrameOrders) {
  const struct {
    const char* mode;
    std::string expected;  // sampled in the middle of each 0.5 s frame
  } cases[] = {
      {"loop", "0120120"},
      // The last frame again after one wait; frame 1 gives way to frame 0 at once.
      {"pingPong", "0122201"},
      {"single", "0122222"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.mode);
    EngineFixture f;
    auto o = f.Make("Bird");
    o->AddComponent<engine::Image>();
    auto a = o->AddComponent<game::CustomSpriteAnimation>();
    a->spriteAnimation = {Frame(0), Frame(1), Frame(2)};
    // Exactly one of the three flags becomes true in each case, which matters because the
    // component refuses two modes at once.
    a->loop = std::string(c.mode) == "loop";
    a->pingPong = std::string(c.mode) == "pingPong";
    a->playSingleTime = std::string(c.mode) == "single";
    a->playAnimation = true;
    f.Frames(1);
    // This offset keeps the samples away from the frame changes. They fall at about 0.2, 0.7, 1.2
    // and 1.7 s; for the loop that is frames 0, 1, 2 and, as a round lasts 1.5 s, 0 again.
    f.engine->RunSeconds(0.2);
    EXPECT_EQ(Shown(f, *a, 7, 0.5), c.expected);
  }
}

TEST(SpriteAnimation, SwitchingRestartsFromTheFirstFrameOrHoldsTheFrameShown) {
  EngineFixture f;
  auto o = f.Make("Bird");
  o->AddComponent<engine::Image>();
  auto a = o->AddComponent<game::CustomSpriteAnimation>();
  a->spriteAnimation = {Frame(0), Frame(1), Frame(2)};
  a->loop = true;
  a->playAnimation = true;
  f.Frames(1);
  f.engine->RunSeconds(0.7);
  EXPECT_EQ(a->myImg->sprite.Name(), "frame1");
  a->AnimationStatus(true);
  EXPECT_EQ(a->myImg->sprite.Name(), "frame0") << "restarted, one sequence only";
  f.engine->RunSeconds(0.7);
  EXPECT_EQ(a->myImg->sprite.Name(), "frame1");
  a->AnimationStatus(false);
  // The wait is chosen so that a loop still running would be caught: 0.7 + 2 = 2.7 s is 1.2 s into
  // the second round, where frame2 would be showing.
  f.engine->RunSeconds(2);
  EXPECT_EQ(a->myImg->sprite.Name(), "frame1") << "off: the frame shown stays";
  a->AnimationStatus(true);
  // Stopping right after a restart must hold the first frame, which the restart has already put on
  // the image.
  a->StopSpriteAnimation();
  f.engine->RunSeconds(2);
  EXPECT_EQ(a->myImg->sprite.Name(), "frame0");
}

TEST(SpriteAnimation, TwoPlayModesAreRefusedAndCleared) {
  EngineFixture f;
  LogCapture log;
  auto o = f.Make("Bird");
  // The flags are set while the object is inactive, so activating it is the moment the component
  // meets both. The error and the clearing are expected at once, without a frame in between, and
  // neither mode wins.
  o->SetActive(false);
  o->AddComponent<engine::Image>();
  auto a = o->AddComponent<game::CustomSpriteAnimation>();
  a->loop = a->pingPong = true;
  o->SetActive(true);
  EXPECT_TRUE(log.ContainsError("Only One type Canbe Activated"));
  EXPECT_FALSE(a->loop || a->pingPong || a->playSingleTime);
}

TEST(RateBird, GlidesRightWaitsAndStartsAgainUntilTapped) {
  EngineFixture f;
  auto bird = f.Make("Rate Bird");
  bird->transform.SetLocalPosition({-600, -290, 0});
  auto m = bird->AddComponent<game::MoveLeft>();
  m->right_X_Pos = 600;
  f.Frames(1);
  f.engine->RunSeconds(2);
  // The tolerance is a little more than one frame of travel: 300 units a second at 60 frames a
  // second is 5 units.
  EXPECT_NEAR(bird->transform.LocalPosition().x, -600 + 300 * 2, 6);
  EXPECT_EQ(bird->transform.LocalPosition().y, -290);
  f.engine->RunSeconds(2.5);
  EXPECT_GE(bird->transform.LocalPosition().x, 600) << "a pass of 1200 units at 300 a second";
  // This is 13.5 s after the start: the pass took 1200 / 300 = 4 s, so the pause lasts until 14 s.
  f.engine->RunSeconds(9);
  EXPECT_GE(bird->transform.LocalPosition().x, 600) << "then a 10 s pause";
  f.engine->RunSeconds(1.2);
  // The pause ended 4 + 10 s after the start: back at -600, and 0.7 s into the next pass.
  EXPECT_NEAR(bird->transform.LocalPosition().x, -600 + 300 * 0.7, 6);

  // A bird that starts at its end point only waits and resets.
  auto still = f.Make("Still Bird");
  still->transform.SetLocalPosition({700, 0, 0});
  still->AddComponent<game::MoveLeft>()->right_X_Pos = 600;
  f.Frames(1);
  // Thirty seconds span more than two pauses of 10 s, so the resets are covered as well. They put
  // the bird back at its own start, 700, not at the end point 600.
  for (int i = 0; i < 30; ++i) {
    f.engine->RunSeconds(1);
    EXPECT_EQ(still->transform.LocalPosition().x, 700);
  }

  m->RateBtnClicked();
  EXPECT_EQ(f.engine->GetSettings().GetInt("GiveRate"), 1);
  EXPECT_FALSE(bird->ActiveSelf());
  // The stored GiveRate setting outlives the hiding: activating the bird again makes it switch
  // itself off before SetActive returns.
  bird->SetActive(true);
  EXPECT_FALSE(bird->ActiveSelf()) << "once rated the bird stays away";
}

TEST(Fader, ClearsFromCoveredInOneAndAQuarterSeconds) {
  EngineFixture f;
  auto fader = f.Make("Fader")->AddComponent<game::ScreenFader>();
  EXPECT_EQ(engine::Live<game::ScreenFader>().Get(), fader.Get());
  // The renderer draws the overlay once a frame; each drawing moves the alpha by the speed
  // times the frame's time.
  auto step = [&](int frames) { f.Frames(frames); };
  // Thirty frames are half a second, so at a speed of 0.8 a second the alpha has dropped by 0.4 to
  // 0.6.
  step(30);
  EXPECT_NEAR(fader->a, 1 - 0.8 * 0.5, 1e-3);
  // Clearing takes 75 frames. After 74 the alpha is still about 0.013; after 76 it would be below
  // zero without the clamp.
  step(44);
  EXPECT_GT(fader->a, 0);
  step(2);
  EXPECT_EQ(fader->a, 0) << "clear after 1.25 s, and clamped there";
  // The call turns the fade round to cover the screen at the same speed: 60 frames reach 0.8, and
  // 90 would reach 1.2 but stop at 1.
  fader->sceneLoaded(1);
  step(60);
  EXPECT_NEAR(fader->a, 0.8, 1e-3);
  step(30);
  EXPECT_EQ(fader->a, 1);
}

TEST(SafeArea, APanelSpansTheSafeAreaAndOnlyEnabledPanelsAreRefitted) {
  EngineFixture f;
  game::SafeAreaSubscribers() = {};
  auto cam = f.Make("Main Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<Camera>();
  auto canvas = f.Make("Canvas");
  canvas->AddComponent<engine::Canvas>();
  auto make = [&](const char* name) {
    auto o = canvas->CreateChild(name);
    // With a size of zero the panel gets its extent from the anchors alone, so its width can be
    // compared directly with that of the safe area.
    o->AddComponent<engine::RectTransform>()->size = {0, 0};
    return o->AddComponent<game::SafeAreaPanel>();
  };
  auto shown = make("Shown Panel");
  auto hidden = make("Hidden Panel");
  f.Frames(1);
  EXPECT_EQ(shown->_rectTransform->anchorMin, Vec2(0, 0));
  EXPECT_EQ(shown->_rectTransform->anchorMax, Vec2(1, 1));

  // The panel is switched off only after the first frame has fitted it, so it keeps its
  // full-screen anchors and any later refit would show.
  hidden->Object().SetActive(false);
  // A notch of 100 pixels on the left: the panel starts right of it.
  game::SafeAreaSubscribers().Notify({100, 0, 1180, 720});
  // Anchors are fractions of the screen: the left edge is 100 / 1280, about 0.078, and the right
  // edge (100 + 1180) / 1280 = 1.
  EXPECT_NEAR(shown->_rectTransform->anchorMin.x, 100 / 1280.0f, 1e-5);
  EXPECT_EQ(shown->_rectTransform->anchorMax, Vec2(1, 1));
  EXPECT_NEAR(shown->_rectTransform->LocalRect().width, 1180, 0.01);
  EXPECT_EQ(hidden->_rectTransform->anchorMin, Vec2(0, 0)) << "disabled: not subscribed";
}
