/*
 * Loads one rewarded ad for the run and shows it on request, keeping the ad, its unit identifier
 * and its flags in Run().rewardedVideo rather than in the component. The first Start copies the
 * identifiers from the configuration and schedules CreateAndLoadRewardedAd, which creates the ad,
 * attaches the handlers and then requests the load. ShowRewardedAd may be called from another
 * instance, since it looks only at the shared ad.
 */
#include "game/ads/RewardedVideo.h"
#include "game/RunState.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "sdk/Config.h"
#include "sdk/Services.h"

namespace game {

using engine::Log;

void RewardedVideo::Start() {
  if (Run().rewardedVideo.FirstTimeFlag) return;
  // Set before the delayed call is scheduled, so a second instance starting within that second
  // returns above and does not create another ad.
  Run().rewardedVideo.FirstTimeFlag = true;
  const sdk::GameConfig& c = sdk::Config::Get();
  Run().rewardedVideo.AndroidRewardedVideoID = c.ads.standaloneRewardedId;
  Run().rewardedVideo.AppleRewardedVideoID = c.ads.standaloneRewardedIdOther;
  Run().rewardedVideo.RewardedInterstitialFinal = Run().rewardedVideo.AndroidRewardedVideoID;
  Invoke("CreateAndLoadRewardedAd", 1);
}

sdk::ads::AdRequest RewardedVideo::CreateAdRequest() {
  sdk::ads::AdRequest request;
  request.AddKeyword("game");
  // Without an explicit consent the ads are non-personalised, as the controller's are.
  auto& settings = engine::Engine::Current().GetSettings();
  // Only a stored value of exactly 1 counts as consent: a missing key, 0 or 2 all add npa.
  if (!settings.HasKey("ConsentSet") || settings.GetInt("ConsentSet") != 1)
    request.AddExtra("npa", "1");
  return request;
}

void RewardedVideo::CreateAndLoadRewardedAd() {
  sdk::Services* services = sdk::Services::Find();
  sdk::ads::AdsService* ads = services ? services->Ads() : nullptr;
  if (!ads) {
    Log::Info("No ad service is installed: the rewarded video stays unloaded");
    return;
  }
  Run().rewardedVideo.adUnitId = Run().rewardedVideo.RewardedInterstitialFinal;
  Run().rewardedVideo.rewardedAd = ads->CreateRewardedAd(Run().rewardedVideo.adUnitId);
  // The handlers only log; they keep what they log by value, so they still work once this
  // instance's scene has been left.
  ActiveScene scene = activeScene;
  // ShowRewardedAd does not read this flag; it asks the ad itself through IsLoaded.
  Run().rewardedVideo.rewardedAd->OnAdLoaded.Subscribe([] {
    Run().rewardedVideo.isLoaded = true;
    Log::Info("RewardedAdLoaded event received");
  });
  Run().rewardedVideo.rewardedAd->OnAdFailedToLoad.Subscribe([](const sdk::ads::AdError& e) {
    Log::Info("RewardedAdFailedToLoad event received with message: " + e.message);
  });
  Run().rewardedVideo.rewardedAd->OnAdOpening.Subscribe(
      [] { Log::Info("RewardedAdOpening event received"); });
  Run().rewardedVideo.rewardedAd->OnAdFailedToShow.Subscribe([](const sdk::ads::AdError& e) {
    Log::Info("RewardedAdFailedToShow event received with message: " + e.message);
  });
  Run().rewardedVideo.rewardedAd->OnAdClosed.Subscribe(
      [] { Log::Info("RewardedAdClosed event received"); });
  // The scene is copied when the ad is created, so the line names the creating instance's scene:
  // an ad created from MainMenu and shown by a Gameplay instance still logs "MM".
  Run().rewardedVideo.rewardedAd->OnUserEarnedReward.Subscribe([scene](const sdk::ads::Reward&) {
    switch (scene) {
      case ActiveScene::MainMenu:
        Log::Info("onSuccess: MM");
        break;
      case ActiveScene::Selection:
        Log::Info("onSuccess: SS");
        break;
      case ActiveScene::Level:
        Log::Info("onSuccess: LS");
        break;
      case ActiveScene::Gameplay:
        Log::Info("onSuccess: GP");
        break;
      default:
        break;
    }
  });
  // Requested last, once the handlers are attached, so that no load event can come before its
  // subscriber.
  Run().rewardedVideo.rewardedAd->LoadAd(CreateAdRequest());
}

// Covers both an ad that was never created and one that is still loading; neither case starts a
// load.
void RewardedVideo::ShowRewardedAd() {
  if (Run().rewardedVideo.rewardedAd && Run().rewardedVideo.rewardedAd->IsLoaded())
    Run().rewardedVideo.rewardedAd->Show();
  else
    Log::Info("Rewarded ad is not ready yet");
}

PELLOWIN_COMPONENT(RewardedVideo) {
  type.Field("activeScene", &RewardedVideo::activeScene);
  type.Method("CreateAndLoadRewardedAd", &RewardedVideo::CreateAndLoadRewardedAd);
  type.Method("ShowRewardedAd", &RewardedVideo::ShowRewardedAd);
}

}  // namespace game
