#pragma once
// Camera: the orthographic main camera. Size 5 means ten world units from the bottom of the
// screen to the top; the aspect (screen width over height unless set) decides how wide the view
// is. On a screen narrower than the design shape (`designAspect`, 16:9 unless set) the view
// grows taller instead, so the design's whole width stays in sight: at 4:3 a size-5 camera shows
// 17.8 x 13.3 units, at 21:9 23.3 x 10. Screen coordinates are pixels with the origin at the
// bottom left.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera : public Component {
 public:
  float orthographicSize = 5;
  float aspectOverride = 0;  // 0: the screen's aspect
  // The narrowest shape whose full width is kept in view; 0 keeps the height whatever the shape.
  float designAspect = 16.0f / 9.0f;
  Color backgroundColor{0.56f, 0.83f, 1.0f, 1};

  // The first enabled camera of the loaded scenes, tagged "MainCamera" if any is.
  static Camera* Main();

  float Aspect() const;
  // Half the view's height in world units: orthographicSize, grown on a screen narrower than
  // designAspect.
  float ViewHalfHeight() const;
  // The whole view in world units.
  Vec2 ViewSize() const;
  // The view's edges in the world: what waits off-stage stands beyond them at every shape.
  Bounds2 ViewBounds() const;
  Vec2 ScreenSize() const;
  Vec3 ScreenToWorldPoint(Vec3 screen) const;  // z of the result: the camera's depth + screen.z
  Vec3 WorldToScreenPoint(Vec3 world) const;
  // World units per screen pixel.
  float UnitsPerPixel() const;
};

}  // namespace engine
