#include "game/shell/PrivacyPolicy.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "game/shell/ShellServices.h"

namespace game {

void PrivacyPolicy::Start() {
  auto& settings = engine::Engine::Current().GetSettings();
  if (settings.HasKey("StartPolicy"))
    OnDisablePolicy();
  else
    settings.SetInt("StartPolicy", 100);  // first run: the player meets the policy
}

void PrivacyPolicy::OnDisablePolicy() {
  shell::PlaySound("Clicked");
  if (isFisrtTime) {
    isFisrtTime = false;
    engine::Engine::Current().GetSettings().SetInt("ConsentSet", 0);
    if (!shell::AdsInitialized()) shell::InitializeAds();
  }
  Object().SetActive(false);
}

void PrivacyPolicy::OnEnablePolicy() {
  shell::PlaySound("Clicked");
  Object().SetActive(true);
}

PELLOWIN_COMPONENT(PrivacyPolicy) {
  type.Method("OnDisablePolicy", &PrivacyPolicy::OnDisablePolicy);
  type.Method("OnEnablePolicy", &PrivacyPolicy::OnEnablePolicy);
}

}  // namespace game
