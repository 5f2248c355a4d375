#pragma once
// TapAnswer: a tap on a scene object gets an answer, so that nothing a child touches is dead: a
// squash (or a wobble) back to its rest pose, and a named sound. An object with no collider, hit
// area or button of its own gets a pointer hit area the size of its picture. On an object whose
// own button or scene button works, that button is the answer: only a button that is not
// interactable (a locked card) wobbles. The part that moves may be another object (a whole card
// around its picture); only its scale and rotation are touched, so slides and other moves of it
// go on, and a tap during an answer is not answered again.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

namespace game {

class TapAnswer : public engine::Component, public engine::PointerReceiver {
 public:
  enum class Motion { Squash, Wobble };

  Motion motion = Motion::Squash;
  std::string sound = "click";                 // a name of the sound registry
  engine::Handle<engine::SceneObject> moving;  // what squashes or wobbles (empty: this object)

  static constexpr float kSquash = 0.14f;        // how far x grows and y shrinks
  static constexpr float kWobbleDegrees = 9.0f;  // how far it tips each way
  static constexpr float kSeconds = 0.4f;        // the whole answer

  void Awake() override;
  void Start() override;
  void OnPointerDown() override;

 private:
  bool Answers() const;

  engine::SceneObject& Moving() const;

  engine::Vec3 restScale{1, 1, 1};
  engine::Vec3 restEuler{};
  double answeringUntil = -1;  // game time
};

// One wobble of object around its rest rotation: tipped `degrees` one way, then the other, then
// back to rest, over `seconds`.
void WobbleOnce(const engine::Handle<engine::SceneObject>& object, engine::Vec3 restEuler,
                float degrees, float seconds);

}  // namespace game
