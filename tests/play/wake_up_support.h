#pragma once
// The wake-up room as a player meets it (see room_support.h).
#include "game/activities/wake_up/AwakeCollision.h"
#include "game/activities/wake_up/AwakeManager.h"
#include "tests/play/room_support.h"

namespace wake_up_testing {

using engine::Handle;
using engine::SceneObject;
using engine::Vec3;

class WakeUpRoom : public room_testing::RoomGame<game::AwakeManager> {
 public:
  // On a screen of width x height pixels.
  explicit WakeUpRoom(int width = 1280, int height = 720)
      : RoomGame(game::scenes::kWakeUp, false, width, height) {}
};

}  // namespace wake_up_testing
