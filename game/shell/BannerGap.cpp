#include "game/shell/BannerGap.h"

#include <algorithm>

#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "game/ads/AdsController.h"

namespace game {

bool BannerGap::BannerShown() {
  return AdsController::Ads().bannerView && AdsController::Ads().bannerView->IsVisible();
}

void BannerGap::MoveTo(float offset) {
  engine::Transform& t = GetTransform();
  engine::Vec3 p = t.LocalPosition();
  // Reference pixels to the parent's local units.
  float parentScale = t.Parent() ? t.Parent()->LossyScale().y : 1;
  float perPixel = engine::Canvas::UnitsPerReferencePixel();
  float local = reach > 0 && parentScale != 0 ? perPixel / parentScale : 1;
  p.y -= (offset - applied_) * local;
  t.SetLocalPosition(p);
  applied_ = offset;
}

float BannerGap::Wanted() const {
  if (!BannerShown()) return 0;
  if (reach <= 0) return gap;
  engine::Camera* cam = engine::Camera::Main();
  if (!cam) return gap;
  float perPixel = engine::Canvas::UnitsPerReferencePixel();
  float viewTop = cam->GetTransform().Position().y + cam->ViewSize().y / 2;
  // Where the top stands with no move applied, in reference pixels below the view's top.
  float top = GetTransform().Position().y + applied_ * perPixel + reach * perPixel;
  float below = (viewTop - top) / perPixel;
  return std::max(0.0f, gap - below);
}

void BannerGap::Start() {
  MoveTo(Wanted());
}

void BannerGap::Update() {
  const float want = Wanted();
  if (want == applied_) return;
  // Real time: the pause overlay stops game time, the banner does not wait for it.
  float step = slideSeconds > 0 ? gap / slideSeconds * engine::Time::UnscaledDeltaTime() : gap;
  MoveTo(want > applied_ ? std::min(want, applied_ + step) : std::max(want, applied_ - step));
}

PELLOWIN_COMPONENT(BannerGap) {
  type.Field("gap", &BannerGap::gap);
  type.Field("slideSeconds", &BannerGap::slideSeconds);
  type.Field("reach", &BannerGap::reach);
}

}  // namespace game
