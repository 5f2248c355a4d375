/*
 * Moves an object by the gap between the camera view's edge and the design rectangle's edge, less
 * the safe area's inset. Margins are recomputed from the main camera on each call, and Apply adds
 * only the difference from applied_, so repeated calls don't pile up.
 */
#include "engine/render/ScreenAnchor.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace engine {

PELLOWIN_COMPONENT(ScreenAnchor) {
  type.Field("horizontal", &ScreenAnchor::horizontal);
  type.Field("vertical", &ScreenAnchor::vertical);
}

namespace {
constexpr float kDesignAspect = 16.0f / 9.0f;
}  // namespace

ScreenAnchor::Margins ScreenAnchor::DesignMargins() {
  Camera* cam = Camera::Main();
  if (!cam) return {};
  Vec2 view = cam->ViewSize();
  float designH = 2 * cam->orthographicSize;
  float designW = designH * (cam->designAspect > 0 ? cam->designAspect : kDesignAspect);
  // With orthographicSize 5 and a 24 x 10 view, designW is 17.78 at 16:9 and x is 3.11; a view
  // narrower than the design gives 0.
  float x = std::max(0.0f, (view.x - designW) / 2), y = std::max(0.0f, (view.y - designH) / 2);
  return {x, x, y, y};
}

ScreenAnchor::Margins ScreenAnchor::ViewMargins() {
  Camera* cam = Camera::Main();
  if (!cam) return {};
  const Margins design = DesignMargins();
  Vec2 beyond{design.left, design.bottom};
  // The safe area's insets, screen pixels to world units.
  Vec2 screen = cam->ScreenSize();
  Rect safe = Screen::SafeArea();
  float unit = cam->UnitsPerPixel();
  auto inset = [&](float px) { return std::max(0.0f, px) * unit; };
  // Negative where an inset exceeds the spare room, which pulls the object inwards.
  return {beyond.x - inset(safe.x), beyond.x - inset(screen.x - safe.x - safe.width),
          beyond.y - inset(safe.y), beyond.y - inset(screen.y - safe.y - safe.height)};
}

void ScreenAnchor::Apply() {
  Margins m = ViewMargins();
  int h = std::clamp(horizontal, -1, 1), v = std::clamp(vertical, -1, 1);
  Vec2 want{h > 0 ? m.right : h < 0 ? -m.left : 0, v > 0 ? m.top : v < 0 ? -m.bottom : 0};
  // applied_ stays as it was, so tiny changes add up until they pass the threshold.
  if (std::fabs(want.x - applied_.x) < 1e-5f && std::fabs(want.y - applied_.y) < 1e-5f) return;
  Transform& t = GetTransform();
  Vec3 parentScale{1, 1, 1};
  if (Transform* p = t.Parent()) parentScale = p->LossyScale();
  Vec2 delta = want - applied_;
  Vec3 lp = t.LocalPosition();
  // World units to the parent's: a move of 3 under scale 2 adds 1.5.
  if (parentScale.x != 0) lp.x += delta.x / parentScale.x;
  if (parentScale.y != 0) lp.y += delta.y / parentScale.y;
  t.SetLocalPosition(lp);
  applied_ = want;
}

}  // namespace engine
