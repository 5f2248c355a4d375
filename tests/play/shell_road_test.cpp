// The typical road of a player through the shell: Play in the main menu, the wake-up card in the
// selection, the loading screen with its banner, bar and interstitial, and the activity.
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/core/RunScoped.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "game/RunState.h"
#include "game/ads/AdsController.h"
#include "game/shell/LoadingScene.h"
#include "game/shell/SceneFlow.h"
#include "sdk/Services.h"
#include "sdk/ratepopup/LocalRatePopup.h"
#include "tests/play/shell_support.h"

using shell_test::ShellGame;
namespace scenes = game::scenes;

namespace {

float BarFill() {
  auto bar = engine::Find("Bar Fill");
  return bar ? bar->GetComponent<engine::Image>()->fillAmount : -1;
}

}  // namespace

TEST(ShellRoad, PlayThenTheWakeUpCardThroughTheLoadingScreen) {
  ShellGame g;
  g.Seconds(1);
  g.Click("Accept Button");
  g.Seconds(0.5);
  auto* audio = engine::Audio::Instance();
  ASSERT_NE(audio, nullptr);

  // Play: the sound, the report, 3 stored, the selection opened directly.
  g.Click("Play Button");
  g.Frames(1);  // the selection starts
  EXPECT_TRUE(audio->WasPlayed("play"));
  EXPECT_EQ(g.Open(), scenes::kSelection) << "no loading screen on this path";
  EXPECT_EQ(game::Run().sceneInd, scenes::kKitchen);
  EXPECT_EQ(g.AnalyticsCount("MainMenu", "PlayButtonClicked", "Main Menu Start"), 1);
  EXPECT_EQ(g.AnalyticsCount("GamePlay", "GameStart", "Scene3.. Selection Start"), 1);
  auto* popup = sdk::Services::Find()->LocalRatePopup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->Records().customEvents, 1) << "the selection counts one event for the popup";

  // The wake-up card, once it has slid in.
  g.Seconds(1.1);
  const int bannerShowsBefore = g.AdsCount({"\"call\":\"Show\"", "\"format\":\"banner\""});
  g.Click("Wake Up Button");
  EXPECT_TRUE(audio->WasPlayed("selection"));
  EXPECT_EQ(game::Run().sceneInd, scenes::kWakeUp);
  EXPECT_EQ(g.Open(), scenes::kLoading);
  g.Frames(1);  // the loading screen starts
  EXPECT_EQ(g.AnalyticsCount("GamePlay", "GameStart", "Scene2.. Loading Scene"), 1);
  EXPECT_EQ(engine::Find("Loading Caption")->GetComponent<engine::Text>()->text, "LOADING AD...");
  EXPECT_TRUE(game::AdsController::Ads().bannerView &&
              game::AdsController::Ads().bannerView->IsVisible());
  EXPECT_EQ(g.AdsCount({"\"call\":\"Show\"", "\"format\":\"banner\""}), bannerShowsBefore + 1);

  // The first half fills to 0.5 in 2 s; the interstitial is asked for when it is full.
  const int interstitialsBefore = g.AdsCount({"\"call\":\"Show\"", "\"format\":\"interstitial\""});
  g.Seconds(1);
  EXPECT_NEAR(BarFill(), 0.25f, 0.02f);
  g.Seconds(0.95);
  EXPECT_EQ(g.AdsCount({"\"call\":\"Show\"", "\"format\":\"interstitial\""}), interstitialsBefore);
  g.Seconds(0.1);
  EXPECT_EQ(g.AdsCount({"\"call\":\"Show\"", "\"format\":\"interstitial\""}),
            interstitialsBefore + 1);
  EXPECT_GT(BarFill(), 0.5f) << "the second half goes on at once, not waiting for the ad";

  // 4 s after the loading screen opened: the banner is hidden and the wake-up room opens,
  // with the interstitial still up.
  g.Seconds(1.85);
  EXPECT_EQ(g.Open(), scenes::kLoading);
  EXPECT_FALSE(g.log.Contains(" Opening 11"));
  g.Seconds(0.15);
  EXPECT_EQ(g.Open(), scenes::kWakeUp);
  EXPECT_TRUE(g.log.Contains(" Opening 11"));
  EXPECT_FALSE(game::AdsController::Ads().bannerView->IsVisible());
  EXPECT_EQ(engine::Live<game::AdsController>()->statusOfBanner, game::BannerStatus::Hide);
  EXPECT_EQ(g.AdsCount({"\"call\":\"Hide\"", "\"format\":\"banner\""}), 1);
}

TEST(LoadingPlay, MenusKeepTheBannerActivitiesHideItAndTheTargetOpensAfterFourSeconds) {
  const struct {
    int target;
    bool bannerAfter;
  } cases[] = {{scenes::kMainMenu, true},
               {scenes::kSelection, true},
               {scenes::kKitchen, false},
               {scenes::kTomatoSlicing, false},
               {scenes::kLoading, true}};  // a caller's mistake: the main menu instead
  for (auto& c : cases) {
    SCOPED_TRACE(c.target);
    ShellGame g;
    g.Seconds(0.5);
    g.Click("Accept Button");
    g.Seconds(1);
    ASSERT_TRUE(game::AdsController::Ads().bannerView &&
                game::AdsController::Ads().bannerView->IsVisible());
    game::Run().sceneInd = c.target;  // as a careless caller might
    game::OpenLoadingWithStoredTarget();
    g.Seconds(3.9);
    EXPECT_EQ(g.Open(), scenes::kLoading);
    g.log.Clear();
    g.Seconds(0.2);
    const int opened = c.target == scenes::kLoading ? scenes::kMainMenu : c.target;
    EXPECT_EQ(g.Open(), opened);
    EXPECT_EQ(game::AdsController::Ads().bannerView->IsVisible(), c.bannerAfter);
    EXPECT_EQ(g.log.Contains(" Opening " + std::to_string(c.target)), !c.bannerAfter);
    EXPECT_EQ(g.log.ContainsError("opening the main menu"), c.target == scenes::kLoading);
  }
}

TEST(LoadingPlay, OfflineTheCaptionStaysAndTheTargetStillOpens) {
  ShellGame g(scenes::kMainMenu, {}, /*offline=*/true);
  g.Seconds(0.5);
  g.Click("Accept Button");
  game::OpenThroughLoading(scenes::kSelection);
  g.Frames(2);
  EXPECT_EQ(engine::Find("Loading Caption")->GetComponent<engine::Text>()->text, "LOADING...");
  g.Seconds(3.9);
  EXPECT_EQ(g.Open(), scenes::kLoading);
  g.Seconds(0.2);
  EXPECT_EQ(g.Open(), scenes::kSelection) << "4 s, whatever the ads do";
}
