// Functions the browser page can call on the running game (the browser build only): where an
// object or a point of the design is, in the page's own units, so a page script or the browser
// test can point at it; what text it shows; the phone's back gesture.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/headless/Script.h"
#include "engine/render/Text.h"
#include "game/RunState.h"
#include "game/SceneTable.h"

namespace {

// Drawn pixels (origin bottom left) to page units (origin top left) as {"x": .., "y": ..}, or
// "null" before the screen has a size.
std::string PagePoint(engine::Vec2 screen) {
  const engine::Platform& platform = engine::Engine::Current().GetPlatform();
  double cssWidth = 0, cssHeight = 0;
  emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
  if (platform.ScreenWidth() <= 0 || platform.ScreenHeight() <= 0) return "null";
  double x = screen.x * cssWidth / platform.ScreenWidth();
  double y = (platform.ScreenHeight() - screen.y) * cssHeight / platform.ScreenHeight();
  char text[64];
  std::snprintf(text, sizeof text, "{\"x\":%.1f,\"y\":%.1f}", x, y);
  return text;
}

}  // namespace

extern "C" {

// The centre of the active object named `name` as {"x": .., "y": ..} in CSS pixels from the
// canvas's top left, or "null" when there is no such object. The text lives until the next call.
EMSCRIPTEN_KEEPALIVE const char* pellowin_locate(const char* name) {
  static std::string answer;
  answer = "null";
  engine::Vec2 screen;
  std::string why;
  if (name && engine::Script::ObjectScreenPoint(name, screen, why)) answer = PagePoint(screen);
  return answer.c_str();
}

// A point of the 1280 x 720 design rectangle (origin top left, as scripts give them) in page
// units, as pellowin_locate answers. The text lives until the next call.
EMSCRIPTEN_KEEPALIVE const char* pellowin_design_point(double x, double y) {
  static std::string answer;
  answer = PagePoint(engine::Script::ReferenceToScreen(engine::Engine::Current(),
                                                       {float(x), float(y)}));
  return answer.c_str();
}

// The phone's back gesture: the game's back key. 1 when the game took it; 0 on the main menu,
// where the page leaves as a browser's back does.
EMSCRIPTEN_KEEPALIVE int pellowin_back() {
  engine::Input* input = engine::Input::Instance();
  if (!input) return 0;
  input->PushKey(engine::Key::Escape);
  return engine::Engine::Current().Scenes().ActiveBuildIndex() != game::scenes::kMainMenu;
}

// Opens the scene of that build index at the end of the frame, through the loading screen when
// asked, as a tour leg starts (the browser test plays legs from their own start).
EMSCRIPTEN_KEEPALIVE void pellowin_open(int buildIndex, int throughLoading) {
  if (!game::FindScene(buildIndex)) return;
  if (throughLoading) game::Run().sceneInd = buildIndex;
  engine::Engine::Current().Scenes().LoadScene(throughLoading ? game::scenes::kLoading : buildIndex);
}

// How many frames the game has stepped.
EMSCRIPTEN_KEEPALIVE double pellowin_frames() {
  return double(engine::Time::FrameCount());
}

// The build index of the open scene, or -1.
EMSCRIPTEN_KEEPALIVE int pellowin_scene() {
  return engine::Engine::Current().Scenes().ActiveBuildIndex();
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
