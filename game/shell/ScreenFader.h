#pragma once
// ScreenFader: a texture drawn over the whole screen with an alpha that moves by FadingSpeed per
// second in FadingDirection (-1 towards clear, 1 towards covered) each time the overlay is
// drawn. With the defaults the screen starts covered and clears in 1.25 s.
#include "engine/assets/Sprite.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Overlay.h"

namespace game {

class ScreenFader : public engine::Component, public engine::OverlayDrawer {
 public:
  engine::Sprite FadingTexture;
  float FadingSpeed = 0.8f;
  float a = 1.0f;
  int Depth = -1000;  // lower draws in front
  int FadingDirection = -1;

  void Awake() override;
  void OnOverlay() override;
  void sceneLoaded(int direction);
};

}  // namespace game
