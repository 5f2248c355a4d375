// The house ads and the rate dialog on screen, played through the pointer as a player would:
// the card covers the game and takes every press, its close button appears after the countdown,
// the dialog's stars and answers reach the rate popup.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/input/Input.h"
#include "engine/render/Button.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Renderer.h"
#include "sdk/ads/HouseAdOverlay.h"
#include "sdk/ratepopup/RatePopupDialog.h"
#include "tests/sdk/SdkTestSupport.h"

using nlohmann::json;
using sdk::ads::LocalAdsService;
using Card = LocalAdsService::Presentation::Card;

namespace {

// Puts a working game button under the place where the ads and the dialog appear, so that
// gameClicks tells whether a press reached the game or was taken by what lies above it. The
// listener captures this, so the fixture must stay where it was built.
struct Screens : sdk_testing::ServicesFixture {
  explicit Screens(const json& patch = json::object()) : ServicesFixture(patch) {
    auto cam = engine.Make("Main Camera");
    // CentreOf goes through Camera::Main(), so the scene needs a camera that can be found as the
    // main one.
    cam->SetTag("MainCamera");
    cam->transform.SetPosition({0, 0, -10});
    cam->AddComponent<engine::Camera>();
    // A game button in the middle of the screen, under where the card goes.
    auto canvas = engine.Make("Game UI");
    canvas->AddComponent<engine::Canvas>()->renderMode = engine::CanvasMode::Overlay;
    auto play = canvas->CreateChild("Play");
    play->AddComponent<engine::RectTransform>()->size = {300, 200};
    play->AddComponent<engine::Image>();
    play->AddComponent<engine::Button>()->AddListener([this] { ++gameClicks; });
    Frames(1);
  }
  // The screen point (pixels, origin bottom left) at the centre of a UI object.
  engine::Vec2 CentreOf(const engine::SceneObject& o) {
    // The object's world position goes through the main camera to give the pixels that Tap
    // expects, so tests press where an object really is instead of at fixed numbers.
    engine::Vec3 world = o.transform.Position();
    return engine::Vec2{engine::Camera::Main()->WorldToScreenPoint(world).x,
                        engine::Camera::Main()->WorldToScreenPoint(world).y};
  }
  void Tap(engine::Vec2 screen) {
    // Down and Up each get a frame of their own, so the press is handled before the release
    // arrives and the whole click is over when Tap returns.
    for (auto phase : {engine::PointerPhase::Down, engine::PointerPhase::Up}) {
      engine::Input::Instance()->PushPointer({phase, screen, 0});
      Frames(1);
    }
  }
  // Saves a frame when PELLOWIN_SCREENS names a folder (to look at the screens by eye).
  void Snapshot(const std::string& name) {
    // Without the variable nothing is saved and nothing is checked; with it, a failed save fails
    // the test but lets it run on.
    if (const char* dir = std::getenv("PELLOWIN_SCREENS")) {
      std::string error;
      EXPECT_TRUE(
          engine::Renderer::Instance()->SaveScreenshot(std::string(dir) + "/" + name, error))
          << error;
    }
  }
  int gameClicks = 0;
};

}  // namespace

TEST(Screens, TheCardCoversTheGameAndClosesThroughItsButtonAfterTheCountdown) {
  Screens f;
  engine::Vec2 middle{640, 360};
  // This first press proves that the button can be reached. Without it, an unchanged count under
  // the card would prove nothing.
  f.Tap(middle);
  ASSERT_EQ(f.gameClicks, 1) << "the game's button is under the middle of the screen";

  auto banner = f.services->Ads()->CreateBanner("unit/b", sdk::ads::AdSize::SmartBanner,
                                                sdk::ads::AdPosition::Top);
  auto ad = f.services->Ads()->CreateInterstitial("unit/i");
  int closed = 0;
  ad->OnAdClosed.Subscribe([&] { ++closed; });
  banner->LoadAd({});
  ad->LoadAd({});
  // Gives both ads time to load; the overlay pointer is checked before it is dereferenced.
  f.Seconds(0.2);
  ASSERT_TRUE(f.services->AdsOverlay());
  sdk::ads::HouseAdOverlay& overlay = *f.services->AdsOverlay();
  EXPECT_TRUE(overlay.BannerStrip().ActiveInHierarchy());
  f.Snapshot("house_banner.png");

  ad->Show();
  f.Frames(2);
  EXPECT_TRUE(overlay.Card().ActiveInHierarchy());
  EXPECT_TRUE(overlay.Countdown().ActiveInHierarchy());
  EXPECT_FALSE(overlay.CloseButton().ActiveInHierarchy());
  EXPECT_EQ(overlay.CountdownText().GetText(), "1");
  f.Snapshot("house_interstitial.png");
  f.Tap(middle);
  EXPECT_EQ(f.gameClicks, 1) << "the card takes the press";
  f.Tap(f.CentreOf(overlay.Countdown()));  // where the close button will be: not yet
  // The press on the countdown must leave the interstitial up, so the ad cannot be closed early.
  EXPECT_EQ(f.Ads().Shown().card, Card::Interstitial);

  // The countdown stood at 1, so one more second on top of the frames already run brings it to its
  // end.
  f.Seconds(1);
  ASSERT_TRUE(overlay.CloseButton().ActiveInHierarchy());
  f.Tap(f.CentreOf(overlay.CloseButton()));
  // One more frame lets the overlay catch up with the closed ad before its card is checked.
  f.Frames(1);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(overlay.Card().ActiveInHierarchy());
  f.Tap(middle);
  EXPECT_EQ(f.gameClicks, 2) << "the game has its presses back";
}

// The rewarded card counts down from 2, so 2.1 seconds take it just past the end, where both the
// star and the close button must be visible.
TEST(Screens, TheRewardedCardShowsItsStarOnceTheRewardIsEarned) {
  Screens f;
  auto ad = f.services->Ads()->CreateRewardedAd("unit/r");
  ad->LoadAd({});
  f.Seconds(0.2);
  ad->Show();
  f.Frames(2);
  sdk::ads::HouseAdOverlay& overlay = *f.services->AdsOverlay();
  EXPECT_EQ(overlay.CountdownText().GetText(), "2");
  EXPECT_FALSE(overlay.RewardStar().ActiveInHierarchy());
  f.Seconds(2.1);
  EXPECT_TRUE(overlay.RewardStar().ActiveInHierarchy());
  EXPECT_TRUE(overlay.CloseButton().ActiveInHierarchy());
  f.Snapshot("house_rewarded.png");
}

TEST(Screens, TheRateDialogPassesStarsAndAnswersToThePopup) {
  // With no events needed, the popup can show without a call to IncreaseCustomEvents.
  Screens f(json{{"ratePopup", {{"eventsUntilPrompt", 0}}}});
  auto& popup = *f.services->LocalRatePopup();
  int closed = 0;
  ASSERT_TRUE(popup.ShowRatePopup([&] { ++closed; }));
  // The popup is opened through its own object, and the dialog is looked up only after frames have
  // run, since it follows the popup's state.
  f.Frames(2);
  ASSERT_TRUE(f.services->RateDialog());
  sdk::ratepopup::RatePopupDialog& dialog = *f.services->RateDialog();
  EXPECT_TRUE(dialog.Panel().ActiveInHierarchy());
  f.Tap({640, 360});
  EXPECT_EQ(f.gameClicks, 0) << "the dialog takes the press";
  // Stars are indexed from 0, so Star(3) is the fourth and selects 4.
  f.Tap(f.CentreOf(dialog.Star(3).Object()));
  EXPECT_EQ(popup.SelectedStars(), 4);
  f.Snapshot("rate_dialog.png");
  f.Tap(f.CentreOf(dialog.RateButton().Object()));
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(popup.Records().rated);
  EXPECT_EQ(popup.Records().stars, 4);
  // The answer closes the popup at once, as closed shows, while the panel is checked a frame
  // later.
  f.Frames(1);
  EXPECT_FALSE(dialog.Panel().ActiveInHierarchy());
  // The rating is already recorded here, but the store request must wait until PassGate; exactly
  // one request follows.
  EXPECT_TRUE(f.engine.engine->GetPlatform().Requests().empty()) << "the gate first";
  EXPECT_TRUE(sdk_testing::PassGate());
  EXPECT_EQ(f.engine.engine->GetPlatform().Requests(),
            std::vector<std::string>{"open https://store.example/bunny"});
}
