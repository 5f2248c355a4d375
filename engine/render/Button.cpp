/*
 * Tracks a press from pointer down to pointer up and turns it into a click if the pointer is still
 * over the button at release. pressed_ says a press is under way and over_ whether the pointer was
 * last on the button. RefreshLook derives tint and sprite from both, and since Update calls it
 * too, a changed colour or interactable shows without further calls.
 */
#include "engine/render/Button.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/RectTransform.h"

namespace engine {

PELLOWIN_COMPONENT(Button) {
  type.Field("interactable", &Button::interactable);
  type.Field("targetGraphic", &Button::targetGraphic);
  type.Field("normalColor", &Button::normalColor);
  type.Field("pressedColor", &Button::pressedColor);
  type.Field("disabledColor", &Button::disabledColor);
  type.Field("pressedSprite", &Button::pressedSprite);
  type.Field("onClick", &Button::onClick);
  type.Method("Click", &Button::Click);
}

// May be null when neither image exists; the button then works without a look.
Image* Button::Target() const {
  if (Image* i = targetGraphic.Get()) return i;
  return Object().GetComponent<Image>().Get();
}

bool Button::Contains(Vec2 screen) const {
  Camera* cam = Camera::Main();
  if (!cam) return false;
  Vec3 world = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
  Vec3 local = GetTransform().InverseTransformPoint(world);
  Image* image = Object().GetComponent<Image>().Get();
  // The press area is the image on the button's own object, even when targetGraphic points
  // elsewhere.
  Rect r = image ? image->LocalRect() : UiLocalRect(Object(), {});
  return local.x >= r.x && local.x <= r.x + r.width && local.y >= r.y && local.y <= r.y + r.height;
}

void Button::Click() {
  // Copies, so a handler that changes the button's calls does not disturb this click.
  auto calls = onClick;
  for (const MethodRef& m : calls)
    m.Invoke();
  auto listeners = listeners_;
  for (auto& l : listeners)
    l();
}

void Button::OnPointerDown() {
  if (!interactable) return;
  pressed_ = true;
  over_ = true;
  RefreshLook();
}

void Button::OnPointerDrag() {
  if (!pressed_) return;
  over_ = Contains(Input::PointerPosition());
  RefreshLook();
}

void Button::OnPointerUp() {
  if (!pressed_) return;
  // Settled before the state is cleared, and Click runs last, so handlers find the button already
  // released.
  bool click = interactable && Contains(Input::PointerPosition());
  pressed_ = over_ = false;
  RefreshLook();
  if (click) Click();
}

void Button::OnDisable() {
  pressed_ = over_ = false;
  RefreshLook();
}

void Button::RefreshLook() {
  Image* image = Target();
  if (!image) return;
  bool down = pressed_ && over_ && interactable;
  image->tint = !interactable ? disabledColor : down ? pressedColor : normalColor;
  if (pressedSprite) {
    // swapped_ lets the normal sprite be saved once per press; saving on each refresh would store
    // pressedSprite as the normal one.
    if (down && !swapped_) {
      normalSprite_ = image->sprite;
      image->sprite = pressedSprite;
      swapped_ = true;
    } else if (!down && swapped_) {
      image->sprite = normalSprite_;
      swapped_ = false;
    }
  }
}

}  // namespace engine
