#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// Live systems, newest last; Current() is the newest.
std::vector<TweenSystem*>& LiveSystems() {
  static std::vector<TweenSystem*> systems;
  return systems;
}
uint32_t nextSystemId = 1;

// One jump's height over the straight line, for u in [0, 1]: the rise and fall of a thrown
// object (a parabola peaking at 1 when u = 0.5).
float JumpArc(float u) { return 4 * u * (1 - u); }

// Position read without building the world matrix when the object has no parent.
Vec3 WorldPosition(const Transform& t) { return t.Parent() ? t.Position() : t.LocalPosition(); }

Vec3 Masked(Vec3 current, const float* v, uint8_t mask) {
  if (mask & 1) current.x = v[0];
  if (mask & 2) current.y = v[1];
  if (mask & 4) current.z = v[2];
  return current;
}

void LogCallbackFailure(const char* what, const std::exception& e) {
  Log::Error(std::string("Tween ") + what + " failed: " + e.what());
}

}  // namespace

TweenSystem::TweenSystem() : id_(nextSystemId++) {
  LiveSystems().push_back(this);
  finished_.reserve(64);
}

TweenSystem::~TweenSystem() {
  auto& live = LiveSystems();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

TweenSystem* TweenSystem::Current() {
  auto& live = LiveSystems();
  return live.empty() ? nullptr : live.back();
}

void TweenSystem::UpdateTweens() { Advance(Time::DeltaTime()); }

uint32_t TweenSystem::Allocate() {
  uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    if ((slots_ & (kChunk - 1)) == 0) {
      recordChunks_.push_back(std::make_unique<Record[]>(kChunk));
      hookChunks_.push_back(std::make_unique<Hooks[]>(kChunk));
    }
    slot = slots_++;
  }
  Record& r = Rec(slot);
  uint32_t generation = r.generation;
  r = Record{};
  r.generation = generation;
  r.state = State::Running;
  active_.push_back(slot);
  return slot;
}

TweenHandle TweenSystem::HandleOf(uint32_t slot) const {
  TweenHandle h;
  h.slot_ = slot;
  h.generation_ = Rec(slot).generation;
  h.system_ = id_;
  return h;
}

TweenSystem::Record* TweenSystem::Lookup(const TweenHandle& h) {
  if (h.system_ != id_ || h.slot_ >= slots_) return nullptr;
  Record& r = Rec(h.slot_);
  if (r.generation != h.generation_ || r.state == State::Free) return nullptr;
  return &r;
}

const TweenSystem::Record* TweenSystem::Lookup(const TweenHandle& h) const {
  return const_cast<TweenSystem*>(this)->Lookup(h);
}

TweenHandle TweenSystem::StartTransform(TweenKind kind, SceneObject& object, const float* to,
                                        uint8_t mask, float duration) {
  uint32_t slot = Allocate();
  Record& r = Rec(slot);
  r.kind = kind;
  r.mask = mask;
  r.count = 3;
  r.duration = std::max(0.0f, duration);
  r.target = &object;
  if (kind == TweenKind::Jump || kind == TweenKind::LocalJump) {
    // The jump's power and count ride in the fourth lane, which positions do not use.
    r.from[3] = to[3];
    r.to[3] = std::max(1.0f, std::round(to[4]));
  }
  for (int i = 0; i < 3; ++i) r.to[i] = to[i];
  Hooks& h = Hook(slot);
  h.life = object.Token();
  r.life = h.life.get();
  r.key = &object;
  return HandleOf(slot);
}

TweenHandle TweenSystem::StartAccessor(const TweenAccessor& accessor, const Lifetime& life,
                                       void* target, const float* to, float duration) {
  uint32_t slot = Allocate();
  Record& r = Rec(slot);
  r.kind = TweenKind::Accessor;
  r.accessor = &accessor;
  r.count = uint8_t(std::clamp(accessor.count, 1, 4));
  r.mask = 0xF;
  r.duration = std::max(0.0f, duration);
  r.target = target;
  for (int i = 0; i < r.count; ++i) r.to[i] = to[i];
  Hooks& h = Hook(slot);
  h.life = life.Token();
  r.life = h.life.get();
  r.key = &life;
  return HandleOf(slot);
}

TweenHandle TweenSystem::StartCallback(std::function<float()> getter,
                                       std::function<void(float)> setter, float to,
                                       float duration) {
  uint32_t slot = Allocate();
  Record& r = Rec(slot);
  r.kind = TweenKind::Callback;
  r.count = 1;
  r.mask = 1;
  r.duration = std::max(0.0f, duration);
  r.to[0] = to;
  Hooks& h = Hook(slot);
  h.getter = std::move(getter);
  h.setter = std::move(setter);
  return HandleOf(slot);
}

void TweenSystem::Capture(uint32_t slot, Record& r) {
  r.started = true;
  if (!r.hasFrom) {
    Vec3 v{};
    switch (r.kind) {
      case TweenKind::Position:
      case TweenKind::Jump:
        v = WorldPosition(static_cast<SceneObject*>(r.target)->transform);
        break;
      case TweenKind::LocalPosition:
      case TweenKind::LocalJump:
        v = static_cast<SceneObject*>(r.target)->transform.LocalPosition();
        break;
      case TweenKind::Scale:
        v = static_cast<SceneObject*>(r.target)->transform.LocalScale();
        break;
      case TweenKind::Rotation:
        v = static_cast<SceneObject*>(r.target)->transform.EulerAngles();
        break;
      case TweenKind::LocalRotation:
        v = static_cast<SceneObject*>(r.target)->transform.LocalEulerAngles();
        break;
      case TweenKind::Accessor:
        r.accessor->get(r.target, r.from);
        break;
      case TweenKind::Callback:
        if (auto& get = Hook(slot).getter) r.from[0] = get();
        break;
    }
    if (r.kind != TweenKind::Accessor && r.kind != TweenKind::Callback) {
      r.from[0] = v.x;
      r.from[1] = v.y;
      r.from[2] = v.z;
    }
  }
  if (r.kind == TweenKind::Rotation || r.kind == TweenKind::LocalRotation)
    for (int i = 0; i < 3; ++i) r.to[i] = r.from[i] + DeltaAngle(r.from[i], r.to[i]);
}

void TweenSystem::Write(uint32_t slot, const Record& r, float e, bool atEnd) {
  float v[4];
  if (atEnd) {
    for (int i = 0; i < 4; ++i) v[i] = r.to[i];
  } else {
    for (int i = 0; i < 4; ++i) v[i] = r.from[i] + (r.to[i] - r.from[i]) * e;
  }
  switch (r.kind) {
    case TweenKind::Position: {
      Transform& t = static_cast<SceneObject*>(r.target)->transform;
      t.SetPosition(r.mask == 7 ? Vec3{v[0], v[1], v[2]} : Masked(WorldPosition(t), v, r.mask));
      break;
    }
    case TweenKind::LocalPosition: {
      Transform& t = static_cast<SceneObject*>(r.target)->transform;
      t.SetLocalPosition(Masked(t.LocalPosition(), v, r.mask));
      break;
    }
    case TweenKind::Scale: {
      Transform& t = static_cast<SceneObject*>(r.target)->transform;
      t.SetLocalScale(Masked(t.LocalScale(), v, r.mask));
      break;
    }
    case TweenKind::Rotation:
      static_cast<SceneObject*>(r.target)->transform.SetEulerAngles({v[0], v[1], v[2]});
      break;
    case TweenKind::LocalRotation:
      static_cast<SceneObject*>(r.target)->transform.SetLocalEulerAngles({v[0], v[1], v[2]});
      break;
    case TweenKind::Jump:
    case TweenKind::LocalJump: {
      if (!atEnd) {
        float jumps = r.to[3], u = e * jumps;
        if (u > 0 && u < jumps) v[1] += r.from[3] * JumpArc(u - std::floor(u));
      }
      Transform& t = static_cast<SceneObject*>(r.target)->transform;
      if (r.kind == TweenKind::Jump)
        t.SetPosition({v[0], v[1], v[2]});
      else
        t.SetLocalPosition({v[0], v[1], v[2]});
      break;
    }
    case TweenKind::Accessor:
      r.accessor->set(r.target, v);
      break;
    case TweenKind::Callback:
      if (auto& set = Hook(slot).setter) set(v[0]);
      break;
  }
}

void TweenSystem::Advance(float dt) {
  if (dt > 0 && !stepping_) {
    stepping_ = true;
    // Tweens started while stepping (by setters) wait for the next step.
    const size_t n = active_.size();
    for (size_t i = 0; i < n; ++i) {
      const uint32_t slot = active_[i];
      Record& r = Rec(slot);
      if (r.state != State::Running) continue;
      if (!Alive(r)) {
        r.state = State::Dead;
        ++dead_;
        continue;
      }
      r.elapsed += dt;
      if (r.elapsed < 0) continue;  // still waiting
      try {
        if (!r.started) Capture(slot, r);
        if (r.elapsed < r.duration) {
          Write(slot, r, Evaluate(r.ease, float(r.elapsed), r.duration, r.params), false);
        } else if (r.loops != 0) {
          // End of a run with more to come: the next one waits for its delay, then starts
          // over (Restart) or comes back (Yoyo). One run ends per step at most.
          if (r.loops > 0) --r.loops;
          double over = std::min(r.elapsed - r.duration, double(r.duration));
          r.elapsed = over - r.loopDelay;
          Write(slot, r, 1, true);
          if (r.yoyo) std::swap_ranges(r.from, r.from + 3, r.to);
        } else {
          r.state = State::Completed;
          finished_.push_back(slot);
          Write(slot, r, 1, true);
        }
      } catch (const std::exception& e) {
        LogCallbackFailure("setter", e);
        if (r.state != State::Dead) {
          r.state = State::Dead;
          ++dead_;
        }
      }
    }
    stepping_ = false;
    // Completion callbacks, in start order; what they start waits for the next step.
    for (size_t i = 0; i < finished_.size(); ++i) RunCompletion(finished_[i]);
    finished_.clear();
  }
  if (dead_ && !stepping_) Compact();
}

void TweenSystem::RunCompletion(uint32_t slot) {
  Record& r = Rec(slot);
  if (r.state != State::Completed) return;  // killed by an earlier callback
  r.state = State::Dead;
  ++dead_;
  if (!Alive(r)) return;  // an earlier callback destroyed its target
  std::function<void()> callback = std::move(Hook(slot).onComplete);
  Hook(slot).onComplete = nullptr;
  if (!callback) return;
  try {
    callback();
  } catch (const std::exception& e) {
    LogCallbackFailure("completion", e);
  }
}

void TweenSystem::Finish(uint32_t slot, bool complete) {
  Record& r = Rec(slot);
  if (r.state != State::Running && r.state != State::Completed) return;
  const bool reachedEnd = r.state == State::Completed;
  r.state = State::Dead;
  ++dead_;
  if (!complete || !Alive(r)) return;
  try {
    if (!reachedEnd) {
      if (!r.started) Capture(slot, r);
      Write(slot, r, 1, true);
    }
  } catch (const std::exception& e) {
    LogCallbackFailure("setter", e);
    return;
  }
  std::function<void()> callback = std::move(Hook(slot).onComplete);
  Hook(slot).onComplete = nullptr;
  if (!callback) return;
  try {
    callback();
  } catch (const std::exception& e) {
    LogCallbackFailure("completion", e);
  }
}

void TweenSystem::Kill(const Lifetime* key, bool complete) {
  if (!key) return;
  // Tweens that callbacks start while this runs are not killed by it.
  const size_t n = active_.size();
  for (size_t i = 0; i < n; ++i) {
    const uint32_t slot = active_[i];
    const Record& r = Rec(slot);
    if (r.key == key && (r.state == State::Running || r.state == State::Completed))
      Finish(slot, complete);
  }
}

int TweenSystem::Count(const Lifetime* key) const {
  int count = 0;
  for (uint32_t slot : active_) {
    const Record& r = Rec(slot);
    if (r.key == key && r.state == State::Running && Alive(r)) ++count;
  }
  return count;
}

size_t TweenSystem::ActiveCount() const {
  size_t count = 0;
  for (uint32_t slot : active_) {
    const Record& r = Rec(slot);
    if (r.state == State::Running && Alive(r)) ++count;
  }
  return count;
}

void TweenSystem::Compact() {
  // First the lists and records, with no game code running: then the captures of the released
  // callbacks are destroyed, which may run code that starts or kills tweens.
  size_t w = 0;
  const size_t n = active_.size();
  for (size_t i = 0; i < n; ++i) {
    const uint32_t slot = active_[i];
    Record& r = Rec(slot);
    if (r.state != State::Dead) {
      active_[w++] = slot;
      continue;
    }
    r.state = State::Free;
    ++r.generation;
    r.target = nullptr;
    r.life = r.ownerLife = nullptr;
    r.key = nullptr;
    Hooks& h = Hook(slot);
    releasing_.push_back(std::move(h));
    h = Hooks{};
    free_.push_back(slot);
  }
  active_.resize(w);
  dead_ = 0;
  releasing_.clear();
}

// TweenHandle

TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (TweenSystem* s = TweenSystem::Current())
    if (auto* r = s->Lookup(*this)) r->ease = ease;
  return *this;
}

TweenHandle& TweenHandle::SetEase(Ease ease, float overshootOrAmplitude) {
  if (TweenSystem* s = TweenSystem::Current())
    if (auto* r = s->Lookup(*this)) {
      r->ease = ease;
      if (ease == Ease::InBack || ease == Ease::OutBack || ease == Ease::InOutBack)
        r->params.overshoot = overshootOrAmplitude;
      else
        r->params.amplitude = overshootOrAmplitude;
    }
  return *this;
}

TweenHandle& TweenHandle::SetEase(Ease ease, float amplitude, float period) {
  if (TweenSystem* s = TweenSystem::Current())
    if (auto* r = s->Lookup(*this)) {
      r->ease = ease;
      r->params.amplitude = amplitude;
      r->params.period = period;
    }
  return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
  if (TweenSystem* s = TweenSystem::Current())
    if (auto* r = s->Lookup(*this); r && !r->started) r->elapsed = -std::max(0.0f, seconds);
  return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
  if (TweenSystem* s = TweenSystem::Current())
    if (auto* r = s->Lookup(*this); r && r->state == TweenSystem::State::Running)
      s->Hook(slot_).onComplete = std::move(callback);
  return *this;
}

TweenHandle& TweenHandle::SetFrom(const float* values, int count) {
  if (TweenSystem* s = TweenSystem::Current())
    if (auto* r = s->Lookup(*this); r && !r->started) {
      for (int i = 0; i < count && i < r->count; ++i) r->from[i] = values[i];
      r->hasFrom = true;
    }
  return *this;
}

TweenHandle& TweenHandle::From(float value) { return SetFrom(&value, 1); }

TweenHandle& TweenHandle::From(Vec3 value) {
  const float v[3] = {value.x, value.y, value.z};
  return SetFrom(v, 3);
}

TweenHandle& TweenHandle::From(Color value) {
  const float v[4] = {value.r, value.g, value.b, value.a};
  return SetFrom(v, 4);
}

TweenHandle& TweenHandle::SetLoops(int count, LoopMode mode, float delayBetween) {
  if (TweenSystem* s = TweenSystem::Current())
    if (auto* r = s->Lookup(*this)) {
      r->loops = count < 0 ? -1 : std::max(0, count - 1);
      r->yoyo = mode == LoopMode::Yoyo;
      r->loopDelay = std::max(0.0f, delayBetween);
    }
  return *this;
}

TweenHandle& TweenHandle::SetOwnerLife(const Lifetime* owner) {
  if (TweenSystem* s = TweenSystem::Current())
    if (auto* r = s->Lookup(*this); r && owner) {
      auto& hooks = s->Hook(slot_);
      hooks.ownerLife = owner->Token();
      r->ownerLife = hooks.ownerLife.get();
      r->key = owner;
    }
  return *this;
}

void TweenHandle::Kill(bool complete) {
  if (TweenSystem* s = TweenSystem::Current())
    if (s->Lookup(*this)) s->Finish(slot_, complete);
}

bool TweenHandle::IsActive() const {
  const TweenSystem* s = TweenSystem::Current();
  const auto* r = s ? s->Lookup(*this) : nullptr;
  return r && r->state == TweenSystem::State::Running && TweenSystem::Alive(*r);
}

}  // namespace engine
