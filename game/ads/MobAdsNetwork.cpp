/*
 * Owns the game's banner, interstitial and rewarded ad from start-up to replacement. Awake
 * registers one controller for the whole run, and InitializeAds passes on the consent settings and
 * starts the service. When that completes, the kinds of ad in use are loaded. Loading creates the
 * ad object, subscribes to its events and then requests content; those events drive showing,
 * rewards and the next load. The ad objects live in Run().ads, while the subscription tokens are
 * kept here and must be released before their ad is replaced.
 */
#include "game/ads/MobAdsNetwork.h"
#include "game/RunState.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "sdk/Config.h"
#include "sdk/Links.h"
#include "sdk/Services.h"
#include "sdk/ads/AdsService.h"

namespace game {

using engine::Log;
using sdk::ads::AdError;

namespace {

// Only an explicit 1 is consent to personalised advertising; no answer yet is no consent.
bool PersonalisedAdsConsented() {
  auto& settings = engine::Engine::Current().GetSettings();
  return settings.HasKey("ConsentSet") && settings.GetInt("ConsentSet") == 1;
}

}  // namespace

// The identifiers are copied once, so a later change of the configuration does not reach a
// controller that already exists.
MobAdsNetwork::MobAdsNetwork() {
  const sdk::GameConfig& c = sdk::Config::Get();
  BannerID = c.ads.bannerId;
  RewardedVideoId = c.ads.rewardedId;
  PackageName = c.packageName;
  InterstitialIds = c.ads.interstitialIds;
}

void MobAdsNetwork::Awake() {
  // The first controller stays, and one that arrives with a later scene destroys its own object.
  // It must return at once, because going on would reset the ads the first controller is using.
  if (Run().adsController && Run().adsController.Get() != this) {
    engine::DestroyImmediate(Object());
    return;
  }
  Run().adsController = engine::Handle<MobAdsNetwork>(this);
  engine::DontDestroyOnLoad(Object());
  // The ad objects are static: ones left from an earlier run (an engine that has gone) belong
  // to a service that has gone too.
  Run().ads.bannerView.reset();
  Run().ads.interstitial.reset();
  Run().ads.rewardedAd.reset();
}

void MobAdsNetwork::Start() {
  // Once the registered controller has finished its set-up, the package name is not checked or
  // logged again.
  if (Run().adsController && Run().adsController->initialized) return;
  if (PackageName.empty())
    Log::Error("Enter a valid package name in inspector view!");
  else
    Log::Info("Package Name IS :" + PackageName);
}

// Looks the service up afresh on each call, so one installed later is still found. Its absence is
// logged once, and callers must handle the null result.
sdk::ads::AdsService* MobAdsNetwork::Service() {
  sdk::Services* s = sdk::Services::Find();
  sdk::ads::AdsService* ads = s ? s->Ads() : nullptr;
  if (!ads && !reportedNoService_) {
    reportedNoService_ = true;
    Log::Info("No ad service is installed: advertising is off");
  }
  return ads;
}

bool MobAdsNetwork::Reachable() const {
  return engine::Engine::Current().GetPlatform().Reachability() !=
         engine::NetworkReachability::NotReachable;
}

void MobAdsNetwork::InitializeAds() {
  if (initialized) return;
  if (!Reachable()) {
    // With no network the attempt is put off, and DelayedInit calls this method again.
    StartSequence(DelayedInit());
    return;
  }
  sdk::ads::AdsService* ads = Service();
  if (!ads) return;
  // Consent and the request limits are handed over before Initialize, so that they are in place
  // when the service starts.
  bool consent = PersonalisedAdsConsented();
  std::string consentString = consent ? "1" : "0";
  ads->SetPartner1DataUseConsent(consent);
  ads->SetPartner2HasUserConsent(consent);
  ads->SetPartner3ConsentMetadata(consent);
  ads->SetPartner4ConsentRequired(consent);
  ads->SetPartner4ConsentString(consentString);
  // A game for young children: every request is child-directed, under the age of consent and
  // limited in content rating, as configured.
  const sdk::AdRequestConfig& young = sdk::Config::Get().ads.request;
  ads->SetRequestConfiguration(
      {young.childDirected, young.underAgeOfConsent, young.maxAdContentRating});
  // The callback holds a handle instead of the bare pointer, because the service may answer after
  // this component has been destroyed. The ad events below do the same.
  engine::Handle<MobAdsNetwork> self(this);
  ads->Initialize([self](const sdk::ads::InitializationStatus&) {
    if (MobAdsNetwork* s = self.Get()) s->InitializationComplete();
  });
  ads->SetAppPauseOnBackground(true);
}

engine::Sequence MobAdsNetwork::DelayedInit() {
  // Only one wait runs at a time, however many callers ask while the network is away.
  if (!initializedCalled) {
    initializedCalled = true;
    co_await engine::WaitRealSeconds(5);
    // The flag is cleared before the new attempt. If it were still set, an attempt that finds no
    // network would start a sequence that takes the other branch, and the retries would end. A
    // game offline for 12 seconds tries at about 0, 5, 10 and 15 seconds.
    initializedCalled = false;
    InitializeAds();
  } else {
    co_await engine::WaitRealSeconds(0);
  }
}

void MobAdsNetwork::InitializationComplete() {
  // Initialising twice (the menu and the privacy panel both ask) completes twice; the ads are
  // set up once.
  if (initialized) return;
  // Set before the loads, because a banner that finishes loading calls showBanner, which does
  // nothing until this is true.
  initialized = true;
  if (interstitialUsed) LoadInterstitial(0);
  if (bannerUsed) loadBanner();
  if (rewardedAdUsed) CreateAndLoadRewardedAd();
  // The first load used unit 0 directly, so the rotation starts there and the next load takes unit
  // 1.
  interstitialCounter = 0;
}

sdk::ads::AdRequest MobAdsNetwork::CreateAdRequest() {
  // The answer is read for each request, so a changed consent applies from the next load on. A
  // missing answer counts as 0 and, like any value but 1, adds the "npa" extra.
  int consent = engine::Engine::Current().GetSettings().GetInt("ConsentSet", 0);
  sdk::ads::AdRequest request;
  request.AddKeyword("game");
  if (consent != 1) request.AddExtra("npa", "1");
  return request;
}

// Banner.

void MobAdsNetwork::loadBanner() {
  sdk::ads::AdsService* ads = Service();
  if (!ads) return;
  // The old banner is destroyed explicitly before the pointer to it is replaced.
  if (Run().ads.bannerView) Run().ads.bannerView->Destroy();
  Run().ads.bannerView =
      ads->CreateBanner(BannerID, sdk::ads::AdSize::SmartBanner, sdk::ads::AdPosition::Top);
  engine::Handle<MobAdsNetwork> self(this);
  // The handlers are attached before LoadAd at the end, so an early result is not missed.
  Run().ads.bannerView->OnAdLoaded.Subscribe([self] {
    if (MobAdsNetwork* s = self.Get()) s->HandleAdLoaded();
  });
  Run().ads.bannerView->OnAdFailedToLoad.Subscribe([self](const AdError& e) {
    if (MobAdsNetwork* s = self.Get()) s->HandleAdFailedToLoad(e);
  });
  Run().ads.bannerView->OnAdOpening.Subscribe([] { Log::Info("HandleAdOpened event received"); });
  Run().ads.bannerView->OnAdClosed.Subscribe([] { Log::Info("HandleAdClosed event received"); });
  Run().ads.bannerView->OnAdLeavingApplication.Subscribe(
      [] { Log::Info("HandleAdLeftApplication event received"); });
  Run().ads.bannerView->LoadAd(CreateAdRequest());
}

void MobAdsNetwork::showBanner() {
  // The wish is recorded even before the service is ready; HandleAdLoaded reads it when a banner
  // arrives.
  statusOfBanner = BannerStatus::Show;
  if (!initialized) return;
  if (Run().ads.bannerView)
    Run().ads.bannerView->Show();
  else
    loadBanner();  // it shows itself when loaded
}

void MobAdsNetwork::HideBanner() {
  // Recording the wish matters while a banner is still loading: HandleAdLoaded then hides it on
  // arrival.
  statusOfBanner = BannerStatus::Hide;
  if (initialized && Run().ads.bannerView) Run().ads.bannerView->Hide();
}

void MobAdsNetwork::HandleAdLoaded() {
  Log::Info("HandleAdLoaded event received");
  // Applies the latest wish, not the one in force when the load began. The banner object exists by
  // now, so showBanner shows it and does not load another.
  if (statusOfBanner == BannerStatus::Hide)
    HideBanner();
  else
    showBanner();
}

void MobAdsNetwork::HandleAdFailedToLoad(const AdError& error) {
  Log::Info("HandleFailedToReceiveAd event received with message: " + error.message);
}

// Interstitial rotation.

void MobAdsNetwork::LoadInterstitial(int id) {
  if (InterstitialIds.empty()) {
    Log::Error("No interstitial unit identifiers are configured");
    return;
  }
  // An index out of range falls back to the rotation. With three units, index 7 loads the next
  // unit in turn; the rotation passes only valid indices, so the two overloads cannot keep calling
  // each other.
  if (id < 0 || id >= int(InterstitialIds.size())) {
    LoadInterstitial();
    return;
  }
  sdk::ads::AdsService* ads = Service();
  if (!ads) return;
  if (Run().ads.interstitial) {
    // The old ad's handlers go first, while both the ad and its tokens are at hand; the
    // subscriptions below overwrite the tokens.
    UnregisterInterstitial();
    Run().ads.interstitial->Destroy();
  }
  Run().ads.interstitial = ads->CreateInterstitial(InterstitialIds[size_t(id)]);
  engine::Handle<MobAdsNetwork> self(this);
  interstitialHandlers_.loaded = Run().ads.interstitial->OnAdLoaded.Subscribe(
      [] { Log::Info("HandleInterstitialLoaded event received"); });
  interstitialHandlers_.failed =
      Run().ads.interstitial->OnAdFailedToLoad.Subscribe([self](const AdError& e) {
        if (MobAdsNetwork* s = self.Get()) s->HandleInterstitialFailedToLoad(e);
      });
  interstitialHandlers_.opening = Run().ads.interstitial->OnAdOpening.Subscribe(
      [] { Log::Info("HandleInterstitialOpened event received"); });
  interstitialHandlers_.closed = Run().ads.interstitial->OnAdClosed.Subscribe([self] {
    if (MobAdsNetwork* s = self.Get()) s->HandleInterstitialClosed();
  });
  interstitialHandlers_.left = Run().ads.interstitial->OnAdLeavingApplication.Subscribe(
      [] { Log::Info("HandleInterstitialLeftApplication event received"); });
  Run().ads.interstitial->LoadAd(CreateAdRequest());
}

void MobAdsNetwork::LoadInterstitial() {
  if (InterstitialIds.empty()) {
    Log::Error("No interstitial unit identifiers are configured");
    return;
  }
  // Steps to the next unit and wraps at the end: with three units the counter goes 0, 1, 2 and
  // then 0 again. A single unit is loaded every time.
  ++interstitialCounter;
  if (interstitialCounter >= int(InterstitialIds.size()) || interstitialCounter < 0)
    interstitialCounter = 0;
  LoadInterstitial(interstitialCounter);
}

void MobAdsNetwork::ShowInterstitial() {
  if (Run().ads.interstitial && Run().ads.interstitial->IsLoaded()) {
    Run().ads.interstitial->Show();
    return;
  }
  // Nothing is shown for this request. The load serves a later one, and it takes the next unit of
  // the rotation.
  if (Reachable() && initialized) LoadInterstitial();
}

// Must run while Run().ads.interstitial is still the ad the tokens came from, since a token has
// meaning only for the event that issued it.
void MobAdsNetwork::UnregisterInterstitial() {
  if (!Run().ads.interstitial) return;
  Run().ads.interstitial->OnAdLoaded.Unsubscribe(interstitialHandlers_.loaded);
  Run().ads.interstitial->OnAdFailedToLoad.Unsubscribe(interstitialHandlers_.failed);
  Run().ads.interstitial->OnAdOpening.Unsubscribe(interstitialHandlers_.opening);
  Run().ads.interstitial->OnAdClosed.Unsubscribe(interstitialHandlers_.closed);
  Run().ads.interstitial->OnAdLeavingApplication.Unsubscribe(interstitialHandlers_.left);
  interstitialHandlers_ = {};
}

void MobAdsNetwork::HandleInterstitialClosed() {
  Log::Info("HandleInterstitialClosed event received");
  UnregisterInterstitial();
  // A closed interstitial is spent, so the next unit is fetched now to be ready for the next
  // request.
  LoadInterstitial();
}

void MobAdsNetwork::HandleInterstitialFailedToLoad(const AdError& error) {
  Log::Info("HandleInterstitialFailedToLoad event received with message: " + error.message);
  // No reload is started here, so a unit that keeps failing is not requested in a loop. The next
  // ShowInterstitial finds no loaded ad and asks for another.
  UnregisterInterstitial();
}

// Rewarded ad.

void MobAdsNetwork::CreateAndLoadRewardedAd() {
  sdk::ads::AdsService* ads = Service();
  if (!ads) return;
  // Assigning the new ad releases the previous one from Run().ads, so the closing and failing
  // handlers unregister before they call this.
  Run().ads.rewardedAd = ads->CreateRewardedAd(RewardedVideoId);
  engine::Handle<MobAdsNetwork> self(this);
  rewardedHandlers_.loaded = Run().ads.rewardedAd->OnAdLoaded.Subscribe(
      [] { Log::Info("RewardedAdLoaded event received"); });
  rewardedHandlers_.failed =
      Run().ads.rewardedAd->OnAdFailedToLoad.Subscribe([self](const AdError& e) {
        if (MobAdsNetwork* s = self.Get()) s->HandleRewardedAdFailedToLoad(e);
      });
  rewardedHandlers_.opening = Run().ads.rewardedAd->OnAdOpening.Subscribe(
      [] { Log::Info("RewardedAdOpening event received"); });
  rewardedHandlers_.failedToShow =
      Run().ads.rewardedAd->OnAdFailedToShow.Subscribe([self](const AdError& e) {
        if (MobAdsNetwork* s = self.Get()) s->HandleRewardedAdFailedToShow(e);
      });
  rewardedHandlers_.earned =
      Run().ads.rewardedAd->OnUserEarnedReward.Subscribe([self](const sdk::ads::Reward&) {
        if (MobAdsNetwork* s = self.Get()) s->HandleUserEarnedReward();
      });
  rewardedHandlers_.closed = Run().ads.rewardedAd->OnAdClosed.Subscribe([self] {
    if (MobAdsNetwork* s = self.Get()) s->HandleRewardedAdClosed();
  });
  Run().ads.rewardedAd->LoadAd(CreateAdRequest());
}

void MobAdsNetwork::ShowRewardedAd(std::function<void()> Success, std::function<void()> Fail) {
  // One rewarded ad at a time: a second ask while one is on screen fails by itself and leaves
  // the callbacks of the show in progress alone.
  if (rewardedOnScreen_) {
    Log::Info("A rewarded ad is already on screen");
    if (Fail) Fail();
    return;
  }
  // Stored before Show, because the result arrives later through the ad's events.
  successAction = std::move(Success);
  failAction = std::move(Fail);
  if (Run().ads.rewardedAd && Run().ads.rewardedAd->IsLoaded()) {
    rewardedOnScreen_ = true;
    Run().ads.rewardedAd->Show();
    return;
  }
  // Read before the load below, which creates an ad object and would make this true in every case
  // where it succeeds.
  bool existedNotLoaded = Run().ads.rewardedAd != nullptr;
  if (Reachable() && initialized && rewardedAdUsed) CreateAndLoadRewardedAd();
  // The caller is told of the failure at once, even if a load has just begun; that ad is for a
  // later request.
  CallFail();
  if (existedNotLoaded) Log::Info("Rewarded ad is not ready yet");
}

void MobAdsNetwork::CallSuccess() {
  // The callback is moved out and both slots are cleared before it runs. It may therefore ask for
  // another rewarded ad, and the callbacks stored by that request are not wiped afterwards.
  auto success = std::move(successAction);
  successAction = nullptr;
  failAction = nullptr;
  if (success) success();
}

void MobAdsNetwork::CallFail() {
  // Same order as in CallSuccess. Whichever of the two runs first empties both slots, so one show
  // cannot both succeed and fail.
  auto fail = std::move(failAction);
  successAction = nullptr;
  failAction = nullptr;
  if (fail) fail();
}

engine::Sequence MobAdsNetwork::RewardAtEndOfFrame() {
  // The reward is given after the ad's own event handler has returned, so the game's callback does
  // not run inside it.
  co_await engine::WaitEndOfFrame{};
  CallSuccess();
}

// Like the interstitial's counterpart, this needs the ad that issued the tokens, so it comes
// before any replacement.
void MobAdsNetwork::UnregisterRewarded() {
  if (!Run().ads.rewardedAd) return;
  Run().ads.rewardedAd->OnAdLoaded.Unsubscribe(rewardedHandlers_.loaded);
  Run().ads.rewardedAd->OnAdFailedToLoad.Unsubscribe(rewardedHandlers_.failed);
  Run().ads.rewardedAd->OnAdOpening.Unsubscribe(rewardedHandlers_.opening);
  Run().ads.rewardedAd->OnAdFailedToShow.Unsubscribe(rewardedHandlers_.failedToShow);
  Run().ads.rewardedAd->OnUserEarnedReward.Unsubscribe(rewardedHandlers_.earned);
  Run().ads.rewardedAd->OnAdClosed.Unsubscribe(rewardedHandlers_.closed);
  rewardedHandlers_ = {};
}

void MobAdsNetwork::HandleUserEarnedReward() {
  StartSequence(RewardAtEndOfFrame());
}

void MobAdsNetwork::HandleRewardedAdFailedToShow(const AdError& error) {
  // Cleared before CallFail, so that a failure callback that asks for an ad again is not turned
  // away as a second show.
  rewardedOnScreen_ = false;
  UnregisterRewarded();
  CallFail();
  CreateAndLoadRewardedAd();
  Log::Info("RewardedAdFailedToShow event received with message: " + error.message);
}

void MobAdsNetwork::HandleRewardedAdClosed() {
  rewardedOnScreen_ = false;
  UnregisterRewarded();
  // A rewarded ad can be shown once, so a fresh one is requested as soon as this one closes.
  CreateAndLoadRewardedAd();
  Log::Info("RewardedAdClosed event received");
}

void MobAdsNetwork::HandleRewardedAdFailedToLoad(const AdError& error) {
  // Only the handlers are dropped. The next ShowRewardedAd finds the ad not loaded and, if the
  // network and set-up allow, creates a new one.
  UnregisterRewarded();
  Log::Info("RewardedAdFailedToLoad event received with message: " + error.message);
}

void MobAdsNetwork::RateUs() {
  // The store address is the configured prefix followed by the package name, so an empty name
  // would lead to no particular game.
  if (PackageName.empty()) {
    Log::Error("Enter a valid package name in inspector view!");
    return;
  }
  sdk::OpenAddress(sdk::Config::Get().storeLinkPrefix + PackageName);
}

PELLOWIN_COMPONENT(MobAdsNetwork) {
  type.Field("statusOfBanner", &MobAdsNetwork::statusOfBanner);
  type.Field("bannerUsed", &MobAdsNetwork::bannerUsed);
  type.Field("interstitialUsed", &MobAdsNetwork::interstitialUsed);
  type.Field("rewardedAdUsed", &MobAdsNetwork::rewardedAdUsed);
  type.Method("InitializeAds", &MobAdsNetwork::InitializeAds);
  type.Method("showBanner", &MobAdsNetwork::showBanner);
  type.Method("HideBanner", &MobAdsNetwork::HideBanner);
  type.Method("ShowInterstitial", &MobAdsNetwork::ShowInterstitial);
  // Both overloads are registered under one name; the casts are needed because the address of an
  // overloaded method is ambiguous by itself.
  type.Method("LoadInterstitial",
              static_cast<void (MobAdsNetwork::*)()>(&MobAdsNetwork::LoadInterstitial));
  type.Method("LoadInterstitial",
              static_cast<void (MobAdsNetwork::*)(int)>(&MobAdsNetwork::LoadInterstitial));
  type.Method("CreateAndLoadRewardedAd", &MobAdsNetwork::CreateAndLoadRewardedAd);
  type.Method("loadBanner", &MobAdsNetwork::loadBanner);
  type.Method("RateUs", &MobAdsNetwork::RateUs);
}

}  // namespace game
