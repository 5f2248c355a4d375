/*
 * Computes a UI element's rectangle from its parent's rectangle and its anchors, and shifts its
 * transform when the anchor point moves. Layout stores the stretched span that LocalRect adds to
 * size, so parents must be laid out before their children. After a change to the anchor fields,
 * Layout has to run again.
 */
#include "engine/render/RectTransform.h"

#include <cmath>

#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Canvas.h"

namespace engine {

PELLOWIN_COMPONENT(RectTransform) {
  type.Field("size", &RectTransform::size);
  type.Field("pivot", &RectTransform::pivot);
  type.Field("anchorMin", &RectTransform::anchorMin);
  type.Field("anchorMax", &RectTransform::anchorMax);
}

namespace {
// The first live rectangle or canvas in component order decides. On false, out is left untouched.
bool ParentRect(const SceneObject& o, Rect& out) {
  SceneObject* parent = o.ParentRaw();
  if (!parent) return false;
  for (size_t i = 0; i < parent->ComponentCount(); ++i) {
    Component* c = parent->ComponentAt(i);
    if (c->IsDestroyed()) continue;
    if (auto* r = dynamic_cast<RectTransform*>(c)) {
      out = r->LocalRect();
      return true;
    }
    if (auto* canvas = dynamic_cast<Canvas*>(c)) {
      out = canvas->ReferenceRect();
      return true;
    }
  }
  return false;
}
}  // namespace

Rect RectTransform::LocalRect() const {
  // Between anchors 0 and 1 in a parent 400 wide the span is 400, so a size of -40 gives a width
  // of 360.
  float w = span_.x + size.x, h = span_.y + size.y;
  return {-pivot.x * w, -pivot.y * h, w, h};
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  anchorMin = min;
  anchorMax = max;
  Layout();
}

void RectTransform::Layout() {
  Rect p;
  if (!ParentRect(Object(), p)) {
    span_ = {};
    return;
  }
  Vec2 lo{p.x + anchorMin.x * p.width, p.y + anchorMin.y * p.height};
  Vec2 hi{p.x + anchorMax.x * p.width, p.y + anchorMax.y * p.height};
  span_ = hi - lo;
  Vec2 anchor{lo.x + span_.x * pivot.x, lo.y + span_.y * pivot.y};
  // Moving by the difference keeps any offset that a tween or the scene gave the element.
  Vec2 delta = anchor - appliedAnchor_;
  // Smaller shifts are not recorded either, so they add up until they count.
  if (std::fabs(delta.x) > 1e-4f || std::fabs(delta.y) > 1e-4f) {
    Transform& t = GetTransform();
    Vec3 lp = t.LocalPosition();
    t.SetLocalPosition({lp.x + delta.x, lp.y + delta.y, lp.z});
    appliedAnchor_ = anchor;
  }
}

Rect UiLocalRect(const SceneObject& o, Vec2 fallback) {
  for (size_t i = 0; i < o.ComponentCount(); ++i) {
    Component* c = o.ComponentAt(i);
    if (c->IsDestroyed()) continue;
    if (auto* r = dynamic_cast<RectTransform*>(c)) return r->LocalRect();
  }
  for (size_t i = 0; i < o.ComponentCount(); ++i)
    if (auto* canvas = dynamic_cast<Canvas*>(o.ComponentAt(i))) return canvas->ReferenceRect();
  return {-fallback.x / 2, -fallback.y / 2, fallback.x, fallback.y};
}

}  // namespace engine
