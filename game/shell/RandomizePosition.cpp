#include "game/shell/RandomizePosition.h"

#include <utility>

#include "engine/core/Random.h"
#include "engine/core/Reflect.h"

namespace game {

void RandomizePosition::Start() {
  const int n = int(toys.size());
  for (int i = 0; i < n; ++i) {
    int j = engine::Random::RangeInclusive(i, n - 1);
    std::swap(toys[i], toys[j]);
  }
  // Too few slots is a set-up error: at() throws, and the engine logs it.
  for (int i = 0; i < n; ++i)
    toys[i]->transform.SetPosition({positionX.at(i), positionY.at(i), 0});
}

PELLOWIN_COMPONENT(RandomizePosition) {
  type.Field("toys", &RandomizePosition::toys);
  type.Field("positionX", &RandomizePosition::positionX);
  type.Field("positionY", &RandomizePosition::positionY);
}

}  // namespace game
