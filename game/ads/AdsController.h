#pragma once
// AdsController: the advertising controller of the whole run. It initialises the ad service with
// the player's consent (retrying every 5 s of real time while there is no network), keeps one
// banner at the top that the loading screen shows and hides, keeps one interstitial loaded and
// moves on through InterstitialIds after each one is shown, keeps one rewarded ad loaded and
// reports its outcome through a success and a fail callback, and opens the game's store page.
// One instance lives in the main menu's scene and survives every scene change; a copy that
// comes with a reloaded main menu destroys itself at once.
//
// The unit identifiers and the package name come from the configuration file, not the scene.
// Ad service callbacks arrive on the main thread (the services' queue); the reward's success
// callback is further deferred to the end of the frame.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Reflect.h"
#include "engine/core/System.h"
#include "sdk/Signal.h"
#include "sdk/ads/AdFormats.h"
#include "sdk/ads/AdRequest.h"

namespace sdk::ads {
class AdsService;
class BannerView;
class InterstitialAd;
class RewardedAd;
}  // namespace sdk::ads

namespace game {

// Whether the banner should be on screen.
enum class BannerStatus { Show = 0, Hide = 1 };
// The two banner positions; the controller always uses Top.
enum class AMPosition { Top = 0, Bottom = 1 };

// The controller's ads, shared by every copy of it for the whole run.
struct SharedAds : engine::System {
  std::shared_ptr<sdk::ads::BannerView> bannerView;
  std::shared_ptr<sdk::ads::InterstitialAd> interstitial;
  std::shared_ptr<sdk::ads::RewardedAd> rewardedAd;
};

class AdsController : public engine::Component {
 public:
  // This run's ads.
  static SharedAds& Ads();

  BannerStatus statusOfBanner = BannerStatus::Show;
  std::string BannerID;
  std::string RewardedVideoId;
  std::string PackageName;
  std::vector<std::string> InterstitialIds;
  int interstitialCounter = -1;
  bool initialized = false;
  bool initializedCalled = false;  // a delayed retry of the initialisation is waiting
  bool bannerUsed = true;
  bool interstitialUsed = true;
  bool rewardedAdUsed = true;
  std::function<void()> successAction;
  std::function<void()> failAction;

  // Takes the identifiers and the package name from the configuration.
  AdsController();

  void Awake() override;
  void Start() override;

  void InitializeAds();
  void showBanner();
  void HideBanner();
  void ShowInterstitial();
  void LoadInterstitial(int id);
  void LoadInterstitial();
  // Ends in exactly one of: the rewarded ad shown, or Fail called at once. After a showing,
  // Success runs at the end of the frame in which the reward was earned, or Fail if the ad
  // failed to show; a plain close calls neither. Each call's callbacks run at most once.
  void ShowRewardedAd(std::function<void()> Success, std::function<void()> Fail);
  void CreateAndLoadRewardedAd();
  void RateUs();
  sdk::ads::AdRequest CreateAdRequest();
  void loadBanner();

 private:
  using Id = unsigned long long;
  sdk::ads::AdsService* Service();
  bool Reachable() const;
  engine::Sequence DelayedInit();
  engine::Sequence RewardAtEndOfFrame();
  void InitializationComplete();
  void CallSuccess();
  void CallFail();
  void UnregisterInterstitial();
  void UnregisterRewarded();

  // Banner events.
  void HandleAdLoaded();
  void HandleAdFailedToLoad(const sdk::ads::AdError& error);
  // Interstitial events.
  void HandleInterstitialClosed();
  void HandleInterstitialFailedToLoad(const sdk::ads::AdError& error);
  // Rewarded events.
  void HandleUserEarnedReward();
  void HandleRewardedAdFailedToShow(const sdk::ads::AdError& error);
  void HandleRewardedAdClosed();
  void HandleRewardedAdFailedToLoad(const sdk::ads::AdError& error);

  struct InterstitialHandlers {
    Id loaded = 0, failed = 0, opening = 0, closed = 0, left = 0;
  };
  struct RewardedHandlers {
    Id loaded = 0, failed = 0, opening = 0, failedToShow = 0, earned = 0, closed = 0;
  };
  InterstitialHandlers interstitialHandlers_;
  RewardedHandlers rewardedHandlers_;
  bool reportedNoService_ = false;
  bool rewardedOnScreen_ = false;  // from Show until the ad closes or fails to show
};

}  // namespace game

namespace engine {
template <>
struct EnumNames<game::BannerStatus> {
  static constexpr const char* names[] = {"Show", "Hide"};
  static constexpr int count = 2;
};
template <>
struct EnumNames<game::AMPosition> {
  static constexpr const char* names[] = {"Top", "Bottom"};
  static constexpr int count = 2;
};
}  // namespace engine
