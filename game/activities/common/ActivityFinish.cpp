#include "game/activities/common/ActivityFinish.h"

#include <limits>

#include "engine/core/Engine.h"
#include "game/GameServices.h"

namespace game {

void RaiseUnlockCounter() {
  auto& settings = engine::Engine::Current().GetSettings();
  int finished = settings.GetInt("UnlockScene", 0);
  if (finished < std::numeric_limits<int>::max()) settings.SetInt("UnlockScene", finished + 1);
}

void LeaveActivity(int target, bool unlock, const std::string& sound) {
  if (unlock) RaiseUnlockCounter();
  services::PlaySound(sound);
  OpenThroughLoading(target);
}

}  // namespace game
