// The stand-alone rewarded video and the ad test panel.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/ads/AdsCallingDemo.h"
#include "game/ads/AdsController.h"
#include "game/ads/RewardedVideo.h"
#include "tests/sdk/SdkTestSupport.h"

using namespace game;
using nlohmann::json;
using sdk::ads::LocalAdsService;
using sdk_testing::Calls;
using Card = LocalAdsService::Presentation::Card;

namespace {
// Checks a rewarded video that works apart from the controller, and a panel whose buttons pass on
// to the controller. The video loads one ad a second after its first start and keeps it in state
// shared across the run, so components added later use that ad or find none. A test adds a
// RewardedVideo for a kind of scene, waits past the one-second delay, shows the ad and reads the
// service's log and the text log. The wait matters, because an earlier show finds no ad.
struct Standalone : sdk_testing::ServicesFixture {
  explicit Standalone(const json& patch = json::object()) : ServicesFixture(patch) {
    engine::Log::SetEcho(false);
  }
  engine::Handle<RewardedVideo> Add(ActiveScene scene) {
    // In the scene open now (the fixture's first scene goes with a scene change).
    auto v = engine::CreateObject("Rewarded")->AddComponent<RewardedVideo>();
    v->activeScene = scene;
    return v;
  }
  // Expects the ad to have loaded already; the callers wait 1.3 s after Add. The ad is left open,
  // so closing it is up to the test.
  void Watch(RewardedVideo& v) {
    v.ShowRewardedAd();
    Frames(1);
    Seconds(2.1);  // the countdown: the reward
  }
  engine::LogCapture log;
};
}  // namespace

TEST(RewardedVideo, LoadsOneAdASecondAfterTheFirstStartOnly) {
  Standalone f;
  auto first = f.Add(ActiveScene::MainMenu);
  // Just short of the one-second delay, so no ad may have been created yet.
  f.Seconds(0.9);
  EXPECT_TRUE(Calls(f.AdsLog(), "CreateRewardedAd").empty());
  // A show before the ad exists writes the line and does not bring the load forward: creation
  // still happens at the one-second mark, seen at t = 1.2.
  first->ShowRewardedAd();
  EXPECT_EQ(f.log.Count("Rewarded ad is not ready yet"), 1u);
  f.Seconds(0.3);
  auto created = Calls(f.AdsLog(), "CreateRewardedAd");
  ASSERT_EQ(created.size(), 1u);
  EXPECT_EQ(created[0]["unit"], "unit/standalone");
  // The chosen unit is kept in the state for the run and not in the component, which is why a
  // later scene can tell that the loading was done.
  EXPECT_EQ(game::RewardedVideo::ForRun().RewardedInterstitialFinal, "unit/standalone");
  auto load = Calls(f.AdsLog(), "LoadAd")[0];
  EXPECT_EQ(load["request"]["keywords"], json::array({"game"}));
  EXPECT_EQ(load["request"]["extras"], json({{"npa", "1"}}));
  // A later scene's RewardedVideo does not load another.
  f.engine.engine->Scenes().LoadScene(0);
  f.Frames(1);
  f.Add(ActiveScene::Selection);
  // Twice the delay, so a second load from the new component would have been logged by now.
  f.Seconds(2);
  EXPECT_EQ(Calls(f.AdsLog(), "CreateRewardedAd").size(), 1u);
  EXPECT_EQ(f.log.Count("RewardedAdLoaded event received"), 1u);
}

TEST(RewardedVideo, TheRewardLineNamesTheSceneKind) {
  // Values 0 to 3 each have their own line. 7 and -1 match no scene kind: the reward is still
  // earned, but nothing is written for it.
  const std::pair<int, const char*> cases[] = {{0, "onSuccess: MM"}, {1, "onSuccess: SS"},
                                               {2, "onSuccess: LS"}, {3, "onSuccess: GP"},
                                               {7, nullptr},         {-1, nullptr}};
  for (auto& [scene, line] : cases) {
    SCOPED_TRACE(scene);
    Standalone f;
    auto v = f.Add(ActiveScene(scene));
    f.Seconds(1.3);
    f.Watch(*v);
    EXPECT_EQ(Calls(f.AdsLog(), "OnUserEarnedReward").size(), 1u);
    if (line) {
      EXPECT_EQ(f.log.Count(line), 1u);
    } else {
      EXPECT_FALSE(f.log.Contains("onSuccess"));
    }
  }
}

TEST(RewardedVideo, AfterTheOneAdIsUsedNothingLoadsAnother) {
  Standalone f;
  auto v = f.Add(ActiveScene::Gameplay);
  f.Seconds(1.3);
  f.Watch(*v);
  f.Ads().PressClose();
  // Closing does not trigger a reload here, unlike in the controller, so the next show finds no ad
  // ready.
  f.Seconds(1);
  EXPECT_EQ(f.log.Count("RewardedAdClosed event received"), 1u);
  v->ShowRewardedAd();
  EXPECT_EQ(f.log.Count("Rewarded ad is not ready yet"), 1u);
  EXPECT_EQ(Calls(f.AdsLog(), "CreateRewardedAd").size(), 1u);
}

TEST(RewardedVideo, HandlersStillLogAfterTheirSceneWasLeft) {
  Standalone f;
  auto v = f.Add(ActiveScene::Level);
  f.Seconds(1.3);
  v->ShowRewardedAd();
  // The scene goes while the ad is open. The component dies with it, as the empty handle shows,
  // yet the reward still logs the line for Level, so the handlers must not depend on the component
  // being alive.
  f.engine.engine->Scenes().LoadScene(0);
  f.Seconds(2.5);
  EXPECT_FALSE(v);
  EXPECT_EQ(f.log.Count("onSuccess: LS"), 1u);
}

TEST(RewardedVideo, FailuresAreOnlyLogged) {
  // With loadFail the ad never becomes ready, so the message comes from loading. With showFail it
  // loads, and the message comes from the attempt to show it.
  for (const char* mode : {"loadFail", "showFail"}) {
    SCOPED_TRACE(mode);
    Standalone f(json{{"ads", {{"local", {{"rewarded", mode}}}}}});
    auto v = f.Add(ActiveScene::Gameplay);
    f.Seconds(1.3);
    v->ShowRewardedAd();
    f.Seconds(3);
    const char* expected =
        std::string(mode) == "loadFail"
            ? "RewardedAdFailedToLoad event received with message: "
            : "RewardedAdFailedToShow event received with message: The ad failed to show";
    EXPECT_TRUE(f.log.Contains(expected));
    // Three seconds after the failure there is still one ad: neither kind of failure leads to
    // another request.
    EXPECT_EQ(Calls(f.AdsLog(), "CreateRewardedAd").size(), 1u);
  }
}

TEST(AdsCallingDemo, ButtonsForwardToTheController) {
  sdk_testing::ServicesFixture f;
  engine::Log::SetEcho(false);
  auto controller = f.engine.Make("Ads")->AddComponent<AdsController>();
  // The panel is given no reference to the controller, so it has to find the live one itself.
  auto demo = f.engine.Make("Panel")->AddComponent<AdsCallingDemo>();
  EXPECT_TRUE(demo->Object().SendMessage("Initialization"));
  f.Seconds(0.5);
  EXPECT_TRUE(controller->initialized);
  demo->Object().SendMessage("HideBanner");
  EXPECT_FALSE(f.Ads().Shown().banner);
  demo->Object().SendMessage("ShowBanner");
  EXPECT_TRUE(f.Ads().Shown().banner);
  // The method is looked up by this string, so the spelling must stay the same as the panel's
  // registered name.
  demo->Object().SendMessage("ShowIntersititial");
  f.Frames(1);
  EXPECT_EQ(f.Ads().Shown().card, Card::Interstitial);
}
