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
#include "game/activities/common/BatterKitchen.h"
#include "game/activities/common/StepIndicator.h"
#include "game/interaction/DragTool.h"
#include "game/shell/SceneFlow.h"
#include "tests/play/shell_support.h"

namespace baking_testing {

using engine::SceneObject;
using engine::Vec3;

class KitchenGame : public shell_test::ShellGame {
 public:
  explicit KitchenGame(int width = 1280, int height = 720)
      : ShellGame(game::scenes::kMainMenu, {}, false, false, width, height) {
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
  // A batter kitchen from its intro to the spoon in reach: milk, flour and butter poured, the
  // egg cracked, the batter stirred, each after the step before has played out.
  void MakeBatter(game::BatterKitchen& m) {
    Seconds(2.2);
    for (auto* piece : {&m.milkJug, &m.flour, &m.butter}) {
      Drag(**piece, *m.bowl, 12, 4);
      Seconds(6.5);
    }
    Drag(*m.egg, *m.bowl, 12, 4);
    Seconds(5.5);
    Drag(*m.spatula, *m.bowl, 12, 4);
    Seconds(8);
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
