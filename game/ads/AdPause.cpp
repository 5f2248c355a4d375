/*
 * Compares whether an ad card covers the game with the state it last set, and acts only when the
 * two differ. The time scale and volume are saved on the way in and put back on the way out.
 */
#include "game/ads/AdPause.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/SceneTable.h"
#include "sdk/Services.h"
#include "sdk/ads/LocalAdsService.h"

namespace game {

void AdPause::Check() {
  sdk::Services* s = sdk::Services::Find();
  sdk::ads::LocalAdsService* ads = s ? s->LocalAds() : nullptr;
  using Card = sdk::ads::LocalAdsService::Presentation::Card;
  bool adUp = ads && ads->Shown().card != Card::None;
  bool onLoading = engine::Engine::Current().Scenes().ActiveBuildIndex() == scenes::kLoading;
  bool pause = adUp && !onLoading;
  // Without this return a second check during the same ad would save the zeros set below, and
  // closing the ad would leave the game frozen and silent.
  if (pause == pausing_) return;
  pausing_ = pause;
  if (pause) {
    scaleBefore_ = engine::Time::TimeScale();
    volumeBefore_ = engine::AudioListener::Volume();
    engine::Time::SetTimeScale(0);
    engine::AudioListener::SetVolume(0);
  } else {
    engine::Time::SetTimeScale(scaleBefore_);
    engine::AudioListener::SetVolume(volumeBefore_);
  }
}

}  // namespace game
