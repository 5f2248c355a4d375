/*
 * Gives the shell plain functions for sound, analytics, ads, store pages and the rating popup. The
 * ad and popup calls look their object up each time, so a scene running without it gets a call
 * that does nothing except log once. Analytics and store calls are passed straight on.
 */
#include "game/shell/ShellServices.h"

#include <set>

#include "engine/core/Log.h"
#include "game/ads/AnalyticsReporter.h"
#include "game/ads/MobAdsNetwork.h"
#include "sdk/Links.h"
#include "sdk/Services.h"

namespace game::shell {

namespace {

// Logs once per run that a service is missing, so a scene opened on its own stays quiet after.
void Missing(const char* what) {
  // Keyed by the text: insert reports true only for a new entry, so the functions that name the
  // same service share one log line.
  static std::set<std::string> told;
  if (told.insert(what).second) engine::Log::Info(std::string("No ") + what + " in this run");
}

// May return null, after logging; callers test the result. Nothing is cached, so a controller that
// appears later is found.
MobAdsNetwork* Ads() {
  MobAdsNetwork* ads = MobAdsNetwork::instance.Get();
  if (!ads) Missing("advertising controller");
  return ads;
}

}  // namespace

// Sounds: the named-sound registry is not part of this build yet; the shell plays nothing.
void PlaySound(const std::string&) { Missing("sound registry"); }
bool MusicPlaying() { return false; }
void SetMusicPlaying(bool) { Missing("sound registry"); }
bool SoundMuted() { return false; }
void SetSoundMuted(bool) { Missing("sound registry"); }
void SetListenerVolume(float) { Missing("audio listener"); }

void ReportGameStart(const std::string& text) {
  AnalyticsReporter::EventReport(analyticsScenes::GamePlay, analyticsGameEvents::GameStart, text);
}

void ReportPlayButton(const std::string& text) {
  AnalyticsReporter::EventReport(analyticsScenes::MainMenu, analyticsGameEvents::PlayButtonClicked,
                                 text);
}

void ReportRateGame(const std::string& text) {
  AnalyticsReporter::EventReport(analyticsScenes::GamePlay, analyticsGameEvents::rategame, text);
}

void InitializeAds() {
  if (auto* a = Ads()) a->InitializeAds();
}
// False means either that there is no controller or that it is not initialized yet; callers cannot
// tell the two apart.
bool AdsInitialized() {
  auto* a = Ads();
  return a && a->initialized;
}
void ShowBanner() {
  if (auto* a = Ads()) a->showBanner();
}
void HideBanner() {
  if (auto* a = Ads()) a->HideBanner();
}
void ShowInterstitial() {
  if (auto* a = Ads()) a->ShowInterstitial();
}

// Both pass a key and not an address, so no link is written in the code.
void OpenThisGamesStorePage() { sdk::OpenStoreAddress("thisGame"); }
void OpenOtherGamesStorePage() { sdk::OpenStoreAddress("otherGame"); }

void OfferRatePopup() {
  sdk::Services* services = sdk::Services::Find();
  sdk::ratepopup::RatePopup* popup = services ? services->RatePopup() : nullptr;
  if (!popup) {
    Missing("rate popup");
    return;
  }
  // Counted first, so this offer is already included when ShowRatePopup runs.
  popup->IncreaseCustomEvents();
  popup->ShowRatePopup();
}

}  // namespace game::shell
