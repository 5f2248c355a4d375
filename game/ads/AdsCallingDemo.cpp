#include "game/ads/AdsCallingDemo.h"

#include "engine/core/Reflect.h"
#include "engine/core/RunScoped.h"
#include "game/ads/MobAdsNetwork.h"

namespace game {

void AdsCallingDemo::Initialization() {
  engine::Live<MobAdsNetwork>()->InitializeAds();
}
void AdsCallingDemo::ShowIntersititial() {
  engine::Live<MobAdsNetwork>()->ShowInterstitial();
}
void AdsCallingDemo::ShowBanner() {
  engine::Live<MobAdsNetwork>()->showBanner();
}
void AdsCallingDemo::HideBanner() {
  engine::Live<MobAdsNetwork>()->HideBanner();
}

PELLOWIN_COMPONENT(AdsCallingDemo) {
  type.Method("Initialization", &AdsCallingDemo::Initialization);
  type.Method("ShowIntersititial", &AdsCallingDemo::ShowIntersititial);
  type.Method("ShowBanner", &AdsCallingDemo::ShowBanner);
  type.Method("HideBanner", &AdsCallingDemo::HideBanner);
}

}  // namespace game
