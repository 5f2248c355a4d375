/*
 * Loads a rewarded ad and shows it on request, with the state in one Shared object, so any
 * instance can show an ad that another one loaded. Start settles the unit identifier and schedules
 * the load; CreateAndLoadRewardedAd uses that identifier, so a Start must come first. Showing an
 * ad does not load another, which takes a further call.
 */
#include "game/ads/RewardedVideo.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RunScoped.h"
#include "sdk/Config.h"
#include "sdk/Services.h"

namespace game {

using engine::Log;

RewardedVideo::Shared& RewardedVideo::ForRun() {
  return engine::RunScoped<Shared>();
}

void RewardedVideo::Start() {
  if (ForRun().FirstTimeFlag) return;
  // Set at once rather than when the load begins, so a second instance starting within the
  // one-second delay does not schedule another load.
  ForRun().FirstTimeFlag = true;
  const sdk::GameConfig& c = sdk::Config::Get();
  ForRun().AndroidRewardedVideoID = c.ads.standaloneRewardedId;
  ForRun().AppleRewardedVideoID = c.ads.standaloneRewardedIdOther;
  ForRun().RewardedInterstitialFinal = ForRun().AndroidRewardedVideoID;
  // The method is given by name, which has to match its registration at the end.
  Invoke("CreateAndLoadRewardedAd", 1);
}

sdk::ads::AdRequest RewardedVideo::CreateAdRequest() {
  sdk::ads::AdRequest request;
  request.AddKeyword("game");
  // Without an explicit consent the ads are non-personalised, as the controller's are.
  auto& settings = engine::Engine::Current().GetSettings();
  // A missing answer and any stored value but 1 are treated alike.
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
  ForRun().adUnitId = ForRun().RewardedInterstitialFinal;
  // The new ad replaces the shared one for every instance. Its handlers are attached before
  // LoadAd, so an immediate result is not missed.
  ForRun().rewardedAd = ads->CreateRewardedAd(ForRun().adUnitId);
  // The handlers only log; they keep what they log by value, so they still work once this
  // instance's scene has been left.
  ActiveScene scene = activeScene;
  ForRun().rewardedAd->OnAdLoaded.Subscribe([] {
    ForRun().isLoaded = true;
    Log::Info("RewardedAdLoaded event received");
  });
  ForRun().rewardedAd->OnAdFailedToLoad.Subscribe([](const sdk::ads::AdError& e) {
    Log::Info("RewardedAdFailedToLoad event received with message: " + e.message);
  });
  ForRun().rewardedAd->OnAdOpening.Subscribe([] { Log::Info("RewardedAdOpening event received"); });
  ForRun().rewardedAd->OnAdFailedToShow.Subscribe([](const sdk::ads::AdError& e) {
    Log::Info("RewardedAdFailedToShow event received with message: " + e.message);
  });
  ForRun().rewardedAd->OnAdClosed.Subscribe([] { Log::Info("RewardedAdClosed event received"); });
  ForRun().rewardedAd->OnUserEarnedReward.Subscribe([scene](const sdk::ads::Reward&) {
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
  ForRun().rewardedAd->LoadAd(CreateAdRequest());
}

void RewardedVideo::ShowRewardedAd() {
  // The pointer is tested first because there is no ad until the delayed load has run, nor when no
  // ad service is installed.
  if (ForRun().rewardedAd && ForRun().rewardedAd->IsLoaded())
    ForRun().rewardedAd->Show();
  else
    Log::Info("Rewarded ad is not ready yet");
}

PELLOWIN_COMPONENT(RewardedVideo) {
  type.Field("activeScene", &RewardedVideo::activeScene);
  type.Method("CreateAndLoadRewardedAd", &RewardedVideo::CreateAndLoadRewardedAd);
  type.Method("ShowRewardedAd", &RewardedVideo::ShowRewardedAd);
}

}  // namespace game
