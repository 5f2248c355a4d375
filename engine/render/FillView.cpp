/*
 * Stretches an object so that its chosen edges reach the main camera's view. Apply remembers the
 * design scale and position and computes each stretch from those, never from the last result, so
 * repeated updates do not accumulate. It also remembers what it last set, which is how it tells
 * its own changes from someone else's.
 */
#include "engine/render/FillView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

PELLOWIN_COMPONENT(FillView) {
  type.Field("left", &FillView::left);
  type.Field("right", &FillView::right);
  type.Field("top", &FillView::top);
  type.Field("bottom", &FillView::bottom);
}

namespace {
bool Near(Vec3 a, Vec3 b) {
  return std::fabs(a.x - b.x) < 1e-5f && std::fabs(a.y - b.y) < 1e-5f &&
         std::fabs(a.z - b.z) < 1e-5f;
}
}  // namespace

void FillView::Apply() {
  Camera* cam = Camera::Main();
  // The design rectangle in the object's local units: a sprite's, or a UI image's.
  Rect local{};
  if (auto* sprite = GetComponent<SpriteRenderer>().Get()) {
    Vec2 size = sprite->LocalSize();
    local = {-size.x / 2, -size.y / 2, size.x, size.y};
  } else if (auto* image = GetComponent<Image>().Get()) {
    local = image->LocalRect();
  }
  // Returning before anything is measured leaves the design to be recorded by a later call, once a
  // camera and a size exist.
  if (!cam || local.width <= 0 || local.height <= 0) return;
  Transform& t = GetTransform();
  // Someone else placed or scaled the object meanwhile: that is the new design.
  if (!measured_ || !Near(t.LocalScale(), appliedScale_) ||
      !Near(t.LocalPosition(), appliedPosition_)) {
    baseScale_ = appliedScale_ = t.LocalScale();
    basePosition_ = appliedPosition_ = t.LocalPosition();
    measured_ = true;
  }
  Transform* parent = t.Parent();
  Vec3 parentScale = parent ? parent->LossyScale() : Vec3{1, 1, 1};
  auto toWorld = [&](Vec3 p) { return parent ? parent->LocalToWorld().MultiplyPoint(p) : p; };
  // The absolute value keeps the size positive for mirrored objects; the sign survives in
  // baseScale_.
  float w = std::fabs(local.width * baseScale_.x * parentScale.x);
  float h = std::fabs(local.height * baseScale_.y * parentScale.y);
  if (w <= 0 || h <= 0) return;
  // The rectangle's centre relative to the origin, in the parent's units.
  Vec3 offset{(local.x + local.width / 2) * baseScale_.x,
              (local.y + local.height / 2) * baseScale_.y, 0};
  Vec3 centreBase = toWorld(basePosition_ + offset);
  float x0 = centreBase.x - w / 2, x1 = centreBase.x + w / 2;
  float y0 = centreBase.y - h / 2, y1 = centreBase.y + h / 2;
  Vec3 c = cam->GetTransform().Position();
  Vec2 view = cam->ViewSize();
  // Taking the minimum or maximum with the design edge means an edge can only move outwards.
  if (left) x0 = std::min(x0, c.x - view.x / 2);
  if (right) x1 = std::max(x1, c.x + view.x / 2);
  if (bottom) y0 = std::min(y0, c.y - view.y / 2);
  if (top) y1 = std::max(y1, c.y + view.y / 2);
  // A design 17.78 units wide, filled left and right in a view 23.33 wide around the same centre,
  // gets sx = 1.3125.
  float sx = (x1 - x0) / w, sy = (y1 - y0) / h;
  Vec3 scale{baseScale_.x * sx, baseScale_.y * sy, baseScale_.z};
  Vec3 centre{(x0 + x1) / 2, (y0 + y1) / 2, centreBase.z};
  Vec3 position = parent ? parent->WorldToLocal().MultiplyPoint(centre) : centre;
  // The position places the origin, not the centre. Their distance grows with the stretch, so the
  // scaled offset is taken off.
  position.x -= offset.x * sx;
  position.y -= offset.y * sy;
  position.z = basePosition_.z;
  if (!Near(scale, t.LocalScale())) t.SetLocalScale(scale);
  if (!Near(position, t.LocalPosition())) t.SetLocalPosition(position);
  // Read back from the transform, since a write within the tolerance is skipped and the next
  // comparison must match what is really there.
  appliedScale_ = t.LocalScale();
  appliedPosition_ = t.LocalPosition();
}

}  // namespace engine
