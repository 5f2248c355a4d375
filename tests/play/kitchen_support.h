#pragma once
// The burger road's kitchens as a player meets them: the cutting board and the patty kitchen
// opened from their scene files after the main menu, and played through the pointer at world
// points. Each Play... walks its scene from its
// intro to its last button the way a child who follows the hands does.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/SceneObject.h"
#include "game/activities/cutting_board/CuttingBoard.h"
#include "game/activities/frying/PattyKitchen.h"
#include "tests/play/room_support.h"

namespace kitchen_testing {

using engine::Vec3;

template <class Manager>
class Kitchen : public room_testing::RoomGame<Manager> {
 public:
  using Base = room_testing::RoomGame<Manager>;
  Kitchen(int scene, const char* managerObject, bool viaSelection = false, int width = 1280,
          int height = 720)
      : Base(scene, viaSelection, width, height), managerObject_(managerObject) {}

  Manager& S() const {
    auto o = engine::Find(managerObject_);
    EXPECT_TRUE(o) << "no " << managerObject_ << " in the open scene";
    return *o->template GetComponent<Manager>();
  }

 private:
  const char* managerObject_;
};

inline Vec3 Near(Vec3 v) {
  return {std::round(v.x * 100) / 100, std::round(v.y * 100) / 100, 0};
}

constexpr Vec3 kOnBoard{-1, -1, 0};  // inside the cutting board's box
constexpr Vec3 kInPan{-1, 0, 0};
constexpr Vec3 kOnBun{4.2f, -3.6f, 0};
constexpr Vec3 kOnBurger{3.4f, -2.5f, 0};

// The cutting board from its intro to Next shown: nine strokes, each dragged onto the board.
template <class Game>
void CutEverything(Game& g) {
  g.Seconds(3.7);
  for (int item = 0; item < 3; ++item) {
    for (int stroke = 0; stroke < 3; ++stroke) {
      g.PressAt(game::CuttingBoard::kKnifeRest);
      g.MoveTo({2, -1.5f, 0});
      g.MoveTo(kOnBoard);
      g.ReleaseAt(kOnBoard);
      g.Seconds(2.1);
    }
    g.Seconds(2.1);
  }
}

// The patty kitchen from its intro to the upper bun on: the stove, the oil, the patty fried and
// put on the bun, the three toppings.
template <class Game>
void CookBurger(Game& g) {
  game::PattyKitchen& s = *engine::Find("FryingPeti")->GetComponent<game::PattyKitchen>();
  g.Seconds(2.1);
  g.Tap(s.stoveButton->transform.Position());
  g.Seconds(1.6);
  g.Drag(s.oil->transform.Position(), kInPan);
  g.Seconds(9.1);
  g.Drag(s.patty->transform.Position(), kInPan);
  g.Seconds(5.6);
  g.Drag(s.friedPatty->transform.Position(), kOnBun);
  g.Seconds(3.1);
  for (auto* topping : {&s.cheese, &s.onion, &s.tomato}) {
    g.Drag((*topping)->transform.Position(), kOnBurger);
    g.Seconds(1.1);
  }
  g.Seconds(0.6);
}

}  // namespace kitchen_testing
