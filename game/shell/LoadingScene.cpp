/*
 * Runs the bar as two chained tweens: Start begins the first half, its completion calls
 * CompleteLoading, and the completion of that half opens the scene stored in Run().sceneInd. From
 * then on opening_ holds the index asked for and Update watches it. If this scene is still running
 * with no load pending, the request was refused and the scene given by WayBack is tried instead.
 */
#include "game/shell/LoadingScene.h"
#include "game/RunState.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/tween/Tween.h"
#include "game/GameServices.h"
#include "game/SceneTable.h"
#include "game/shell/SceneFlow.h"

namespace game {

void LoadingScene::Start() {
  auto& platform = engine::Engine::Current().GetPlatform();
  if (platform.Reachability() != engine::NetworkReachability::NotReachable)
    loadingAd->SetText("LOADING AD...");
  ReportSceneStart(scenes::kLoading);
  FillBarFilling();
  services::ShowBanner();
}

void LoadingScene::FillBarFilling() {
  fillBar->fillAmount = 0;
  engine::Handle<LoadingScene> self(this);
  engine::Tween::Fill(fillBar, 0.5f, kHalfSeconds)
      .SetEase(engine::Ease::Linear)
      .SetOwner(self)
      .OnComplete([self] {
        if (!self) return;
        services::ShowInterstitial();
        // The second half does not wait for the advertisement to close.
        self->CompleteLoading();
      });
}

void LoadingScene::CompleteLoading() {
  engine::Handle<LoadingScene> self(this);
  engine::Tween::Fill(fillBar, 1.0f, kHalfSeconds)
      .SetEase(engine::Ease::Linear)
      .SetOwner(self)
      .OnComplete([self] {
        if (!self) return;
        // Read only now that the bar is full, so a target stored while it was filling is the one
        // opened.
        int target = Run().sceneInd;
        if (target == scenes::kLoading) {
          // Only a caller's mistake stores 1: the loading screen would open itself for ever.
          engine::Log::Error("The loading screen was asked to open itself; opening the main menu");
          target = scenes::kMainMenu;
        }
        // An index with no table row is treated like a scene that does not keep the banner.
        const SceneRow* row = FindScene(target);
        if (!row || !row->keepsBanner) {
          services::HideBanner();
          engine::Log::Info(" Opening " + std::to_string(target));
        }
        self->opening_ = target;
        OpenScene(target);
      });
}

// The order of the tests matters: a selection card wins over the scene's kind, so an activity with
// its own card leads back to the selection and one without leads to the kitchen chooser. The
// answer is -1 for the main menu itself and for an index with no table row.
int LoadingScene::WayBack(int target) {
  const SceneRow* row = FindScene(target);
  if (!row || target == scenes::kMainMenu) return -1;
  if (!row->selectionCard.empty()) return scenes::kSelection;
  if (row->kind == SceneKind::Activity || row->kind == SceneKind::MiniGame) return scenes::kKitchen;
  if (target == scenes::kKitchen) return scenes::kSelection;
  return scenes::kMainMenu;
}

void LoadingScene::Update() {
  // A load that worked has taken this scene down by now; one that was refused left it running.
  if (opening_ < 0 || engine::Engine::Current().Scenes().HasPending()) return;
  int failed = opening_;
  // The fallback is watched in the same way, so if it is refused too, a later frame steps back
  // from it in turn; -1 makes Update idle again.
  opening_ = WayBack(failed);
  if (opening_ < 0) {
    engine::Log::Error("Scene " + std::to_string(failed) +
                       " cannot be opened and there is nowhere to go back to");
    return;
  }
  engine::Log::Error("Scene " + std::to_string(failed) + " cannot be opened; going back to " +
                     std::to_string(opening_));
  OpenScene(opening_);
}

PELLOWIN_COMPONENT(LoadingScene) {
  type.Field("fillBar", &LoadingScene::fillBar);
  type.Field("loadingAd", &LoadingScene::loadingAd);
  type.Method("FillBarFilling", &LoadingScene::FillBarFilling);
  type.Method("CompleteLoading", &LoadingScene::CompleteLoading);
}

}  // namespace game
