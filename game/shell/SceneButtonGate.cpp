/*
 * Searches the loaded scenes for an enabled component that is also a gate and is blocking now; the
 * first one found settles the answer.
 */
#include "game/shell/SceneButtonGate.h"

#include "engine/core/SceneObject.h"

namespace game {

bool SceneButtonsBlocked() {
  bool blocked = false;
  engine::VisitAllObjects(false, [&](const engine::SceneObject& o) {
    for (size_t i = 0; i < o.ComponentCount(); ++i) {
      engine::Component* c = o.ComponentAt(i);
      if (c->IsDestroyed() || !c->Enabled()) continue;
      // The cast crosses from Component to the separate gate interface and gives null for
      // components that do not implement it.
      if (auto* gate = dynamic_cast<const SceneButtonGate*>(c);
          gate && gate->BlocksSceneButtons()) {
        blocked = true;
        return false;
      }
    }
    return true;
  });
  return blocked;
}

}  // namespace game
