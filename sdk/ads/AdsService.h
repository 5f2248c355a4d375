#pragma once
// AdsService: the mobile advertising service with mediation, as the game talks to it. The game
// sets the request configuration and the partners' consent, initialises it (the completion
// comes back later, on the main thread), and creates its banner, interstitials and rewarded ads.
#include <functional>
#include <memory>
#include <string>

#include "sdk/ads/AdFormats.h"
#include "sdk/ads/AdRequest.h"

namespace sdk::ads {

class AdsService {
 public:
  virtual ~AdsService() = default;

  virtual void SetRequestConfiguration(const RequestConfiguration& configuration) = 0;
  virtual RequestConfiguration GetRequestConfiguration() const = 0;
  virtual void Initialize(std::function<void(const InitializationStatus&)> onComplete) = 0;
  // Whether the service pauses the app while a full-screen ad is up (where the platform lets
  // it choose).
  virtual void SetAppPauseOnBackground(bool pause) = 0;

  // Consent, in the form each mediation partner's adapter takes it.
  virtual void SetPartner1DataUseConsent(bool consent) = 0;
  virtual void SetPartner2HasUserConsent(bool consent) = 0;
  virtual void SetPartner3ConsentMetadata(bool consent) = 0;
  virtual void SetPartner4ConsentRequired(bool required) = 0;
  virtual void SetPartner4ConsentString(const std::string& consent) = 0;

  virtual std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size,
                                                   AdPosition position) = 0;
  virtual std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) = 0;
  virtual std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& unitId) = 0;
};

}  // namespace sdk::ads
