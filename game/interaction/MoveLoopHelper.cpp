/*
 * Hands an x and y movement, set through registered fields, to the engine's loop tween. Start
 * launches it unless playOnce is set; then it waits for a call to PlayTween, which is also
 * registered by name. Each call builds its options from the current field values. Separately,
 * Update clears a flag that the helpers share for the run.
 */
#include "game/interaction/MoveLoopHelper.h"

#include "engine/core/Reflect.h"
#include "engine/core/RunScoped.h"
#include "engine/core/SceneObject.h"

template <>
struct engine::EnumNames<game::MoveLoopHelper::ToTransform> {
  // Kept in the order of the enumerators' values: MoveTo is 0, MoveFrom is 1.
  static constexpr const char* const values[] = {"MoveTo", "MoveFrom"};
  static constexpr const char* const* names = values;
  static constexpr int count = 2;
};

namespace game {

void MoveLoopHelper::Start() {
  if (!playOnce) PlayTween();
}

void MoveLoopHelper::Update() {
  if (ForRun().playTweenForOnce) ForRun().playTweenForOnce = false;
}

MoveLoopHelper::RunFlags& MoveLoopHelper::ForRun() {
  return engine::RunScoped<RunFlags>();
}

void MoveLoopHelper::PlayTween() {
  const engine::LoopOptions options{EaseType, loopType, time, delay};
  const auto space = islocal ? engine::LoopSpace::Parent : engine::LoopSpace::World;
  if (toTransform == MoveFrom)
    engine::LoopTween::MoveFrom(Object(), EndPoint.XY(), options, space);
  else
    engine::LoopTween::MoveTo(Object(), EndPoint.XY(), options, space);
}

PELLOWIN_COMPONENT(MoveLoopHelper) {
  type.Field("EaseType", &MoveLoopHelper::EaseType);
  type.Field("loopType", &MoveLoopHelper::loopType);
  type.Field("toTransform", &MoveLoopHelper::toTransform);
  type.Field("EndPoint", &MoveLoopHelper::EndPoint);
  type.Field("time", &MoveLoopHelper::time);
  type.Field("delay", &MoveLoopHelper::delay);
  type.Field("playOnce", &MoveLoopHelper::playOnce);
  type.Field("islocal", &MoveLoopHelper::islocal);
  type.Method("PlayTween", &MoveLoopHelper::PlayTween);
}

}  // namespace game
