/*
 * Advances the alpha and draws the texture in the same overlay pass, while sceneLoaded only sets
 * the direction that later passes follow. Awake puts this instance in the slot engine::Live keeps
 * for the type.
 */
#include "game/shell/ScreenFader.h"

#include <algorithm>

#include "engine/core/Reflect.h"
#include "engine/core/RunScoped.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"

namespace game {

void ScreenFader::Awake() {
  engine::Live<ScreenFader>() = engine::Handle<ScreenFader>(this);
}

void ScreenFader::OnOverlay() {
  // At speed 0.8 a frame of 0.05 s moves the alpha by 0.04, from 1.0 to 0.96; the clamp holds it
  // at either end.
  a = std::clamp(a + float(FadingDirection) * FadingSpeed * engine::Time::DeltaTime(), 0.0f, 1.0f);
  engine::Color c = engine::Overlay::GetColor();
  c.a = a;
  engine::Overlay::SetColor(c);
  engine::Overlay::SetDepth(Depth);
  engine::Overlay::DrawTexture(
      {0, 0, float(engine::Screen::Width()), float(engine::Screen::Height())}, FadingTexture);
}

void ScreenFader::sceneLoaded(int direction) {
  FadingDirection = direction;
}

PELLOWIN_COMPONENT(ScreenFader) {
  type.Field("FadingTexture", &ScreenFader::FadingTexture);
  type.Field("FadingSpeed", &ScreenFader::FadingSpeed);
  type.Field("a", &ScreenFader::a);
  type.Field("Depth", &ScreenFader::Depth);
  type.Field("FadingDirection", &ScreenFader::FadingDirection);
  type.Method("sceneLoaded", &ScreenFader::sceneLoaded);
}

}  // namespace game
