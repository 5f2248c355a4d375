#pragma once
// Overlay: immediate-mode drawing over everything else (full-screen fades and the like).
// Components that implement OverlayDrawer get OnOverlay() once per frame, after the frame's
// updates; there they set the colour and depth and draw textures or plain rectangles over screen
// rectangles. Overlay drawing comes last in the frame, lower depths in front.
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/core/Math.h"
#include "engine/core/Platform.h"

namespace engine {

class OverlayDrawer {
 public:
  virtual ~OverlayDrawer() = default;
  virtual void OnOverlay() = 0;
};

class Overlay {
 public:
  // Drawing colour and depth; white and 0 at the start of each frame's overlay pass.
  static Color GetColor();
  static void SetColor(Color c);
  static int GetDepth();
  static void SetDepth(int depth);
  // Draws a sprite stretched over a screen rectangle (pixels, origin bottom left) in the
  // drawing colour; an empty sprite fills the rectangle with the colour.
  static void DrawTexture(Rect screen, const Sprite& sprite);
  static void DrawRect(Rect screen, Color color);

  struct Command {
    Rect screen;
    Sprite sprite;
    Color color;
    int depth = 0;
    int sequence = 0;
  };
  // The renderer's side: a new pass, and the pass's commands in draw order.
  static void BeginPass();
  static const std::vector<Command>& SortedCommands();
};

}  // namespace engine
