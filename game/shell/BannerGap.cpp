#include "game/shell/BannerGap.h"
#include "game/RunState.h"

#include <algorithm>

#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/ads/MobAdsNetwork.h"

namespace game {

bool BannerGap::BannerShown() {
  return Run().ads.bannerView && Run().ads.bannerView->IsVisible();
}

void BannerGap::MoveTo(float offset) {
  engine::Vec3 p = GetTransform().LocalPosition();
  p.y -= offset - applied_;
  GetTransform().SetLocalPosition(p);
  applied_ = offset;
}

void BannerGap::Start() {
  MoveTo(BannerShown() ? gap : 0);
}

void BannerGap::Update() {
  const float want = BannerShown() ? gap : 0;
  if (want == applied_) return;
  // Real time: the pause overlay stops game time, the banner does not wait for it.
  float step = slideSeconds > 0 ? gap / slideSeconds * engine::Time::UnscaledDeltaTime() : gap;
  MoveTo(want > applied_ ? std::min(want, applied_ + step) : std::max(want, applied_ - step));
}

PELLOWIN_COMPONENT(BannerGap) {
  type.Field("gap", &BannerGap::gap);
  type.Field("slideSeconds", &BannerGap::slideSeconds);
}

}  // namespace game
