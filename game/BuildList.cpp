#include "game/BuildList.h"

namespace game {

std::vector<engine::BuildEntry> BuildList() {
  return {
      {"MainMenu", "main_menu.json"},
  };
}

}  // namespace game
