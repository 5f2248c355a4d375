#pragma once
// SceneButtonGate: implemented by a scene manager whose panels (a decoration panel, a close-up,
// a mini-game panel) cover the room while they are shown; scene buttons (MyButton) ignore the
// pointer while any gate of a loaded scene says so. Found by scanning the loaded scenes, so a
// manager counts only while its scene is loaded.
namespace game {

class SceneButtonGate {
 public:
  virtual ~SceneButtonGate() = default;
  virtual bool BlocksSceneButtons() const = 0;
};

// Whether some enabled component of a loaded scene is a gate that blocks scene buttons now.
bool SceneButtonsBlocked();

}  // namespace game
