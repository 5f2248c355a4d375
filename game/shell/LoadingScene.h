#pragma once
// LoadingScene: the loading screen between scenes. It shows the banner, fills its bar to half in
// 2 s, asks for an interstitial, fills the rest in 2 s, hides the banner for activity scenes and
// opens the stored target. Callers store the target in sceneInd first (see SceneFlow.h). A
// target that cannot be opened (a broken scene file) is logged and the child is led back to
// where it came from (the selection, the kitchen chooser, or the main menu), never left here.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"

namespace game {

class LoadingScene : public engine::Component {
 public:
  static constexpr float kHalfSeconds = 2;

  // The build index opened when the bar is full. Lives for the whole run; only callers write it.

  engine::Handle<engine::Image> fillBar;
  engine::Handle<engine::Text> loadingAd;  // "LOADING AD..." when the network is there

  void Start() override;
  void FillBarFilling();   // first half, then the interstitial, then the second half
  void CompleteLoading();  // second half, then the target
  void Update() override;

  // Where a child goes when target cannot be opened: back to the screen that leads to it.
  static int WayBack(int target);

 private:
  int opening_ = -1;  // the scene asked for at the end of the bar; still here next frame: refused
};

}  // namespace game
