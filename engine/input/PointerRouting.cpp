// The standard pointer routing of Input: presses to the front-most UI or object under the
// pointer that no modal layer covers, and that press's drags and release to the same receivers
// (held back while a modal layer covers them).
#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/ModalLayer.h"

namespace engine {

namespace {

// The scene's place among the loaded ones (survivors count as loaded last).
int SceneOrder(const Scene* scene) {
  Engine* e = Engine::CurrentOrNull();
  if (!e || !scene) return 0;
  const auto& loaded = e->Scenes().Loaded();
  for (size_t i = 0; i < loaded.size(); ++i)
    if (loaded[i].get() == scene) return int(i);
  return int(loaded.size());
}

// Whether a comes after b in depth-first hierarchy order (a parent before its children,
// siblings in order), which is the order things of equal rank are drawn in.
bool LaterInHierarchy(const SceneObject& a, const SceneObject& b) {
  std::vector<const SceneObject*> pathA, pathB;
  for (const SceneObject* o = &a; o; o = o->ParentRaw())
    pathA.push_back(o);
  for (const SceneObject* o = &b; o; o = o->ParentRaw())
    pathB.push_back(o);
  std::reverse(pathA.begin(), pathA.end());
  std::reverse(pathB.begin(), pathB.end());
  if (pathA[0]->GetScene() != pathB[0]->GetScene())
    return SceneOrder(pathA[0]->GetScene()) > SceneOrder(pathB[0]->GetScene());
  size_t n = std::min(pathA.size(), pathB.size());
  for (size_t i = 0; i < n; ++i)
    if (pathA[i] != pathB[i]) return pathA[i]->SiblingIndex() > pathB[i]->SiblingIndex();
  return pathA.size() > pathB.size();  // a descendant draws after its ancestor
}

}  // namespace

bool Input::InFront(const PointerHit& a, const PointerHit& b) {
  if (a.ui != b.ui) return a.ui;
  if (a.front != b.front) return a.front > b.front;
  const SceneObject* oa = a.object.Get();
  const SceneObject* ob = b.object.Get();
  if (!oa || !ob) return oa != nullptr;
  if (oa == ob) return false;
  // The camera looks along +z: a smaller depth is nearer.
  float za = oa->transform.Position().z, zb = ob->transform.Position().z;
  if (za != zb) return za < zb;
  return LaterInHierarchy(*oa, *ob);
}

void Input::RouteToObjects(const PointerEvent& e) {
  auto found = std::find_if(presses_.begin(), presses_.end(),
                            [&](const Press& p) { return p.finger == e.finger; });
  if (e.phase == PointerPhase::Down) {
    // A press while this finger still holds one (a lost release) replaces it quietly.
    if (found != presses_.end()) presses_.erase(found);
    hits_.clear();
    for (PointerHitSource* source : hitSources)
      source->CollectHits(e.position, hits_);
    // Live modal layers take the press from everything they cover; the press is then
    // swallowed rather than handed to what lies further behind.
    const bool modal = ModalLayer::AnyLive();
    const PointerHit* best = nullptr;
    for (const PointerHit& h : hits_)
      if (h.object && !h.object->IsDestroyed() && (!best || InFront(h, *best)) &&
          !(modal && ModalLayer::AnyCovers(*h.object)))
        best = &h;
    if (!best) return;
    Press press;
    press.finger = e.finger;
    press.object = best->object;
    SceneObject& o = *best->object;
    for (size_t i = 0; i < o.ComponentCount(); ++i) {
      Component* c = o.ComponentAt(i);
      if (c->IsActiveAndEnabled() && dynamic_cast<PointerReceiver*>(c))
        press.receivers.emplace_back(c);
    }
    hits_.clear();
    Deliver(press, PointerPhase::Down, false);
    presses_.push_back(std::move(press));
    return;
  }
  if (found == presses_.end()) return;  // a move or release with no press of ours
  // Receivers cannot route events themselves, so the press stays where it is meanwhile.
  // A layer that opened over the pressed object holds its steps back; the press stays.
  const bool covered = found->object && !found->object->IsDestroyed() && ModalLayer::AnyLive() &&
                       ModalLayer::AnyCovers(*found->object);
  Deliver(*found, e.phase, covered);
  if (e.phase == PointerPhase::Up) presses_.erase(found);
}

void Input::Deliver(Press& press, PointerPhase phase, bool covered) {
  Engine* engine = Engine::CurrentOrNull();
  for (Handle<Component>& h : press.receivers) {
    Component* c = h.Get();
    // Switched off or gone: out of this press for good, even if switched on again.
    if (!c || !c->IsActiveAndEnabled()) {
      h.Reset();
      continue;
    }
    auto* receiver = dynamic_cast<PointerReceiver*>(c);
    if (covered && !receiver->DragsThroughModalLayers()) continue;
    const char* hook = phase == PointerPhase::Down   ? "OnPointerDown"
                       : phase == PointerPhase::Move ? "OnPointerDrag"
                                                     : "OnPointerUp";
    auto call = [&] {
      if (phase == PointerPhase::Down)
        receiver->OnPointerDown();
      else if (phase == PointerPhase::Move)
        receiver->OnPointerDrag();
      else
        receiver->OnPointerUp();
    };
    if (engine)
      engine->Guard(*c, hook, call);
    else
      call();
  }
}

}  // namespace engine
