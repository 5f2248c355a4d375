#pragma once
// AwakeCollision: sits on every crack and dust spot of the wake-up room's close-ups and reacts
// to the tools through 2D triggers: the held hammer resting on a crack knocks it away over 2 s,
// each sponge contact foams a dust spot a quarter more and each towel contact wipes a quarter
// off. Every finished step bursts the fireworks and counts towards the piece (TaskCounter,
// shared by all targets); when the count reaches MaxTask the tools are put away and the
// close-up's `next` button appears. The decoration panel's buttons call its decoration
// handlers too, which reach the room through `manager`.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/activities/wake_up/AwakeManager.h"
#include "game/interaction/Drag.h"

namespace game {

class AwakeCollision : public engine::Component {
 public:
  int Counter = 0;  // contacts on this target (for the log)
  int MaxTask = 0;  // steps of this target's piece: its cracks plus twice its dust spots
  static inline int TaskCounter = 0;  // steps finished in the current piece
  engine::Handle<game::Drag> Drag;    // the fresh drag tool last given to the hammer
  engine::Handle<AwakeManager> manager;
  int hammerMaxTask = 0;  // cracks in the piece
  int SpongeMaxTask = 0;  // dust spots in the piece

  void Start() override { TaskCounter = 0; }
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerStay2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;

  // Decoration handlers, bound to the decoration panel's buttons.
  void FloorChange(int index);
  void WallChange(int index);
  void FrameChange(int index);
  void MatChange(int index);
  void Rack1On();
  void Rack2On();
  void Side1TableOn();
  void SideTable2On();
  void Bed1On();  // stands the second bed in the room (the first bed button shows bed 2)
  void Bed2On();  // and this one the first
  void Bed3On();
  void PopupsCHange(int index);

 private:
  void CrackGone(engine::Vec3 hammerHome);
  void ItemTaskStatus();
};

}  // namespace game
