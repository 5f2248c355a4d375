#pragma once
// A baking kitchen (pizza, cupcakes, waffles) as a player meets it: the game started at the main
// menu (which makes the sound registry and the advertising controller that live for the whole run)
// with the privacy panel answered, then the kitchen chooser, and a dish's card pressed there; the
// loading screen and its full-screen ad are waited out and closed as a player closes them. Pieces
// are dragged onto their targets through pointer events.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/RunState.h"
#include "game/activities/common/StepIndicator.h"
#include "game/interaction/DragTool.h"
#include "game/shell/SceneFlow.h"
#include "tests/play/shell_support.h"

namespace baking_testing {

using engine::SceneObject;
using engine::Vec3;

class KitchenGame : public shell_test::ShellGame {
 public:
  KitchenGame() : ShellGame(game::scenes::kMainMenu) {
    Seconds(0.5);
    if (Shown("Accept Button")) Click("Accept Button");
    std::string error;
    EXPECT_TRUE(E().Scenes().LoadNow(game::scenes::kKitchen, false, &error)) << error;
    Frames(2);
  }

  // Presses the dish's card in the chooser, waits out the loading screen and closes its ad.
  void OpenFromChooser(const std::string& card, int scene) {
    Click(card);
    EXPECT_EQ(game::Run().sceneInd, scene);
    Seconds(4.2);
    CloseAd();
    ASSERT_EQ(Open(), scene);
    ClearSounds();
  }
  // Presses the piece, drags it in small steps to `to`, rests there and lets go.
  void DragTo(const SceneObject& piece, Vec3 to, int rest = 4) { Drag(piece, to, 12, rest); }
  void DragOnto(const SceneObject& piece, const SceneObject& target) {
    DragTo(piece, Middle(target));
  }

  static bool Held(const SceneObject& piece) {
    auto tool = piece.GetComponent<game::DragTool>();
    return tool && tool->isColide;
  }
  // What the indicator object's hand points at (empty when it is hidden).
  static engine::Handle<SceneObject> PointsAt(const engine::Handle<SceneObject>& hand) {
    if (!hand->ActiveInHierarchy()) return {};
    return hand->GetComponent<game::StepIndicator>()->Target();
  }
};

}  // namespace baking_testing
