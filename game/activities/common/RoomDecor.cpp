/*
 * Stateless helpers that switch scene objects and sprites for the decoration panels, with index
 * arguments checked against their list before use.
 */
#include "game/activities/common/RoomDecor.h"

#include <string>

#include "engine/core/Log.h"

namespace game::room {

void ShowChoice(engine::SpriteRenderer& renderer, const std::vector<engine::Sprite>& choices,
                int index, bool switchOn) {
  // The sign test comes first, since a negative int cast to size_t becomes huge; with 3 choices, 0
  // to 2 pass.
  if (index < 0 || size_t(index) >= choices.size()) {
    engine::Log::Error("'" + renderer.Object().Name() + "' has no choice " + std::to_string(index));
    return;
  }
  if (switchOn) renderer.SetEnabled(true);
  renderer.sprite = choices[size_t(index)];
}

void HideAll(const ObjectList& objects) {
  for (auto& o : objects)
    o->SetActive(false);
}

void ShowOnlyPanel(const ObjectList& panels, int index) {
  // Hiding comes before the range check, so a bad index leaves no panel open.
  HideAll(panels);
  if (index < 0 || size_t(index) >= panels.size()) {
    engine::Log::Error("There is no decoration panel " + std::to_string(index));
    return;
  }
  panels[size_t(index)]->SetActive(true);
}

void ShowVariant(engine::SceneObject& shown, std::initializer_list<engine::SceneObject*> hidden) {
  for (engine::SceneObject* o : hidden)
    o->SetActive(false);
  // Switched on last, so an object that is also listed in hidden still ends active.
  shown.SetActive(true);
}

bool AnyStandingUnopened(std::initializer_list<Piece> pieces) {
  for (const Piece& p : pieces)
    if (p.object->ActiveInHierarchy() && !p.opened) return true;
  return false;
}

}  // namespace game::room
