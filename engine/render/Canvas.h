#pragma once
// Canvas: the root of a UI tree. Its transform's scale turns reference pixels (1280 x 720,
// origin at the centre) into world units, so UI objects are ordinary objects that can be tweened
// and carry colliders. A "camera" canvas follows the main camera and sorts with the sprites by
// its own sorting layer and order; an "overlay" canvas follows the camera too but draws above
// the whole world; a "world" canvas keeps the transform it is given. Inside a canvas, UI draws
// in hierarchy order, the last child in front. The canvas is the camera's view: 1280 x 720
// reference pixels at 16:9; a wider screen adds width (1680 x 720 at 21:9), a narrower one adds
// height (1280 x 960 at 4:3), so the 1280 x 720 design rectangle always shows whole and
// centred. Elements that belong to an edge anchor to it (RectTransform).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Platform.h"
#include "engine/core/Reflect.h"

namespace engine {

enum class CanvasMode { Camera, Overlay, World };

class Canvas : public Component {
 public:
  static constexpr float kReferenceWidth = 1280, kReferenceHeight = 720;

  CanvasMode renderMode = CanvasMode::Camera;
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;

  bool IsOverlay() const { return renderMode == CanvasMode::Overlay; }
  // The canvas's rectangle in reference pixels, centred on its origin.
  Rect ReferenceRect() const;
  // Follows the main camera (camera and overlay canvases); called before each frame is drawn.
  void Fit();
  // World units per reference pixel for the main camera (1/72 with the camera's size 5).
  static float UnitsPerReferencePixel();

  void Awake() override { Fit(); }
  void OnEnable() override { Fit(); }
};

template <>
struct EnumNames<CanvasMode> {
  static constexpr const char* const values[] = {"camera", "overlay", "world"};
  static constexpr const char* const* names = values;
  static constexpr int count = 3;
};

}  // namespace engine
