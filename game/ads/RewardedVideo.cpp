#include "game/ads/RewardedVideo.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "sdk/Config.h"
#include "sdk/Services.h"

namespace game {

using engine::Log;

void RewardedVideo::ResetStatics() {
  AndroidRewardedVideoID.clear();
  AppleRewardedVideoID.clear();
  RewardedInterstitialFinal.clear();
  adUnitId.clear();
  rewardedAd.reset();
  FirstTimeFlag = false;
  isLoaded = false;
}

void RewardedVideo::Start() {
  if (FirstTimeFlag) return;
  FirstTimeFlag = true;
  const sdk::GameConfig& c = sdk::Config::Get();
  AndroidRewardedVideoID = c.ads.standaloneRewardedId;
  AppleRewardedVideoID = c.ads.standaloneRewardedIdOther;
  RewardedInterstitialFinal = AndroidRewardedVideoID;
  Invoke("CreateAndLoadRewardedAd", 1);
}

sdk::ads::AdRequest RewardedVideo::CreateAdRequest() {
  sdk::ads::AdRequest request;
  request.AddKeyword("game");
  // Without an explicit consent the ads are non-personalised, as the controller's are.
  auto& settings = engine::Engine::Current().GetSettings();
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
  adUnitId = RewardedInterstitialFinal;
  rewardedAd = ads->CreateRewardedAd(adUnitId);
  // The handlers only log; they keep what they log by value, so they still work once this
  // instance's scene has been left.
  ActiveScene scene = activeScene;
  rewardedAd->OnAdLoaded.Subscribe([] {
    isLoaded = true;
    Log::Info("RewardedAdLoaded event received");
  });
  rewardedAd->OnAdFailedToLoad.Subscribe([](const sdk::ads::AdError& e) {
    Log::Info("RewardedAdFailedToLoad event received with message: " + e.message);
  });
  rewardedAd->OnAdOpening.Subscribe([] { Log::Info("RewardedAdOpening event received"); });
  rewardedAd->OnAdFailedToShow.Subscribe([](const sdk::ads::AdError& e) {
    Log::Info("RewardedAdFailedToShow event received with message: " + e.message);
  });
  rewardedAd->OnAdClosed.Subscribe([] { Log::Info("RewardedAdClosed event received"); });
  rewardedAd->OnUserEarnedReward.Subscribe([scene](const sdk::ads::Reward&) {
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
  rewardedAd->LoadAd(CreateAdRequest());
}

void RewardedVideo::ShowRewardedAd() {
  if (rewardedAd && rewardedAd->IsLoaded())
    rewardedAd->Show();
  else
    Log::Info("Rewarded ad is not ready yet");
}

PELLOWIN_COMPONENT(RewardedVideo) {
  type.Field("activeScene", &RewardedVideo::activeScene);
  type.Method("CreateAndLoadRewardedAd", &RewardedVideo::CreateAndLoadRewardedAd);
  type.Method("ShowRewardedAd", &RewardedVideo::ShowRewardedAd);
}

}  // namespace game
