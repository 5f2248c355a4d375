#pragma once
// The bath as a player meets it (see room_support.h), with the germs dragged onto their slots.
#include "game/activities/bath/BathCollision.h"
#include "game/activities/bath/BathManager.h"
#include "tests/play/room_support.h"

namespace bath_testing {

using engine::Handle;
using engine::SceneObject;
using engine::Vec3;

class Bath : public room_testing::RoomGame<game::BathManager> {
 public:
  explicit Bath(bool viaSelection = false) : RoomGame(game::scenes::kBath, viaSelection) {}

  // A germ picked up and carried onto a point in one step; released there unless `keepHeld`.
  void Carry(const SceneObject& germ, Vec3 to, bool keepHeld = false) {
    PressAt(germ);
    MoveTo(to);
    Frames(3);
    if (!keepHeld) ReleaseAt(to);
  }

  // Every germ carried onto its own slot and let go there.
  void PlaceAllGerms() {
    game::BathManager& m = M();
    for (size_t j = 0; j < m.Germs.size(); ++j)
      Carry(*m.Germs[j], Middle(*m.Shadows[j]));
    Frames(2);
  }
};

}  // namespace bath_testing
