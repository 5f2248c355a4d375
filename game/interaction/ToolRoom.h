#pragma once
// ToolRoom: a room-care scene's manager (the wake-up room, the bath) as its drag tools see it.
// The tools' return operations re-arm the room's hammer or disarm its towel when they land, so
// they need to know which room they are in and where its tools are; the managers implement this
// and the tools find them in the scene when they start, without depending on the activities.
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace game {

class ToolRoom {
 public:
  enum class Kind { WakeUp, Bath };

  virtual ~ToolRoom() = default;
  virtual Kind RoomKind() const = 0;
  virtual engine::Handle<engine::SceneObject> HammerTool() const = 0;
  virtual engine::Handle<engine::SceneObject> TowelTool() const = 0;
};

// The enabled component of a loaded scene that is the room of that kind, or empty.
engine::Handle<engine::Component> FindToolRoom(ToolRoom::Kind kind);

}  // namespace game
