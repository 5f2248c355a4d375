/*
 * Moves values from a start to an end over game time and calls back when they arrive. The Start
 * functions fill a slot taken by Allocate, and the handle setters adjust it through Lookup, which
 * turns away handles to a slot since freed. Advance then steps the active slots: Capture reads the
 * start value once the wait is over, Progress eases the time and Write stores the result. A record
 * goes from Running to Dead, by way of Completed when a step brings it to its end, and Compact
 * frees the Dead ones after the completion callbacks.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>
#include <cstring>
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
// Ids start at 1, so a default-constructed handle, whose system_ is 0, matches no system.
uint32_t nextSystemId = 1;

// One jump's height over the straight line, for u in [0, 1]: the rise and fall of a thrown
// object (a parabola peaking at 1 when u = 0.5).
float JumpArc(float u) {
  return 4 * u * (1 - u);
}

// Position read without building the world matrix when the object has no parent.
Vec3 WorldPosition(const Transform& t) {
  return t.Parent() ? t.Position() : t.LocalPosition();
}

// An axis outside the mask keeps its current value: mask 5 takes x and z from v and leaves y
// alone, so another tween can drive y at the same time.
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
  // Removed by value, not popped, because systems need not be destroyed in the reverse order of
  // their creation.
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

TweenSystem* TweenSystem::Current() {
  auto& live = LiveSystems();
  return live.empty() ? nullptr : live.back();
}

void TweenSystem::UpdateTweens() {
  Advance(Time::DeltaTime());
}

uint32_t TweenSystem::Allocate() {
  uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    // True when the slots made so far fill their chunks exactly: at 1024 slots a second chunk is
    // added, and slot 1024 becomes its entry 0.
    if ((slots_ & (kChunk - 1)) == 0) {
      recordChunks_.push_back(std::make_unique<Record[]>(kChunk));
      hookChunks_.push_back(std::make_unique<Hooks[]>(kChunk));
    }
    slot = slots_++;
  }
  Record& r = Rec(slot);
  // The generation outlives the reset. If it went back to 1, an old handle to this slot could
  // match the new tween.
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
  SetDuration(r, duration);
  r.object = {&object, nullptr};
  for (int i = 0; i < 3; ++i)
    r.To(i) = to[i];
  if (kind == TweenKind::Jump || kind == TweenKind::LocalJump) {
    // The jump's power and count ride in the fourth pair, which positions do not use.
    r.From(3) = to[3];
    // At least one whole jump: 0 becomes 1 and 2.6 becomes 3. Write relies on a whole number, so
    // that the last jump lands just as the tween ends.
    r.To(3) = std::max(1.0f, std::round(to[4]));
  }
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
  // The clamp keeps the value loops inside the record's four pairs and inside the four-float
  // buffer that Capture hands to the accessor.
  r.count = uint8_t(std::clamp(accessor.count, 1, 4));
  r.mask = 0xF;
  SetDuration(r, duration);
  r.object = {target, &accessor};
  for (int i = 0; i < r.count; ++i)
    r.To(i) = to[i];
  Hooks& h = Hook(slot);
  h.life = life.Token();
  r.life = h.life.get();
  r.key = &life;
  return HandleOf(slot);
}

TweenHandle TweenSystem::StartCallback(std::function<float()> getter, FloatSetter setter, float to,
                                       float duration) {
  uint32_t slot = Allocate();
  Record& r = Rec(slot);
  r.kind = TweenKind::Callback;
  r.count = 1;
  r.mask = 1;
  SetDuration(r, duration);
  r.To(0) = to;
  // The setter shares its storage with r.object, so kind decides which of the two may be read.
  // Capture and Write test for Callback before they touch either.
  r.setter = setter;
  Hook(slot).getter = std::move(getter);
  return HandleOf(slot);
}

TweenHandle TweenSystem::StartCallback(std::function<float()> getter,
                                       std::function<void(float)> setter, float to,
                                       float duration) {
  // Starts with an empty FloatSetter, whose call is null. If the given function is empty too, it
  // stays that way and Write skips the call, while the tween still runs and completes.
  TweenHandle h = StartCallback(std::move(getter), FloatSetter{}, to, duration);
  Hooks& hooks = Hook(h.slot_);
  hooks.setter = std::move(setter);
  if (hooks.setter) {
    // The hooks do not move (chunked storage), so the record may point at their setter.
    const std::function<void(float)>* kept = &hooks.setter;
    Rec(h.slot_).setter = FloatSetter::Inline([kept](float v) { (*kept)(v); });
  }
  return h;
}

void TweenSystem::Capture(uint32_t slot, Record& r) {
  // From here on SetDelay and SetFrom have no effect. Later runs of a repeated tween do not come
  // through here again, so they reuse the start value read for the first run.
  r.started = true;
  if (!r.hasFrom) {
    if (r.kind == TweenKind::Callback) {
      if (auto& get = Hook(slot).getter) r.From(0) = get();
    } else if (r.kind == TweenKind::Accessor) {
      float v[4] = {};
      r.object.accessor->get(r.Target(), v);
      for (int i = 0; i < r.count; ++i)
        r.From(i) = v[i];
    } else {
      const Transform& t = static_cast<SceneObject*>(r.Target())->transform;
      Vec3 v;
      switch (r.kind) {
        case TweenKind::Position:
        case TweenKind::Jump:
          v = WorldPosition(t);
          break;
        case TweenKind::Scale:
          v = t.LocalScale();
          break;
        case TweenKind::Rotation:
          v = t.EulerAngles();
          break;
        case TweenKind::LocalRotation:
          v = t.LocalEulerAngles();
          break;
        default:
          v = t.LocalPosition();
          break;
      }
      r.From(0) = v.x;
      r.From(1) = v.y;
      r.From(2) = v.z;
    }
  }
  // The end angle is rewritten relative to the start so that plain interpolation takes the short
  // way: from 350 to 10 degrees, the end becomes 370. This has to follow the reading of the start
  // value, and also applies to one given by From.
  if (r.kind == TweenKind::Rotation || r.kind == TweenKind::LocalRotation)
    for (int i = 0; i < 3; ++i)
      r.To(i) = r.From(i) + DeltaAngle(r.From(i), r.To(i));
}

void TweenSystem::SetWorldPosition(Transform& t, Vec3 p) {
  Transform* parent = t.Parent();
  if (!parent) {
    t.SetLocalPosition(p);
    return;
  }
  // Siblings moved in one step share their parent's inverse; the cache is keyed on the
  // parent's world matrix itself, so a parent that moved (or another one) recomputes it.
  const Mat4& world = parent->LocalToWorld();
  // Comparing bytes can only err towards extra work: 0 and -0 count as different, which costs
  // another inversion but gives no wrong position.
  if (std::memcmp(&world, &parentWorld_, sizeof(Mat4)) != 0) {
    parentWorld_ = world;
    parentInverse_ = world.Inverse();
  }
  t.SetLocalPosition(parentInverse_.MultiplyPoint(p));
}

void TweenSystem::Write(const Record& r, float e, bool atEnd) {
  if (r.kind == TweenKind::Callback) {
    // Only the first pair: the step stays in the record's first cache line.
    const float v = atEnd ? r.To(0) : r.From(0) + (r.To(0) - r.From(0)) * e;
    if (r.setter.call) r.setter.call(r.setter.storage, v);
    return;
  }
  float v[4];
  // At the end the stored value is used as it is, since From + (To - From) * 1 may be off by a
  // rounding error.
  for (int i = 0; i < 4; ++i)
    v[i] = atEnd ? r.To(i) : r.From(i) + (r.To(i) - r.From(i)) * e;
  if (r.kind == TweenKind::Accessor) {
    r.object.accessor->set(r.Target(), v);
    return;
  }
  Transform& t = static_cast<SceneObject*>(r.Target())->transform;
  switch (r.kind) {
    case TweenKind::Position:
      // With all three axes masked in, the current position is not needed, which saves reading it.
      SetWorldPosition(t,
                       r.mask == 7 ? Vec3{v[0], v[1], v[2]} : Masked(WorldPosition(t), v, r.mask));
      break;
    case TweenKind::LocalPosition:
      t.SetLocalPosition(Masked(t.LocalPosition(), v, r.mask));
      break;
    case TweenKind::Scale:
      t.SetLocalScale(Masked(t.LocalScale(), v, r.mask));
      break;
    case TweenKind::Rotation:
      t.SetEulerAngles({v[0], v[1], v[2]});
      break;
    case TweenKind::LocalRotation:
      t.SetLocalEulerAngles({v[0], v[1], v[2]});
      break;
    case TweenKind::Jump:
    case TweenKind::LocalJump: {
      if (!atEnd) {
        const float jumps = r.To(3), u = e * jumps;
        // The whole part of u counts the jumps done and the fraction is the place within the
        // current one. With 2 jumps and power 3, e = 0.25 gives u = 0.5 and lifts y by 3; e = 0.5
        // gives u = 1, back on the line. Eases that overshoot take u out of range, where no height
        // is added.
        if (u > 0 && u < jumps) v[1] += r.From(3) * JumpArc(u - std::floor(u));
      }
      if (r.kind == TweenKind::Jump)
        SetWorldPosition(t, {v[0], v[1], v[2]});
      else
        t.SetLocalPosition({v[0], v[1], v[2]});
      break;
    }
    default:
      break;
  }
}

void TweenSystem::SetDuration(Record& r, float duration) {
  r.duration = std::max(0.0f, duration);
  // A zero duration gets 0 here instead of a division by zero. Progress never uses it, because
  // Advance calls Progress only while elapsed is below duration.
  r.invDuration = r.duration > 0 ? 1 / r.duration : 0;
}

float TweenSystem::Progress(uint32_t slot, const Record& r) {
  // The common curves without a call; the rest (and every parameter) through Evaluate.
  const float t = float(r.elapsed), d = r.duration;
  switch (r.ease) {
    case Ease::Linear:
      return t * r.invDuration;
    case Ease::OutQuad: {
      const float x = t * r.invDuration;
      // Halfway through, x = 0.5 gives 0.75: fast at first, then slowing down.
      return -x * (x - 2);
    }
    case Ease::InQuad: {
      const float x = t * r.invDuration;
      return x * x;
    }
    case Ease::InBack:
    case Ease::OutBack:
    case Ease::InOutBack:
    case Ease::InElastic:
    case Ease::OutElastic:
    case Ease::InOutElastic:
      return Evaluate(r.ease, t, d, Hook(slot).params);
    default:
      return Evaluate(r.ease, t, d);
  }
}

void TweenSystem::Advance(float dt) {
  // A setter that calls Advance during a step gets no nested step, and no compaction either, which
  // would shift active_ under the loop.
  if (dt > 0 && !stepping_) {
    stepping_ = true;
    // Tweens started while stepping (by setters) wait for the next step.
    const size_t n = active_.size();
    for (size_t i = 0; i < n; ++i) {
      const uint32_t slot = active_[i];
      Record& r = Rec(slot);
      // A setter that ran earlier in this step may have killed this tween.
      if (r.state != State::Running) continue;
      if (!Alive(r)) {
        r.state = State::Dead;
        ++dead_;
        continue;
      }
      // Time beyond the wait counts towards the run: -0.01 plus a step of 0.016 starts it at
      // 0.006.
      r.elapsed += dt;
      if (r.elapsed < 0) continue;  // still waiting
      try {
        if (!r.started) Capture(slot, r);
        if (r.elapsed < r.duration) {
          Write(r, Progress(slot, r), false);
        } else if (r.loops != 0) {
          // End of a run with more to come: the next one waits for its delay, then starts
          // over (Restart) or comes back (Yoyo). One run ends per step at most.
          if (r.loops > 0) --r.loops;
          // The time left over carries into the next run, so repeats do not drift. With duration
          // 0.5, elapsed 0.52 and a delay of 0.1, the next run starts at -0.08. The cap keeps one
          // long step from piling up several runs' worth of time.
          double over = std::min(r.elapsed - r.duration, double(r.duration));
          r.elapsed = over - Hook(slot).loopDelay;
          Write(r, 1, true);
          if (r.yoyo)
            for (int i = 0; i < 3; ++i)
              std::swap(r.From(i), r.To(i));
        } else {
          // Set before the write: if the setter throws, the handler below turns the record Dead,
          // and RunCompletion then passes over its entry in finished_.
          r.state = State::Completed;
          finished_.push_back(slot);
          Write(r, 1, true);
        }
      } catch (const std::exception& e) {
        LogCallbackFailure("setter", e);
        // The setter may have killed its own tween before throwing; counting it again would make
        // dead_ too high.
        if (r.state != State::Dead) {
          r.state = State::Dead;
          ++dead_;
        }
      }
    }
    stepping_ = false;
    // Completion callbacks, in start order; what they start waits for the next step.
    for (size_t i = 0; i < finished_.size(); ++i)
      RunCompletion(finished_[i]);
    finished_.clear();
  }
  // Also reached when dt is 0, so tweens killed while game time stands still are released.
  if (dead_ && !stepping_) Compact();
}

void TweenSystem::RunCompletion(uint32_t slot) {
  Record& r = Rec(slot);
  if (r.state != State::Completed) return;  // killed by an earlier callback
  // Dead before the callback runs, so a Kill of this same tween from inside it does nothing.
  r.state = State::Dead;
  ++dead_;
  if (!Alive(r)) return;  // an earlier callback destroyed its target
  // Moved into a local so that the callback and what it captured are released when this call
  // returns, not held until compaction.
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
  // A Completed tween has already written its end value and waits only for its callback. Finishing
  // it with complete runs that callback now, and RunCompletion later skips it because it is Dead.
  const bool reachedEnd = r.state == State::Completed;
  r.state = State::Dead;
  ++dead_;
  if (!complete || !Alive(r)) return;
  try {
    if (!reachedEnd) {
      if (!r.started) Capture(slot, r);
      Write(r, 1, true);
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
  // Float tweens without an owner have a null key, so a null argument would otherwise match all of
  // them.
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
    // The key is only an address, which a new object may take over once the old one is destroyed.
    // Alive keeps the old object's tweens out of the count.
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
    // From now on handles to the old tween fail in Lookup, even after the slot is reused.
    ++r.generation;
    r.object = {};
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
  // This pattern recurs in the setters: with no system, or a handle that Lookup rejects, the call
  // does nothing and still returns the handle for chaining.
  if (TweenSystem* s = TweenSystem::Current())
    if (auto* r = s->Lookup(*this)) r->ease = ease;
  return *this;
}

TweenHandle& TweenHandle::SetEase(Ease ease, float overshootOrAmplitude) {
  if (TweenSystem* s = TweenSystem::Current())
    if (auto* r = s->Lookup(*this)) {
      r->ease = ease;
      if (ease == Ease::InBack || ease == Ease::OutBack || ease == Ease::InOutBack)
        s->Hook(slot_).params.overshoot = overshootOrAmplitude;
      else
        s->Hook(slot_).params.amplitude = overshootOrAmplitude;
    }
  return *this;
}

TweenHandle& TweenHandle::SetEase(Ease ease, float amplitude, float period) {
  if (TweenSystem* s = TweenSystem::Current())
    if (auto* r = s->Lookup(*this)) {
      r->ease = ease;
      s->Hook(slot_).params.amplitude = amplitude;
      s->Hook(slot_).params.period = period;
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
      // Values beyond the tween's count are dropped. A jump has a count of 3, so its power in the
      // fourth pair cannot be overwritten.
      for (int i = 0; i < count && i < r->count; ++i)
        r->From(i) = values[i];
      r->hasFrom = true;
    }
  return *this;
}

TweenHandle& TweenHandle::From(float value) {
  return SetFrom(&value, 1);
}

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
      // The current run is not counted: 3 runs store 2, while 1 and 0 both store 0.
      r->loops = count < 0 ? -1 : std::max(0, count - 1);
      r->yoyo = mode == LoopMode::Yoyo;
      s->Hook(slot_).loopDelay = std::max(0.0f, delayBetween);
    }
  return *this;
}

TweenHandle& TweenHandle::SetOwnerLife(const Lifetime* owner) {
  if (TweenSystem* s = TweenSystem::Current())
    if (auto* r = s->Lookup(*this); r && owner) {
      auto& hooks = s->Hook(slot_);
      hooks.ownerLife = owner->Token();
      r->ownerLife = hooks.ownerLife.get();
      // Only the key changes hands. The target's own life stays in the record, so the tween ends
      // when either of the two is destroyed.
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
