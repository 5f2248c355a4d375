#pragma once
// The three ad formats the game uses, as the ad service hands them out: a banner view, an
// interstitial and a rewarded ad. Each is created for one unit identifier, loaded with a request,
// and reports what happens through its events, always on the main thread. The game holds them
// through shared pointers; Destroy (or dropping the last pointer) releases the ad, and events
// of a released ad are not delivered.
#include <string>

#include "sdk/Signal.h"
#include "sdk/ads/AdRequest.h"

namespace sdk::ads {

class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual const std::string& UnitId() const = 0;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void Destroy() = 0;
  virtual bool IsLoaded() const = 0;
  virtual bool IsVisible() const = 0;  // shown and loaded: on screen

  Signal<> OnAdLoaded;
  Signal<const AdError&> OnAdFailedToLoad;
  Signal<> OnAdOpening;
  Signal<> OnAdClosed;
  Signal<> OnAdLeavingApplication;
};

class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  virtual const std::string& UnitId() const = 0;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
  virtual void Destroy() = 0;

  Signal<> OnAdLoaded;
  Signal<const AdError&> OnAdFailedToLoad;
  Signal<> OnAdOpening;
  Signal<> OnAdClosed;
  Signal<> OnAdLeavingApplication;
};

class RewardedAd {
 public:
  virtual ~RewardedAd() = default;
  virtual const std::string& UnitId() const = 0;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
  virtual void Destroy() = 0;

  Signal<> OnAdLoaded;
  Signal<const AdError&> OnAdFailedToLoad;
  Signal<> OnAdOpening;
  Signal<const AdError&> OnAdFailedToShow;
  Signal<const Reward&> OnUserEarnedReward;
  Signal<> OnAdClosed;
};

}  // namespace sdk::ads
