/*
 * Runs the taco dish as a table of panel swaps keyed by one counter. The counter lives in the
 * run's Progress record, not in the component, so a new TacoHub finds the count the last one left.
 * RowFor turns a count into that step's change; counts 5 and 9 leave for the trip and finish the
 * dish instead of swapping panels. Start reads the same counter to tell a fresh dish from a
 * return.
 */
#include "game/activities/taco/TacoHub.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "game/SceneTable.h"
#include "game/activities/dress_up/DressUp.h"

namespace game {

void TacoHub::Awake() {
  instance = engine::Handle<TacoHub>(this);
}

int& TacoHub::Counter() {
  return ForRun().counter;
}

void TacoHub::Start() {
  ReportSceneStart(scenes::kTaco);
  int& counter = Counter();
  // Zero means the dish has not begun, so the panels stay as the scene set them up.
  if (counter == 0) return;
  engine::Log::Info(std::to_string(counter));
  // Count 5 is the trip itself, so the next row is case 6, which hides the salad panel shown here.
  SetActive({next, litBurner, meatSwitch, doughMaking}, false);
  saladMixer->SetActive(true);
  // Whatever count the scene was left at, the salad panel is the one after the trip, so the
  // rows that follow it run next.
  counter = kResumeStep;
}

void TacoHub::OnClickButton() {
  // Both switches stand on the same knob; the one pressed goes away.
  fryingSwitch->SetActive(false);
  LightBurner({meatSwitch, {fire, litBurner}, smoke, oil, true});
}

std::optional<DishHub::Row> TacoHub::RowFor(int counter) {
  switch (counter) {
    case 1:
      return Swap({doughMaking}, {doughFlatten}, [] { ForRun().dishStarted = true; });
    case 2:
      return Swap({doughFlatten}, {fryingSwitch, doughFrying});
    case 3:
      return Swap({fryingSwitch, litBurner, doughFrying}, {doughShape});
    case 4:
      // The lit burner goes off again here, so the meat step begins with its switch showing and
      // the stove unlit.
      return Swap({litBurner, doughShape}, {meatSwitch, meatMixer});
    case kTripStep:
      return Leave([] { DressUp::OpenAsTripFrom(scenes::kTaco); });
    case 6:
      return Swap({saladMixer}, {sauceMaker});
    case 7:
      return Swap({sauceMaker}, {tacoPreparation});
    case 8:
      return Swap({tacoPreparation}, {eatingTable, tapToEat});
    case kLastStep:
      return FinishDish();
    default:
      // Count 0 and counts above 9 have no row.
      return std::nullopt;
  }
}

PELLOWIN_COMPONENT_AS(TacoHub, "MainScript") {
  using M = TacoHub;
  const std::pair<const char*, M::ObjectRef M::*> objects[] = {
      {"fryingSwitch", &M::fryingSwitch},
      {"meatSwitch", &M::meatSwitch},
      {"litBurner", &M::litBurner},
      {"smoke", &M::smoke},
      {"fire", &M::fire},
      {"oil", &M::oil},
      {"doughMaking", &M::doughMaking},
      {"doughFlatten", &M::doughFlatten},
      {"doughFrying", &M::doughFrying},
      {"doughShape", &M::doughShape},
      {"meatMixer", &M::meatMixer},
      {"saladMixer", &M::saladMixer},
      {"sauceMaker", &M::sauceMaker},
      {"tacoPreparation", &M::tacoPreparation},
      {"tapToEat", &M::tapToEat},
      {"next", &M::next},
      {"eatingTable", &M::eatingTable},
  };
  for (auto& [name, field] : objects)
    type.Field(name, field);
  type.Method("OnClickNext", &M::OnClickNext);
  type.Method("OnClickButton", &M::OnClickButton);
}

}  // namespace game
