/*
 * Turns a contact between a dragged ingredient and a drop target into a call on the shared
 * wafflesManager. It only matches names; whether the step may run now is decided inside the called
 * step.
 */
#include "game/activities/waffle_batter/waffleCollideM.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/physics/Collider2D.h"

namespace game {

void waffleCollideM::Start() {
  // Set in wafflesManager::Awake; if it is empty, contacts are logged and then dropped.
  mainController = wafflesManager::instance;
}

void waffleCollideM::OnTriggerEnter2D(engine::Collider2D& other) {
  engine::Handle<engine::SceneObject> ingredient = other.ObjectHandle();
  const std::string& name = ingredient->Name();
  const std::string& target = Object().Name();
  engine::Log::Info("check : " + name);
  if (!mainController) return;
  wafflesManager& m = *mainController;
  using Step = void (wafflesManager::*)(const engine::Handle<engine::SceneObject>&);
  struct Row {
    const char* ingredient;
    const char* target;
    Step step;
  };
  // Both names must match exactly, including case and the trailing space of the maker's base. The
  // target matters too: "spone" fills at "BOWL" but spreads at the maker.
  static const Row rows[] = {
      {"MILKBottle", "purple bowl", &wafflesManager::Milk},
      {"vanila", "purple bowl", &wafflesManager::Vanilla},
      {"sugar bowl", "purple bowl", &wafflesManager::Sugar},
      {"egg", "purple bowl", &wafflesManager::Egg},
      {"BEATER", "purple bowl", &wafflesManager::Beating},
      {"spone", "BOWL", &wafflesManager::SpoonFilling},
      {"spone", "waffle maker base ", &wafflesManager::Spreading},
  };
  for (const Row& row : rows)
    if (name == row.ingredient && target == row.target) {
      (m.*row.step)(ingredient);
      return;
    }
}

PELLOWIN_COMPONENT(waffleCollideM) {
  type.Field("mainController", &waffleCollideM::mainController);
}

}  // namespace game
