#pragma once
// Animator: plays keyframe clips on its object and the objects below it while it is enabled:
// local position, rotation and scale, sprite frames, colour and alpha, image fill, active flag.
// Clips come from assets/animations/<name>.json or are written inline in the scene. At a clip's
// events the animator calls methods by name on its own object (as SendMessage does), so a clip
// can end by calling "Egg" or "MoveOut". Enabling the animator starts its default clip from the
// beginning; disabling it stops it where it is.
//
// A clip file: {"length": 1.2, "loop": true,
//   "curves": [{"path": "Ear", "property": "rotation", "interpolation": "smooth",
//               "keys": [[0, 0], [0.3, 15], [0.6, 0]]},
//              {"property": "sprite", "keys": [[0, "bunny/eyes_open"], [1.0,
//              "bunny/eyes_closed"]]}],
//   "events": [{"time": 1.2, "method": "Egg"}, {"time": 0.5, "method": "Step", "arg": 2}]}
// Properties: position ([x, y] or [x, y, z]), rotation (z degrees or [x, y, z]), scale (s or
// [x, y, z]), sprite (a name), color ("#RRGGBB", "#RRGGBBAA" or [r, g, b, a]), alpha, fillAmount,
// active (0 or 1). Interpolation: linear (default), smooth (eased at every key) or step; sprites
// and the active flag always step.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Reflect.h"

namespace engine {

struct AnimationClipData;

class AnimationClip {
 public:
  AnimationClip() = default;
  // A clip file by name ("bunny_hop" is assets/animations/bunny_hop.json), read once.
  static AnimationClip Find(const std::string& name, std::string* error = nullptr);
  // A clip from JSON; empty with error set when it is not a valid clip.
  static AnimationClip Parse(const nlohmann::json& doc, const std::string& name,
                             std::string& error);

  explicit operator bool() const { return data_ != nullptr; }
  const std::string& Name() const;
  float Length() const;
  bool Loops() const;
  const AnimationClipData* Data() const { return data_.get(); }

 private:
  std::shared_ptr<const AnimationClipData> data_;
};

class Animator : public Component {
 public:
  std::vector<AnimationClip> clips;
  std::string defaultClip;  // empty: the first clip
  float speed = 1;
  bool unscaledTime = false;  // true: plays on while the game is paused

  // Starts a clip by name from a time in seconds; false when the animator has no such clip.
  bool Play(const std::string& clip, float time = 0);
  // Starts clip number i of `clips` (for buttons and calls by name).
  void PlayIndex(int index);
  void Stop();
  bool IsPlaying() const { return playing_; }
  const std::string& CurrentClip() const;
  float Time() const { return time_; }
  // Poses the objects as the current clip has them at time t, without events.
  void Sample(float t);

  void OnEnable() override;
  void OnDisable() override { playing_ = false; }
  void Update() override;
  // Advances the current clip by dt seconds (Update does this each frame).
  void Advance(float dt);

 private:
  void Bind();
  void FireEvents(float from, float to, bool includeFrom);
  int current_ = -1;
  float time_ = 0;
  bool playing_ = false, firstStep_ = false;
  std::vector<Handle<SceneObject>> targets_;  // per curve of the current clip
};

template <>
struct FieldCodec<AnimationClip> {
  static void Read(const nlohmann::json& j, AnimationClip& out, const LoadContext& ctx);
};

}  // namespace engine
