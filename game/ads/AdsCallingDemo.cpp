#include "game/ads/AdsCallingDemo.h"

#include "engine/core/Reflect.h"
#include "game/ads/MobAdsNetwork.h"

namespace game {

void AdsCallingDemo::Initialization() {
  MobAdsNetwork::instance->InitializeAds();
}
void AdsCallingDemo::ShowIntersititial() {
  MobAdsNetwork::instance->ShowInterstitial();
}
void AdsCallingDemo::ShowBanner() {
  MobAdsNetwork::instance->showBanner();
}
void AdsCallingDemo::HideBanner() {
  MobAdsNetwork::instance->HideBanner();
}

PELLOWIN_COMPONENT(AdsCallingDemo) {
  type.Method("Initialization", &AdsCallingDemo::Initialization);
  type.Method("ShowIntersititial", &AdsCallingDemo::ShowIntersititial);
  type.Method("ShowBanner", &AdsCallingDemo::ShowBanner);
  type.Method("HideBanner", &AdsCallingDemo::HideBanner);
}

}  // namespace game
