#pragma once
// What the kitchens' steps share: taking a dropped ingredient from the player, the pointing hand
// put on the next object, the sprites of an accepted tool put back under the held ones, the
// pieces of a topping or a filling that grow one ten after another, and the relay that carries
// the end of an animation clip (the egg cracked, the batter mixed) to the scene's step handler.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace game::kitchen {

// Takes a dropped object from the player for good: its hold ends where the step puts it (the
// release that follows does nothing) and its collider goes off, so it can neither reach another
// target nor be picked up again. With retireTool its drag tool is switched off as well.
void Accept(engine::SceneObject& object, bool retireTool = false);

// The object's step indicator (a StepIndicator on it) shown on target, or hidden.
void PointAt(const engine::Handle<engine::SceneObject>& indicator,
             const engine::Handle<engine::SceneObject>& target);
void HideHand(const engine::Handle<engine::SceneObject>& indicator);

// The object's own sprite back on the default sorting layer, under whatever is held.
void ToDefaultLayer(engine::SceneObject& object);

// Every child of layer scales to `to` over `seconds`; byTens, starting 0.1 s in and one second
// later for each full ten pieces before it (pieces 0 to 9 together, 10 to 19 a second later ...),
// else all at once. done runs once, when the last piece has grown; a layer without pieces runs it
// at once, so a step that waits for its pieces never stalls. The tweens belong to owner.
void GrowPieces(const engine::Handle<engine::SceneObject>& layer, float to, float seconds,
                const engine::Handle<engine::Component>& owner, bool byTens,
                std::function<void()> done = {});

// ClipEventRelay: on an animated object, passes the events its clips end with ("Egg",
// "MoveOut") on to receiver, where the step that follows lives.
class ClipEventRelay : public engine::Component {
 public:
  engine::Handle<engine::SceneObject> receiver;

  void Egg() { Relay("Egg"); }
  void MoveOut() { Relay("MoveOut"); }

 private:
  void Relay(const std::string& method);
};

}  // namespace game::kitchen
