/*
 * Keeps coroutines, delayed method calls and callbacks in one queue and runs those that are due,
 * in the order they were added. The frame loop drives it through two passes: the timed pass
 * handles everything except end-of-frame waits, which the second pass resumes. Stopping,
 * cancelling and finishing only mark an entry done, and a pass erases marked entries after its
 * loop, so code run by an entry may add or cancel others while the pass is going on.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// A small tolerance so that a wait of 2 s ends in the frame where 2 s of 1/60 frames added up.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

Scheduler::~Scheduler() {
  Clear();
}

// A coroutine handle does not own its frame, so each remaining frame is destroyed by hand before
// the entries go.
void Scheduler::Clear() {
  for (auto& e : entries_)
    if (e.coroutine) e.coroutine.destroy();
  entries_.clear();
}

SequenceId Scheduler::Start(Component& owner, Sequence sequence) {
  // Release takes the frame away from the Sequence, whose destructor would otherwise destroy it.
  // From here on every path must destroy it or store it in an entry.
  auto h = sequence.Release();
  if (!h) return {};
  if (!owner.Object().ActiveInHierarchy()) {
    Log::Error("Sequence on '" + owner.Object().Name() + "' not started: its object is inactive");
    h.destroy();
    return {};
  }
  Entry e;
  e.kind = Entry::Kind::Sequence;
  e.id = nextId_++;
  e.owner = &owner;
  e.ownerLife = owner.Token();
  e.component = &owner;
  e.coroutine = h;
  entries_.push_back(std::move(e));
  // The id is copied before resuming, because the sequence may itself start others and back()
  // would then be a different entry.
  SequenceId id{entries_.back().id};
  // A sequence runs at once up to its first wait, like a plain call.
  Resume(entries_.back());
  return id;
}

void Scheduler::Finish(Entry& e) {
  // A coroutine that is running right now (it stopped itself, or destroyed its owner) is only
  // marked; Resume destroys its frame once it has suspended.
  if (e.coroutine && e.id != resumingId_) {
    e.coroutine.destroy();
    e.coroutine = {};
  }
  e.callback = nullptr;
  e.done = true;
}

void Scheduler::Resume(Entry& e) {
  auto h = e.coroutine;
  Component* owner = e.component;
  unsigned long long outer = resumingId_;
  // Resumes can nest when a running sequence starts another, so the outer id is saved and put back
  // afterwards.
  resumingId_ = e.id;
  h.resume();
  resumingId_ = outer;
  // Entries appended meanwhile leave e in place (a deque keeps references).
  if (e.done) {
    if (e.coroutine) {
      e.coroutine.destroy();
      e.coroutine = {};
    }
    // Returns before the promise is read below, since the frame that holds it is gone.
    return;
  }
  if (h.promise().exception) {
    try {
      std::rethrow_exception(h.promise().exception);
    } catch (const std::exception& ex) {
      Log::Error("Sequence on '" +
                 (e.ownerLife && e.ownerLife->alive ? owner->Object().Path() : std::string("?")) +
                 "' failed: " + ex.what());
    }
    Finish(e);
    return;
  }
  // The final suspend point keeps a completed frame in existence, so done() can be asked here and
  // Finish must free it.
  if (h.done()) Finish(e);
}

void Scheduler::Stop(SequenceId id) {
  for (auto& e : entries_)
    if (e.id == id.value && !e.done) Finish(e);
}

void Scheduler::StopAll(const Component& owner) {
  for (auto& e : entries_)
    if (e.kind == Entry::Kind::Sequence && e.owner == &owner && !e.done) Finish(e);
}

// An id whose entry was already erased is not found and counts as not running.
bool Scheduler::IsRunning(SequenceId id) const {
  for (auto& e : entries_)
    if (e.id == id.value) return !e.done;
  return false;
}

// With game time 10, delay 1 and repeat 0.5 the call falls due at 11, then 11.5, then 12. Unlike a
// sequence, it still runs while the owner's object is inactive.
void Scheduler::Invoke(Component& owner, const std::string& method, float delay, float repeat) {
  Entry e;
  e.kind = Entry::Kind::Invoke;
  e.id = nextId_++;
  e.owner = &owner;
  e.ownerLife = owner.Token();
  e.component = &owner;
  e.method = method;
  e.due = Time::GameTime() + delay;
  e.repeat = repeat;
  entries_.push_back(std::move(e));
}

// An empty method name cancels all of the owner's pending calls.
void Scheduler::CancelInvoke(const Component& owner, const std::string& method) {
  for (auto& e : entries_)
    if (e.kind == Entry::Kind::Invoke && e.owner == &owner &&
        (method.empty() || e.method == method))
      Finish(e);
}

bool Scheduler::IsInvoking(const Component& owner, const std::string& method) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
    return e.kind == Entry::Kind::Invoke && !e.done && e.owner == &owner &&
           (method.empty() || e.method == method);
  });
}

void Scheduler::After(const Lifetime* owner, double seconds, bool realTime,
                      std::function<void()> fn) {
  Entry e;
  e.kind = Entry::Kind::Callback;
  e.id = nextId_++;
  e.owner = owner;
  if (owner) e.ownerLife = owner->Token();
  e.realTime = realTime;
  e.due = (realTime ? Time::RealTime() : Time::GameTime()) + seconds;
  e.callback = std::move(fn);
  entries_.push_back(std::move(e));
}

bool Scheduler::Ready(const Entry& e, bool endOfFrame) const {
  if (e.kind != Entry::Kind::Sequence) {
    if (endOfFrame) return false;
    double now = e.realTime ? Time::RealTime() : Time::GameTime();
    return now + kTimeEpsilon >= e.due;
  }
  // Each awaiter stores its wait in the promise as the coroutine suspends, so this is the wait it
  // is currently suspended on.
  const SequenceWait& w = e.coroutine.promise().wait;
  if (endOfFrame) return w.kind == SequenceWait::Kind::EndOfFrame;
  switch (w.kind) {
    case SequenceWait::Kind::NextFrame:
      return true;
    case SequenceWait::Kind::GameSeconds:
      return Time::GameTime() + kTimeEpsilon >= w.until;
    case SequenceWait::Kind::RealSeconds:
      return Time::RealTime() + kTimeEpsilon >= w.until;
    case SequenceWait::Kind::Until:
      return w.condition && w.condition();
    case SequenceWait::Kind::EndOfFrame:
      return false;
  }
  return false;
}

void Scheduler::RunTimed() {
  size_t n = entries_.size();  // entries added by this pass wait for the next frame
  for (size_t i = 0; i < n; ++i) {
    Entry& e = entries_[i];
    if (e.done) continue;
    // This check must come before anything uses e.component, which may dangle once the owner is
    // gone. Entries without an owner have no token and pass.
    if (e.ownerLife && !e.ownerLife->alive) {
      Finish(e);
      continue;
    }
    if (e.kind == Entry::Kind::Sequence) {
      // A sequence stops when its object goes inactive.
      if (!e.component->Object().ActiveInHierarchy() || e.component->IsDestroyed()) {
        Finish(e);
        continue;
      }
    }
    bool ready = false;
    try {
      ready = Ready(e, false);
    } catch (const std::exception& ex) {
      Log::Error(std::string("Sequence wait condition failed: ") + ex.what());
      Finish(e);
      continue;
    }
    if (!ready) continue;
    switch (e.kind) {
      case Entry::Kind::Sequence:
        Resume(e);
        break;
      case Entry::Kind::Invoke: {
        Component* c = e.component;
        std::string method = e.method;
        // The entry is updated before the call, so the method can cancel its own repetition.
        // Adding to due rather than to the current time keeps late frames from shifting the
        // rhythm.
        if (e.repeat > 0)
          e.due += e.repeat;
        else
          e.done = true;
        if (c->IsDestroyed()) break;
        Engine::Current().Guard(*c, method.c_str(), [&] {
          if (!CallMethod(*c, method))
            Log::Warning("Trying to invoke method " + c->TypeName() + "." + method +
                         " couldn't be called.");
        });
        break;
      }
      case Entry::Kind::Callback: {
        // The callback is moved out and the entry marked done first, so it runs once even if it
        // throws.
        auto fn = std::move(e.callback);
        e.done = true;
        try {
          fn();
        } catch (const std::exception& ex) {
          Log::Error(std::string("Delayed call failed: ") + ex.what());
        }
        break;
      }
    }
  }
  Compact();
}

void Scheduler::RunEndOfFrame() {
  size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    Entry& e = entries_[i];
    if (e.done || e.kind != Entry::Kind::Sequence) continue;
    if (e.ownerLife && !e.ownerLife->alive) {
      Finish(e);
      continue;
    }
    // Each entry is visited once per pass, so a sequence that waits for the end of frame again
    // resumes in the next frame.
    if (Ready(e, true)) Resume(e);
  }
  Compact();
}

// Erasing from a deque invalidates references to its entries, so this must not run while a loop or
// Resume still holds one.
void Scheduler::Compact() {
  std::erase_if(entries_, [](const Entry& e) { return e.done; });
}

}  // namespace engine
