/*
 * Runs the game's window: opens it with a renderer, keeps the engine's screen size equal to the
 * drawn pixels, and turns SDL events into engine input. Once a frame SdlEventPump calls
 * PumpEvents, which refreshes the size, then empties SDL's queue, sending pointers and keys to
 * Input and acting on quit, resize and F11 itself. Mouse and touch end in one pointer stream with
 * the origin at the bottom left. CreatePlatform chooses between this and a plain Platform without
 * a window.
 */
#include "engine/platform/sdl/SdlPlatform.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/sdl/SdlBackend.h"
#include "engine/platform/sdl/SdlRenderTarget.h"

namespace engine {

struct SdlPlatform::Window {
  SDL_Window* window = nullptr;
  std::unique_ptr<sdl::SdlRenderTarget> target;
  // Fingers down, by SDL's ids; the first finger down while none is held is finger 0.
  struct Finger {
    SDL_TouchID touch;
    SDL_FingerID finger;
    // The small number the engine sees in place of SDL's ids; no two held fingers share one.
    int slot;
  };
  std::vector<Finger> fingers;
  // Set by a left press that was passed on, so a release without one is dropped.
  bool mouseDown = false;
};

SdlPlatform::SdlPlatform(int width, int height, bool fullscreen)
    : window_(std::make_unique<Window>()) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  // Touch already arrives as finger events and as mouse events marked as touch; the mouse must
  // not also send finger events, or a click would count twice.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // These copies carry SDL_TOUCH_MOUSEID, by which PumpEvents recognises and skips them.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
  // A full-screen window stays up when another window takes the focus.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
  // With no display SDL falls back on a driver whose windows nobody can see, and the game would
  // run unseen for good; such a driver is used only when asked for by name (SDL_VIDEODRIVER).
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) &&
      !(asked && SDL_strcasecmp(asked, driver) == 0)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw std::runtime_error("cannot open a window: there is no display to show it on");
  }
  // High-DPI windows draw at the display's own pixels (pointer positions are scaled to them).
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI;
  if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_->window = SDL_CreateWindow("Pellowin", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     width, height, flags);
  if (!window_->window)
    throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
  SDL_SetWindowMinimumSize(window_->window, 320, 180);
  SDL_Renderer* r =
      SDL_CreateRenderer(window_->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  // Without a usable accelerated renderer the game still runs, drawn by the processor.
  if (!r) r = SDL_CreateRenderer(window_->window, -1, SDL_RENDERER_SOFTWARE);
  if (!r) throw std::runtime_error(std::string("cannot draw in the window: ") + SDL_GetError());
  SDL_RendererInfo info;
  // Vsync is only a request, so the renderer is asked what it really got; the frame loop relies on
  // this to decide whether to sleep.
  if (SDL_GetRendererInfo(r, &info) == 0) vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  // No surface is passed, since frames go to the window; the target owns the renderer and presents
  // each frame.
  window_->target = std::make_unique<sdl::SdlRenderTarget>(r, nullptr, true, true);
  fullscreen_ = fullscreen;
#ifdef __EMSCRIPTEN__
  // A page cannot close its browser tab.
  SetCanQuit(false);
#endif
  // The window may not have the size asked for, so the engine learns the real one before the first
  // frame.
  RefreshSize();
  Log::Info(std::string("Window open: ") + SDL_GetCurrentVideoDriver() + ", renderer " + info.name +
            (vsync_ ? ", vsync" : ""));
}

// The target goes first: it destroys the textures and the renderer, which belong to the window.
SdlPlatform::~SdlPlatform() {
  window_->target.reset();
  if (window_->window) SDL_DestroyWindow(window_->window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

DrawTarget& SdlPlatform::Target() {
  return *window_->target;
}

void SdlPlatform::RefreshSize() {
  int w = window_->target->Width(), h = window_->target->Height();
  // An empty size keeps the last good one, and an unchanged one returns early, so calling this
  // every frame neither resets the size nor fills the log.
  if (w <= 0 || h <= 0 || (w == ScreenWidth() && h == ScreenHeight())) return;
  SetScreenSize(w, h);
  Log::Info("Screen " + std::to_string(w) + " x " + std::to_string(h));
}

bool IsOpenableUrl(const std::string& url) {
  if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) return false;
  for (unsigned char c : url)
    if (c <= ' ' || c == 0x7f || c == '"' || c == '\\') return false;
  return url.size() < 2048;
}

bool SdlPlatform::OpenUrl(const std::string& url) {
  // The base class hears of every request, including those refused below.
  Platform::OpenUrl(url);
  if (!IsOpenableUrl(url)) {
    Log::Error("Not opening '" + url + "': only http and https addresses are opened");
    return false;
  }
#ifdef __EMSCRIPTEN__
  // A new tab, which gets no hold on the game's page.
  EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener,noreferrer"); }, url.c_str());
  return true;
#endif
  if (SDL_OpenURL(url.c_str()) != 0) {
    Log::Error("Cannot open " + url + ": " + SDL_GetError());
    return false;
  }
  return true;
}

void SdlPlatform::SetScreenNeverSleeps(bool never) {
  Platform::SetScreenNeverSleeps(never);
  if (never)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
}

void SdlPlatform::SetFullscreen(bool on) {
  // The flag follows only a switch SDL accepted, so after a failed one the next F11 tries the same
  // change again.
  if (SDL_SetWindowFullscreen(window_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
    fullscreen_ = on;
  RefreshSize();
}

// Empties the queue even when input is null, so quitting, resizing and F11 still work then.
void SdlPlatform::PumpEvents(Input* input) {
  Window& w = *window_;
  // The size is read every frame: a full-screen switch does not always send a resize.
  RefreshSize();
  SDL_Event e;
  // Mouse events come in window units, which are larger than drawn pixels on high-DPI screens.
  int windowW = 0, windowH = 0;
  SDL_GetWindowSize(w.window, &windowW, &windowH);
  // A window 1280 units wide drawn with 2560 pixels gives 2, so a mouse at 100 lands on pixel 200.
  // An empty window gives 1 rather than a division by zero.
  const float unitX = windowW > 0 ? float(ScreenWidth()) / float(windowW) : 1.0f;
  const float unitY = windowH > 0 ? float(ScreenHeight()) / float(windowH) : 1.0f;
  // On a screen 720 high, a press 20 pixels below the top becomes y = 700.
  auto push = [&](PointerPhase phase, float x, float y, int finger) {
    // SDL counts pixels from the top left, the engine from the bottom left.
    if (input) input->PushPointer({phase, {x, float(ScreenHeight()) - y}, finger});
  };
  auto pushMouse = [&](PointerPhase phase, int x, int y) {
    push(phase, float(x) * unitX, float(y) * unitY, 0);
  };
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        Quit();
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            e.window.event == SDL_WINDOWEVENT_RESIZED)
          RefreshSize();
        break;
      case SDL_KEYDOWN:
        // Holding F11 would otherwise flip full screen over and over.
        if (e.key.repeat) break;
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
          if (input) input->PushKey(Key::Escape);
        } else if (e.key.keysym.sym == SDLK_F11) {
          SetFullscreen(!fullscreen_);
          if (input) input->PushKey(Key::FullScreen);
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        w.mouseDown = true;
        pushMouse(PointerPhase::Down, e.button.x, e.button.y);
        break;
      case SDL_MOUSEMOTION:
        // Moves are passed on with or without a button held, always as finger 0.
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        pushMouse(PointerPhase::Move, e.motion.x, e.motion.y);
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT ||
            !w.mouseDown)
          break;
        w.mouseDown = false;
        pushMouse(PointerPhase::Up, e.button.x, e.button.y);
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        const SDL_TouchFingerEvent& t = e.tfinger;
        Window::Finger* f = nullptr;
        for (auto& g : w.fingers)
          if (g.touch == t.touchId && g.finger == t.fingerId) f = &g;
        if (e.type == SDL_FINGERDOWN && !f) {
          // Takes the lowest free number: with 0 and 1 held, lifting 0 leaves the other as 1, and
          // the next finger down becomes 0.
          int slot = 0;
          while (std::any_of(w.fingers.begin(), w.fingers.end(),
                             [&](const Window::Finger& g) { return g.slot == slot; }))
            ++slot;
          w.fingers.push_back({t.touchId, t.fingerId, slot});
          f = &w.fingers.back();
        }
        // A move or release of a finger whose press was not seen has no number and is dropped.
        if (!f) break;
        // SDL gives touch as a fraction of the window, so it scales straight to drawn pixels
        // without unitX: 0.25 of 1280 is 320.
        float x = t.x * float(ScreenWidth()), y = t.y * float(ScreenHeight());
        // Copied out because the erase below leaves f pointing at a removed or shifted entry.
        int slot = f->slot;
        PointerPhase phase = e.type == SDL_FINGERDOWN ? PointerPhase::Down
                             : e.type == SDL_FINGERUP ? PointerPhase::Up
                                                      : PointerPhase::Move;
        if (e.type == SDL_FINGERUP)
          std::erase_if(w.fingers, [&](const Window::Finger& g) {
            return g.touch == t.touchId && g.finger == t.fingerId;
          });
        push(phase, x, y, slot);
        break;
      }
      default:
        break;
    }
  }
}

void SdlEventPump::ProcessInput() {
  platform_.PumpEvents(Input::Instance());
}

// The dummy drivers are set before the headless platform is made, and no window is opened.
// Otherwise an exception from SdlPlatform's constructor passes on to the caller.
std::unique_ptr<Platform> CreatePlatform(const EngineOptions& options, bool fullscreen) {
  if (options.headless) {
    sdl::UseDummyDrivers();
    return std::make_unique<Platform>();
  }
  return std::make_unique<SdlPlatform>(options.width, options.height, fullscreen);
}

}  // namespace engine
