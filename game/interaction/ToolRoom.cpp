#include "game/interaction/ToolRoom.h"

#include <cstdint>

#include "engine/core/RunScoped.h"
#include "engine/core/Time.h"

namespace game {

namespace {

// The answers in the frame they were asked in: every drag tool of a scene asks as it starts,
// and each asking would otherwise search the whole scene.
struct ToolRoomCache : engine::System {
  uint64_t frame = UINT64_MAX;
  bool searched[2] = {false, false};
  bool found[2] = {false, false};
  engine::Handle<engine::Component> room[2];
};

}  // namespace

engine::Handle<engine::Component> FindToolRoom(ToolRoom::Kind kind) {
  auto& known = engine::RunScoped<ToolRoomCache>();
  uint64_t frame = engine::Time::FrameCount();
  if (known.frame != frame) {
    known = {};
    known.frame = frame;
  }
  const size_t k = kind == ToolRoom::Kind::WakeUp ? 0 : 1;
  // A room found and gone since (destroyed this frame) is searched for again.
  if (known.searched[k] && (!known.found[k] || known.room[k])) return known.room[k];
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
  known.searched[k] = true;
  known.found[k] = bool(found);
  known.room[k] = found;
  return found;
}

}  // namespace game
