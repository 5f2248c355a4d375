#pragma once
// LoadingScene: the loading screen between scenes. It shows the banner, fills its bar to half in
// 2 s, asks for an interstitial, fills the rest in 2 s, hides the banner for activity scenes and
// opens the stored target. Callers store the target in sceneInd first (see SceneFlow.h).
#include "engine/core/Component.h"

namespace game {

class LoadingScene : public engine::Component {
 public:
  // The build index opened when the bar is full. Lives for the whole run; only callers write it.
  static inline int sceneInd = 0;
};

}  // namespace game
