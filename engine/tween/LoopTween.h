#pragma once
// LoopTween: the looping attention tweens (a pulse, a wobble, a drift), a small second API over
// the tween engine. Each runs as a component on the object it moves: switching that component
// off, or the object, or destroying either, stops the loop for good; killing the object's
// other tweens (Tween::Kill) leaves it running.
//
//   LoopTween::ScaleTo(sponge, {1.2f, 1.2f}, {LoopEase::Linear, LoopCode::PingPong});
//   LoopTween::StopAll(sponge);
//
// Easing and loop codes are the numbers scene files store.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Reflect.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class SceneObject;

// Easing codes as scene files store them.
enum class LoopEase : int {
  InQuad = 0,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InSine,
  OutSine,
  InOutSine,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  Linear = 21,
  Spring = 22,
  InBounce,
  OutBounce,
  InOutBounce,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  Punch = 32,
};
// The engine's curve for a code; Linear for a number outside the table.
Ease ToEase(LoopEase code);

// Loop codes as scene files store them.
enum class LoopCode : int {
  None = 0,      // one run; then the tween ends and its component goes
  Loop = 1,      // each run starts again from the start
  PingPong = 2,  // each run goes back the way the last one came
  ToAndFro = 3,  // one run; the tween then stays on the object without repeating
};

// Where a move or a rotation is measured.
enum class LoopSpace { World, Parent };

struct LoopOptions {
  LoopEase ease = LoopEase::Linear;
  LoopCode loop = LoopCode::None;
  float time = 1;   // seconds of one run
  float delay = 0;  // seconds waited before every run
};

class LoopTween : public Component {
 public:
  // Local x and y scale to (or, From: starting at) scale; z is left alone.
  static Handle<LoopTween> ScaleTo(SceneObject& object, Vec2 scale, const LoopOptions& options);
  static Handle<LoopTween> ScaleFrom(SceneObject& object, Vec2 scale, const LoopOptions& options);
  // Euler angles in degrees, each the shortest way round.
  static Handle<LoopTween> RotateTo(SceneObject& object, Vec3 angles, const LoopOptions& options,
                                    LoopSpace space = LoopSpace::World);
  static Handle<LoopTween> RotateFrom(SceneObject& object, Vec3 angles, const LoopOptions& options,
                                      LoopSpace space = LoopSpace::World);
  // x and y of the position; z is left alone.
  static Handle<LoopTween> MoveTo(SceneObject& object, Vec2 point, const LoopOptions& options,
                                  LoopSpace space = LoopSpace::World);
  static Handle<LoopTween> MoveFrom(SceneObject& object, Vec2 point, const LoopOptions& options,
                                    LoopSpace space = LoopSpace::World);

  // Stops every loop on the object (what switching their components off does).
  static void StopAll(SceneObject& object);

  // Stops this loop where it is; it does not come back.
  void Stop();
  // The loop is still moving its object (a finished ToAndFro run stays, not running).
  bool Running() const { return tween_.IsActive(); }
  LoopCode Code() const { return code_; }

  void OnDisable() override { Stop(); }
  void OnDestroy() override { Stop(); }

 private:
  enum class Property { Scale, Rotation, Move };
  static Handle<LoopTween> Begin(SceneObject& object, Property property, bool from, Vec3 value,
                                 uint8_t mask, const LoopOptions& options, LoopSpace space);

  TweenHandle tween_;
  LoopCode code_ = LoopCode::None;
  bool stopped_ = false;
};

}  // namespace engine

template <>
struct engine::EnumNames<engine::LoopEase> {
  static constexpr const char* const values[] = {
      "InQuad",     "OutQuad",      "InOutQuad",  "InCubic", "OutCubic",  "InOutCubic",
      "InQuart",    "OutQuart",     "InOutQuart", "InQuint", "OutQuint",  "InOutQuint",
      "InSine",     "OutSine",      "InOutSine",  "InExpo",  "OutExpo",   "InOutExpo",
      "InCirc",     "OutCirc",      "InOutCirc",  "Linear",  "Spring",    "InBounce",
      "OutBounce",  "InOutBounce",  "InBack",     "OutBack", "InOutBack", "InElastic",
      "OutElastic", "InOutElastic", "Punch"};
  static constexpr const char* const* names = values;
  static constexpr int count = 33;
};

template <>
struct engine::EnumNames<engine::LoopCode> {
  static constexpr const char* const values[] = {"none", "loop", "pingPong", "toAndFro"};
  static constexpr const char* const* names = values;
  static constexpr int count = 4;
};
