#pragma once
// The way out of a finished activity, as every activity leaves: "UnlockScene" (the count of
// finished activities the selection's cards unlock by) raised by one where the activity counts,
// the named sound, and the next scene opened through the loading screen.
#include <string>

namespace game {

// Raises "UnlockScene" by one; it stays at its largest value rather than wrapping over.
void RaiseUnlockCounter();

// The activity's exit: the counter raised when unlock is set, the named sound played, and
// target opened through the loading screen.
void LeaveActivity(int target, bool unlock, const std::string& sound = "play");

}  // namespace game
