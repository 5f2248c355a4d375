/*
 * Owns the ad, analytics and rate popup services and drives the local ones once per frame.
 * ProcessInput advances the ads, delivers queued callbacks, creates screens that have become
 * necessary and then offers Escape to the topmost one; EndOfFrame lets the rate popup save. Each
 * setter keeps the owning pointer beside a typed pointer to the same object, which is null for any
 * other implementation and switches the local handling off. InstallLocalServices fills all three
 * from the configuration.
 */
#include "sdk/Services.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "sdk/Config.h"
#include "sdk/DataFiles.h"
#include "sdk/GrownUpGate.h"
#include "sdk/OverlayUi.h"
#include "sdk/ads/HouseAdOverlay.h"
#include "sdk/ads/LocalAdsService.h"
#include "sdk/analytics/LocalAnalytics.h"
#include "sdk/ratepopup/LocalRatePopup.h"
#include "sdk/ratepopup/RatePopupDialog.h"

namespace sdk {

Services::Services() = default;

Services::~Services() {
  // Callbacks still queued refer to game objects that are going away with the engine.
  ratePopup_.reset();
  // queue_ is a member and so still exists while the services go; the local ads service was handed
  // a reference to it.
  analytics_.reset();
  // Ownership is shared, so this gives up only one reference; the ads service lives on if someone
  // else holds it.
  ads_.reset();
}

Services* Services::Find() {
  engine::Engine* e = engine::Engine::CurrentOrNull();
  return e ? e->GetSystem<Services>() : nullptr;
}

void Services::SetAds(std::shared_ptr<ads::AdsService> service) {
  ads_ = std::move(service);
  // Non-owning, so it must be reassigned together with ads_ or it would dangle.
  localAds_ = dynamic_cast<ads::LocalAdsService*>(ads_.get());
}

void Services::SetAnalytics(std::unique_ptr<analytics::AnalyticsService> service) {
  analytics_ = std::move(service);
  localAnalytics_ = dynamic_cast<analytics::LocalAnalytics*>(analytics_.get());
}

void Services::SetRatePopup(std::unique_ptr<ratepopup::RatePopup> service) {
  ratePopup_ = std::move(service);
  localRatePopup_ = dynamic_cast<ratepopup::LocalRatePopup*>(ratePopup_.get());
}

void Services::ProcessInput() {
  // Ticking comes before draining so that work it posts to the queue runs in this same frame.
  // Screens follow, so an ad shown by a callback gets its overlay at once, and Escape is judged
  // last against the resulting state.
  if (localAds_) localAds_->Tick();
  queue_.Drain();
  CreateScreens();
  if (engine::Input::KeyPressedThisFrame(engine::Key::Escape)) TakeBackKey();
}

void Services::EndOfFrame() {
  // The launch is counted on disk once the first frame is up, not before it.
  if (localRatePopup_) localRatePopup_->SavePending();
}

// Tries again on each call while no root can be made, and builds a new gate if the handle has gone
// empty. Its order of 30010 puts it above the ads at 30000 and the rate dialog at 29999.
GrownUpGate* Services::Gate() {
  if (!gate_)
    if (auto root = ui::MakeOverlayRoot("Grown-up gate", ui::kServicesSortingOrder + 10))
      gate_ = root->AddComponent<GrownUpGate>();
  return gate_.Get();
}

bool Services::CoversGame() const {
  // A banner alone does not count as covering the game; only a card does.
  bool ad = localAds_ && localAds_->Shown().card != ads::LocalAdsService::Presentation::Card::None;
  bool rate = localRatePopup_ && localRatePopup_->IsShowing();
  return (gate_ && gate_->IsShowing()) || ad || rate;
}

void Services::HoldBanner(const engine::Handle<engine::Component>& panel, bool held) {
  // Removing the panel first keeps it in the list at most once, so one release undoes any number
  // of holds.
  std::erase_if(bannerHolders_, [&](const auto& h) { return !h || h == panel; });
  if (held) bannerHolders_.push_back(panel);
}

bool Services::BannerHeld() {
  // A holder destroyed without letting go (its scene closed) holds nothing.
  std::erase_if(bannerHolders_, [](const auto& h) { return !h; });
  // Unlike CoversGame, a full-screen ad is not a reason to hold the banner here.
  bool rate = localRatePopup_ && localRatePopup_->IsShowing();
  return !bannerHolders_.empty() || (gate_ && gate_->IsShowing()) || rate;
}

bool Services::BackKeyTaken() const {
  // Comparing frame numbers means nothing has to be reset; the mark expires when the next frame
  // begins.
  return backTakenFrame_ == engine::Time::FrameCount();
}

void Services::TakeBackKey() {
  // The screen on top answers: the gate, then a full-screen ad (closed once its close button
  // shows; until then the key does nothing), then the rate dialog ("Later").
  bool ad = localAds_ && localAds_->Shown().card != ads::LocalAdsService::Presentation::Card::None;
  if (gate_ && gate_->IsShowing())
    gate_->Cancel();
  else if (ad)
    localAds_->PressClose();
  else if (localRatePopup_ && localRatePopup_->IsShowing())
    localRatePopup_->Choose(ratepopup::LocalRatePopup::Choice::Later);
  else
    return;
  // Reached only when a screen took the key, even if an ad's close button ignored it; the early
  // return leaves the key to the game.
  backTakenFrame_ = engine::Time::FrameCount();
}

void Services::CreateScreens() {
  // The overlay is made at the first banner or card and then kept; an empty handle lets it be made
  // again.
  if (localAds_ && !adsOverlay_) {
    const auto& shown = localAds_->Shown();
    if (shown.banner || shown.card != ads::LocalAdsService::Presentation::Card::None)
      if (auto root = ui::MakeOverlayRoot("House ads", ui::kServicesSortingOrder))
        adsOverlay_ = root->AddComponent<ads::HouseAdOverlay>();
  }
  // The rate dialog sits under the house ads: an ad covers it while it is up.
  if (localRatePopup_ && !rateDialog_ && localRatePopup_->IsShowing())
    if (auto root = ui::MakeOverlayRoot("Rate popup", ui::kServicesSortingOrder - 1))
      rateDialog_ = root->AddComponent<ratepopup::RatePopupDialog>();
}

Services& InstallLocalServices(engine::Engine& engine) {
  // A second call returns the existing services untouched, without applying the configuration
  // again.
  if (Services* existing = engine.GetSystem<Services>()) return *existing;
  Services& s = engine.AddSystem(std::make_unique<Services>());
  const GameConfig& c = Config::Get();
  std::string dir = engine.Options().dataDir;
  // An empty folder must give an empty path, which JsonLinesFile takes as write nothing; joining
  // it anyway would give "/ads.jsonl" at the root of the disk.
  auto file = [&](const char* name) { return dir.empty() ? std::string() : dir + "/" + name; };
  // Filled by position, so the values must follow the field order of RequestConfiguration;
  // swapping the two flags would still compile.
  ads::RequestConfiguration young{c.ads.request.childDirected, c.ads.request.underAgeOfConsent,
                                  c.ads.request.maxAdContentRating};
  s.SetAds(
      std::make_shared<ads::LocalAdsService>(s.Queue(), c.ads.local, young, file("ads.jsonl")));
  s.SetAnalytics(std::make_unique<analytics::LocalAnalytics>(c.analyticsInitializeOnStartup,
                                                             file("analytics.jsonl")));
  s.SetRatePopup(std::make_unique<ratepopup::LocalRatePopup>(c.ratePopup, file("ratepopup.json"),
                                                             nullptr, true));
  return s;
}

}  // namespace sdk
