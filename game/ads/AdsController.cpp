/*
 * Runs the game's ads from one surviving controller: the ad objects live in the run-scoped
 * SharedAds, the handler ids and callbacks in the controller. Awake settles which instance is
 * live, and InitializeAds has to complete before the banner, interstitial and rewarded ad are
 * loaded. From then on the service's events drive the code: a closed interstitial or rewarded ad
 * unhooks its handlers and loads a successor, while a failed load of either waits for the next
 * show request. Callbacks that touch the controller hold a Handle, so an event arriving after it
 * has gone does nothing.
 */
#include "game/ads/AdsController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RunScoped.h"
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

SharedAds& AdsController::Ads() {
  return engine::RunScoped<SharedAds>();
}

AdsController::AdsController() {
  const sdk::GameConfig& c = sdk::Config::Get();
  BannerID = c.ads.bannerId;
  RewardedVideoId = c.ads.rewardedId;
  PackageName = c.packageName;
  InterstitialIds = c.ads.interstitialIds;
}

// The first instance to wake takes the live slot. A later copy finds another one there and leaves
// before the resets below, so the running controller keeps its loaded ads.
void AdsController::Awake() {
  if (engine::Live<AdsController>() && engine::Live<AdsController>().Get() != this) {
    engine::DestroyImmediate(Object());
    return;
  }
  engine::Live<AdsController>() = engine::Handle<AdsController>(this);
  engine::DontDestroyOnLoad(Object());
  // A new live controller starts with no ads: ones left by a controller that has gone were
  // loaded for it.
  Ads().bannerView.reset();
  Ads().interstitial.reset();
  Ads().rewardedAd.reset();
}

// Only checks the package name and logs; the ads start from InitializeAds.
void AdsController::Start() {
  if (engine::Live<AdsController>() && engine::Live<AdsController>()->initialized) return;
  if (PackageName.empty())
    Log::Error("Enter a valid package name in inspector view!");
  else
    Log::Info("Package Name IS :" + PackageName);
}

// Returns null when there is no Services object or it holds no ad service, so callers must stop
// then. The log line is written once per controller, although each load asks again.
sdk::ads::AdsService* AdsController::Service() {
  sdk::Services* s = sdk::Services::Find();
  sdk::ads::AdsService* ads = s ? s->Ads() : nullptr;
  if (!ads && !reportedNoService_) {
    reportedNoService_ = true;
    Log::Info("No ad service is installed: advertising is off");
  }
  return ads;
}

bool AdsController::Reachable() const {
  return engine::Engine::Current().GetPlatform().Reachability() !=
         engine::NetworkReachability::NotReachable;
}

// Without a network this only schedules a retry. Otherwise the consent answers and request limits
// reach the service before Initialize, and loading waits for InitializationComplete.
void AdsController::InitializeAds() {
  if (initialized) return;
  if (!Reachable()) {
    StartSequence(DelayedInit());
    return;
  }
  sdk::ads::AdsService* ads = Service();
  if (!ads) return;
  bool consent = PersonalisedAdsConsented();
  // The same answer as text: "1" for consent, "0" for a refusal or no answer.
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
  engine::Handle<AdsController> self(this);
  ads->Initialize([self](const sdk::ads::InitializationStatus&) {
    if (AdsController* s = self.Get()) s->InitializationComplete();
  });
  ads->SetAppPauseOnBackground(true);
}

// Lets one retry wait at a time: a second InitializeAds without network during the 5 s starts a
// sequence that ends without retrying.
engine::Sequence AdsController::DelayedInit() {
  if (!initializedCalled) {
    initializedCalled = true;
    co_await engine::WaitRealSeconds(5);
    // Cleared before the call, because InitializeAds starts another DelayedInit if the network is
    // still away, and that one would give up on a set flag.
    initializedCalled = false;
    InitializeAds();
  } else {
    co_await engine::WaitRealSeconds(0);
  }
}

void AdsController::InitializationComplete() {
  // Initialising twice (the menu and the privacy panel both ask) completes twice; the ads are
  // set up once.
  if (initialized) return;
  initialized = true;
  if (interstitialUsed) LoadInterstitial(0);
  if (bannerUsed) loadBanner();
  if (rewardedAdUsed) CreateAndLoadRewardedAd();
  // The first interstitial came from index 0, so the counter leaves its initial -1 for 0 and the
  // next LoadInterstitial() goes on to index 1, if there is one.
  interstitialCounter = 0;
}

// Reads the consent anew for each load, so a changed answer takes effect with the next ad. A
// missing answer reads as 0 and, like any value but 1, adds npa=1, which asks for non-personalised
// ads.
sdk::ads::AdRequest AdsController::CreateAdRequest() {
  int consent = engine::Engine::Current().GetSettings().GetInt("ConsentSet", 0);
  sdk::ads::AdRequest request;
  request.AddKeyword("game");
  if (consent != 1) request.AddExtra("npa", "1");
  return request;
}

// Banner.

void AdsController::loadBanner() {
  sdk::ads::AdsService* ads = Service();
  if (!ads) return;
  // The old banner has to be destroyed while the pointer still reaches it; after the assignment
  // below this code could no longer remove it.
  if (Ads().bannerView) Ads().bannerView->Destroy();
  Ads().bannerView =
      ads->CreateBanner(BannerID, sdk::ads::AdSize::SmartBanner, sdk::ads::AdPosition::Top);
  engine::Handle<AdsController> self(this);
  Ads().bannerView->OnAdLoaded.Subscribe([self] {
    if (AdsController* s = self.Get()) s->HandleAdLoaded();
  });
  Ads().bannerView->OnAdFailedToLoad.Subscribe([self](const AdError& e) {
    if (AdsController* s = self.Get()) s->HandleAdFailedToLoad(e);
  });
  Ads().bannerView->OnAdOpening.Subscribe([] { Log::Info("HandleAdOpened event received"); });
  Ads().bannerView->OnAdClosed.Subscribe([] { Log::Info("HandleAdClosed event received"); });
  Ads().bannerView->OnAdLeavingApplication.Subscribe(
      [] { Log::Info("HandleAdLeftApplication event received"); });
  Ads().bannerView->LoadAd(CreateAdRequest());
}

// Records the wish even before initialisation, when there is nothing to show yet; HandleAdLoaded
// applies it later.
void AdsController::showBanner() {
  statusOfBanner = BannerStatus::Show;
  if (!initialized) return;
  if (Ads().bannerView)
    Ads().bannerView->Show();
  else
    loadBanner();  // it shows itself when loaded
}

void AdsController::HideBanner() {
  statusOfBanner = BannerStatus::Hide;
  if (initialized && Ads().bannerView) Ads().bannerView->Hide();
}

// The latest statusOfBanner decides, not the one at the time of the request: a HideBanner called
// during loading keeps the new banner off the screen.
void AdsController::HandleAdLoaded() {
  Log::Info("HandleAdLoaded event received");
  if (statusOfBanner == BannerStatus::Hide)
    HideBanner();
  else
    showBanner();
}

void AdsController::HandleAdFailedToLoad(const AdError& error) {
  Log::Info("HandleFailedToReceiveAd event received with message: " + error.message);
}

// Interstitial rotation.

void AdsController::LoadInterstitial(int id) {
  if (InterstitialIds.empty()) {
    Log::Error("No interstitial unit identifiers are configured");
    return;
  }
  // An index outside the list falls back to the rotation: with three identifiers, 3 or -1 loads
  // the one after interstitialCounter. The rotation passes an index in range, so the two overloads
  // cannot call each other endlessly. A valid id leaves the counter alone.
  if (id < 0 || id >= int(InterstitialIds.size())) {
    LoadInterstitial();
    return;
  }
  sdk::ads::AdsService* ads = Service();
  if (!ads) return;
  if (Ads().interstitial) {
    // The handlers come off before Destroy, while their ids still belong to the ad in the pointer;
    // the new ad's ids then take their place.
    UnregisterInterstitial();
    Ads().interstitial->Destroy();
  }
  Ads().interstitial = ads->CreateInterstitial(InterstitialIds[size_t(id)]);
  engine::Handle<AdsController> self(this);
  interstitialHandlers_.loaded = Ads().interstitial->OnAdLoaded.Subscribe(
      [] { Log::Info("HandleInterstitialLoaded event received"); });
  interstitialHandlers_.failed =
      Ads().interstitial->OnAdFailedToLoad.Subscribe([self](const AdError& e) {
        if (AdsController* s = self.Get()) s->HandleInterstitialFailedToLoad(e);
      });
  interstitialHandlers_.opening = Ads().interstitial->OnAdOpening.Subscribe(
      [] { Log::Info("HandleInterstitialOpened event received"); });
  interstitialHandlers_.closed = Ads().interstitial->OnAdClosed.Subscribe([self] {
    if (AdsController* s = self.Get()) s->HandleInterstitialClosed();
  });
  interstitialHandlers_.left = Ads().interstitial->OnAdLeavingApplication.Subscribe(
      [] { Log::Info("HandleInterstitialLeftApplication event received"); });
  // Loading starts after the handlers are attached, so even an immediate result reaches them.
  Ads().interstitial->LoadAd(CreateAdRequest());
}

void AdsController::LoadInterstitial() {
  if (InterstitialIds.empty()) {
    Log::Error("No interstitial unit identifiers are configured");
    return;
  }
  // With three identifiers the counter goes from 0 to 1 and 2; then 3 is out of range and becomes
  // 0. With a single identifier it returns to 0 each time.
  ++interstitialCounter;
  if (interstitialCounter >= int(InterstitialIds.size()) || interstitialCounter < 0)
    interstitialCounter = 0;
  LoadInterstitial(interstitialCounter);
}

// Shows only an ad that is already loaded. Otherwise it starts loading the next identifier and
// shows nothing this time, so a caller cannot count on an ad appearing.
void AdsController::ShowInterstitial() {
  if (Ads().interstitial && Ads().interstitial->IsLoaded()) {
    Ads().interstitial->Show();
    return;
  }
  if (Reachable() && initialized) LoadInterstitial();
}

// Must run while the pointer still holds the ad that issued these ids, since each goes back to
// that ad's own signal. Clearing them afterwards keeps stale ids from being used on a later ad.
void AdsController::UnregisterInterstitial() {
  if (!Ads().interstitial) return;
  Ads().interstitial->OnAdLoaded.Unsubscribe(interstitialHandlers_.loaded);
  Ads().interstitial->OnAdFailedToLoad.Unsubscribe(interstitialHandlers_.failed);
  Ads().interstitial->OnAdOpening.Unsubscribe(interstitialHandlers_.opening);
  Ads().interstitial->OnAdClosed.Unsubscribe(interstitialHandlers_.closed);
  Ads().interstitial->OnAdLeavingApplication.Unsubscribe(interstitialHandlers_.left);
  interstitialHandlers_ = {};
}

void AdsController::HandleInterstitialClosed() {
  Log::Info("HandleInterstitialClosed event received");
  UnregisterInterstitial();
  LoadInterstitial();
}

// Does not retry by itself: the failed ad stays in place, and the next ShowInterstitial finds it
// not loaded and moves on through the identifiers.
void AdsController::HandleInterstitialFailedToLoad(const AdError& error) {
  Log::Info("HandleInterstitialFailedToLoad event received with message: " + error.message);
  UnregisterInterstitial();
}

// Rewarded ad.

void AdsController::CreateAndLoadRewardedAd() {
  sdk::ads::AdsService* ads = Service();
  if (!ads) return;
  Ads().rewardedAd = ads->CreateRewardedAd(RewardedVideoId);
  engine::Handle<AdsController> self(this);
  rewardedHandlers_.loaded =
      Ads().rewardedAd->OnAdLoaded.Subscribe([] { Log::Info("RewardedAdLoaded event received"); });
  rewardedHandlers_.failed = Ads().rewardedAd->OnAdFailedToLoad.Subscribe([self](const AdError& e) {
    if (AdsController* s = self.Get()) s->HandleRewardedAdFailedToLoad(e);
  });
  rewardedHandlers_.opening = Ads().rewardedAd->OnAdOpening.Subscribe(
      [] { Log::Info("RewardedAdOpening event received"); });
  rewardedHandlers_.failedToShow =
      Ads().rewardedAd->OnAdFailedToShow.Subscribe([self](const AdError& e) {
        if (AdsController* s = self.Get()) s->HandleRewardedAdFailedToShow(e);
      });
  rewardedHandlers_.earned =
      Ads().rewardedAd->OnUserEarnedReward.Subscribe([self](const sdk::ads::Reward&) {
        if (AdsController* s = self.Get()) s->HandleUserEarnedReward();
      });
  rewardedHandlers_.closed = Ads().rewardedAd->OnAdClosed.Subscribe([self] {
    if (AdsController* s = self.Get()) s->HandleRewardedAdClosed();
  });
  Ads().rewardedAd->LoadAd(CreateAdRequest());
}

void AdsController::ShowRewardedAd(std::function<void()> Success, std::function<void()> Fail) {
  // One rewarded ad at a time: a second ask while one is on screen fails by itself and leaves
  // the callbacks of the show in progress alone.
  if (rewardedOnScreen_) {
    Log::Info("A rewarded ad is already on screen");
    if (Fail) Fail();
    return;
  }
  // Stored before the loaded check, so that the events of a showing and the immediate CallFail
  // below both find them.
  successAction = std::move(Success);
  failAction = std::move(Fail);
  if (Ads().rewardedAd && Ads().rewardedAd->IsLoaded()) {
    // Set before Show, so that a failure reported from within Show can still clear it.
    rewardedOnScreen_ = true;
    Ads().rewardedAd->Show();
    return;
  }
  // Noted before CreateAndLoadRewardedAd fills the pointer; afterwards the test could be true even
  // if there had been no ad.
  bool existedNotLoaded = Ads().rewardedAd != nullptr;
  // The fresh load serves a later request; the present one fails at once instead of waiting for
  // it.
  if (Reachable() && initialized && rewardedAdUsed) CreateAndLoadRewardedAd();
  CallFail();
  if (existedNotLoaded) Log::Info("Rewarded ad is not ready yet");
}

// The callback is moved out and both slots are emptied before it runs. It may therefore call
// ShowRewardedAd and store new callbacks without losing them on return.
void AdsController::CallSuccess() {
  auto success = std::move(successAction);
  successAction = nullptr;
  failAction = nullptr;
  if (success) success();
}

// Works in the same order as CallSuccess. Dropping the success callback too means a request that
// has failed cannot be rewarded later.
void AdsController::CallFail() {
  auto fail = std::move(failAction);
  successAction = nullptr;
  failAction = nullptr;
  if (fail) fail();
}

// A close event in the same frame may run before this resumes; HandleRewardedAdClosed leaves
// successAction alone, so the reward still reaches the caller.
engine::Sequence AdsController::RewardAtEndOfFrame() {
  co_await engine::WaitEndOfFrame{};
  CallSuccess();
}

// As with the interstitial, call this before rewardedAd is replaced, or the ids no longer match
// the ad.
void AdsController::UnregisterRewarded() {
  if (!Ads().rewardedAd) return;
  Ads().rewardedAd->OnAdLoaded.Unsubscribe(rewardedHandlers_.loaded);
  Ads().rewardedAd->OnAdFailedToLoad.Unsubscribe(rewardedHandlers_.failed);
  Ads().rewardedAd->OnAdOpening.Unsubscribe(rewardedHandlers_.opening);
  Ads().rewardedAd->OnAdFailedToShow.Unsubscribe(rewardedHandlers_.failedToShow);
  Ads().rewardedAd->OnUserEarnedReward.Unsubscribe(rewardedHandlers_.earned);
  Ads().rewardedAd->OnAdClosed.Unsubscribe(rewardedHandlers_.closed);
  rewardedHandlers_ = {};
}

void AdsController::HandleUserEarnedReward() {
  StartSequence(RewardAtEndOfFrame());
}

// The flag drops first, so a Fail callback that asks for an ad again is not refused as a second
// show.
void AdsController::HandleRewardedAdFailedToShow(const AdError& error) {
  rewardedOnScreen_ = false;
  UnregisterRewarded();
  CallFail();
  CreateAndLoadRewardedAd();
  Log::Info("RewardedAdFailedToShow event received with message: " + error.message);
}

// Calls neither callback, since the reward has its own event. After an early close they stay
// stored until the next request overwrites them.
void AdsController::HandleRewardedAdClosed() {
  rewardedOnScreen_ = false;
  UnregisterRewarded();
  CreateAndLoadRewardedAd();
  Log::Info("RewardedAdClosed event received");
}

// Leaves the unloaded ad in place; the next ShowRewardedAd calls its Fail and starts a new load.
void AdsController::HandleRewardedAdFailedToLoad(const AdError& error) {
  UnregisterRewarded();
  Log::Info("RewardedAdFailedToLoad event received with message: " + error.message);
}

void AdsController::RateUs() {
  if (PackageName.empty()) {
    Log::Error("Enter a valid package name in inspector view!");
    return;
  }
  sdk::OpenAddress(sdk::Config::Get().storeLinkPrefix + PackageName);
}

// The registered name differs from the class name and does not follow a renaming of the class. The
// identifiers are not registered as fields; the constructor supplies them.
PELLOWIN_COMPONENT_AS(AdsController, "MobAdsNetwork") {
  type.Field("statusOfBanner", &AdsController::statusOfBanner);
  type.Field("bannerUsed", &AdsController::bannerUsed);
  type.Field("interstitialUsed", &AdsController::interstitialUsed);
  type.Field("rewardedAdUsed", &AdsController::rewardedAdUsed);
  type.Method("InitializeAds", &AdsController::InitializeAds);
  type.Method("showBanner", &AdsController::showBanner);
  type.Method("HideBanner", &AdsController::HideBanner);
  type.Method("ShowInterstitial", &AdsController::ShowInterstitial);
  // The method is overloaded, so each cast picks the version to register; both go under the same
  // name.
  type.Method("LoadInterstitial",
              static_cast<void (AdsController::*)()>(&AdsController::LoadInterstitial));
  type.Method("LoadInterstitial",
              static_cast<void (AdsController::*)(int)>(&AdsController::LoadInterstitial));
  type.Method("CreateAndLoadRewardedAd", &AdsController::CreateAndLoadRewardedAd);
  type.Method("loadBanner", &AdsController::loadBanner);
  type.Method("RateUs", &AdsController::RateUs);
}

}  // namespace game
