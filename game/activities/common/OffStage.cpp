/*
 * Keeps a waiting piece beyond the screen edge by re-applying the view's margins on Awake, Start
 * and each Update, until its position differs from the one last stored.
 */
#include "game/activities/common/OffStage.h"

#include <algorithm>

#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ScreenAnchor.h"

namespace game {

void OffStage::Apply() {
  if (released_) return;
  engine::Transform& t = GetTransform();
  engine::Vec3 p = t.Position();
  if (placed_ && p != placedAt_) {
    released_ = true;  // on its way in: its own now
    return;
  }
  const engine::ScreenAnchor::Margins m = engine::ScreenAnchor::DesignMargins();
  const int h = std::clamp(horizontal, -1, 1), v = std::clamp(vertical, -1, 1);
  const engine::Vec2 want{h > 0   ? m.right
                          : h < 0 ? -m.left
                                  : 0,
                          v > 0   ? m.top
                          : v < 0 ? -m.bottom
                                  : 0};
  // Moves by the difference only: if the right margin grows from 1 to 1.5, the piece shifts 0.5.
  p.x += want.x - applied_.x;
  p.y += want.y - applied_.y;
  applied_ = want;
  t.SetPosition(p);
  // Read back rather than taken from p, so rounding in the transform does not pass for an outside
  // move.
  placedAt_ = t.Position();
  placed_ = true;
}

PELLOWIN_COMPONENT(OffStage) {
  type.Field("horizontal", &OffStage::horizontal);
  type.Field("vertical", &OffStage::vertical);
}

}  // namespace game
