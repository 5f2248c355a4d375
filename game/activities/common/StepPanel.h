#pragma once
// StepPanel: one step panel of a dish hub, a short scene of its own the child plays through. Its
// PanelStep parts (on the panel's objects, taken in hierarchy order) run one after another; when
// the last is done the hub's Next button pops in with a burst, and the hand points at it. The
// hand always points at what the current part asks for.
//
// PanelStep, on the object the part is about:
//   Drop:   `item` (carrying a Drag) let into this target while held; the item is used up
//           (hidden) or, with keepItem, sent home and put away.
//   Rub:    `item`, held, laid on this target `count` times (stir, knead, roll); strokes while it
//           stays on the target count too, one for every kStrokeLength it travels there.
//   Tap:    this object pressed `count` times (chop, flatten, flip, bite).
//   Switch: done once `item`'s collider has been switched on by someone else (a burner switch
//           that arms the oil a little after it is pressed); the hand points at `handOn`.
// Each contact of a Rub or Tap shows the next of `stages` (stages[0] is the look before the first
// contact) and plays `sound`; a looping sound (the stirring, the rolling) stops when the part
// ends, and a Rub's also when its tool is lifted off. Once its last part is done an object takes
// no more contacts or presses (its collider off, so what lies on it can be pressed or picked
// up); a finished part plays `sound` (Drop), hides `conceal`, shows `reveal`, bursts, and calls
// its `onDone` methods (the cue board's sounds, say). Parts marked `alternative` are armed
// together with the part before them, and any one of them ends the lot (pick one of three
// bowls). A contact outside the current part, or after it ended, does nothing. While a Switch
// part's stove warms up the hand is hidden: it comes to the next thing once that can be used.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/activities/common/StepIndicator.h"

namespace game {

class StepPanel;

class PanelStep : public engine::Component, public engine::PointerReceiver {
 public:
  enum class Kind { Drop, Rub, Tap, Switch };
  using ObjectRef = engine::Handle<engine::SceneObject>;

  Kind kind = Kind::Drop;
  ObjectRef item;    // what is brought here (Drop, Rub), or what gets armed (Switch)
  ObjectRef handOn;  // where the hand points instead (a Switch part's switch)
  int count = 1;     // contacts a Rub or a Tap needs
  bool keepItem = false;
  bool alternative = false;
  std::string sound;
  std::vector<ObjectRef> stages, reveal, conceal;
  std::vector<engine::MethodRef> onDone;

  int Contacts() const { return contacts_; }
  bool Done() const { return done_; }

  // How far a held tool travels on its target for one more contact: a short stir or a roll
  // across the dough, in world units.
  static constexpr float kStrokeLength = 0.8f;

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerStay2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;
  void OnPointerDown() override;

 private:
  friend class StepPanel;
  // The armed part's own item, held, is what touches it.
  bool HeldHere(const engine::Collider2D& other) const;
  void Contact();
  void ShowStage(int index) const;

  engine::Handle<StepPanel> panel_;
  bool armed_ = false, done_ = false;
  int contacts_ = 0;
  // The held tool's last place on this target and how far it went there since its last contact.
  bool tracking_ = false;
  engine::Vec3 lastAt_{};
  float travelled_ = 0;
};

class StepPanel : public engine::Component {
 public:
  engine::Handle<engine::SceneObject> next;      // the hub's Next button
  engine::Handle<StepIndicator> hand;            // the scene's pointing hand
  engine::Handle<engine::ParticleSystem> burst;  // moved to each finished part and played
  std::string finishSound = "well done";

  void Start() override;
  void Update() override;

  // The part that is waiting now (empty once all are done).
  engine::Handle<PanelStep> Current() const;
  bool Finished() const { return started_ && current_ >= steps_.size(); }

 private:
  friend class PanelStep;
  void Arm();
  void StepDone(PanelStep& step);
  // The parts armed together with the current one (it and the alternatives after it).
  size_t GroupEnd() const;
  // Whether a part from index `from` on sits on the object too (and needs its collider).
  bool LaterStepOn(const engine::SceneObject& object, size_t from) const;

  std::vector<engine::Handle<PanelStep>> steps_;
  size_t current_ = 0;
  bool started_ = false;
};

}  // namespace game

namespace engine {
template <>
struct EnumNames<game::PanelStep::Kind> {
  static constexpr const char* const values[] = {"drop", "rub", "tap", "switch"};
  static constexpr const char* const* names = values;
  static constexpr int count = 4;
};
}  // namespace engine
