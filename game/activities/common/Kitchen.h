#pragma once
// Kitchen: what every kitchen scene is built on. A kitchen is its step order, its table of drop
// rules and its step bodies. The drop targets carry a KitchenDropTarget, which hands every contact
// of a dragged piece to the kitchen; the first rule naming the piece and the target runs its body
// if the rule's gate lets it (the step order's current step, none playing), so a drop in the wrong
// order or during a playing step runs nothing and the drag tool takes the piece home. The kitchen
// also plays its intro once as the scene starts (after reporting the scene start), takes the end
// of the animation clips its steps wait for (Egg, MoveOut), and owns the ways out: Next (the dish
// served), the final button and Home.
//
//   std::vector<DropRule> PizzaKitchen::DropRules() {
//     return {
//         {"water jug ", "Bowl", kWater, Gate::Begins, Take(&PizzaKitchen::PourWater)},
//         {"roller", "Dough1", kRoll, Gate::Begins, Take(&PizzaKitchen::Roll)},
//     };
//   }
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "game/activities/common/StepChain.h"

namespace game {

class Kitchen : public engine::Component {
 public:
  using ObjectRef = engine::Handle<engine::SceneObject>;
  using Body = std::function<void(const ObjectRef& piece, const ObjectRef& target)>;

  // How a rule's step is let run.
  enum class Gate {
    Begins,  // only as the current step with none playing; the step then plays (the body ends it)
    During,  // while the step is current and none plays, without beginning it (a repeated drop)
    Always,  // whenever the two names meet (the body keeps its own order)
  };

  // One drop rule: the dragged piece and the target (object names, compared exactly), the step
  // and its gate, what the step plays, and what must hold before the gate is tried.
  struct DropRule {
    const char* piece;
    const char* target;
    int step;
    Gate gate;
    Body play;
    std::function<bool(const ObjectRef& piece)> ready = {};
  };

  // How the kitchen's targets take contacts.
  struct Contacts {
    bool heldOnly = true;     // only a piece the player holds (else any piece that enters)
    bool whileOver = true;    // also while the piece stays over the target, so a piece held there
                              // while the step before plays is taken once its step may run
    bool logEntries = false;  // "check : NAME" logged for every piece that enters
  };

  StepOrder order;

  void Awake() override;
  void Start() override;

  // A contact from one of the kitchen's drop targets.
  void TakeDrop(const ObjectRef& piece, const ObjectRef& target, bool entered);
  // A piece dropped where its own drag found the target (a drop box rather than a collider); the
  // rule's body gets no target object.
  void TakeDrop(const ObjectRef& piece, const std::string& targetName);
  virtual Contacts ContactRules() const { return {}; }

  // The ends of the clips the steps wait for (the egg cracked, the batter mixed), relayed from
  // the animated objects.
  virtual void Egg() {}
  virtual void MoveOut() {}

  // Home: "Clicked", and the selection through the loading screen.
  void Home();

  // The by-name methods every kitchen answers to, for its registration.
  template <class K>
  static void RegisterCommon(engine::TypeBuilder<K>& type) {
    type.Method("Egg", &Kitchen::Egg);
    type.Method("MoveOut", &Kitchen::MoveOut);
  }

 protected:
  // scene: the build index whose start is reported to analytics.
  explicit Kitchen(int scene) : scene_(scene) {}

  virtual std::vector<DropRule> DropRules() { return {}; }
  // Plays once as the scene starts.
  virtual void Intro() {}

  // The kitchen's chains belong to it: they end when the scene is left.
  engine::Handle<engine::Component> Self() { return engine::Handle<engine::Component>(this); }
  template <class K>
  Body Take(void (K::*body)(const ObjectRef& piece)) {
    K* kitchen = static_cast<K*>(this);
    return [kitchen, body](const ObjectRef& piece, const ObjectRef&) { (kitchen->*body)(piece); };
  }
  template <class K>
  Body Take(void (K::*body)(const ObjectRef& piece, const ObjectRef& target)) {
    K* kitchen = static_cast<K*>(this);
    return [kitchen, body](const ObjectRef& piece, const ObjectRef& target) {
      (kitchen->*body)(piece, target);
    };
  }

  // A step of kOnce: the button works once, whatever the step order says.
  static constexpr int kOnce = -1;

  // The Next button that serves the dish: refused unless `step` may begin; its sound, the button
  // and the hand gone, the kitchen's own links, then the end (the final button celebrated with
  // the hand on it, or the fireworks and the final panel shown) and the step finished.
  struct Serve {
    int step;
    const char* sound;
    ObjectRef button, hand;
    ObjectRef finalButton;
    engine::Handle<engine::ParticleSystem> fireworks;
    bool celebrate = true;  // "well done" and the final button popping in
  };
  void ServeDish(const Serve& serve, StepChain links);

  // The final button: once, and only when `step` may begin; the hand hidden, the fireworks
  // (when given), and the activity left as LeaveActivity leaves it.
  struct Exit {
    int step;
    int scene;
    bool unlock;
    const char* sound;
    ObjectRef hand;
    engine::Handle<engine::ParticleSystem> fireworks;
  };
  void LeaveKitchen(const Exit& exit);

 private:
  // The first rule for the two names, if its gate lets it run; target may be empty.
  void RunRule(const ObjectRef& piece, const std::string& targetName, const ObjectRef& target);

  int scene_;
  std::vector<DropRule> rules_;
  bool served_ = false, left_ = false;
};

// KitchenDropTarget: on each drop target of a kitchen; hands the trigger contacts of dragged
// pieces to its kitchen (the given one, else the open scene's).
class KitchenDropTarget : public engine::Component {
 public:
  engine::Handle<Kitchen> kitchen;

  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerStay2D(engine::Collider2D& other) override;

 private:
  void Hand(engine::Collider2D& other, bool entered);
};

}  // namespace game
