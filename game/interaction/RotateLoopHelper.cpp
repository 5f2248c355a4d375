/*
 * Builds the loop options from the scene's fields and starts a looping rotation of the object,
 * from Start or through the PlayTween method registered by name.
 */
#include "game/interaction/RotateLoopHelper.h"

#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"

// Indexed by enum value: 0 gives RotateTo, 1 gives RotateFrom.
template <>
struct engine::EnumNames<game::RotateLoopHelper::ToTransform> {
  static constexpr const char* const values[] = {"RotateTo", "RotateFrom"};
  static constexpr const char* const* names = values;
  static constexpr int count = 2;
};

namespace game {

void RotateLoopHelper::PlayTween() {
  const engine::LoopOptions options{EaseType, loopType, time, delay};
  // All three Euler angles are passed on, unlike the move and scale helpers, which pass only x and
  // y.
  if (toTransform == RotateFrom)
    engine::LoopTween::RotateFrom(Object(), EndingRotation, options);
  else
    engine::LoopTween::RotateTo(Object(), EndingRotation, options);
}

PELLOWIN_COMPONENT(RotateLoopHelper) {
  type.Field("EaseType", &RotateLoopHelper::EaseType);
  type.Field("loopType", &RotateLoopHelper::loopType);
  type.Field("toTransform", &RotateLoopHelper::toTransform);
  type.Field("EndingRotation", &RotateLoopHelper::EndingRotation);
  type.Field("time", &RotateLoopHelper::time);
  type.Field("delay", &RotateLoopHelper::delay);
  type.Method("PlayTween", &RotateLoopHelper::PlayTween);
}

}  // namespace game
