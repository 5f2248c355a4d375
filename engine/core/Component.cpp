/*
 * Connects a component to the engine around it: enabling goes to Engine::RefreshLive, type
 * questions to the Registry, sequences and delayed calls to the current engine's scheduler. The
 * scheduler calls pass the component itself as owner, except StopSequence, which needs only the
 * id.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"

namespace engine {

Transform& Component::GetTransform() const {
  return object_->transform;
}

Handle<SceneObject> Component::ObjectHandle() const {
  return Handle<SceneObject>(object_);
}

// The flag changes before RefreshLive so that the refresh sees the new state. Without an engine
// only the flag changes.
void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (Engine* e = Engine::CurrentOrNull()) e->RefreshLive(*object_);
}

// object_ is tested before it is followed, so a component not yet attached reports false.
bool Component::IsActiveAndEnabled() const {
  return enabled_ && !destroyed_ && object_ && !object_->IsDestroyed() &&
         object_->ActiveInHierarchy();
}

// typeid on the dereferenced object gives the most derived type, even when called through a
// Component reference.
const TypeInfo* Component::Type() const {
  return Registry::Find(typeid(*this));
}

std::string Component::TypeName() const {
  const TypeInfo* t = Type();
  // The fallback name is implementation-defined, so it should not be stored or compared as a type
  // name.
  return t ? t->name : std::string(typeid(*this).name());
}

SequenceId Component::StartSequence(Sequence sequence) {
  return Engine::Current().GetScheduler().Start(*this, std::move(sequence));
}

void Component::StopSequence(SequenceId id) {
  Engine::Current().GetScheduler().Stop(id);
}

void Component::StopAllSequences() {
  Engine::Current().GetScheduler().StopAll(*this);
}

void Component::Invoke(const std::string& method, float delay) {
  Engine::Current().GetScheduler().Invoke(*this, method, delay);
}

void Component::InvokeRepeating(const std::string& method, float delay, float rate) {
  Engine::Current().GetScheduler().Invoke(*this, method, delay, rate);
}

void Component::CancelInvoke(const std::string& method) {
  Engine::Current().GetScheduler().CancelInvoke(*this, method);
}

bool Component::IsInvoking(const std::string& method) const {
  return Engine::Current().GetScheduler().IsInvoking(*this, method);
}

}  // namespace engine
