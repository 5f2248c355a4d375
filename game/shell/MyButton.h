#pragma once
// MyButton: a scene object that calls a handler by name when pressed (furniture in the room
// scenes, the stove switch). The object needs a collider or a pointer hit area. While an open
// panel covers it (the settings overlay's panel, a room's decoration or close-up panel: each a
// modal layer) the press does not reach it, and a press handed to it in code is ignored too.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace game {

class MyButton : public engine::Component, public engine::PointerReceiver {
 public:
  engine::Handle<engine::SceneObject> targetObject;
  std::string methodName;
  int parameterInt = -1;  // -1: the handler is called without an argument

  void OnPointerDown() override;
};

}  // namespace game
