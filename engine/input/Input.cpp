/*
 * Turns the pointer events queued since the last frame into polled flags and routes each one in
 * arrival order. The static getters read the Input held in currentInput and answer zero or false
 * when there is none. Flags reflect the events handled so far, so a receiver called early does not
 * yet see a later release.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

namespace {
Input* currentInput = nullptr;
}

Input::Input() : previous_(currentInput) {
  currentInput = this;
  router = [this](const PointerEvent& e) { RouteToObjects(e); };
}
Input::~Input() {
  if (currentInput == this) currentInput = previous_;
}

Input* Input::Instance() {
  return currentInput;
}

void Input::ProcessInput() {
  pressed_ = released_ = false;
  keysThisFrame_.swap(keys_);
  keys_.clear();
  std::vector<PointerEvent> events;
  // Emptying the queue first makes events pushed during routing wait for the next frame, instead
  // of growing the vector being walked.
  events.swap(queue_);
  bool multiTouch = true;
  if (Engine* e = Engine::CurrentOrNull()) multiTouch = e->GetPlatform().MultiTouch();
  for (const PointerEvent& ev : events) {
    // With multi-touch off only the first finger counts.
    if (!multiTouch && ev.finger != 0) continue;
    if (ev.finger == 0) {
      position_ = ev.position;
      if (ev.phase == PointerPhase::Down) {
        pressed_ = true;
        held_ = true;
      } else if (ev.phase == PointerPhase::Up) {
        // A Down and an Up in one frame leave pressed_ and released_ both true and held_ false.
        released_ = true;
        held_ = false;
      }
    }
    if (!router) continue;
    if (ev.finger == 0) {
      router(ev);
    } else {
      // Receivers read the position of the finger whose event they are handed.
      Vec2 primary = position_;
      position_ = ev.position;
      router(ev);
      position_ = primary;
    }
  }
}

Vec2 Input::PointerPosition() {
  return currentInput ? currentInput->position_ : Vec2{};
}
bool Input::PrimaryPressedThisFrame() {
  return currentInput && currentInput->pressed_;
}
bool Input::PrimaryReleasedThisFrame() {
  return currentInput && currentInput->released_;
}
bool Input::PrimaryHeld() {
  return currentInput && currentInput->held_;
}
bool Input::KeyPressedThisFrame(Key key) {
  if (!currentInput) return false;
  auto& k = currentInput->keysThisFrame_;
  return std::find(k.begin(), k.end(), key) != k.end();
}

}  // namespace engine
