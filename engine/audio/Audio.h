#pragma once
// Audio: the sound module. It drives the sound device (if the run has one), applies the
// listener volume and source volume changes once per frame, and records the sounds started
// (the latest kPlayedKept of them, so a long run does not grow), so tests and tools can ask
// whether a sound was played and when. The sound effects can be switched off as a whole: every
// source but the music sources then starts nothing, and those playing stop. Music is the only
// sound that crosses scenes: when a scene closes, every looping effect stops, including those of
// the sources that survive scene changes (the named-sound registry); a short one-shot such as the
// click that led away plays to its end.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Handle.h"
#include "engine/core/System.h"

namespace engine {

class AudioSource;

struct PlayRecord {
  std::string clip;    // the clip's name ("click")
  std::string object;  // path of the object whose source played it
  double gameTime = 0, realTime = 0;
  bool loop = false, oneShot = false;
};

class Audio : public System {
 public:
  Audio();
  ~Audio() override;
  static Audio* Instance();

  // The device; null in headless runs.
  void SetBackend(std::unique_ptr<AudioBackend> backend) { backend_ = std::move(backend); }
  AudioBackend* Backend() const { return backend_.get(); }

  static constexpr size_t kPlayedKept = 1024;
  const std::vector<PlayRecord>& Played() const { return played_; }
  bool WasPlayed(const std::string& clip) const;
  size_t PlayCount(const std::string& clip) const;
  void ClearPlayed() { played_.clear(); }

  // Effects off: sources not marked as music start nothing (unrecorded) and the playing ones stop.
  void SetEffectsMuted(bool muted);
  bool EffectsMuted() const { return effectsMuted_; }

  // "clip on object" for each effect (a source not marked as music) playing now.
  std::vector<std::string> PlayingEffects() const;
  // Stops every looping effect; a scene closing does this.
  void StopLoopingEffects();
  void OnSceneUnloading(Scene& scene) override;

  // Used by sources.
  void Record(PlayRecord record);
  void Register(AudioSource& source);
  void EndOfFrame() override;

 private:
  std::unique_ptr<AudioBackend> backend_;
  std::vector<PlayRecord> played_;
  std::vector<Handle<AudioSource>> sources_;
  float appliedListener_ = -1;
  bool effectsMuted_ = false;
  Audio* previous_ = nullptr;
};

}  // namespace engine
