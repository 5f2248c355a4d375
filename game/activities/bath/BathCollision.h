#pragma once
// BathCollision: sits on every crack and dirt spot of the bath's close-ups and reacts to the
// tools through 2D triggers: the held hammer resting on a crack knocks it away over 2 s, each
// sponge contact foams a spot a quarter more and each towel contact wipes a quarter off. Every
// finished step bursts the fireworks and counts towards the piece (TaskCounter, shared by all
// targets); when the count reaches MaxTask the tools are put away and the close-up's `next`
// button appears. The decoration panel's buttons call its decoration handlers too, which reach
// the room through `manager`.
#include <initializer_list>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/activities/bath/BathManager.h"
#include "game/activities/common/RoomCleaning.h"
#include "game/interaction/Drag.h"

namespace game {

class BathCollision : public engine::Component {
 public:
  int Counter = 0;  // contacts on this target (for the log)
  int MaxTask = 0;  // steps of this target's piece: its cracks plus twice its dirt spots
 private:
  static inline int TaskCounter = 0;  // steps finished in the current piece
  // The steps the rooms share count the piece's steps here.
  template <class C>
  friend void room::FinishPieceWhenDone(C&);
  template <class C>
  friend void room::TowelContact(C&, const engine::Collider2D&);

 public:
  engine::Handle<game::Drag> Drag;  // the fresh drag tool last given to the hammer
  int SpongeMaxTask = 0;            // dirt spots in the piece
  int hammerMaxTask = 0;            // cracks in the piece
  engine::Handle<BathManager> manager;

  void Start() override { TaskCounter = 0; }
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerStay2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;

  // Decoration handlers, bound to the decoration panel's buttons.
  void FloorChange(int index);
  void WallChange(int index);
  void MatChange(int index);
  void TowelChange(int index);
  void BunnyChange(int index);
  void Tub1On();
  void Tub2On();
  void Tub3On();
  void Tub4On();
  void Toilet1On();
  void Toilet2On();
  void Toilet3On();
  void PopupsCHange(int index);

 private:
  void CrackGone(engine::Vec3 hammerHome);
  void ItemTaskStatus();
  void TubOn(engine::SceneObject& tub, bool opened,
             std::initializer_list<engine::SceneObject*> others);
  void ToiletOn(engine::SceneObject& toilet, std::initializer_list<engine::SceneObject*> others);
};

}  // namespace game
