#pragma once
// DishHub: a dish scene run as a row of step panels, one shown at a time. The shared Next button
// (shown by a panel once its step is done) advances the hub's counter, which is kept for the run
// so that it outlives the scene: the press is refused during a 0.7 s wait (the button is
// switched off), bursts the touch particles at the finger, and then runs the step table's row for
// the new count (panels hidden and shown, or the scene left). Burner switches light a stove and
// arm the object that needs the heat 2 s later. TacoHub (taco) and PozoleHub (pozole) give
// the table, the counter and the burners.
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/RunScoped.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Sequence.h"

namespace game {

class CueBoard;

class DishHub : public engine::Component {
 public:
  using ObjectRef = engine::Handle<engine::SceneObject>;

  static constexpr float kNextWaitSeconds = 0.7f;
  static constexpr float kBurnerWarmSeconds = 2.0f;

  ObjectRef next;  // the Next button

  void OnClickNext();

  // What a hub keeps for the run, as it is left for dress-up and opened again: its step counter,
  // and whether its dish has been started. One module per hub type.
  template <class Hub>
  struct Progress : engine::System {
    int counter = 0;
    bool dishStarted = false;
  };
  template <class Hub>
  static Progress<Hub>& ProgressOf() {
    return engine::RunScoped<Progress<Hub>>();
  }

 protected:
  // One row of the step table: what it hides and shows, what it does besides. A row that
  // leaves the scene keeps the Next button as it is.
  struct Row {
    std::vector<ObjectRef> hide, show;
    std::function<void()> also;
    bool leaves = false;
  };
  static Row Swap(std::vector<ObjectRef> hide, std::vector<ObjectRef> show,
                  std::function<void()> also = {}) {
    return Row{std::move(hide), std::move(show), std::move(also), false};
  }
  static Row Leave(std::function<void()> go) { return Row{{}, {}, std::move(go), true}; }
  // The last row: the dish is done, its counter starts over and the kitchen chooser opens,
  // where the next dish is picked.
  Row FinishDish();
  // A burner: its switch, what lights at once, what shows when warm, and the object armed then
  // (its 2D box collider, and its drag tool when armDrag).
  struct Burner {
    ObjectRef switchObject;
    std::vector<ObjectRef> light;
    ObjectRef smoke;
    ObjectRef armed;
    bool armDrag = false;
  };

  virtual int& Counter() = 0;
  virtual std::optional<Row> RowFor(int counter) = 0;
  // Cues played before the touch burst of a Next press.
  virtual void BeforeNextCue(CueBoard& /*board*/) {}

  void LightBurner(const Burner& burner);
  // Objects hidden or shown, in order.
  static void SetActive(const std::vector<ObjectRef>& objects, bool active);

 private:
  engine::Sequence RunRow(int counter);
  engine::Sequence WarmBurner(Burner burner);
};

}  // namespace game
