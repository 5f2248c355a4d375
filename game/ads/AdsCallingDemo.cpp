/*
 * Forwards each button press to the shared adsController. The handlers use it without testing it,
 * so a MobAdsNetwork must have registered itself in Awake before a button is pressed.
 */
#include "game/ads/AdsCallingDemo.h"
#include "game/RunState.h"

#include "engine/core/Reflect.h"
#include "game/ads/MobAdsNetwork.h"

namespace game {

void AdsCallingDemo::Initialization() {
  Run().adsController->InitializeAds();
}
// The controller shows an interstitial only if one is loaded; otherwise the press can at most
// start a load.
void AdsCallingDemo::ShowIntersititial() {
  Run().adsController->ShowInterstitial();
}
void AdsCallingDemo::ShowBanner() {
  Run().adsController->showBanner();
}
void AdsCallingDemo::HideBanner() {
  Run().adsController->HideBanner();
}

PELLOWIN_COMPONENT(AdsCallingDemo) {
  type.Method("Initialization", &AdsCallingDemo::Initialization);
  type.Method("ShowIntersititial", &AdsCallingDemo::ShowIntersititial);
  type.Method("ShowBanner", &AdsCallingDemo::ShowBanner);
  type.Method("HideBanner", &AdsCallingDemo::HideBanner);
}

}  // namespace game
