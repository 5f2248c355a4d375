#pragma once
// PozoleHub: the pozole hub. Six step panels: the meat boiled in the meat pot, the sauce
// blended, the hominy boiled in the hominy pot; then a trip to dress-up; back in the kitchen the
// pozole made, decorated, and served in the bowl the child picks; then back to the kitchen
// chooser. Each pot's burner switch lights it and makes its water take what goes in 2 s later.
// Coming back with the counter running (dress-up's way on leads back here) resumes at making
// the pozole.
#include "game/activities/common/DishHub.h"

namespace game {

class PozoleHub : public DishHub {
 public:
  ObjectRef meatPotSwitch, meatPotBurner, meatPotSmoke, meatPotFire, meatPotWater;
  ObjectRef hominyPotSwitch, hominyPotBurner, hominyPotSmoke, hominyPotFire, hominyPotWater;
  ObjectRef bowlGrid;  // shown with the last panel
  ObjectRef boilMeat, sauceMixture, boilHominy, makePozole, decorate, bowlSelection;

  static constexpr int kTripStep = 3;
  static constexpr int kLastStep = 6;
  static constexpr int kResumeStep = 3;  // the count the pozole-making panel follows

  static inline engine::Handle<PozoleHub> instance;

  static Progress<PozoleHub>& ForRun() { return ProgressOf<PozoleHub>(); }

  void Awake() override;
  void Start() override;
  // The meat pot's burner switch, and the hominy pot's.
  void OnClickButton();
  void OnClickHominyButton();

 protected:
  int& Counter() override;
  std::optional<Row> RowFor(int counter) override;
  void BeforeNextCue(CueBoard& board) override;
};

}  // namespace game
