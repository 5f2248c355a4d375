#pragma once
// Helpers for the physics and pointer tests: an engine with a camera, objects with colliders,
// a recorder of contact hooks and a component that follows the pointer like a drag tool.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "tests/support/TestSupport.h"

namespace physics_test {

using namespace engine;

// Records every contact hook with the physics step it came in.
class ContactLog : public Component {
 public:
  struct Entry {
    std::string what;   // "enter", "stay", "exit", "hit", "part"
    std::string other;  // the other object's name
    long long step;
  };
  std::vector<Entry> entries;
  std::vector<Collision2D> hits;
  std::function<void(Collider2D&)> onEnter, onStay;
  std::function<void(const Collision2D&)> onHit;

  void OnTriggerEnter2D(Collider2D& other) override {
    Add("enter", other);
    if (onEnter) onEnter(other);
  }
  void OnTriggerStay2D(Collider2D& other) override {
    Add("stay", other);
    if (onStay) onStay(other);
  }
  void OnTriggerExit2D(Collider2D& other) override { Add("exit", other); }
  void OnCollisionEnter2D(const Collision2D& c) override {
    entries.push_back({"hit", c.otherObject ? c.otherObject->Name() : "?", Step()});
    hits.push_back(c);
    if (onHit) onHit(c);
  }
  void OnCollisionExit2D(const Collision2D& c) override {
    entries.push_back({"part", c.otherObject ? c.otherObject->Name() : "?", Step()});
  }

  int Count(const std::string& what, const std::string& other = "") const {
    int n = 0;
    for (auto& e : entries)
      if (e.what == what && (other.empty() || e.other == other)) ++n;
    return n;
  }
  std::vector<long long> Steps(const std::string& what) const {
    std::vector<long long> out;
    for (auto& e : entries)
      if (e.what == what) out.push_back(e.step);
    return out;
  }
  // The hooks in order, as "enter:Other".
  std::vector<std::string> Sequence() const {
    std::vector<std::string> out;
    for (auto& e : entries)
      out.push_back(e.what + ":" + e.other);
    return out;
  }

 private:
  static long long Step() { return PhysicsSystem::Instance()->StepCount(); }
  void Add(const char* what, Collider2D& other) {
    entries.push_back({what, other.Object().Name(), Step()});
  }
};

// Follows the pointer while pressed, keeping the grip offset, like the game's drag tools.
class Follower : public Component, public PointerReceiver {
 public:
  int downs = 0, drags = 0, ups = 0;
  Vec2 lastPointer;  // world point seen at the last hook
  void OnPointerDown() override {
    ++downs;
    offset_ = GetTransform().Position().XY() - Pointer();
  }
  void OnPointerDrag() override {
    ++drags;
    Vec2 p = Pointer() + offset_;
    GetTransform().SetPosition({p.x, p.y, GetTransform().Position().z});
  }
  void OnPointerUp() override {
    ++ups;
    Pointer();
  }

 private:
  Vec2 Pointer() {
    lastPointer = Camera::Main()->ScreenToWorldPoint(Vec3(Input::PointerPosition())).XY();
    return lastPointer;
  }
  Vec2 offset_;
};

// An engine with the standard systems and a main camera at the origin (size 5, 1280 x 720).
struct World : testing_support::EngineFixture {
  World() {
    auto cam = Make("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform.SetPosition({0, 0, -10});
    cam->AddComponent<Camera>();
  }
  PhysicsSystem& Physics() { return *engine->GetSystem<PhysicsSystem>(); }
  Input& In() { return *engine->GetSystem<Input>(); }

  template <class C = BoxCollider2D>
  Handle<SceneObject> Thing(const std::string& name, Vec2 at, bool trigger = false) {
    auto o = Make(name);
    o->transform.SetPosition({at.x, at.y, 0});
    o->AddComponent<C>()->isTrigger = trigger;
    return o;
  }

  Vec2 Screen(Vec2 world) { return Camera::Main()->WorldToScreenPoint(Vec3(world)).XY(); }
  void Push(PointerPhase phase, Vec2 world, int finger = 0) {
    In().PushPointer({phase, Screen(world), finger});
  }
  // One frame per event, as a finger on a screen would give them.
  void Press(Vec2 world, int finger = 0) {
    Push(PointerPhase::Down, world, finger);
    Frames(1);
  }
  void Drag(Vec2 world, int finger = 0) {
    Push(PointerPhase::Move, world, finger);
    Frames(1);
  }
  void Release(Vec2 world, int finger = 0) {
    Push(PointerPhase::Up, world, finger);
    Frames(1);
  }
  // Runs exactly n fixed steps: frames of one step each.
  void Steps(int n) {
    for (int i = 0; i < n; ++i)
      engine->Frame(PhysicsSystem::kFixedStep);
  }
};

}  // namespace physics_test
