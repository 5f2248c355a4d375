/*
 * Shared endings for activities: one function pops in the button that leads on, another leaves
 * through the loading screen, raising the saved unlock counter first if asked.
 */
#include "game/activities/common/ActivityFinish.h"

#include <limits>

#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"
#include "game/GameServices.h"

namespace game {

void CelebrateFinish(const engine::Handle<engine::ParticleSystem>& fireworks,
                     const engine::Handle<engine::SceneObject>& button, const std::string& sound) {
  if (fireworks) fireworks->Play();
  services::PlaySound(sound);
  // The full size is read before it is zeroed, as it is the tween's target.
  engine::Vec3 size = button->transform.LocalScale();
  button->transform.SetLocalScale(0);
  button->SetActive(true);
  engine::Tween::Scale(button, size, kFinishPopSeconds).SetEase(engine::Ease::OutBack);
}

void RaiseUnlockCounter() {
  auto& settings = engine::Engine::Current().GetSettings();
  int finished = settings.GetInt("UnlockScene", 0);
  // Stops at the largest int, where adding one would overflow.
  if (finished < std::numeric_limits<int>::max()) settings.SetInt("UnlockScene", finished + 1);
}

void LeaveActivity(int target, bool unlock, const std::string& sound) {
  if (unlock) RaiseUnlockCounter();
  services::PlaySound(sound);
  OpenThroughLoading(target);
}

}  // namespace game
