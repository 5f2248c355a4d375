#pragma once
// Input: pointer and key events of the frame. Backends (a window, a headless script) push raw
// events; once per frame the input stage turns them into the polled state (pointer position,
// primary button pressed / held / released this frame, back key) and hands them to the router,
// which delivers presses, drags and releases to objects and UI.
//
// The standard router (RouteToObjects, installed by default) asks every hit source what lies
// under a press. Interactive UI (hits with ui set) takes it first; otherwise the world object
// drawn furthest in front takes it (largest `front`; on a tie the one nearer the camera, then
// the one later in the hierarchy). That object's PointerReceiver components get OnPointerDown,
// then OnPointerDrag for every move while the finger is down and OnPointerUp at the release,
// even after the pointer has left the object. Only the receivers present and switched on at
// the press take part; one that is switched off, or whose object is deactivated or destroyed,
// gets nothing more from that press. Each finger has its own press (with multi-touch off only
// the first finger gets through).
//
// Live modal layers (ModalLayer.h) sit over this: a press reaches only what lies inside a layer
// or is drawn in front of it, and a press a layer covers gets no drags or release while it is
// live. A button that is switched off (not interactable) still takes the press it lies under,
// so the press never falls through to what is behind it.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/System.h"

namespace engine {

enum class PointerPhase { Down, Move, Up };
enum class Key { Escape, FullScreen };

struct PointerEvent {
  PointerPhase phase = PointerPhase::Down;
  Vec2 position;   // screen pixels, origin bottom left
  int finger = 0;  // 0 for the mouse and the first finger
};

class SceneObject;

// One thing under the pointer: a UI element or an object with a collider or hit area.
struct PointerHit {
  Handle<SceneObject> object;
  bool ui = false;      // interactive UI takes a press before world objects
  long long front = 0;  // larger is drawn further in front
};

// Reports what lies under a screen point. The UI layer and physics each add one.
class PointerHitSource {
 public:
  virtual ~PointerHitSource() = default;
  virtual void CollectHits(Vec2 screen, std::vector<PointerHit>& out) = 0;
};

class Input : public System {
 public:
  Input();
  ~Input() override;

  // The input of the current engine (null when none is installed).
  static Input* Instance();

  void PushPointer(const PointerEvent& e) { queue_.push_back(e); }
  void PushKey(Key key) { keys_.push_back(key); }

  // Polled state for the current frame. While a routed event of another finger is being
  // delivered, PointerPosition is that finger's position.
  static Vec2 PointerPosition();
  static bool PrimaryPressedThisFrame();
  static bool PrimaryReleasedThisFrame();
  static bool PrimaryHeld();
  static bool KeyPressedThisFrame(Key key);

  // Receives each pointer event of the frame after the state is updated; set by the routing
  // layer, which asks the hit sources what lies under the pointer.
  std::function<void(const PointerEvent&)> router;
  std::vector<PointerHitSource*> hitSources;
  // How far in front an object is drawn (sorting layer, order, hierarchy); set by drawing.
  std::function<long long(const SceneObject&)> drawOrderKey;

  void ProcessInput() override;  // the frame's input stage

  // The standard routing of one event to UI and objects (see the top of this file).
  void RouteToObjects(const PointerEvent& e);
  // Whether hit a is drawn in front of hit b (the order presses use).
  static bool InFront(const PointerHit& a, const PointerHit& b);

 private:
  struct Press {
    int finger = 0;
    Handle<SceneObject> object;
    std::vector<Handle<Component>> receivers;  // taken at the press
  };
  void Deliver(Press& press, PointerPhase phase, bool covered);
  std::vector<Press> presses_;
  std::vector<PointerHit> hits_;

  std::vector<PointerEvent> queue_;
  std::vector<Key> keys_;
  std::vector<Key> keysThisFrame_;
  Vec2 position_;
  bool held_ = false, pressed_ = false, released_ = false;
  Input* previous_ = nullptr;
};

}  // namespace engine
