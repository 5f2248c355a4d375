/*
 * Builds the loop options from the scene's fields and starts a looping scale of the object, from
 * Start or through the PlayTween method registered by name.
 */
#include "game/interaction/ScaleLoopHelper.h"

#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"

// Indexed by enum value, so a new enumerator needs its name at the same place and a higher count.
template <>
struct engine::EnumNames<game::ScaleLoopHelper::ToTransform> {
  static constexpr const char* const values[] = {"ScaleTo", "ScaleFrom"};
  static constexpr const char* const* names = values;
  static constexpr int count = 2;
};

namespace game {

void ScaleLoopHelper::PlayTween() {
  const engine::LoopOptions options{EaseType, loopType, time, delay};
  // Only x and y are passed on; the z of EndPoint has no effect here.
  if (toTransform == ScaleFrom)
    engine::LoopTween::ScaleFrom(Object(), EndPoint.XY(), options);
  else
    engine::LoopTween::ScaleTo(Object(), EndPoint.XY(), options);
}

PELLOWIN_COMPONENT(ScaleLoopHelper) {
  type.Field("EaseType", &ScaleLoopHelper::EaseType);
  type.Field("loopType", &ScaleLoopHelper::loopType);
  type.Field("toTransform", &ScaleLoopHelper::toTransform);
  type.Field("EndPoint", &ScaleLoopHelper::EndPoint);
  type.Field("time", &ScaleLoopHelper::time);
  type.Field("delay", &ScaleLoopHelper::delay);
  type.Method("PlayTween", &ScaleLoopHelper::PlayTween);
}

}  // namespace game
