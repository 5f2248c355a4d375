#pragma once
// ScreenAnchor: keeps an object as far from a screen edge as the 1280 x 720 design put it, on
// every screen shape. Scenes are laid out at 16:9; the camera keeps that design rectangle whole
// and centred (Camera::designAspect), so on a wider screen there is room at the sides and on a
// narrower one room above and below. An object anchored to an edge moves by as much as that edge
// of the view moved: a panel anchored right stands at the right edge at 21:9, a button anchored
// to the top stays in the corner at 4:3. It works the same for UI under a canvas (the canvas is
// the view) and for world objects; `horizontal` is -1 left, 1 right, 0 neither, `vertical` -1
// bottom, 1 top, 0 neither. An anchored edge also keeps clear of the screen's safe area (notches
// and rounded corners), at every shape. The move is added to the object's position (like
// BannerGap's), so the layout of the scene file, tweens of children and other offsets keep
// working; a tween that sets the anchored object's own position outright should move a child
// instead.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class ScreenAnchor : public Component {
 public:
  int horizontal = 0;
  int vertical = 0;

  void Awake() override { Apply(); }
  void Start() override { Apply(); }
  void Update() override { Apply(); }

  // How far each edge of the usable view (the view less the safe area's insets) stands beyond
  // the design rectangle's edge, in world units, outwards positive; zero at 16:9 on a screen
  // without insets, or without a camera.
  struct Margins {
    float left = 0, right = 0, bottom = 0, top = 0;
  };
  static Margins ViewMargins();
  // How far each edge of the whole view stands beyond the design rectangle's edge (the safe area
  // not taken off): where something must stand to be out of sight.
  static Margins DesignMargins();
  // Moves the object to where its edge wants it now.
  void Apply();

 private:
  Vec2 applied_{};  // the move applied so far, in world units
};

}  // namespace engine
