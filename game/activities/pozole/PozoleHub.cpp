/*
 * Runs the pozole dish as a numbered sequence of panels: RowFor maps each count to the panels that
 * go and come, or to a scene change. The count lives in the progress behind ForRun, not in the
 * component, so Start can tell a return from a fresh visit. The block at the end exposes the
 * objects and click handlers by name.
 */
#include "game/activities/pozole/PozoleHub.h"

#include "engine/core/Reflect.h"
#include "game/SceneTable.h"
#include "game/activities/dress_up/DressUp.h"
#include "game/audio/CueBoard.h"

namespace game {

void PozoleHub::Awake() {
  instance = engine::Handle<PozoleHub>(this);
}

int& PozoleHub::Counter() {
  return ForRun().counter;
}

// A count of 0 or a meat pot switch that is already inactive leaves the panels as they are.
// Otherwise the count is overwritten through the reference: 3 is stored, so that row 4, which
// hides makePozole, is the one after it.
void PozoleHub::Start() {
  ReportSceneStart(scenes::kPozole);
  int& counter = Counter();
  if (!meatPotSwitch->ActiveInHierarchy() || counter == 0) return;
  meatPotSwitch->SetActive(false);
  meatPotBurner->SetActive(true);
  SetActive({next, boilMeat}, false);
  makePozole->SetActive(true);
  // The pozole-making panel is the one after the trip, whatever count the scene was left at.
  counter = kResumeStep;
}

void PozoleHub::BeforeNextCue(CueBoard& board) {
  board.stop_frying();
}

void PozoleHub::OnClickButton() {
  LightBurner({meatPotSwitch, {meatPotFire, meatPotBurner}, meatPotSmoke, meatPotWater});
}

void PozoleHub::OnClickHominyButton() {
  LightBurner({hominyPotSwitch, {hominyPotFire, hominyPotBurner}, hominyPotSmoke, hominyPotWater});
}

// Row 4 also puts away meatPotBurner, which row 1 had hidden but Start lights again on a return.
// Counts outside 1 to 6 give no row.
std::optional<DishHub::Row> PozoleHub::RowFor(int counter) {
  switch (counter) {
    case 1:
      return Swap({meatPotBurner, boilMeat}, {sauceMixture}, [] { ForRun().dishStarted = true; });
    case 2:
      return Swap({sauceMixture}, {hominyPotSwitch, boilHominy});
    case kTripStep:
      return Leave([] { DressUp::OpenAsTripFrom(scenes::kPozole); });
    case 4:
      return Swap({hominyPotBurner, meatPotBurner, makePozole}, {decorate});
    case 5:
      return Swap({decorate}, {bowlGrid, bowlSelection});
    case kLastStep:
      return FinishDish();
    default:
      return std::nullopt;
  }
}

PELLOWIN_COMPONENT_AS(PozoleHub, "MainScriptP") {
  using M = PozoleHub;
  const std::pair<const char*, M::ObjectRef M::*> objects[] = {
      {"meatPotSwitch", &M::meatPotSwitch},
      {"meatPotBurner", &M::meatPotBurner},
      {"meatPotSmoke", &M::meatPotSmoke},
      {"meatPotFire", &M::meatPotFire},
      {"meatPotWater", &M::meatPotWater},
      {"hominyPotSwitch", &M::hominyPotSwitch},
      {"hominyPotBurner", &M::hominyPotBurner},
      {"hominyPotSmoke", &M::hominyPotSmoke},
      {"hominyPotFire", &M::hominyPotFire},
      {"hominyPotWater", &M::hominyPotWater},
      {"bowlGrid", &M::bowlGrid},
      {"boilMeat", &M::boilMeat},
      {"sauceMixture", &M::sauceMixture},
      {"boilHominy", &M::boilHominy},
      {"makePozole", &M::makePozole},
      {"decorate", &M::decorate},
      {"bowlSelection", &M::bowlSelection},
      {"next", &M::next},
  };
  for (auto& [name, field] : objects)
    type.Field(name, field);
  // OnClickNext is inherited, as is the next field above.
  type.Method("OnClickNext", &M::OnClickNext);
  type.Method("OnClickButton", &M::OnClickButton);
  type.Method("OnClickHominyButton", &M::OnClickHominyButton);
}

}  // namespace game
