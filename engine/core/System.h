#pragma once
// System: an engine module stepped at its place in the frame order
// (input, each-frame hooks, timed sequences, tweens, physics, draw, end of frame).
namespace engine {

class Scene;

class System {
 public:
  virtual ~System() = default;
  virtual void ProcessInput() {}
  virtual void UpdateTweens() {}
  virtual void StepPhysics() {}
  virtual void Draw() {}
  virtual void EndOfFrame() {}
  virtual void OnSceneLoaded(Scene&) {}
  virtual void OnSceneUnloading(Scene&) {}
};

}  // namespace engine
