#pragma once
// Button: a UI element the player presses. A press on it (it takes presses before world
// objects) shows the pressed look on its target image; releasing over it clicks: the onClick
// calls run in order (methods by name, with an optional int), then the listeners added in code.
// A button that is not interactable shows the disabled look and does nothing when pressed, but
// it still takes the press: what lies behind it gets nothing.
#include <functional>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Reflect.h"

namespace engine {

class Image;

class Button : public Component, public PointerReceiver {
 public:
  bool interactable = true;
  Handle<Image> targetGraphic;  // empty: the image on the button's own object
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  Sprite pressedSprite;  // optional: shown instead of the image's sprite while pressed
  std::vector<MethodRef> onClick;

  void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }
  // Runs the click as if the player had clicked (for code and tests).
  void Click();
  bool IsPressed() const { return pressed_ && over_; }
  // Whether a screen point (pixels, origin bottom left) lies on the button's rectangle.
  bool Contains(Vec2 screen) const;

  void Start() override { RefreshLook(); }
  void Update() override { RefreshLook(); }
  void OnDisable() override;
  void OnPointerDown() override;
  void OnPointerDrag() override;
  void OnPointerUp() override;

 private:
  Image* Target() const;
  void RefreshLook();
  std::vector<std::function<void()>> listeners_;
  bool pressed_ = false, over_ = false;
  Sprite normalSprite_;
  bool swapped_ = false;
};

}  // namespace engine
