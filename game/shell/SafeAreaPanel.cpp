/*
 * Fits the panel once in Awake, then again whenever the subscriber list calls back.
 */
#include "game/shell/SafeAreaPanel.h"

#include "engine/core/Reflect.h"
#include "engine/render/Screen.h"
#include "game/shell/SafeAreaDetection.h"

namespace game {

void SafeAreaPanel::Awake() {
  _rectTransform = GetComponent<engine::RectTransform>();
  RefreshPanel(engine::Screen::SafeArea());
}

// The callback holds a bare this, so its entry must be removed before the component goes.
void SafeAreaPanel::OnEnable() {
  SafeAreaSubscribers().Subscribe(this, [this](const engine::Rect& r) { RefreshPanel(r); });
}

void SafeAreaPanel::OnDisable() {
  SafeAreaSubscribers().Unsubscribe(this);
}

void SafeAreaPanel::OnDestroy() {
  SafeAreaSubscribers().Unsubscribe(this);
}

void SafeAreaPanel::RefreshPanel(const engine::Rect& r) {
  const float w = float(engine::Screen::Width()), h = float(engine::Screen::Height());
  // Anchors are fractions of the screen: on 1000 by 2000 pixels, an area at (0, 100) sized 1000 by
  // 1800 gives (0, 0.05) to (1, 0.95).
  _rectTransform->SetAnchors({r.x / w, r.y / h}, {(r.x + r.width) / w, (r.y + r.height) / h});
}

PELLOWIN_COMPONENT(SafeAreaPanel) {}

}  // namespace game
