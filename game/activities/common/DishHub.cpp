/*
 * Runs one step of a dish for each accepted press. OnClickNext raises the counter at once and
 * switches the button off; RunRow waits, then applies the row that RowFor gives for that count.
 * Burners work apart from the counter: LightBurner acts at once, WarmBurner after its own wait.
 */
#include "game/activities/common/DishHub.h"

#include "engine/core/RunScoped.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Button.h"
#include "game/audio/CueBoard.h"
#include "game/interaction/Drag.h"
#include "game/shell/SceneFlow.h"

namespace game {

void DishHub::SetActive(const std::vector<ObjectRef>& objects, bool active) {
  for (const ObjectRef& o : objects)
    if (o) o->SetActive(active);
}

void DishHub::OnClickNext() {
  auto button = next->GetComponent<engine::Button>();
  // The switched-off button refuses presses itself; a call from elsewhere during the wait is
  // refused here the same way.
  if (button && !button->interactable) return;
  int counter = ++Counter();
  if (button) button->interactable = false;
  if (CueBoard* board = engine::Live<CueBoard>().Get()) {
    BeforeNextCue(*board);
    board->collision2();
  }
  StartSequence(RunRow(counter));
}

engine::Sequence DishHub::RunRow(int counter) {
  co_await engine::WaitSeconds(kNextWaitSeconds);
  std::optional<Row> row = RowFor(counter);
  if (!row) co_return;
  // Hiding comes first, so an object in both lists ends up shown.
  SetActive(row->hide, false);
  SetActive(row->show, true);
  if (!row->leaves) {
    // Comes after the show list, so a row that lists the Next button there still ends with it
    // hidden.
    next->SetActive(false);
    if (auto button = next->GetComponent<engine::Button>()) button->interactable = true;
  }
  if (row->also) row->also();
}

DishHub::Row DishHub::FinishDish() {
  return Leave([this] {
    // Back at 0, the next press asks for row 1.
    Counter() = 0;
    OpenThroughLoading(scenes::kKitchen);
  });
}

void DishHub::LightBurner(const Burner& burner) {
  burner.switchObject->SetActive(false);
  // The smoke comes with the heat, also when the stove was lit before.
  if (burner.smoke) burner.smoke->SetActive(false);
  SetActive(burner.light, true);
  StartSequence(WarmBurner(burner));
}

// Takes the burner by value, since the caller's reference may be gone once the wait is over.
engine::Sequence DishHub::WarmBurner(Burner burner) {
  co_await engine::WaitSeconds(kBurnerWarmSeconds);
  if (burner.smoke) burner.smoke->SetActive(true);
  if (burner.armDrag)
    if (auto tool = burner.armed->GetComponent<Drag>()) tool->SetEnabled(true);
  if (auto box = burner.armed->GetComponent<engine::BoxCollider2D>()) box->SetEnabled(true);
}

}  // namespace game
