// The settings overlay of an activity scene (here a stand-in scene): pausing, the back key, the
// switches, Home and Play; and the scene buttons and the rate bird beside it.
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/ModalLayer.h"
#include "engine/physics/PointerHitArea.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteRenderer.h"
#include "game/RunState.h"
#include "game/shell/LoadingScene.h"
#include "game/shell/MyButton.h"
#include "game/shell/SceneFlow.h"
#include "game/shell/SettingController.h"
#include "tests/play/shell_support.h"

using shell_test::ShellGame;
namespace scenes = game::scenes;

namespace {

constexpr int kActivity = scenes::kPozole;

// An activity's stand-in reached the way a player reaches it, so the sound registry and the
// advertising controller of the main menu are there.
struct InActivity {
  ShellGame g;
  explicit InActivity(bool canQuit = true) {
    g.E().GetPlatform().SetCanQuit(canQuit);
    g.UseStandIn(kActivity);
    g.Seconds(0.5);
    g.Click("Accept Button");
    game::OpenThroughLoading(kActivity);
    g.Seconds(4.2);
    EXPECT_EQ(g.Open(), kActivity);
    // The interstitial shown on the way is still up: its close button comes after 3 s.
    g.Seconds(1);
    g.Click("Close");
  }
};

bool Paused() {
  return engine::Time::TimeScale() == 0 && engine::AudioListener::Volume() == 0;
}
bool Running() {
  return engine::Time::TimeScale() == 1 && engine::AudioListener::Volume() == 1;
}

}  // namespace

TEST(OverlayPlay, TheGearPausesAndTheBackKeyOrCloseResumes) {
  InActivity a;
  auto& g = a.g;
  EXPECT_FALSE(g.Shown("Setting Panel"));
  g.Back();
  EXPECT_FALSE(g.Shown("Setting Panel")) << "the back key does nothing while the overlay is closed";
  EXPECT_TRUE(Running());

  g.Click("Settings Button");
  EXPECT_TRUE(g.Shown("Setting Panel"));
  EXPECT_TRUE(Paused());
  EXPECT_TRUE(game::Run().settingsIsActivePanel);
  EXPECT_TRUE(game::SettingController::PanelShown());
  // Paused: game time stands still, real time goes on.
  double gameTime = engine::Time::GameTime();
  g.Seconds(1);
  EXPECT_EQ(engine::Time::GameTime(), gameTime);

  g.Click("Privacy Button");
  ASSERT_TRUE(g.Shown("Privacy Panel"));
  g.Back();
  EXPECT_TRUE(g.Shown("Setting Panel")) << "the back key waits while the policy is shown";
  g.Click("Accept Button");
  g.Back();
  EXPECT_FALSE(g.Shown("Setting Panel"));
  EXPECT_TRUE(Running());
  EXPECT_FALSE(game::Run().settingsIsActivePanel);

  g.Click("Settings Button");
  g.Click("Close Button");
  EXPECT_TRUE(Running());
  g.Click("Settings Button");
  g.Click("Exit Button");
  EXPECT_TRUE(g.Shown("Exit Question"));
  g.Click("Exit No Button");
  EXPECT_FALSE(g.Shown("Setting Panel"));
  EXPECT_TRUE(Running());
  EXPECT_FALSE(g.E().GetPlatform().QuitRequested());
}

TEST(OverlayPlay, WhereTheGameCannotQuitThePanelHasNoExitAndItsRowClosesUp) {
  const float rowX[][2] = {{-150, 0}, {-75, 75}};  // privacy, rate: with and without exit
  for (bool canQuit : {true, false}) {
    InActivity a(canQuit);
    auto& g = a.g;
    g.Click("Settings Button");
    EXPECT_EQ(g.Shown("Exit Button"), canQuit);
    const float* x = rowX[canQuit ? 0 : 1];
    EXPECT_FLOAT_EQ(engine::Find("Privacy Button")->transform.LocalPosition().x, x[0]);
    EXPECT_FLOAT_EQ(engine::Find("Rate Button")->transform.LocalPosition().x, x[1]);
    g.Click("Privacy Button");
    EXPECT_TRUE(g.Shown("Privacy Panel")) << "the moved buttons still answer";
  }
}

// The way to the selection is a button of its own look: a child reads the play triangle as
// "go on playing", which is the close button's job.
TEST(OverlayPlay, TheButtonToTheSelectionDoesNotLookLikeResume) {
  InActivity a;
  auto& g = a.g;
  g.Click("Settings Button");
  auto looks = [](const char* name) {
    return engine::Find(name)->GetComponent<engine::Image>()->sprite.Name();
  };
  const std::string selection = looks("Play Button");
  EXPECT_NE(selection, "ui/btn_play");
  EXPECT_NE(selection, looks("Close Button"));
  EXPECT_NE(selection, looks("Home Button"));
  g.Click("Play Button");
  g.Seconds(4.1);
  EXPECT_EQ(g.Open(), scenes::kSelection);
}

// One picture, one meaning: every way to the selection in the activities wears the overlay's
// picture for the selection, not the house the overlay's Home (to the main menu) wears beside
// it, and leads to the selection.
TEST(OverlayPlay, EveryWayToTheSelectionLooksLikeTheOverlaysOne) {
  const struct {
    int scene;
    const char* shows;  // what must be shown first for the button to be there ("" nothing)
    const char* button;
  } cases[] = {
      {scenes::kCupcake, "", "Home Kitchen Button"},
      {scenes::kWaffle, "", "Home Kitchen Button"},
      {scenes::kFrying, "", "Kitchen Home Button"},
      {scenes::kCuttingBoard, "", "Board Home Button"},
      {scenes::kWaffleBatter, "Waffle Canvas/Ways On", "Selection Way"},
      {scenes::kCardMatching, "Card Canvas/Failure Panel", "Home Button"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.button);
    ShellGame g;
    g.Seconds(0.5);
    g.Click("Accept Button");
    g.OpenDirect(c.scene);
    auto overlay = engine::Find("Setting Controller");
    ASSERT_TRUE(overlay);
    auto looks = [&](const engine::SceneObject& o) {
      return o.GetComponent<engine::Image>()->sprite.Name();
    };
    auto selection = overlay->FindChild("Setting Panel/Play Button");
    auto home = overlay->FindChild("Setting Panel/Home Button");
    ASSERT_TRUE(selection && home);
    if (*c.shows) {
      std::string path = c.shows;
      auto root = engine::Find(path.substr(0, path.find('/')));
      ASSERT_TRUE(root);
      root->FindChild(path.substr(path.find('/') + 1))->SetActive(true);
      g.Seconds(0.5);
    }
    engine::SceneObject& way = ShellGame::Find(c.button);
    EXPECT_EQ(looks(way), looks(*selection));
    EXPECT_NE(looks(way), looks(*home));
    g.Click(c.button);
    g.Seconds(4.6);
    EXPECT_EQ(g.Open(), scenes::kSelection);
  }
}

TEST(OverlayPlay, HomeAndSelectionRestoreTimeAndSoundAndLeaveThroughTheLoadingScreen) {
  const struct {
    const char* button;
    int stored;
    int opened;
  } cases[] = {{"Home Button", scenes::kMainMenu, scenes::kMainMenu},
               {"Play Button", scenes::kSelection, scenes::kSelection}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.button);
    InActivity a;
    auto& g = a.g;
    g.Click("Settings Button");
    ASSERT_TRUE(Paused());
    g.log.Clear();
    g.Click(c.button);
    EXPECT_TRUE(Running()) << "before the loading screen's tweens need the clock";
    EXPECT_EQ(game::Run().sceneInd, c.stored);
    EXPECT_EQ(g.Open(), scenes::kLoading);
    EXPECT_TRUE(game::Run().settingsIsActivePanel) << "Home and Play do not clear it";
    g.Seconds(4.1);
    EXPECT_EQ(g.Open(), c.opened);
    EXPECT_FALSE(g.log.Contains(" Opening ")) << "the banner stays for the menus";
  }
}

TEST(OverlayPlay, TheSwitchesFollowTheSoundRegistry) {
  InActivity a;
  auto& g = a.g;
  g.Click("Settings Button");
  auto overlay = engine::FindObjectOfType<game::SettingController>();
  auto face = [&](engine::Handle<engine::Image>& img) { return img->sprite.Name(); };
  EXPECT_EQ(face(overlay->musicBtn), "ui/toggle_on");
  g.Click("Music Button");
  EXPECT_EQ(face(overlay->musicBtn), "ui/toggle_off");
  g.Click("Sound Button");
  EXPECT_EQ(face(overlay->soundBtn), "ui/toggle_off");
  // The next scene with an overlay reads both from the registry.
  g.Click("Play Button");
  g.Seconds(4.1);
  g.Click("Settings Button");
  overlay = engine::FindObjectOfType<game::SettingController>();
  EXPECT_EQ(face(overlay->musicBtn), "ui/toggle_off");
  EXPECT_EQ(face(overlay->soundBtn), "ui/toggle_off");
}

namespace {

// Records the handler calls a scene button makes.
class ShellFurnitureProbe : public engine::Component {
 public:
  std::vector<int> calls;  // -1 for a call without argument
  void Plain() { calls.push_back(-1); }
  void WithInt(int v) { calls.push_back(v); }
};

}  // namespace

PELLOWIN_COMPONENT(ShellFurnitureProbe) {
  type.Method("Plain", &ShellFurnitureProbe::Plain);
  type.Method("WithInt", &ShellFurnitureProbe::WithInt);
}

TEST(OverlayPlay, SceneButtonsCallTheirHandlerUnlessTheOverlayOrAPanelCoversThem) {
  InActivity a;
  auto& g = a.g;
  engine::Scene& scene = *g.E().Scenes().ActiveScene();
  auto target = scene.CreateRoot("Furniture Target");
  auto receiver = target->AddComponent<ShellFurnitureProbe>();
  auto make = [&](const char* name, const char* method, int parameter, engine::Vec3 at) {
    auto o = scene.CreateRoot(name);
    o->transform.SetPosition(at);
    o->AddComponent<engine::PointerHitArea>()->size = {1.5f, 1.5f};
    auto b = o->AddComponent<game::MyButton>();
    b->targetObject = target;
    b->methodName = method;
    b->parameterInt = parameter;
  };
  make("Lamp", "Plain", -1, {-3, -2, 0});
  make("Drawer", "WithInt", 0, {3, -2, 0});
  // A room's covering panel, drawn over the furniture.
  auto cover = scene.CreateRoot("Covering Panel");
  cover->AddComponent<engine::SpriteRenderer>()->sortingOrder = 10;
  cover->AddComponent<engine::ModalLayer>();
  cover->SetActive(false);
  g.Frames(1);

  g.Click("Lamp");
  g.Click("Drawer");
  EXPECT_EQ(receiver->calls, (std::vector<int>{-1, 0})) << "0 is passed; only -1 calls without";

  cover->SetActive(true);
  g.Click("Lamp");
  cover->SetActive(false);
  g.Click("Settings Button");
  // The overlay's dim takes presses first; a press that reaches the button anyway is ignored.
  g.Click("Drawer");
  engine::Find("Drawer")->GetComponent<game::MyButton>()->OnPointerDown();
  g.Click("Close Button");
  g.Click("Drawer");
  EXPECT_EQ(receiver->calls, (std::vector<int>{-1, 0, 0}));
}
