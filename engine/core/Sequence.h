#pragma once
// Sequence: a coroutine-style timed sequence bound to a component. Written as a C++20 coroutine
// returning Sequence; it awaits WaitSeconds, WaitRealSeconds, WaitEndOfFrame, WaitUntil or
// NextFrame. Started with Component::StartSequence; it stops when its component is destroyed or
// its object becomes inactive, or when stopped by handle.
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

#include "engine/core/Time.h"

namespace engine {

struct SequenceWait {
  enum class Kind { NextFrame, GameSeconds, RealSeconds, EndOfFrame, Until };
  Kind kind = Kind::NextFrame;
  double until = 0;
  std::function<bool()> condition;
};

class Sequence {
 public:
  struct promise_type {
    SequenceWait wait;
    std::exception_ptr exception;
    Sequence get_return_object() {
      return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { exception = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence(Sequence&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  ~Sequence() {
    if (h_) h_.destroy();
  }
  Handle Release() { return std::exchange(h_, {}); }

 private:
  explicit Sequence(Handle h) : h_(h) {}
  Handle h_;
};

namespace detail {
template <SequenceWait::Kind K>
struct TimedAwait {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const {
    double now = K == SequenceWait::Kind::RealSeconds ? Time::RealTime() : Time::GameTime();
    h.promise().wait = {K, now + seconds, {}};
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Waits this many seconds of game time (stopped while the time scale is 0).
inline detail::TimedAwait<SequenceWait::Kind::GameSeconds> WaitSeconds(double s) {
  return {s};
}
// Waits this many seconds of real time (goes on while the time scale is 0).
inline detail::TimedAwait<SequenceWait::Kind::RealSeconds> WaitRealSeconds(double s) {
  return {s};
}

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const { h.promise().wait = {}; }
  void await_resume() const noexcept {}
};

// Resumes at the end of the current frame, after drawing.
struct WaitEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const {
    h.promise().wait = {SequenceWait::Kind::EndOfFrame, 0, {}};
  }
  void await_resume() const noexcept {}
};

// Resumes in the first frame in which the condition holds (checked once per frame).
struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const { return condition(); }
  void await_suspend(Sequence::Handle h) const {
    h.promise().wait = {SequenceWait::Kind::Until, 0, condition};
  }
  void await_resume() const noexcept {}
};

// Identifies a running sequence, for stopping it.
struct SequenceId {
  unsigned long long value = 0;
  explicit operator bool() const { return value != 0; }
  bool operator==(const SequenceId&) const = default;
};

}  // namespace engine
