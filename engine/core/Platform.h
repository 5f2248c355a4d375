#pragma once
// Platform: the device services the game asks for (network reachability, opening an address,
// vibration, quitting, screen sleep, orientation, safe area, multi-touch). A window backend and
// a headless one implement it; the headless one records what was asked of it.
#include <string>
#include <vector>

namespace engine {

enum class NetworkReachability { NotReachable, ViaCarrierData, ViaLocalAreaNetwork };

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;  // pixels, origin bottom left
  bool operator==(const Rect&) const = default;
};

class Platform {
 public:
  virtual ~Platform() = default;

  virtual NetworkReachability Reachability() const { return reachability_; }
  void SetReachability(NetworkReachability r) { reachability_ = r; }
  // Opens an address in the system browser; returns whether it was handed on.
  virtual bool OpenUrl(const std::string& url) { return Record("open " + url); }
  virtual void Vibrate() { Record("vibrate"); }
  // Ends the program after the current frame, where the platform lets a program end itself.
  virtual void Quit() {
    if (!canQuit_) {
      Record("quit refused");
      return;
    }
    quitRequested_ = true;
    Record("quit");
  }
  bool QuitRequested() const { return quitRequested_; }
  // False where the program cannot close itself (a page in a browser): the game then offers no
  // way out of its own.
  bool CanQuit() const { return canQuit_; }
  void SetCanQuit(bool can) { canQuit_ = can; }
  virtual void SetScreenNeverSleeps(bool never) {
    Record(never ? "screen never sleeps" : "screen may sleep");
  }
  virtual void SetLandscape() { Record("landscape"); }
  virtual void SetMultiTouch(bool enabled) {
    multiTouch_ = enabled;
    Record(enabled ? "multi-touch on" : "multi-touch off");
  }
  bool MultiTouch() const { return multiTouch_; }
  // The part of the screen not covered by notches or rounded corners, in pixels: the whole
  // screen unless a backend (or a headless run standing in for a phone) says otherwise.
  virtual Rect SafeArea() const {
    return hasSafeArea_ ? safeArea_ : Rect{0, 0, float(width_), float(height_)};
  }
  void SetSafeArea(Rect r) {
    safeArea_ = r;
    hasSafeArea_ = true;
  }
  int ScreenWidth() const { return width_; }
  int ScreenHeight() const { return height_; }
  void SetScreenSize(int w, int h) {
    width_ = w;
    height_ = h;
  }
  // What the game asked of the platform, in order (for tests and the headless run's log): the
  // latest kRequestsKept, so a long run does not grow.
  static constexpr size_t kRequestsKept = 512;
  const std::vector<std::string>& Requests() const { return requests_; }

 protected:
  bool Record(std::string what) {
    if (requests_.size() >= kRequestsKept)
      requests_.erase(requests_.begin(), requests_.begin() + std::ptrdiff_t(kRequestsKept / 2));
    requests_.push_back(std::move(what));
    return true;
  }

 private:
  NetworkReachability reachability_ = NetworkReachability::ViaLocalAreaNetwork;
  bool quitRequested_ = false;
  bool canQuit_ = true;
  bool multiTouch_ = true;
  int width_ = 1280, height_ = 720;
  Rect safeArea_{};
  bool hasSafeArea_ = false;
  std::vector<std::string> requests_;
};

}  // namespace engine
