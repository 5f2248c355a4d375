/*
 * Runs a row of activity cards with one in the centre. Start works out from the saved UnlockScene
 * count which cards are open, lets SuggestedChoice pick one and slides it in; Movenext then steps
 * to a neighbour. They share counter, the position of the centred card, which OpenActivity also
 * records in Run().cardsOpened for the next suggestion. UnlockScene enables a card's button by the
 * same threshold test, and LockedLook follows that button.
 */
#include "game/shell/Selection.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/tween/Tween.h"
#include "game/GameServices.h"
#include "game/RunState.h"
#include "game/shell/SceneFlow.h"

namespace game {

// Tries the preferred choice, then the first open one not yet opened, then the next open one after
// the last opened, wrapping round. With 0, 1 and 3 open out of four and opened in the order 0, 3,
// 1, the search starts after 1, skips 2 and gives 3. When nothing is open the result is still 0,
// so it does not prove that choice 0 exists or is open.
int SuggestedChoice(const std::vector<bool>& open, const std::vector<int>& opened,
                    int preferred) {
  const int count = int(open.size());
  auto isOpen = [&](int i) { return i >= 0 && i < count && open[size_t(i)]; };
  auto wasOpened = [&](int i) { return std::find(opened.begin(), opened.end(), i) != opened.end(); };
  if (isOpen(preferred) && !wasOpened(preferred)) return preferred;
  for (int i = 0; i < count; ++i)
    if (isOpen(i) && !wasOpened(i)) return i;
  const int last = opened.empty() ? -1 : opened.back();
  // The final step comes back to the last opened choice itself, so a single open choice is
  // suggested again.
  for (int step = 1; step <= count; ++step)
    if (int i = ((last + step) % count + count) % count; isOpen(i)) return i;
  return 0;
}

void Selection::Start() {
  services::OfferRatePopup();
  // The card just unlocked is the one whose threshold the count of finished activities has
  // just reached.
  const int finished = engine::Engine::Current().GetSettings().GetInt("UnlockScene", 0);
  std::vector<bool> open;
  int justUnlocked = -1;
  for (size_t i = 0; i < Scenes.size(); ++i) {
    auto lock = Scenes[i]->GetComponentInChildren<UnlockScene>();
    const int threshold = lock ? lock->myUnlockInd : 0;
    open.push_back(threshold <= finished);
    // With thresholds 0, 2 and 4, a count of 2 marks card 1 and a count of 3 marks none. A count
    // of 0 is left out so that cards open from the beginning do not pass for new ones.
    if (finished > 0 && threshold == finished && justUnlocked < 0) justUnlocked = int(i);
  }
  counter = SuggestedChoice(open, Run().cardsOpened, justUnlocked);
  for (size_t i = 0; i < Scenes.size(); ++i) {
    // Cards before the chosen one wait on the left, where Movenext would have sent them, so
    // Previous brings them in from that side.
    if (int(i) < counter) Scenes[i]->transform.SetPosition({-kOffScreenX, 0, 0});
    if (auto look = Scenes[i]->GetComponentInChildren<LockedLook>())
      look->pointing = int(i) == counter;
  }
  previous->interactable = counter > 0;
  next->interactable = counter < int(Scenes.size()) - 1;
  // The handle is kept so that Movenext can stop this slide; otherwise a quick press would leave
  // two tweens moving the same card.
  slideIn_ = engine::Tween::Move(Scenes.at(size_t(counter)), {0, 0, 0}, 1.0f);
  ReportSceneStart(scenes::kSelection);
}

void Selection::Movenext(bool moveNext) {
  const int count = int(Scenes.size());
  if (moveNext ? counter + 1 < count : counter >= 1) {
    services::PlaySound("Clicked");
    slideIn_.Kill();
    // Both buttons stay off until the incoming card arrives, so a second press on them cannot
    // start an overlapping slide.
    next->interactable = false;
    previous->interactable = false;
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
    // Changed as the slide starts, so the end-of-row tests in its completion see the new position.
    counter = coming;
  }
  engine::Log::Info(std::to_string(counter));
}

void Selection::OpenActivity(int buildIndex) {
  services::PlaySound("selection");
  // Stores the card's position, not the build index, because SuggestedChoice compares positions.
  Run().cardsOpened.push_back(counter);
  OpenThroughLoading(buildIndex);
}

void UnlockScene::Start() {
  int finished = engine::Engine::Current().GetSettings().GetInt("UnlockScene", 0);
  // This only switches the button on, so a locked card relies on the scene having it off.
  if (finished >= myUnlockInd) GetComponent<engine::Button>()->interactable = true;
}

// The marks are compared with the button's state on each update, and SetActive is called only when
// one differs.
void LockedLook::Update() {
  const bool open = GetComponent<engine::Button>()->interactable;
  if (lockMark->ActiveSelf() == open) lockMark->SetActive(!open);
  if (openMark && openMark->ActiveSelf() != (open && pointing))
    openMark->SetActive(open && pointing);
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
  type.Field("pointing", &LockedLook::pointing);
}

}  // namespace game
