/*
 * Tweens the object's sprite to transparent white once, then destroys the object.
 */
#include "game/shell/Splash.h"

#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"

namespace game {

void splash::Start() {
  engine::Handle<engine::SceneObject> self = ObjectHandle();
  engine::Tween::Color(GetComponent<engine::SpriteRenderer>(), engine::Color{1, 1, 1, 0},
                       kFadeSeconds)
      .OnComplete([self] {
        // The handle is tested because something else may have destroyed the object during the
        // fade.
        if (self) engine::Destroy(*self);
      });
}

PELLOWIN_COMPONENT(splash) {}

}  // namespace game
