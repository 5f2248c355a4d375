#pragma once
// Renderer: the drawing module. At the draw stage of every frame it fits canvases to the camera,
// lays out UI rectangles and runs the overlay drawers; then, when the frame is to be shown (a
// window) or captured (a screenshot), it sorts every sprite renderer, particle system and canvas
// by sorting layer, sorting order and hierarchy order, draws overlay canvases above them and the
// immediate-mode overlay last, all through a DrawTarget. Headless runs draw only the frames a
// screenshot asks for, into a software surface, with the same code as the window. Nothing off
// the target is rasterised or drawn; a scene's sprites are rasterised while it loads, and the
// raster cache holds at least two screens of bitmaps (more when a frame draws more).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/System.h"
#include "engine/input/Input.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawTarget.h"

namespace engine {

class Camera;
class SceneObject;
class Component;

class Renderer : public System {
 public:
  using TargetFactory =
      std::function<std::unique_ptr<DrawTarget>(int width, int height, std::string& error)>;

  Renderer();
  ~Renderer() override;
  static Renderer* Instance();

  // A target every frame is drawn to and shown on (a window); null for headless runs.
  void SetWindowTarget(DrawTarget* target);
  // Makes off-screen targets for captured frames (the software surface).
  void SetOffscreenFactory(TargetFactory factory) { factory_ = std::move(factory); }

  // Draws the current state of the game into an off-screen frame of the screen's size.
  bool Capture(Bitmap& out, std::string& error);
  bool SaveScreenshot(const std::string& file, std::string& error);
  // Draws the current state into any target.
  void Render(DrawTarget& target);

  // How far in front an object is drawn: sorting layer, sorting order, then hierarchy order;
  // overlay canvases in front of the world. Larger is further in front. An object with no
  // picture, canvas or picture below it is as far in front as the nearest picture above it.
  long long DrawOrderKey(const SceneObject& object) const;

  // The triangles of the last drawn frame (for measuring).
  size_t LastTriangleCount() const { return list_.TriangleCount(); }

  void Draw() override;
  void OnSceneLoaded(Scene& scene) override;

 private:
  struct Item {
    unsigned long long key = 0;
    int kind = 0;  // 0 sprite, 1 particles, 2 canvas
    Component* component = nullptr;
  };
  void Prepare();  // canvases, layout, overlay drawers
  // Draws the current state into the off-screen frame of the screen's size.
  bool DrawOffscreen(std::string& error);
  void Collect();
  void DrawCanvas(DrawContext& ctx, const SceneObject& root) const;
  void DrawOverlay(float width, float height);
  // Fills the draw list with the frame for a target of that size; cull leaves out what is off it.
  void BuildFrame(float width, float height, bool cull);
  // Rasterises, in one batch on every core, what a newly loaded scene will draw.
  void Prewarm(Scene& scene);
  // The raster cache holds at least two screens of bitmaps; above that it grows to what the
  // scenes draw.
  void FitRasterBudget();
  static constexpr double kRasterScreens = 2;
  static constexpr size_t kMinRasterBudget = size_t(16) << 20;
  int budgetWidth_ = 0, budgetHeight_ = 0;

  DrawTarget* window_ = nullptr;
  TargetFactory factory_;
  std::unique_ptr<DrawTarget> offscreen_;
  DrawList list_;
  std::vector<Item> items_;
  std::vector<Handle<Component>> drawers_;
  std::vector<const SceneObject*> stack_;
  Renderer* previous_ = nullptr;
  Input* input_ = nullptr;
  class UiHits;
  std::unique_ptr<UiHits> uiHits_;
};

}  // namespace engine
