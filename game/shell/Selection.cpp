/*
 * Slides activity cards one at a time and opens the chosen one through the loading screen, while
 * two small components handle locked buttons. Movenext updates counter at once but keeps both
 * arrows off until the incoming card arrives. UnlockScene enables a button from the saved count,
 * and LockedLook follows that button's state to swap the marks.
 */
#include "game/shell/Selection.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/tween/Tween.h"
#include "game/GameServices.h"
#include "game/shell/SceneFlow.h"

namespace game {

void Selection::Start() {
  services::OfferRatePopup();
  // at() throws on an empty list, so the carousel needs at least one card.
  slideIn_ = engine::Tween::Move(Scenes.at(0), {0, 0, 0}, 1.0f);
  ReportSceneStart(scenes::kSelection);
}

void Selection::Movenext(bool moveNext) {
  const int count = int(Scenes.size());
  // With 4 cards, Next works from counter 0 to 2 and Previous from 1 to 3; at either end nothing
  // slides.
  if (moveNext ? counter + 1 < count : counter >= 1) {
    services::PlaySound("Clicked");
    slideIn_.Kill();
    // Both arrows stay off during the slide, so a second press cannot start moving cards that are
    // still under way.
    next->interactable = false;
    previous->interactable = false;
    // Next sends the current card to x -15, Previous to 15; the coming card slides in from
    // wherever it stands.
    const float away = moveNext ? -kOffScreenX : kOffScreenX;
    const int coming = moveNext ? counter + 1 : counter - 1;
    engine::Tween::Move(Scenes[size_t(counter)], {away, 0, 0}, kSlideSeconds)
        .SetEase(engine::Ease::Linear);
    engine::Handle<Selection> self(this);
    engine::Tween::Move(Scenes[size_t(coming)], {0, 0, 0}, kSlideSeconds)
        .SetEase(engine::Ease::Linear)
        .SetOwner(self)
        .OnComplete([self, moveNext] {
          if (!self) return;
          self->next->interactable = true;
          self->previous->interactable = true;
          // The end of the row: the button that would lead past it stays off.
          if (moveNext)
            self->next->interactable = self->counter != int(self->Scenes.size()) - 1;
          else
            self->previous->interactable = self->counter != 0;
        });
    // Set while the slide is still running, so the completion callback compares the new card's
    // index with the ends of the row.
    counter = coming;
  }
  engine::Log::Info(std::to_string(counter));
}

void Selection::OpenActivity(int buildIndex) {
  services::PlaySound("selection");
  OpenThroughLoading(buildIndex);
}

void UnlockScene::Start() {
  int finished = engine::Engine::Current().GetSettings().GetInt("UnlockScene", 0);
  // This only switches the button on; below the threshold it keeps the state set in the scene.
  // With myUnlockInd 3, a stored 2 leaves it alone and 3 or more enables it.
  if (finished >= myUnlockInd) GetComponent<engine::Button>()->interactable = true;
}

void LockedLook::Update() {
  const bool open = GetComponent<engine::Button>()->interactable;
  // The marks are compared with the button first, so SetActive is called only when the state has
  // changed and not every frame.
  if (lockMark->ActiveSelf() == open) lockMark->SetActive(!open);
  if (openMark && openMark->ActiveSelf() != open) openMark->SetActive(open);
}

PELLOWIN_COMPONENT(Selection) {
  type.Field("Scenes", &Selection::Scenes);
  type.Field("next", &Selection::next);
  type.Field("previous", &Selection::previous);
  type.Field("counter", &Selection::counter);
  // Buttons pass 1 for Next and 0 for Previous.
  type.Method("Movenext", &Selection::MovenextBtn);
  // Each card's button opens the scene whose row names the card's method (DressUp, Cooking,
  // BathScene, AwakeScene).
  for (const SceneRow& row : SceneTable())
    if (!row.selectionCard.empty())
      type.BoundMethod(row.selectionCard,
                       [index = row.index](Selection& s) { s.OpenActivity(index); });
}
PELLOWIN_COMPONENT(UnlockScene) {
  type.Field("myUnlockInd", &UnlockScene::myUnlockInd);
}
PELLOWIN_COMPONENT(LockedLook) {
  type.Field("lockMark", &LockedLook::lockMark);
  type.Field("openMark", &LockedLook::openMark);
}

}  // namespace game
