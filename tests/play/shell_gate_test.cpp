// Every way out of the game waits behind the grown-up gate: the star in the menu and in the
// pause overlay, the rate bird, the banner and a full-screen ad's picture open nothing until
// the gate's numbers are tapped in order; the close button, a wrong number or the back key lead
// back with nothing opened. Played through the pointer; and the ad test panel opened on its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/RunScoped.h"
#include "engine/core/SceneObject.h"
#include "game/GameServices.h"
#include "game/SceneTable.h"
#include "game/ads/AdsController.h"
#include "sdk/GrownUpGate.h"
#include "sdk/Services.h"
#include "sdk/ads/LocalAdsService.h"
#include "tests/play/shell_support.h"

using shell_test::ShellGame;

namespace {

int Opened(ShellGame& g) {
  const auto& r = g.E().GetPlatform().Requests();
  return int(std::count_if(r.begin(), r.end(),
                           [](const std::string& s) { return s.rfind("open ", 0) == 0; }));
}

sdk::GrownUpGate& Gate() {
  return *sdk::Services::Find()->Gate();
}

// The main menu after the first run's privacy panel, with the ads started.
struct Menu : ShellGame {
  Menu() {
    Seconds(1);
    Click("Accept Button");
    Seconds(4);
  }
};

struct WayOut {
  const char* what;
  std::function<void(ShellGame&)> take;
};

const WayOut kWaysOut[] = {
    {"the menu's star", [](ShellGame& g) { g.Click("Rate Button"); }},
    {"the overlay's star",
     [](ShellGame& g) {
       g.UseStandIn(game::scenes::kPizza);
       ASSERT_TRUE(g.E().Scenes().LoadNow(game::scenes::kPizza, false));
       g.Seconds(0.5);
       g.Click("Settings Button");
       g.Seconds(0.5);
       g.Click("Rate Button");
     }},
    {"the rate bird",
     [](ShellGame& g) {
       // Pressed as it glides across the middle of the screen.
       for (int f = 0; f < 60 * 30; ++f) {
         auto bird = engine::Find("Rate Bird");
         if (bird && std::abs(bird->transform.LocalPosition().x) < 200) break;
         g.Frames(1);
       }
       g.Click("Rate Bird");
     }},
    {"the banner",
     [](ShellGame& g) {
       game::services::ShowBanner();
       g.Seconds(1);
       g.Click("Banner");
     }},
    {"an ad's picture once its close shows",
     [](ShellGame& g) {
       game::services::ShowInterstitial();
       g.Seconds(1);
       g.Click("Picture");  // a child's tap before the close button: nothing at all
       EXPECT_FALSE(Gate().IsShowing());
       g.Seconds(3.5);
       g.Click("Picture");
     }},
};

}  // namespace

TEST(GrownUpGatePlay, NoWayOutOpensAnAddressUntilTheGateIsPassed) {
  for (const WayOut& way : kWaysOut) {
    Menu g;
    way.take(g);
    g.Frames(2);
    ASSERT_TRUE(Gate().IsShowing()) << way.what;
    EXPECT_EQ(Opened(g), 0) << way.what;

    // A child taps about: the first wrong number ends the gate with nothing opened.
    int wrong = Gate().Expected()[0] % 9 + 1;
    g.Click("Gate Number " + std::to_string(wrong));
    EXPECT_FALSE(Gate().IsShowing()) << way.what;
    EXPECT_EQ(Opened(g), 0) << way.what;
  }
}

TEST(GrownUpGatePlay, TheCloseButtonAndTheBackKeyLeadBackAndAGrownUpGetsThrough) {
  Menu g;
  g.Click("Rate Button");
  g.Frames(1);
  ASSERT_TRUE(Gate().IsShowing());
  g.Click("Gate Close");
  EXPECT_FALSE(Gate().IsShowing());
  EXPECT_FALSE(g.Shown("Exit Panel")) << "the press went no further";

  g.Click("Rate Button");
  g.Frames(1);
  g.Back();
  EXPECT_FALSE(Gate().IsShowing());
  g.Frames(2);
  EXPECT_FALSE(g.Shown("Exit Panel")) << "the back key closed the gate, not the menu behind it";
  EXPECT_EQ(Opened(g), 0);

  g.Click("Rate Button");
  g.Frames(1);
  for (int n : std::vector<int>(Gate().Expected()))
    g.Click("Gate Number " + std::to_string(n));
  EXPECT_FALSE(Gate().IsShowing());
  EXPECT_EQ(Opened(g), 1);
}

// The gate's title, hint, words and every number of the pad lie on the board's cream, clear of
// its wooden frame, in the languages with the longest words and at the narrowest and widest
// shapes.
TEST(GrownUpGatePlay, ItsTextsAndPadStandClearOfTheBoardsFrame) {
  // The board's picture (ui/panel_large, 700 x 460) has its cream inside a frame 36 px wide.
  constexpr float kFrameX = 36.0f / 700, kFrameY = 36.0f / 460, kMargin = 8;
  for (const char* language : {"en", "de", "fr"})
    for (const auto& shape : {shell_test::kScreenShapes[0], shell_test::kScreenShapes[2],
                              shell_test::kScreenShapes[3]}) {
      SCOPED_TRACE(std::string(language) + " " + std::to_string(shape.width) + "x" +
                   std::to_string(shape.height));
      ShellGame g(game::scenes::kMainMenu, {}, false, false, shape.width, shape.height, {language});
      g.Seconds(1);
      g.Click("Accept Button");
      g.Seconds(1);
      g.Click("Rate Button");
      ASSERT_TRUE(Gate().IsShowing());
      const engine::Rect board = shell_test::ScreenRect(ShellGame::Find("Gate Board"));
      const float scale =
          float(shape.height) / (float(shape.width) / float(shape.height) < 16.0f / 9 ? 960 : 720);
      const float insetX = board.width * kFrameX + kMargin * scale;
      const float insetY = board.height * kFrameY + kMargin * scale;
      std::vector<std::string> parts = {"Gate Title", "Gate Hint", "Gate Words"};
      for (int n = 1; n <= 9; ++n)
        parts.push_back("Gate Number " + std::to_string(n));
      for (const std::string& name : parts) {
        const engine::Rect r = shell_test::ScreenRect(ShellGame::Find(name));
        EXPECT_TRUE(r.x >= board.x + insetX && r.x + r.width <= board.x + board.width - insetX &&
                    r.y >= board.y + insetY && r.y + r.height <= board.y + board.height - insetY)
            << name << " touches the frame";
      }
    }
}

TEST(AdTestPanelPlay, OpenedByItsBuildIndexItHasItsOwnControllerAndWorks) {
  ShellGame g(game::scenes::kAdTest);
  g.Frames(2);
  g.Click("Initialize Button");
  g.Seconds(1);
  g.Click("Show Banner Button");
  g.Seconds(0.6);
  EXPECT_TRUE(sdk::Services::Find()->LocalAds()->Shown().banner);
  g.Click("Interstitial Button");
  g.Seconds(0.6);
  EXPECT_NE(sdk::Services::Find()->LocalAds()->Shown().card,
            sdk::ads::LocalAdsService::Presentation::Card::None);
}

TEST(AdTestPanelPlay, AfterTheMenuItsControllerCopyStandsDownForTheRunsOwn) {
  ShellGame g;
  g.Frames(2);
  auto first = engine::Live<game::AdsController>();
  ASSERT_TRUE(first);
  ASSERT_TRUE(g.E().Scenes().LoadNow(game::scenes::kAdTest, false));
  g.Frames(2);
  EXPECT_EQ(engine::Live<game::AdsController>(), first);
}

// A panel for grown-ups (the first run's privacy panel, the exit question, the gate itself)
// holds the banner off while it is up; the banner comes back when it closes.
TEST(GrownUpGatePlay, NoBannerWhileAPanelForGrownUpsIsUp) {
  ShellGame g;
  auto banner = [] {
    auto strip = engine::Find("Banner");
    return strip && strip->ActiveInHierarchy();
  };
  g.Seconds(8);  // the ads started and the banner loaded behind the privacy panel
  ASSERT_TRUE(g.Shown("Privacy Panel"));
  EXPECT_FALSE(banner()) << "no banner over the privacy panel";
  g.Click("Accept Button");
  g.Seconds(1);
  ASSERT_TRUE(banner()) << "the menu's banner once the panel is closed";

  const struct {
    const char* panel;
    std::function<void()> open, close;
  } cases[] = {
      {"the exit question", [&] { g.Back(); }, [&] { g.Click("Exit No Button"); }},
      {"the grown-up check", [&] { g.Click("Banner"); }, [&] { g.Back(); }},
  };
  for (const auto& c : cases) {
    c.open();
    g.Frames(2);
    EXPECT_FALSE(banner()) << c.panel;
    c.close();
    g.Frames(2);
    EXPECT_TRUE(banner()) << "after " << c.panel;
  }
}
