/*
 * Compares the platform's safe area with the last one seen on each update and passes a changed one
 * to the subscriber list, a run-wide object reached through SafeAreaSubscribers. Awake only stores
 * the first value, so subscribers hear nothing until a change and must fit themselves at the
 * start.
 */
#include "game/shell/SafeAreaDetection.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"
#include "engine/core/RunScoped.h"

namespace game {

void SafeAreaChanged::Subscribe(const void* owner, Callback fn) {
  // An owner has at most one callback; subscribing again replaces it and moves it to the end.
  Unsubscribe(owner);
  subscribers_.emplace_back(owner, std::move(fn));
}

void SafeAreaChanged::Unsubscribe(const void* owner) {
  std::erase_if(subscribers_, [&](const auto& s) { return s.first == owner; });
}

SafeAreaChanged& SafeAreaSubscribers() {
  return engine::RunScoped<SafeAreaChanged>();
}

void SafeAreaChanged::Notify(const engine::Rect& area) const {
  // Owners are taken first and looked up again before each call: a subscriber may unsubscribe
  // itself or another while being told.
  std::vector<const void*> owners;
  for (auto& s : subscribers_)
    owners.push_back(s.first);
  for (const void* owner : owners) {
    auto it = std::find_if(subscribers_.begin(), subscribers_.end(),
                           [&](const auto& s) { return s.first == owner; });
    if (it == subscribers_.end()) continue;
    // Copied because the call may unsubscribe this owner, which would destroy the stored function
    // while it runs.
    Callback fn = it->second;
    fn(area);
  }
}

void SafeAreaDetection::Awake() {
  _safeArea = engine::Engine::Current().GetPlatform().SafeArea();
}

void SafeAreaDetection::Update() {
  engine::Rect now = engine::Engine::Current().GetPlatform().SafeArea();
  if (now == _safeArea) return;
  _safeArea = now;
  if (!SafeAreaSubscribers().Empty()) SafeAreaSubscribers().Notify(now);
}

PELLOWIN_COMPONENT(SafeAreaDetection) {}

}  // namespace game
