#pragma once
// SafeAreaPanel: keeps a UI panel's rectangle on the screen's safe area (clear of notches and
// rounded corners), refitting it whenever SafeAreaDetection reports a change while it is enabled.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Platform.h"
#include "engine/render/RectTransform.h"

namespace game {

class SafeAreaPanel : public engine::Component {
 public:
  engine::Handle<engine::RectTransform> _rectTransform;  // looked up when created

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  // Spans the panel over r (screen pixels, origin bottom left).
  void RefreshPanel(const engine::Rect& r);
};

}  // namespace game
