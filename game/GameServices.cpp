/*
 * Forwards plain function calls to whichever sound registry, advertising controller or services
 * object is live at that moment, looked up anew on each call so that no pointer is kept between
 * scenes. The music and sound switches are the part with state: the run state is what the getters
 * read, the settings carry the value to the next start, and the live audio objects are told last.
 * A missing registry, controller or rate popup is logged, while a missing sdk::Services is passed
 * over silently by the banner hold and the back key.
 */
#include "game/GameServices.h"
#include "game/RunState.h"

#include <set>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RunScoped.h"
#include "engine/input/Input.h"
#include "game/ads/AdsController.h"
#include "game/ads/AnalyticsReporter.h"
#include "game/audio/SoundRegistry.h"
#include "sdk/Links.h"
#include "sdk/Services.h"

namespace game::services {

namespace {

// Logs once per run that a service is missing, so a scene opened on its own stays quiet after.
void Missing(const char* what) {
  static std::set<std::string> told;
  // insert reports true only for a name not yet in the set, so a repeated miss logs nothing.
  if (told.insert(what).second) engine::Log::Info(std::string("No ") + what + " in this run");
}

SoundRegistry* Sounds() {
  SoundRegistry* sounds = engine::Live<SoundRegistry>().Get();
  if (!sounds) Missing("sound registry");
  return sounds;
}

AdsController* Ads() {
  AdsController* ads = engine::Live<AdsController>().Get();
  if (!ads) Missing("advertising controller");
  return ads;
}

}  // namespace

void PlaySound(const std::string& name) {
  if (auto* s = Sounds()) s->Play(name);
}

void StopSound(const std::string& name) {
  if (auto* s = Sounds()) s->Stop(name);
}

void StopLoop(const std::string& name) {
  if (auto* s = Sounds()) s->StopLoop(name);
}

bool MusicPlaying() {
  return !Run().musicOff;
}

void SetMusicPlaying(bool play) {
  // The stored sense is inverted: SetMusicPlaying(false) sets musicOff to true and saves 1, the
  // value Run() compares with when it restores the switch.
  Run().musicOff = !play;
  engine::Engine::Current().GetSettings().SetInt(kMusicOffKey, play ? 0 : 1);
  // Comes after the state and the setting are written, so the choice holds even when no registry
  // is live.
  if (auto* s = Sounds()) s->BgController(play);
}

bool SoundMuted() {
  return Run().soundOff;
}

void SetSoundMuted(bool muted) {
  Run().soundOff = muted;
  engine::Engine::Current().GetSettings().SetInt(kSoundOffKey, muted ? 1 : 0);
  if (auto* s = Sounds()) s->isSoundMute = muted;
  // The registry's flag and the engine's effect mute are set independently; either object may be
  // absent without stopping the other.
  if (auto* audio = engine::Audio::Instance()) audio->SetEffectsMuted(muted);
}

void SetListenerVolume(float volume) {
  engine::AudioListener::SetVolume(volume);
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
bool AdsInitialized() {
  auto* a = Ads();
  // A missing controller reads as not initialized.
  return a && a->initialized;
}
void ShowBanner() {
  if (auto* a = Ads()) a->showBanner();
}
void HideBanner() {
  if (auto* a = Ads()) a->HideBanner();
}
void HoldBanner(const engine::Handle<engine::Component>& panel, bool held) {
  if (sdk::Services* s = sdk::Services::Find()) s->HoldBanner(panel, held);
}
void ShowInterstitial() {
  if (auto* a = Ads()) a->ShowInterstitial();
}

void OpenThisGamesStorePage() {
  sdk::OpenStoreAddress("thisGame");
}
void OpenOtherGamesStorePage() {
  sdk::OpenStoreAddress("otherGame");
}

bool BackPressed() {
  if (!engine::Input::KeyPressedThisFrame(engine::Key::Escape)) return false;
  sdk::Services* s = sdk::Services::Find();
  // With no services object nothing can have taken the key, so the press counts for the game.
  return !(s && s->BackKeyTaken());
}

bool ServicesCoverGame() {
  sdk::Services* s = sdk::Services::Find();
  return s && s->CoversGame();
}

void OfferRatePopup() {
  sdk::Services* services = sdk::Services::Find();
  // Null both when there is no services object and when it has no popup; the two cases share one
  // message.
  sdk::ratepopup::RatePopup* popup = services ? services->RatePopup() : nullptr;
  if (!popup) {
    Missing("rate popup");
    return;
  }
  // Counted before the popup is asked to show, so this event is already in when its conditions are
  // checked.
  popup->IncreaseCustomEvents();
  popup->ShowRatePopup();
}

}  // namespace game::services
