/*
 * Passes button presses on to the one live AdsController; the methods are registered by name at
 * the end so that scene buttons can reach them. Each goes straight through the live handle, which
 * AdsController sets in its Awake, so that must have run first.
 */
#include "game/ads/AdsCallingDemo.h"

#include "engine/core/Reflect.h"
#include "engine/core/RunScoped.h"
#include "game/ads/AdsController.h"

namespace game {

void AdsCallingDemo::Initialization() {
  engine::Live<AdsController>()->InitializeAds();
}
void AdsCallingDemo::ShowIntersititial() {
  engine::Live<AdsController>()->ShowInterstitial();
}
void AdsCallingDemo::ShowBanner() {
  engine::Live<AdsController>()->showBanner();
}
void AdsCallingDemo::HideBanner() {
  engine::Live<AdsController>()->HideBanner();
}

PELLOWIN_COMPONENT(AdsCallingDemo) {
  type.Method("Initialization", &AdsCallingDemo::Initialization);
  type.Method("ShowIntersititial", &AdsCallingDemo::ShowIntersititial);
  type.Method("ShowBanner", &AdsCallingDemo::ShowBanner);
  type.Method("HideBanner", &AdsCallingDemo::HideBanner);
}

}  // namespace game
