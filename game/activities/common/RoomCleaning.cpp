/*
 * Carries out the single steps of cleaning a piece: recognising a tool's contact, changing the
 * images' alpha, and handing tools over between steps. Progress on a dust spot lives in the alphas
 * themselves, so Foam and Wipe report completion by comparing them exactly. A knocked crack takes
 * the hammer's drag tool away, and the home point passed to the callback is what FreshDragTool
 * needs to give the hammer a new one.
 */
#include "game/activities/common/RoomCleaning.h"
#include "game/RunState.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Animator.h"
#include "engine/tween/LoopTween.h"
#include "engine/tween/Tween.h"
#include "game/audio/AudioManager.h"
#include "game/interaction/ScaleLoopHelper.h"
#include "game/shell/MyButton.h"

namespace game::room {

using engine::Handle;
using engine::SceneObject;
using engine::Vec3;

bool IsContact(const engine::Collider2D& other, const char* toolName, const SceneObject& self,
               const char* part) {
  // The tool's name must match exactly, the part may sit anywhere in the name, and case counts:
  // "dust" is found in "dust (3)" but not in "Dust".
  return other.Object().Name() == toolName && self.Name().find(part) != std::string::npos;
}

bool IsHeld(const SceneObject& tool) {
  auto d = tool.GetComponent<Drag>();
  return d && d->isColide;
}

void ShowToolTray(const ToolTray& tray, bool shown) {
  tray.grid1->SetEnabled(shown);
  tray.grid2->SetEnabled(shown);
  tray.hammer->SetActive(shown);
  tray.sponge->SetActive(shown);
  tray.towel->GetComponent<engine::Image>()->SetEnabled(shown);
}

void StartPulse(SceneObject& tool) {
  for (auto& pulse : tool.GetComponentsInChildren<ScaleLoopHelper>(true))
    pulse->SetEnabled(true);
}

void StopPulse(SceneObject& tool) {
  tool.VisitTree(true, [](const SceneObject& o) {
    engine::LoopTween::StopAll(const_cast<SceneObject&>(o));
    return true;
  });
}

void SetColliders(const std::vector<Handle<SceneObject>>& objects, bool on) {
  for (auto& o : objects)
    drag::SetFirstCollider(*o, on);
}

void HideChildren(SceneObject& object) {
  for (size_t i = 0; i < object.ChildCount(); ++i)
    object.GetChild(i)->SetActive(false);
}

void RemoveSceneButton(SceneObject& piece) {
  if (auto b = piece.GetComponent<MyButton>()) engine::Destroy(*b);
}

// The first child alone decides the result, so all foam images must start at the same alpha. A
// spot without children never reports completion.
bool Foam(SceneObject& spot) {
  for (size_t i = 0; i < spot.ChildCount(); ++i)
    spot.GetChild(i)->GetComponent<engine::Image>()->color.a += kStepAlpha;
  // Exact on purpose: four quarter steps from 0 land on 1 exactly; a fifth goes past it.
  return spot.ChildCount() > 0 && spot.GetChild(0)->GetComponent<engine::Image>()->color.a == 1.0f;
}

bool Wipe(SceneObject& spot) {
  auto dirt = spot.GetComponent<engine::Image>();
  dirt->color.a -= kStepAlpha;
  for (size_t i = 0; i < spot.ChildCount(); ++i)
    spot.GetChild(i)->GetComponent<engine::Image>()->color.a -= kStepAlpha;
  // A quarter is exact in binary, so the dirt goes 1, 0.75, 0.5, 0.25, 0 without rounding; one
  // more contact gives -0.25 and false.
  return dirt->color.a == 0.0f;
}

void KnockCrack(SceneObject& crack, SceneObject& hammer, std::function<void(Vec3 home)> gone) {
  drag::SetFirstCollider(hammer, false);
  auto tool = hammer.GetComponent<Drag>();
  // Read now, because the drag tool that holds the return point is destroyed below, long before
  // the fade ends. The hammer must have a drag tool when this is called.
  Vec3 home{tool->originalPosition.x, tool->originalPosition.y, 0};
  drag::SetAnimator(hammer, true);
  hammer.SetParent(crack.Self(), true);
  engine::Tween::LocalMove(hammer.Self(), kHammerOnCrack, kHammerSettleSeconds);
  engine::Destroy(*tool);
  // When gone runs, this function has left the hammer hanging on the crack with its collider off
  // and no drag tool, so the callback has to move it away before the crack is hidden.
  engine::Tween::Fade(crack.GetComponent<engine::Image>(), 0.0f, kCrackFadeSeconds)
      .OnComplete([home, gone = std::move(gone)] { gone(home); });
}

Handle<Drag> FreshDragTool(SceneObject& tool, Vec3 home) {
  auto fresh = tool.AddComponent<Drag>();
  fresh->originalPosition = home;
  return fresh;
}

void StopToolAnimation(SceneObject& tool) {
  if (auto a = tool.GetComponent<engine::Animator>()) {
    // The first frame is applied while the animator is still on; switching it off then keeps that
    // pose.
    a->Sample(0);
    a->SetEnabled(false);
  }
}

void SetDragEnabled(SceneObject& tool, bool on) {
  if (auto d = tool.GetComponent<Drag>()) d->SetEnabled(on);
}

void RetireTool(SceneObject& tool) {
  if (auto d = tool.GetComponent<Drag>()) {
    d->LetGo();
    d->SetEnabled(false);
  }
}

void DisarmTool(const Handle<SceneObject>& tool) {
  engine::Tween::Kill(tool, true);
  drag::SetFirstCollider(*tool, false);
}

}  // namespace game::room
