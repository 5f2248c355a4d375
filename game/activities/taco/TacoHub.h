#pragma once
// TacoHub: the taco hub. Nine step panels: the dough made, flattened, fried on the stove and
// shaped; the meat cooked on the stove; then a trip to dress-up; back in the kitchen the salad,
// the sauce, the taco filled, and the taco eaten; then back to the kitchen chooser. The burner
// switch lights the stove and makes the oil usable 2 s later. Coming back with the counter
// running (dress-up's way on leads back here) resumes at the salad.
#include "game/activities/common/DishHub.h"

namespace game {

class TacoHub : public DishHub {
 public:
  ObjectRef fryingSwitch;  // shown with the frying panel
  ObjectRef meatSwitch;    // shown with the meat panel
  ObjectRef litBurner, smoke, fire;
  ObjectRef oil;  // its Drag and box collider stay off until the burner has been on 2 s
  ObjectRef doughMaking, doughFlatten, doughFrying, doughShape, meatMixer, saladMixer, sauceMaker,
      tacoPreparation, tapToEat;
  ObjectRef eatingTable;  // shown with the last panel

  static constexpr int kTripStep = 5;
  static constexpr int kLastStep = 9;
  static constexpr int kResumeStep = 5;  // the count the salad panel follows

  static inline engine::Handle<TacoHub> instance;

  static Progress<TacoHub>& ForRun() { return ProgressOf<TacoHub>(); }

  void Awake() override;
  void Start() override;
  // The burner switch (either of the two the stove shows).
  void OnClickButton();

 protected:
  int& Counter() override;
  std::optional<Row> RowFor(int counter) override;
};

}  // namespace game
