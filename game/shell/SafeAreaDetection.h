#pragma once
// SafeAreaDetection: watches the screen's safe area (the part not covered by a notch or rounded
// corners) and tells every subscriber in the frame it changes, e.g. after a rotation.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Platform.h"
#include "engine/core/System.h"

namespace game {

// A list of callbacks taking the new safe area, keyed by their owner.
class SafeAreaChanged : public engine::System {
 public:
  using Callback = std::function<void(const engine::Rect&)>;
  void Subscribe(const void* owner, Callback fn);
  void Unsubscribe(const void* owner);
  bool Empty() const { return subscribers_.empty(); }
  void Notify(const engine::Rect& area) const;

 private:
  std::vector<std::pair<const void*, Callback>> subscribers_;
};

// The list every scene's safe-area panels subscribe to, kept for the run.
SafeAreaChanged& SafeAreaSubscribers();

class SafeAreaDetection : public engine::Component {
 public:
  engine::Rect _safeArea;

  void Awake() override;
  void Update() override;
};

}  // namespace game
