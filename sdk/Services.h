#pragma once
// Services: the engine module that holds the phone services of a run (ads, analytics, rate
// popup) and the main-thread queue their callbacks travel through. Each frame, at the input
// stage, it advances the local services' clocks and drains the queue, so every service callback
// reaches the game on the main thread at the start of a frame.
//
// Game code reaches the services of the current engine through Services::Find(); an engine
// without them (a unit test of some other part) simply has none, and callers do without.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/core/System.h"
#include "sdk/MainThreadQueue.h"
#include "sdk/ads/AdsService.h"
#include "sdk/analytics/AnalyticsService.h"
#include "sdk/ratepopup/RatePopup.h"

namespace sdk {

namespace ads {
class LocalAdsService;
class HouseAdOverlay;
}  // namespace ads
namespace analytics {
class LocalAnalytics;
}
class GrownUpGate;
namespace ratepopup {
class LocalRatePopup;
class RatePopupDialog;
}  // namespace ratepopup

class Services : public engine::System {
 public:
  Services();
  ~Services() override;

  // The services of the current engine, or null.
  static Services* Find();

  MainThreadQueue& Queue() { return queue_; }
  ads::AdsService* Ads() const { return ads_.get(); }
  analytics::AnalyticsService* Analytics() const { return analytics_.get(); }
  ratepopup::RatePopup* RatePopup() const { return ratePopup_.get(); }

  // The desktop stand-ins, when those are the services in use (null otherwise).
  ads::LocalAdsService* LocalAds() const { return localAds_; }
  analytics::LocalAnalytics* LocalAnalytics() const { return localAnalytics_; }
  ratepopup::LocalRatePopup* LocalRatePopup() const { return localRatePopup_; }

  void SetAds(std::shared_ptr<ads::AdsService> service);
  void SetAnalytics(std::unique_ptr<analytics::AnalyticsService> service);
  void SetRatePopup(std::unique_ptr<ratepopup::RatePopup> service);

  // The screens of the local ads and rate popup, once they were first needed.
  ads::HouseAdOverlay* AdsOverlay() const { return adsOverlay_.Get(); }
  ratepopup::RatePopupDialog* RateDialog() const { return rateDialog_.Get(); }

  // The grown-up gate every way out of the game passes (made the first time it is needed;
  // null while no scene is loaded).
  GrownUpGate* Gate();
  // Whether a services' screen (the gate, a full-screen ad, the rate dialog) covers the game.
  bool CoversGame() const;
  // The game's own panels for grown-ups (the privacy panel, the exit question) hold the banner
  // off while they are up, as the gate and the rate dialog do: a child tapping about on a panel
  // meant for a parent never lands on an ad.
  void HoldBanner(const engine::Handle<engine::Component>& panel, bool held);
  bool BannerHeld();
  // Whether this frame's back key went to a services' screen (the one on top takes it), so the
  // game's own panels under it must not also answer it.
  bool BackKeyTaken() const;

  void ProcessInput() override;
  void EndOfFrame() override;

 private:
  void CreateScreens();
  void TakeBackKey();

  MainThreadQueue queue_;
  std::vector<engine::Handle<engine::Component>> bannerHolders_;
  // Ads are shared: the ad objects the game holds refer back to their service weakly.
  std::shared_ptr<ads::AdsService> ads_;
  std::unique_ptr<analytics::AnalyticsService> analytics_;
  std::unique_ptr<ratepopup::RatePopup> ratePopup_;
  ads::LocalAdsService* localAds_ = nullptr;
  analytics::LocalAnalytics* localAnalytics_ = nullptr;
  ratepopup::LocalRatePopup* localRatePopup_ = nullptr;
  engine::Handle<ads::HouseAdOverlay> adsOverlay_;
  engine::Handle<ratepopup::RatePopupDialog> rateDialog_;
  engine::Handle<GrownUpGate> gate_;
  uint64_t backTakenFrame_ = UINT64_MAX;
};

// Adds the desktop stand-ins, set up from the configuration file, to an engine (once): ads
// logging to ads.jsonl, analytics to analytics.jsonl, the rate popup keeping ratepopup.json, all
// in the engine's data folder.
Services& InstallLocalServices(engine::Engine& engine);

}  // namespace sdk
