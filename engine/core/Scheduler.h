#pragma once
// Scheduler: runs timed sequences, delayed calls by name and delayed callbacks, each bound to
// an owner whose destruction cancels them.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"

namespace engine {

class Component;

class Scheduler {
 public:
  Scheduler() = default;
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  SequenceId Start(Component& owner, Sequence sequence);
  void Stop(SequenceId id);
  void StopAll(const Component& owner);
  bool IsRunning(SequenceId id) const;

  // Calls the owner's method by name after a delay in game time; repeats when repeatRate > 0.
  void Invoke(Component& owner, const std::string& method, float delay, float repeatRate = 0);
  void CancelInvoke(const Component& owner, const std::string& method = {});
  bool IsInvoking(const Component& owner, const std::string& method = {}) const;

  // Runs fn after a delay (game or real time), unless the owner is destroyed first.
  void After(const Lifetime* owner, double seconds, bool realTime, std::function<void()> fn);

  // Frame stages.
  void RunTimed();       // after the each-frame hooks
  void RunEndOfFrame();  // after drawing
  void Clear();

 private:
  struct Entry {
    enum class Kind { Sequence, Invoke, Callback } kind;
    unsigned long long id = 0;
    const void* owner = nullptr;           // for cancelling by owner
    std::shared_ptr<LifeToken> ownerLife;  // empty: no owner
    Component* component = nullptr;
    Sequence::Handle coroutine{};
    std::string method;
    double due = 0;
    float repeat = 0;
    bool realTime = false;
    std::function<void()> callback;
    bool done = false;
  };
  void Resume(Entry& e);
  void Finish(Entry& e);
  void Compact();
  bool Ready(const Entry& e, bool endOfFrame) const;

  std::deque<Entry> entries_;  // references stay valid while entries are appended
  unsigned long long nextId_ = 1;
  unsigned long long resumingId_ = 0;  // the sequence being resumed, if any
};

}  // namespace engine
