#pragma once
// SdlPlatform: the desktop platform. It owns the game's window (resizable, landscape, 1280 x 720
// unless told otherwise, full screen on F11 or from the start) and its renderer, turns the
// window's mouse, touch and key events into engine input (one stream: touch that SDL also reports
// as mouse is taken once), opens addresses in the browser and keeps the screen awake on request.
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Platform.h"
#include "engine/core/System.h"
#include "engine/render/DrawTarget.h"

namespace engine {

class Input;

class SdlPlatform : public Platform {
 public:
  // Opens the window; throws std::runtime_error when there is no display to open it on.
  SdlPlatform(int width, int height, bool fullscreen);
  ~SdlPlatform() override;

  bool OpenUrl(const std::string& url) override;
  void SetScreenNeverSleeps(bool never) override;

  void SetFullscreen(bool on);
  bool Fullscreen() const { return fullscreen_; }
  DrawTarget& Target();
  // Reads the window's events into input (null: events are only handled by the window).
  void PumpEvents(Input* input);
  // Whether presenting a frame waits for the display (then the frame loop need not sleep).
  bool VSync() const { return vsync_; }

 private:
  struct Window;
  std::unique_ptr<Window> window_;
  bool fullscreen_ = false;
  bool vsync_ = false;
  void RefreshSize();
};

// The per-frame stage that reads window events before input is processed.
class SdlEventPump : public System {
 public:
  explicit SdlEventPump(SdlPlatform& platform) : platform_(platform) {}
  void ProcessInput() override;

 private:
  SdlPlatform& platform_;
};

// Addresses the platform hands to the browser: http and https only, without blanks or control
// characters.
bool IsOpenableUrl(const std::string& url);

// The platform for a run: a window unless headless.
std::unique_ptr<Platform> CreatePlatform(const EngineOptions& options, bool fullscreen = false);

}  // namespace engine
