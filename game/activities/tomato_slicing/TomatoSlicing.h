#pragma once
// TomatoSlicing: build index 13, the vegetable slicing game, on the scene object named
// "Cutting". Vegetables are thrown up from below at random moments; the child slices them with
// a swipe, and every slice fills the bar a little. Once the bar is full, the next slice ends the
// game: no more throws, the blade rests, a cheer plays and the replay button slides in, which
// leads back to the dressing room.
//
// Each slice adds the same step to the bar (a sixtieth), whatever the frame rate, so the same
// number of slices fills it on every device.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

namespace game {

class TomatoSlicing : public engine::Component {
 public:
  static constexpr int kSlicesToFill = 60;
  static constexpr float kReplaySlideSeconds = 1;
  static constexpr engine::Vec3 kReplayAt{5.29f, -1.12f, 0};
  static constexpr int kCheers = 13;      // sources "A1" to "A13"
  static constexpr int kCheerBursts = 8;  // particle systems "Particle1" to "Particle8"

  engine::Handle<engine::SceneObject> bar;        // carries the Image whose fill is the progress
  engine::Handle<engine::SceneObject> blade;      // carries Blade
  engine::Handle<engine::SceneObject> spawner;    // carries TomatoSpawner
  engine::Handle<engine::SceneObject> replayBtn;  // carries a box collider and Reload
  engine::Handle<engine::SceneObject> hint;       // the swiping hand, until the first slice
  bool isCalled = false;                          // the game is stopped

  void Start() override;
  // Starts (or starts again) throwing and cutting.
  void StartRound();
  // One slice: the bar fills by one step; a slice once it is full ends the game.
  void barFilling();
  // A random cheer: one of the spoken cheers, the "task" chime and one of the bursts.
  void Cheer();

  float Progress() const;

 private:
  void Stop();
};

}  // namespace game
