#pragma once
// The scene flow: the one way every exit changes scene. Almost every exit stores its target and
// opens the loading screen, which shows the ads, fills its bar and then opens the stored target;
// a few exits open a scene directly. The build indices are named in game/SceneTable.h.
#include "game/SceneTable.h"

namespace game {

// Stores target in Run().sceneInd and opens the loading screen (at the end of the
// frame). The loading screen can never be its own target: 1 is refused, logged, and the main
// menu is stored instead, so the loading screen cannot open itself in a loop.
void OpenThroughLoading(int target);
// Opens the loading screen without storing: it leads to whatever target was stored last.
void OpenLoadingWithStoredTarget();
// Opens a scene directly, without the loading screen.
void OpenScene(int buildIndex);

}  // namespace game
