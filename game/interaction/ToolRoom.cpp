/*
 * Finds the enabled room component of a given kind by walking the scene objects, and remembers the
 * result in the run state for the current frame only.
 */
#include "game/interaction/ToolRoom.h"

#include "engine/core/Time.h"
#include "game/RunState.h"

namespace game {

engine::Handle<engine::Component> FindToolRoom(ToolRoom::Kind kind) {
  auto& known = Run().toolRooms;
  uint64_t frame = engine::Time::FrameCount();
  if (known.frame != frame) {
    known = {};
    known.frame = frame;
  }
  const size_t k = kind == ToolRoom::Kind::WakeUp ? 0 : 1;
  // A room found and gone since (destroyed this frame) is searched for again.
  if (known.searched[k] && (!known.found[k] || known.room[k])) return known.room[k];
  engine::Handle<engine::Component> found;
  // Returning false from the visitor ends the walk at the first match.
  engine::VisitAllObjects(false, [&](const engine::SceneObject& o) {
    for (size_t i = 0; i < o.ComponentCount(); ++i) {
      engine::Component* c = o.ComponentAt(i);
      if (c->IsDestroyed() || !c->Enabled()) continue;
      // ToolRoom is not a Component, so the cast goes across to the other base of a manager class.
      if (auto* room = dynamic_cast<ToolRoom*>(c); room && room->RoomKind() == kind) {
        found = engine::Handle<engine::Component>(c);
        return false;
      }
    }
    return true;
  });
  // An empty result is recorded too, so repeated calls in a frame without such a room search only
  // once.
  known.searched[k] = true;
  known.found[k] = bool(found);
  known.room[k] = found;
  return found;
}

}  // namespace game
