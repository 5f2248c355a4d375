#pragma once
// LocalAdsService: the ad service of a desktop build. It serves the game's own house ads: a
// banner strip across the top, a full-screen interstitial card whose close button appears after
// a short countdown, and a rewarded card that grants its reward when its countdown ends. How it
// answers is configuration (LocalAdsConfig): fill, no fill, failing loads, failing shows, slow
// loads, or offline; it is offline too while the platform has no network.
//
// Every call and every event is appended as one JSON line to its log (ads.jsonl in the data
// folder): {"time": real seconds, "call": "LoadAd", "format": "banner", "unit": ..., "request":
// {"keywords": [...], "extras": {...}}, "requestConfiguration": {...}, "consent": {...}} or
// {"time": ..., "event": "OnAdLoaded", "format": ..., "unit": ...}.
//
// Answers (loads completing, countdowns, the player's presses) never call the game directly:
// they are posted to the main-thread queue and delivered when the services' module drains it at
// the start of a frame. RaiseFromNetwork does the same from any thread.
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "sdk/Config.h"
#include "sdk/DataFiles.h"
#include "sdk/MainThreadQueue.h"
#include "sdk/ads/AdsService.h"

namespace sdk::ads {

enum class AdFormat { Banner, Interstitial, Rewarded };
const char* AdFormatName(AdFormat format);

enum class AdEvent {
  Loaded,
  FailedToLoad,
  Opening,
  FailedToShow,
  EarnedReward,
  Closed,
  LeavingApplication
};

// The consent values the partners' adapters were given (absent until set).
struct PartnerConsent {
  std::optional<bool> partner1DataUse, partner2HasUserConsent, partner3Metadata, partner4Required;
  std::optional<std::string> partner4String;
  nlohmann::json ToJson() const;
};

class LocalAdsService : public AdsService, public std::enable_shared_from_this<LocalAdsService> {
 public:
  // What the player sees of the house ads; the overlay draws it, tests read it.
  struct Presentation {
    bool banner = false;  // the strip is on screen
    HouseAd bannerAd;
    enum class Card { None, Interstitial, Rewarded } card = Card::None;
    HouseAd cardAd;
    double countdown = 0;  // seconds left before close (interstitial) or reward (rewarded)
    bool closeAvailable = false;
    bool rewardGranted = false;
  };

  LocalAdsService(MainThreadQueue& queue, LocalAdsConfig behaviour, RequestConfiguration defaults,
                  std::string logPath);
  ~LocalAdsService() override;

  // AdsService.
  void SetRequestConfiguration(const RequestConfiguration& configuration) override;
  RequestConfiguration GetRequestConfiguration() const override { return requestConfig_; }
  void Initialize(std::function<void(const InitializationStatus&)> onComplete) override;
  void SetAppPauseOnBackground(bool pause) override;
  void SetPartner1DataUseConsent(bool consent) override;
  void SetPartner2HasUserConsent(bool consent) override;
  void SetPartner3ConsentMetadata(bool consent) override;
  void SetPartner4ConsentRequired(bool required) override;
  void SetPartner4ConsentString(const std::string& consent) override;
  std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size,
                                           AdPosition position) override;
  std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override;
  std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& unitId) override;

  // Advances answers and countdowns to the current real time; the services' module calls it
  // once per frame before draining the queue.
  void Tick();

  // Behaviour, changeable while running.
  void SetFill(AdFormat format, LocalFill fill);
  LocalFill Fill(AdFormat format) const;
  const LocalAdsConfig& Behaviour() const { return behaviour_; }

  const Presentation& Shown() const { return shown_; }
  const PartnerConsent& Consent() const { return consent_; }
  bool PauseOnBackground() const { return pauseOnBackground_; }

  // The player's presses on the house ads (the overlay's buttons call these).
  void PressClose();   // the full-screen card's close button; ignored until it is shown
  void PressCard();    // the picture on the full-screen card
  void PressBanner();  // the banner strip

  // Raises an event on the newest live ad of a format, as a network answer arriving on some
  // other thread would. Safe from any thread; the event reaches the game on the main thread.
  void RaiseFromNetwork(AdFormat format, AdEvent event, std::string message = {});

  const std::string& LogPath() const { return log_.Path(); }

  struct AdState;  // one created ad, shared with the object handed to the game

 private:
  friend struct AdAccess;
  struct Pending {
    std::weak_ptr<AdState> ad;
    double due = 0;
    AdEvent event;
    AdError error;
  };

  void LogCall(const std::string& call, nlohmann::json fields = nlohmann::json::object());
  void LogEvent(const AdState& ad, AdEvent event, const nlohmann::json& extra = {});
  std::shared_ptr<AdState> Register(AdFormat format, const std::string& unitId);
  void Load(const std::shared_ptr<AdState>& ad, const AdRequest& request);
  void ShowAd(const std::shared_ptr<AdState>& ad);
  void HideBanner(const std::shared_ptr<AdState>& ad);
  void DestroyAd(const std::shared_ptr<AdState>& ad);
  void Schedule(const std::shared_ptr<AdState>& ad, double delay, AdEvent event,
                AdError error = {});
  // Delivers an event on the main thread: updates the ad's state, then emits its event.
  void Deliver(const std::weak_ptr<AdState>& ad, AdEvent event, const AdError& error);
  bool Offline(AdFormat format) const;
  void SyncBanner();
  void EndCard();
  HouseAd NextCreative();

  MainThreadQueue& queue_;
  LocalAdsConfig behaviour_;
  RequestConfiguration requestConfig_;
  JsonLinesFile log_;
  PartnerConsent consent_;
  bool pauseOnBackground_ = false;
  bool initializeCalled_ = false;
  std::vector<std::weak_ptr<AdState>> ads_;
  std::vector<Pending> pending_;
  std::vector<std::pair<double, std::function<void(const InitializationStatus&)>>> inits_;
  std::weak_ptr<AdState> bannerAd_;  // the banner whose strip is (or would be) on screen
  // The full-screen ad on screen; held here while it is up, as a service keeps the ad it
  // presents even when the game lets go of it.
  std::shared_ptr<AdState> cardAd_;
  double cardEnds_ = 0;  // real time at which the countdown ends
  double lastInterstitial_ = -1;  // real time the last interstitial was shown; -1 none yet
  Presentation shown_;
  size_t nextCreative_ = 0;
  unsigned long long nextId_ = 0;
};

}  // namespace sdk::ads
