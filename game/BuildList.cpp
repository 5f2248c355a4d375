#include "game/BuildList.h"

namespace game {

// The scene at each build index. The exits of the scene flow (game/shell/SceneFlow.h) name
// these indices; an activity that is not built yet stands here as a placeholder scene showing
// its picture and a way back. Scenes for development and demonstration follow the game's own.
std::vector<engine::BuildEntry> BuildList() {
  return {
      {"MainMenu", "main_menu.json"},            // 0
      {"Loading", "loading.json"},               // 1
      {"Selection", "selection.json"},           // 2
      {"Kitchen", "kitchen_chooser.json"},       // 3: the cooking card's row of dishes
      {"Frying", "frying.json"},                 // 4: patty frying and burger assembly
      {"Splash", "splash.json"},                 // 5
      {"DressUp", "dress_up.json"},              // 6
      {"Mini Game 1", "burger_stacking.json"},   // 7: reloaded by this name
      {"CardMatching", "card_matching.json"},    // 8
      {"CuttingBoard", "cutting_board.json"},    // 9
      {"Bath", "bath.json"},                     // 10
      {"WakeUp", "wake_up_room.json"},           // 11
      {"AdTest", "ad_test.json"},                // 12
      {"TomatoSlicing", "tomato_slicing.json"},  // 13: opened by dress-up's mini game button
      {"Pizza", "pizza.json"},                   // 14
      {"Cupcake", "cupcake.json"},               // 15
      {"Waffle", "waffle.json"},                 // 16
      {"WaffleBatter", "waffle_batter.json"},    // 17: the second waffle kitchen
      {"Taco", "taco.json"},                     // 18
      {"Pozole", "pozole.json"},                 // 19
      {"TweenDemo", "tween_demo.json"},          // 20: a pulse and an elastic move
      {"Demo", "demo.json"},                     // 21: sprites, UI, particles, sound, animation
  };
}

}  // namespace game
