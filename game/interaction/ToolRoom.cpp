#include "game/interaction/ToolRoom.h"

namespace game {

engine::Handle<engine::Component> FindToolRoom(ToolRoom::Kind kind) {
  engine::Handle<engine::Component> found;
  engine::VisitAllObjects(false, [&](const engine::SceneObject& o) {
    for (size_t i = 0; i < o.ComponentCount(); ++i) {
      engine::Component* c = o.ComponentAt(i);
      if (c->IsDestroyed() || !c->Enabled()) continue;
      if (auto* room = dynamic_cast<ToolRoom*>(c); room && room->RoomKind() == kind) {
        found = engine::Handle<engine::Component>(c);
        return false;
      }
    }
    return true;
  });
  return found;
}

}  // namespace game
