#pragma once
// Component: behaviour attached to a scene object. The engine calls its lifecycle hooks:
// Awake when created (or when its object first becomes active), OnEnable / OnDisable as it goes
// live or not, Start once before its first frame, Update each frame, OnDestroy when destroyed.
// Trigger and collision hooks come from physics; pointer hooks come through PointerReceiver.
#include <string>
#include <type_traits>

#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"

namespace engine {

class SceneObject;
class Transform;
class Collider2D;
struct Collision2D;
struct TypeInfo;

class Component : public Lifetime {
 public:
  Component() = default;
  ~Component() override = default;

  SceneObject& Object() const { return *object_; }
  Transform& GetTransform() const;
  Handle<SceneObject> ObjectHandle() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, object active in the hierarchy, not destroyed.
  bool IsActiveAndEnabled() const;
  bool IsDestroyed() const { return destroyed_; }

  // The registered type (null for an unregistered type) and its name.
  const TypeInfo* Type() const;
  std::string TypeName() const;

  template <class T>
  Handle<T> GetComponent() const;

  // Timed sequences bound to this component.
  SequenceId StartSequence(Sequence sequence);
  void StopSequence(SequenceId id);
  void StopAllSequences();

  // Calls one of this component's registered methods by name after a delay in game time.
  void Invoke(const std::string& method, float delay);
  void InvokeRepeating(const std::string& method, float delay, float rate);
  void CancelInvoke(const std::string& method = {});
  bool IsInvoking(const std::string& method = {}) const;

  // Lifecycle hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Physics hooks: the other collider; a stay comes once per fixed step.
  virtual void OnTriggerEnter2D(Collider2D&) {}
  virtual void OnTriggerStay2D(Collider2D&) {}
  virtual void OnTriggerExit2D(Collider2D&) {}
  virtual void OnCollisionEnter2D(const Collision2D&) {}
  virtual void OnCollisionExit2D(const Collision2D&) {}

 private:
  friend class SceneObject;
  friend class Engine;
  SceneObject* object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;  // OnEnable delivered and not yet undone by OnDisable
  bool started_ = false;
  bool destroyed_ = false;
};

// Components that take the pointer implement this; input sends a press to the front-most such
// object under the pointer, and that press's drags and release to the same object.
class PointerReceiver {
 public:
  virtual ~PointerReceiver() = default;
  virtual void OnPointerDown() {}
  virtual void OnPointerDrag() {}
  virtual void OnPointerUp() {}
  // Whether this receiver keeps the drag steps and the release of its press while a modal
  // layer (ModalLayer) that opened meanwhile covers it; by default they are held back.
  virtual bool DragsThroughModalLayers() const { return false; }
};

}  // namespace engine
