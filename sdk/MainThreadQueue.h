#pragma once
// MainThreadQueue: hands work from any thread to the game's main thread. Services post their
// callbacks here (a network answer may come on any thread); the services' module drains it once
// per frame, so game code only ever sees callbacks on the main thread, inside a frame.
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace sdk {

class MainThreadQueue {
 public:
  MainThreadQueue() : mainThread_(std::this_thread::get_id()) {}

  // Safe from any thread.
  void Post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(work));
  }
  // Runs what was posted before the call, in order, on the calling (main) thread. Work posted
  // while draining waits for the next drain, so a callback that posts again cannot spin.
  void Drain() {
    std::vector<std::function<void()>> batch;
    {
      std::lock_guard lock(mutex_);
      batch.swap(pending_);
    }
    for (auto& work : batch)
      work();
  }
  size_t PendingCount() const {
    std::lock_guard lock(mutex_);
    return pending_.size();
  }
  bool OnMainThread() const { return std::this_thread::get_id() == mainThread_; }
  std::thread::id MainThread() const { return mainThread_; }

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> pending_;
  std::thread::id mainThread_;
};

}  // namespace sdk
