/*
 * Moves the pointing hand once, as the scene wakes, to the card that SuggestedChoice picks from
 * this run's kitchensOpened list. OpenKitchen appends to that list, so the hand can move on at the
 * next visit. Cards and kitchens are paired by position, while the buttons pass build indices.
 */
#include "game/shell/KitchenChooser.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "game/GameServices.h"
#include "game/RunState.h"
#include "game/interaction/MoveLoopHelper.h"
#include "game/shell/Selection.h"
#include "game/shell/SceneFlow.h"

namespace game {

void KitchenChooser::Awake() {
  if (cards.empty() || cards.size() != kitchens.size() || !hand) {
    engine::Log::Error("The kitchen chooser needs as many kitchens as cards, and its hand");
    return;
  }
  // SuggestedChoice works on card positions, so build indices are translated here in the order
  // opened, and one that belongs to no card is dropped. With kitchens {7, 8, 9} and 8 opened,
  // cooked is {1} and card 0 is suggested.
  std::vector<int> cooked;
  for (int kitchen : Run().kitchensOpened)
    if (auto at = std::find(kitchens.begin(), kitchens.end(), kitchen); at != kitchens.end())
      cooked.push_back(int(at - kitchens.begin()));
  const int suggested = SuggestedChoice(std::vector<bool>(cards.size(), true), cooked);
  const engine::Vec3 shift = cards[size_t(suggested)]->transform.LocalPosition() -
                             cards.front()->transform.LocalPosition();
  hand->transform.SetLocalPosition(hand->transform.LocalPosition() + shift);
  // The hand's bob is set up around where the scene put it, and moves with it.
  if (auto bob = hand->GetComponent<MoveLoopHelper>(); bob && bob->islocal) bob->EndPoint += shift;
}

void KitchenChooser::OpenKitchen(int buildIndex) {
  services::PlaySound("selection");
  // Recorded before the load, so a kitchen counts as cooked once it is opened, finished or not.
  Run().kitchensOpened.push_back(buildIndex);
  OpenThroughLoading(buildIndex);
}

void BackButton::BackBtnClicked() {
  services::PlaySound("Clicked");
  OpenThroughLoading(backTo);
}

PELLOWIN_COMPONENT(KitchenChooser) {
  type.Field("cards", &KitchenChooser::cards);
  type.Field("kitchens", &KitchenChooser::kitchens);
  type.Field("hand", &KitchenChooser::hand);
  type.Method("OpenKitchen", &KitchenChooser::OpenKitchen);
}
PELLOWIN_COMPONENT(BackButton) {
  type.Field("backTo", &BackButton::backTo);
  type.Method("BackBtnClicked", &BackButton::BackBtnClicked);
}

}  // namespace game
