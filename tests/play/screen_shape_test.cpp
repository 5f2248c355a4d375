// Every landscape screen shape from 4:3 to 21:9: the rooms played to their end through the
// pointer with every panel on the screen and clear of the bunny, backgrounds reaching every
// edge, and the settings panel's buttons clear of the ad banner.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/RectTransform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/SceneTable.h"
#include "game/ads/AdsController.h"
#include "game/shell/BannerGap.h"
#include "game/shell/SceneFlow.h"
#include "tests/play/dress_up_support.h"
#include "tests/play/wake_up_support.h"

namespace {

using engine::Rect;
using engine::SceneObject;
using engine::Vec3;
using shell_test::ScreenRect;

struct Shape {
  int width, height;
  const char* name;
};
const Shape kShapes[] = {{1024, 768, "4:3"}, {800, 600, "4:3 small"}, {2560, 1080, "21:9"}};

const SceneObject& Named(const std::string& name) {
  static SceneObject* none = nullptr;
  auto o = engine::Find(name);
  EXPECT_TRUE(o) << "no active object named '" << name << "'";
  return o ? *o : *none;
}

// Within the screen, one pixel of slack for rounding.
testing::AssertionResult OnScreen(const std::string& name) {
  Rect r = ScreenRect(Named(name));
  engine::Vec2 s = engine::Camera::Main()->ScreenSize();
  if (r.x >= -1 && r.y >= -1 && r.x + r.width <= s.x + 1 && r.y + r.height <= s.y + 1)
    return testing::AssertionSuccess();
  return testing::AssertionFailure()
         << name << " spans x " << r.x << ".." << r.x + r.width << ", y " << r.y << ".."
         << r.y + r.height << " of a " << s.x << " x " << s.y << " screen";
}

testing::AssertionResult ClearOf(const std::string& a, const std::string& b) {
  Rect p = ScreenRect(Named(a)), q = ScreenRect(Named(b));
  bool apart = p.x + p.width <= q.x || q.x + q.width <= p.x || p.y + p.height <= q.y ||
               q.y + q.height <= p.y;
  if (apart) return testing::AssertionSuccess();
  return testing::AssertionFailure() << a << " overlaps " << b;
}

// The named backgrounds together reach every edge of the screen.
testing::AssertionResult Fills(std::initializer_list<const char*> names) {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const char* n : names) {
    Rect r = ScreenRect(Named(n));
    x0 = std::min(x0, r.x), x1 = std::max(x1, r.x + r.width);
    y0 = std::min(y0, r.y), y1 = std::max(y1, r.y + r.height);
  }
  engine::Vec2 s = engine::Camera::Main()->ScreenSize();
  if (x0 <= 1 && y0 <= 1 && x1 >= s.x - 1 && y1 >= s.y - 1) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "the background spans x " << x0 << ".." << x1 << ", y "
                                     << y0 << ".." << y1 << " of " << s.x << " x " << s.y;
}

}  // namespace

TEST(ScreenShapes, TheWakeUpRoomIsDecoratedCleanedAndLeftAtEveryShape) {
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.name);
    wake_up_testing::WakeUpRoom g(shape.width, shape.height);
    game::AwakeManager& m = g.M();
    EXPECT_TRUE(Fills({"Wall", "Floor"}));
    EXPECT_TRUE(OnScreen("Panel Board"));
    EXPECT_TRUE(ClearOf("Panel Board", "Sleeping Bunny"));
    g.Click("Floor Tab");
    g.Click("Floor Choice 2");
    EXPECT_EQ(m.FloorRenderer->sprite.Name(), "wake_up/floor_2");
    EXPECT_TRUE(OnScreen("Hide Button"));
    g.Click("Hide Button");  // the ✓
    EXPECT_FALSE(m.decoration->SelectionHide->ActiveSelf());
    EXPECT_TRUE(OnScreen("Decorate Button"));

    g.Click("Bed 1");
    ASSERT_TRUE(m.cleaning->Panel->ActiveSelf());
    EXPECT_TRUE(Fills({"Veil"}));
    for (const char* part : {"Tool Tray", "Hammer", "Sponge", "Towel", "Bed 1 Close Up"})
      EXPECT_TRUE(OnScreen(part));
    g.CleanPiece(*m.BedCloseUps[0]);
    EXPECT_TRUE(OnScreen("Done Button"));
    g.Click("Done Button");
    EXPECT_FALSE(m.cleaning->Panel->ActiveSelf());
    g.OpenCleanAndClose("Side Table 1", *m.SideTableCloseUps[0]);
    ASSERT_TRUE(m.NextScenebtn->ActiveSelf()) << "the room was not finished";
    g.Click("Leave Button");
    g.Frames(2);
    EXPECT_EQ(g.Open(), game::scenes::kLoading);
  }
}

TEST(ScreenShapes, TheDressUpGridsStayOnTheScreenBesideTheBunny) {
  using dress_up_testing::DressRoom;
  using dress_up_testing::kCategory;
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.name);
    DressRoom g(false, shape.width, shape.height);
    EXPECT_TRUE(Fills({"Room", "Room Left", "Room Right"}));
    for (int c = 0; c < game::DressUp::kCategories; ++c) {
      g.Choose(c, 1);
      EXPECT_EQ(g.Worn(c), DressRoom::Item(c, 1)) << kCategory[c];
      // The open grid's board and its four choices, on the screen and clear of the bunny.
      auto board = engine::Find("Board");
      ASSERT_TRUE(board);
      EXPECT_TRUE(OnScreen("Board"));
      EXPECT_TRUE(ClearOf("Board", "Bunny"));
      for (int n = 1; n <= 4; ++n)
        EXPECT_TRUE(OnScreen("Choice " + std::to_string(n)));
    }
    g.Seconds(1.5);
    EXPECT_TRUE(OnScreen("Next Button"));
  }
}

// The settings panel opened from the selection while the banner is up: every press on its close
// button, up to its top edge, lands on the button and not on the banner above it.
TEST(ScreenShapes, TheSettingsPanelsButtonsStayClearOfTheBanner) {
  for (const Shape& shape :
       {Shape{1280, 720, "16:9"}, kShapes[0], kShapes[2], Shape{1680, 720, "21:9 small"}}) {
    SCOPED_TRACE(shape.name);
    shell_test::ShellGame g(game::scenes::kMainMenu, {}, false, false, shape.width, shape.height);
    g.Seconds(0.5);
    g.Click("Accept Button");
    game::OpenThroughLoading(game::scenes::kSelection);
    g.Seconds(5.4);  // the loading screen, and the close button of the interstitial on the way
    if (g.Shown("Close")) g.Click("Close");
    ASSERT_EQ(g.Open(), game::scenes::kSelection);
    ASSERT_TRUE(game::BannerGap::BannerShown());
    g.Click("Settings Button");
    ASSERT_TRUE(g.Shown("Setting Panel"));
    g.Seconds(0.5);  // done sliding
    for (const char* button : {"Close Button", "Music Button", "Sound Button", "Home Button"})
      EXPECT_TRUE(ClearOf(button, "Banner"));
    Rect close = ScreenRect(Named("Close Button"));
    engine::Vec2 top{close.x + close.width / 2, close.y + close.height - 3};
    engine::Input::Instance()->PushPointer({engine::PointerPhase::Down, top, 0});
    g.Frames(1);
    engine::Input::Instance()->PushPointer({engine::PointerPhase::Up, top, 0});
    g.Frames(1);
    EXPECT_FALSE(g.Shown("Setting Panel")) << "the press at the close button's top missed it";
  }
}

// The baking kitchens' shelf of jars hangs where no corner button reaches: the settings gear and
// the kitchen's home button stand clear of it at every shape.
TEST(ScreenShapes, TheKitchensCornerButtonsStandClearOfTheShelf) {
  const struct {
    int scene;
    const char* home;  // the kitchen's own home button, if it has one
  } kitchens[] = {{game::scenes::kPizza, nullptr},
                  {game::scenes::kCupcake, "Home Kitchen Button"},
                  {game::scenes::kWaffle, "Home Kitchen Button"}};
  for (const auto& shape : shell_test::kScreenShapes) {
    SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
    shell_test::ShellGame g(game::scenes::kMainMenu, {}, false, false, shape.width, shape.height);
    g.Seconds(0.5);
    for (const auto& k : kitchens) {
      SCOPED_TRACE(k.scene);
      g.OpenDirect(k.scene);
      g.Seconds(2.5);
      EXPECT_TRUE(OnScreen("Kitchen Shelf"));
      EXPECT_TRUE(ClearOf("Settings Button", "Kitchen Shelf"));
      if (k.home) EXPECT_TRUE(ClearOf(k.home, "Kitchen Shelf"));
    }
  }
}
