/*
 * Decides at scene start whether the panel stays: a stored StartPolicy key closes it at once,
 * otherwise the key is written there and then, before any press. Both ways of closing go through
 * Close, where Run().isFirstTime limits the consent step.
 */
#include "game/shell/PrivacyPolicy.h"
#include "game/RunState.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "game/GameServices.h"

namespace game {

void PrivacyPolicy::Start() {
  auto& settings = engine::Engine::Current().GetSettings();
  if (settings.HasKey("StartPolicy"))
    Close();  // silently: nothing was pressed
  else
    settings.SetInt("StartPolicy", 100);  // first run: the player meets the policy
}

void PrivacyPolicy::OnDisablePolicy() {
  services::PlaySound("Clicked");
  Close();
}

void PrivacyPolicy::Close() {
  // Later runs get here from Start without a press, so advertising is started for them too.
  if (Run().isFirstTime) {
    Run().isFirstTime = false;
    engine::Engine::Current().GetSettings().SetInt("ConsentSet", 0);
    if (!services::AdsInitialized()) services::InitializeAds();
  }
  Object().SetActive(false);
}

void PrivacyPolicy::OnEnablePolicy() {
  services::PlaySound("Clicked");
  Object().SetActive(true);
}

PELLOWIN_COMPONENT(PrivacyPolicy) {
  type.Method("OnDisablePolicy", &PrivacyPolicy::OnDisablePolicy);
  type.Method("OnEnablePolicy", &PrivacyPolicy::OnEnablePolicy);
}

}  // namespace game
