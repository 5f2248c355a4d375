#pragma once
// The scene flow: the build indices of the game's scenes and the one way every exit changes
// scene. Almost every exit stores its target and opens the loading screen, which shows the ads,
// fills its bar and then opens the stored target; a few exits open a scene directly.
namespace game {

// Build indices (the build list is game/BuildList.cpp).
namespace scenes {
constexpr int kMainMenu = 0;
constexpr int kLoading = 1;
constexpr int kSelection = 2;
constexpr int kKitchen = 3;  // the kitchen behind the selection's cooking card
constexpr int kFrying = 4;
constexpr int kSplash = 5;
constexpr int kDressUp = 6;
constexpr int kBurgerStacking = 7;
constexpr int kCardMatching = 8;
constexpr int kCuttingBoard = 9;
constexpr int kBath = 10;
constexpr int kWakeUp = 11;
constexpr int kAdTest = 12;
constexpr int kTomatoSlicing = 13;
constexpr int kPizza = 14;
constexpr int kCupcake = 15;
constexpr int kWaffle = 16;
constexpr int kWaffleBatter = 17;
constexpr int kTaco = 18;
constexpr int kPozole = 19;
}  // namespace scenes

// Stores target in LoadingScene::sceneInd and opens the loading screen (at the end of the
// frame). The loading screen can never be its own target: 1 is refused, logged, and the main
// menu is stored instead, so the loading screen cannot open itself in a loop.
void OpenThroughLoading(int target);
// Opens the loading screen without storing: it leads to whatever target was stored last.
void OpenLoadingWithStoredTarget();
// Opens a scene directly, without the loading screen.
void OpenScene(int buildIndex);

}  // namespace game
