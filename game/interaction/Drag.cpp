#include "game/interaction/Drag.h"

#include "engine/core/Reflect.h"

namespace game {

using engine::Handle;

void Drag::Start() {
  DragTool::Start();
  bathRoom = FindToolRoom(ToolRoom::Kind::Bath);
  wakeUpRoom = FindToolRoom(ToolRoom::Kind::WakeUp);
}

ToolRoom* Drag::Room(Handle<engine::Component>& h, ToolRoom::Kind kind) {
  // A tool attached at run time and switched off at once (the wake-up hammer after its last
  // crack) never starts, so its room is looked up here when start-up has not done it.
  if (!h) h = FindToolRoom(kind);
  return dynamic_cast<ToolRoom*>(&*h);  // still empty: the scene has no such room
}

void Drag::ReturnThen(void (*landed)(Drag&)) {
  Handle<Drag> self(this);
  ReturnByTween([self, landed] {
    if (self) landed(*self);
  });
}

void Drag::OriginalPos() {
  ReturnThen([](Drag& d) {
    auto hammer = d.Room(d.wakeUpRoom, ToolRoom::Kind::WakeUp)->HammerTool();
    drag::SetFirstCollider(*hammer, true);
    hammer->transform.SetLocalScale(kHammerRestScale);
    d.FinishReturn();
  });
}

void Drag::OriginalPosBath() {
  ReturnThen([](Drag& d) {
    drag::SetFirstCollider(*d.Room(d.bathRoom, ToolRoom::Kind::Bath)->HammerTool(), true);
    d.FinishReturn();
  });
}

void Drag::OriginalPosTowel() {
  ReturnThen([](Drag& d) {
    drag::SetFirstCollider(*d.Room(d.bathRoom, ToolRoom::Kind::Bath)->TowelTool(), false);
    d.FinishReturn();
  });
}

PELLOWIN_COMPONENT(Drag) {
  RegisterDragToolFields(type);
  type.Field("isWorking", &Drag::isWorking);
  type.Field("Matcher", &Drag::Matcher);
  type.Method("OriginalPos", &Drag::OriginalPos);
  type.Method("OriginalPosBath", &Drag::OriginalPosBath);
  type.Method("OriginalPosTowel", &Drag::OriginalPosTowel);
}

}  // namespace game
