#pragma once
// The end of an activity and the way out of it, as every activity leaves: "UnlockScene" (the count
// of finished activities the selection's cards unlock by) raised by one where the activity counts,
// the named sound, and the next scene opened through the loading screen.
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"

namespace game {

inline constexpr float kFinishPopSeconds = 0.4f;

// The "well done" end of an activity: the fireworks (when given) burst, the sound plays, and the
// button that leads on pops into view from nothing to its own size.
void CelebrateFinish(const engine::Handle<engine::ParticleSystem>& fireworks,
                     const engine::Handle<engine::SceneObject>& button,
                     const std::string& sound = "well done");

// Raises "UnlockScene" by one; it stays at its largest value rather than wrapping over.
void RaiseUnlockCounter();

// The activity's exit: the counter raised when unlock is set, the named sound played, and
// target opened through the loading screen.
void LeaveActivity(int target, bool unlock, const std::string& sound = "play");

}  // namespace game
