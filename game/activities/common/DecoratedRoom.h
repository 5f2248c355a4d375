#pragma once
// DecoratedRoom: what the rooms (the wake-up room, the bath) share. The floor, wall and mat
// pictures the decoration panel switches, the panel and the close-up, the come-back button, and
// the tools of the close-up as the drag tools find them (ToolRoom). Each room's manager adds its
// own pictures, furniture and steps.
//
// RoomTarget: the room's collision component (on the cracks and spots of the close-ups, and on
// the decoration panel, whose buttons call its handlers): the shared choices, handed to the room.
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/activities/common/CleaningCloseUp.h"
#include "game/activities/common/CleaningTarget.h"
#include "game/activities/common/DecorationPanel.h"
#include "game/interaction/ToolRoom.h"

namespace game {

class DecoratedRoom : public engine::Component, public ToolRoom {
 public:
  template <class T>
  using H = engine::Handle<T>;
  using ObjectRef = engine::Handle<engine::SceneObject>;
  using ObjectList = std::vector<ObjectRef>;

  H<engine::SpriteRenderer> FloorRenderer;
  std::vector<engine::Sprite> Floors;
  H<engine::SpriteRenderer> WallRenderer;
  std::vector<engine::Sprite> Walls;
  H<engine::SpriteRenderer> MatRenderer;  // switched on at the first choice
  std::vector<engine::Sprite> Mats;
  H<DecorationPanel> decoration;
  H<CleaningCloseUp> cleaning;

  void Comeback() { decoration->Comeback(); }

  // ToolRoom
  ObjectRef HammerTool() const override { return cleaning->hammer; }
  ObjectRef TowelTool() const override { return cleaning->towel; }

  // The fields and handlers above under the names the scene files give them.
  template <class R>
  static void RegisterRoom(engine::TypeBuilder<R>& type) {
    type.Field("FloorRenderer", &DecoratedRoom::FloorRenderer);
    type.Field("Floors", &DecoratedRoom::Floors);
    type.Field("WallRenderer", &DecoratedRoom::WallRenderer);
    type.Field("Walls", &DecoratedRoom::Walls);
    type.Field("MatRenderer", &DecoratedRoom::MatRenderer);
    type.Field("Mats", &DecoratedRoom::Mats);
    type.Field("decoration", &DecoratedRoom::decoration);
    type.Field("cleaning", &DecoratedRoom::cleaning);
    type.Method("Comeback", &DecoratedRoom::Comeback);
  }
};

class RoomTarget : public CleaningTarget {
 public:
  virtual DecoratedRoom& Room() const = 0;
  CleaningCloseUp& CloseUp() const override { return *Room().cleaning; }

  // The decoration panel's buttons: a floor, a wall or a mat by its number, and a category.
  void FloorChange(int index);
  void WallChange(int index);
  void MatChange(int index);
  void PopUpsChange(int index);

  template <class T>
  static void RegisterRoomTarget(engine::TypeBuilder<T>& type) {
    RegisterCleaningTargetFields(type);
    type.Method("FloorChange", &RoomTarget::FloorChange);
    type.Method("WallChange", &RoomTarget::WallChange);
    type.Method("MatChange", &RoomTarget::MatChange);
    type.Method("PopUpsChange", &RoomTarget::PopUpsChange);
  }
};

}  // namespace game
