#pragma once
// CleaningTarget: a crack or a dust spot of a room's close-up. It counts its own contacts, knows
// the size of the piece it belongs to, and hands the tools' trigger contacts and the taps on it
// to the room's CleaningCloseUp, which runs the step. Each room's collision component derives from
// it and says where its close-up is.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Reflect.h"
#include "game/interaction/Drag.h"

namespace game {

class CleaningCloseUp;

class CleaningTarget : public engine::Component, public engine::PointerReceiver {
 public:
  int Counter = 0;  // contacts on this target (for the log)
  int MaxTask = 0;  // steps of this target's piece: its cracks plus twice its dust spots
  engine::Handle<game::Drag> Drag;  // the fresh drag tool last given to the hammer here
  int hammerMaxTask = 0;            // cracks in the piece
  int SpongeMaxTask = 0;            // dust spots in the piece

  // The room's close-up.
  virtual CleaningCloseUp& CloseUp() const = 0;

  // A dust spot splits its box into the close-up's contact cells.
  void Awake() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerStay2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;
  void OnPointerDown() override;
};

// The scene fields every target has, for the registration of each room's collision component.
template <class T>
void RegisterCleaningTargetFields(engine::TypeBuilder<T>& type) {
  type.Field("MaxTask", &T::MaxTask);
  type.Field("hammerMaxTask", &T::hammerMaxTask);
  type.Field("SpongeMaxTask", &T::SpongeMaxTask);
}

}  // namespace game
