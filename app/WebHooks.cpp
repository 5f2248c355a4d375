// Functions the browser page can call on the running game (the browser build only): where an
// object is, in the page's own units, so a page script or the browser test can point at it, and
// what text it shows.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/headless/Script.h"
#include "engine/render/Text.h"

extern "C" {

// The centre of the active object named `name` as {"x": .., "y": ..} in CSS pixels from the
// canvas's top left, or "null" when there is no such object. The text lives until the next call.
EMSCRIPTEN_KEEPALIVE const char* pellowin_locate(const char* name) {
  static std::string answer;
  answer = "null";
  engine::Vec2 screen;
  std::string why;
  if (!name || !engine::Script::ObjectScreenPoint(name, screen, why)) return answer.c_str();
  const engine::Platform& platform = engine::Engine::Current().GetPlatform();
  double cssWidth = 0, cssHeight = 0;
  emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
  if (platform.ScreenWidth() <= 0 || platform.ScreenHeight() <= 0) return answer.c_str();
  // Drawn pixels (origin bottom left) to page units (origin top left).
  double x = screen.x * cssWidth / platform.ScreenWidth();
  double y = (platform.ScreenHeight() - screen.y) * cssHeight / platform.ScreenHeight();
  char text[64];
  std::snprintf(text, sizeof text, "{\"x\":%.1f,\"y\":%.1f}", x, y);
  answer = text;
  return answer.c_str();
}

// The text shown by the active object named `name` (its Text component, in the run's language),
// or "" when there is none: what a grown-up reads on the screen, for the browser test. Lives
// until the next call.
EMSCRIPTEN_KEEPALIVE const char* pellowin_text(const char* name) {
  static std::string answer;
  answer.clear();
  engine::Handle<engine::SceneObject> o = name ? engine::Find(name) : engine::Handle<engine::SceneObject>();
  if (o)
    if (auto text = o->GetComponentInChildren<engine::Text>()) answer = text->Shown();
  return answer.c_str();
}

}  // extern "C"
