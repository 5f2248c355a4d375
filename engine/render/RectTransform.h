#pragma once
// RectTransform: the rectangle of a UI element inside its parent's rectangle (the canvas, or a
// parent element), in reference pixels. Anchors are fractions of the parent's rectangle: equal
// anchors pin the element's pivot to that point; apart, they stretch the element between them
// (then `size` is added to the stretched span). The object's transform stays the truth for its
// position, so tweens and colliders work as on any object: when the anchor point moves (a new
// screen size, a new safe area, new anchors), the element is moved by as much.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Platform.h"

namespace engine {

class RectTransform : public Component {
 public:
  Vec2 size{100, 100};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};

  // The element's rectangle in its own local units, relative to its transform's origin.
  Rect LocalRect() const;
  // Sets both anchors and lays the element out again.
  void SetAnchors(Vec2 min, Vec2 max);
  // Re-reads the parent's rectangle and moves the element with its anchor point.
  void Layout();

  void Awake() override { Layout(); }

 private:
  Vec2 appliedAnchor_{};  // the anchor point the transform's position is relative to
  Vec2 span_{};           // the stretched part of the size
};

// The rectangle a UI object occupies in its local units: its RectTransform, or for an object
// without one the canvas rectangle (for a canvas) or the given fallback size centred.
Rect UiLocalRect(const SceneObject& object, Vec2 fallbackSize);

}  // namespace engine
