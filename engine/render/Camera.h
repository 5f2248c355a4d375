#pragma once
// Camera: the orthographic main camera. Size 5 means ten world units from the bottom of the
// screen to the top; the aspect (screen width over height unless set) decides how wide the view
// is. Screen coordinates are pixels with the origin at the bottom left.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera : public Component {
 public:
  float orthographicSize = 5;
  float aspectOverride = 0;  // 0: the screen's aspect
  Color backgroundColor{0.56f, 0.83f, 1.0f, 1};

  // The first enabled camera of the loaded scenes, tagged "MainCamera" if any is.
  static Camera* Main();

  float Aspect() const;
  Vec2 ScreenSize() const;
  Vec3 ScreenToWorldPoint(Vec3 screen) const;  // z of the result: the camera's depth + screen.z
  Vec3 WorldToScreenPoint(Vec3 world) const;
  // World units per screen pixel.
  float UnitsPerPixel() const;
};

}  // namespace engine
