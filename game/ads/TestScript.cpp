/*
 * Drives the rate popup from a component: Start requests it, two methods pass button presses on,
 * and closing it writes a log line. Without installed services each request does nothing.
 */
#include "game/ads/TestScript.h"

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "sdk/Services.h"

namespace game {

namespace {
sdk::ratepopup::RatePopup* Popup() {
  sdk::Services* s = sdk::Services::Find();
  return s ? s->RatePopup() : nullptr;
}
}  // namespace

void TestScript::Start() {
  // The callback may run after this component is gone, so it holds a handle and checks it instead
  // of capturing this.
  engine::Handle<TestScript> self(this);
  if (auto* popup = Popup())
    popup->ShowRatePopup([self] {
      if (TestScript* s = self.Get()) s->PopupClosedMethod();
    });
}

void TestScript::IncreaseCustomEvents() {
  if (auto* popup = Popup()) popup->IncreaseCustomEvents();
}

void TestScript::ForceShowPopup() {
  if (auto* popup = Popup()) popup->ForceShowRatePopup();
}

void TestScript::PopupClosedMethod() {
  engine::Log::Info("Popup Closed -> Resume Game");
}

PELLOWIN_COMPONENT(TestScript) {
  type.Method("IncreaseCustomEvents", &TestScript::IncreaseCustomEvents);
  type.Method("ForceShowPopup", &TestScript::ForceShowPopup);
  type.Method("PopupClosedMethod", &TestScript::PopupClosedMethod);
}

}  // namespace game
