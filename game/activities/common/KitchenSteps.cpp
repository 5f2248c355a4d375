/*
 * Small helpers that kitchen steps call when an item is dropped, a hint moves, pieces grow or a
 * clip ends. They keep no state between calls, except that a running growth shares a countdown
 * among its tweens.
 */
#include "game/activities/common/KitchenSteps.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "game/activities/common/StepIndicator.h"
#include "game/interaction/DragTool.h"

namespace game::kitchen {

void Accept(engine::SceneObject& object, bool retireTool) {
  if (auto tool = object.GetComponent<DragTool>()) {
    // The hold flag is cleared even when the tool itself stays enabled.
    tool->isColide = false;
    if (retireTool) tool->SetEnabled(false);
  }
  drag::SetFirstCollider(object, false);
}

void PointAt(const engine::Handle<engine::SceneObject>& indicator,
             const engine::Handle<engine::SceneObject>& target) {
  // An indicator without a StepIndicator is just shown where it is. Unlike HideHand, this needs a
  // handle that is set.
  if (auto hand = indicator->GetComponent<StepIndicator>())
    hand->ShowOn(target);
  else
    indicator->SetActive(true);
}

void HideHand(const engine::Handle<engine::SceneObject>& indicator) {
  if (!indicator) return;
  if (auto hand = indicator->GetComponent<StepIndicator>())
    hand->Hide();
  else
    indicator->SetActive(false);
}

void ToDefaultLayer(engine::SceneObject& object) {
  if (auto sprite = object.GetComponent<engine::SpriteRenderer>())
    sprite->sortingLayerName = "Default";
}

void GrowPieces(const engine::Handle<engine::SceneObject>& layer, float to, float seconds,
                const engine::Handle<engine::Component>& owner, bool byTens,
                std::function<void()> done) {
  const size_t count = layer->ChildCount();
  if (count == 0) {
    if (done) done();
    return;
  }
  // The tweens finish after this function has returned, so the countdown and the callback live on
  // the heap, owned jointly by the completion handlers.
  auto left = std::make_shared<size_t>(count);
  auto finish = std::make_shared<std::function<void()>>(std::move(done));
  for (size_t i = 0; i < count; ++i) {
    // The integer division makes the groups of ten: piece 25 gives 2 and starts at 2.1 s.
    const float delay = byTens ? 0.1f + float(i / 10) : 0.0f;
    engine::Tween::Scale(layer->GetChild(i), to, seconds)
        .SetDelay(delay)
        .SetOwner(owner)
        .OnComplete([left, finish] {
          // The last tween to finish brings the count to 0; an omitted done is skipped.
          if (--*left == 0 && *finish) (*finish)();
        });
  }
}

void ClipEventRelay::Relay(const std::string& method) {
  // An unset receiver and one that does not take the message end in the same log line.
  if (!receiver || !receiver->SendMessage(method))
    engine::Log::Error("ClipEventRelay: nothing took " + method);
}

PELLOWIN_COMPONENT(ClipEventRelay) {
  type.Field("receiver", &ClipEventRelay::receiver);
  type.Method("Egg", &ClipEventRelay::Egg);
  type.Method("MoveOut", &ClipEventRelay::MoveOut);
}

}  // namespace game::kitchen
