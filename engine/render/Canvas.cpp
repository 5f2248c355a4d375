/*
 * Keeps a canvas laid over the main camera's view and reports that view's size in reference
 * pixels. The size of one reference pixel comes from orthographicSize, not from the grown view
 * height, so a narrow screen adds reference pixels and leaves the content's scale alone.
 */
#include "engine/render/Canvas.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

namespace engine {

PELLOWIN_COMPONENT(Canvas) {
  type.Field("renderMode", &Canvas::renderMode);
  type.Field("sortingLayerName", &Canvas::sortingLayerName);
  // A second key for the same string.
  type.Field("sortingLayer", &Canvas::sortingLayerName);
  type.Field("sortingOrder", &Canvas::sortingOrder);
}

float Canvas::UnitsPerReferencePixel() {
  Camera* c = Camera::Main();
  return 2 * (c ? c->orthographicSize : 5.0f) / kReferenceHeight;
}

Rect Canvas::ReferenceRect() const {
  float w = kReferenceWidth, h = kReferenceHeight;
  if (renderMode != CanvasMode::World)
    if (Camera* c = Camera::Main()) {
      // Reference pixels keep their size in the world, so the canvas is the camera's view.
      Vec2 view = c->ViewSize();
      float perPixel = 2 * c->orthographicSize / kReferenceHeight;
      w = view.x / perPixel;
      h = view.y / perPixel;
    }
  return {-w / 2, -h / 2, w, h};
}

void Canvas::Fit() {
  if (renderMode == CanvasMode::World) return;
  Camera* cam = Camera::Main();
  if (!cam) return;
  Transform& t = GetTransform();
  Vec3 c = cam->GetTransform().Position();
  Vec3 p = t.Position();
  // The tolerances here and below avoid touching the transform when nothing has moved. Depth stays
  // the canvas's own.
  if (std::fabs(p.x - c.x) > 1e-6f || std::fabs(p.y - c.y) > 1e-6f) t.SetPosition({c.x, c.y, p.z});
  float s = 2 * cam->orthographicSize / kReferenceHeight;
  Vec3 parent{1, 1, 1};
  if (Transform* pt = t.Parent()) parent = pt->LossyScale();
  // Dividing by the parent's world scale cancels it, leaving s overall. A zero axis counts as 1 to
  // avoid dividing by zero.
  Vec3 want{s / (parent.x != 0 ? parent.x : 1), s / (parent.y != 0 ? parent.y : 1),
            s / (parent.z != 0 ? parent.z : 1)};
  Vec3 have = t.LocalScale();
  if (std::fabs(have.x - want.x) > 1e-7f || std::fabs(have.y - want.y) > 1e-7f)
    t.SetLocalScale(want);
  if (t.LocalEulerAngles() != Vec3{}) t.SetLocalEulerAngles({});
}

}  // namespace engine
