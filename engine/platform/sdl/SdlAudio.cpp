#include <fcntl.h>
#include <unistd.h>

#include <SDL.h>
#include <SDL_mixer.h>
#include <cstdio>

#include <map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/sdl/SdlBackend.h"

namespace engine::sdl {

namespace {

constexpr int kChannels = 32;
constexpr int kMusic = kChannels;  // the voice slot of the one streamed clip
// Looping clips at least this long (the music) are streamed from their file instead of being
// decoded whole when they start (megabytes, and a pause as a scene opens).
constexpr double kStreamFrom = 8.0;

// Voices are channel numbers tagged with how often the channel was used, so stopping a voice
// that already ended never cuts the sound that took its channel since.
class Mixer : public AudioBackend {
 public:
  explicit Mixer(std::string driver) : driver_(std::move(driver)), uses_(kChannels + 1, 0) {}
  ~Mixer() override {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [path, music] : music_)
      Mix_FreeMusic(music);
    for (auto& [path, chunk] : chunks_)
      Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  int Play(const ClipData& clip, float volume, bool loop) override {
    if (loop && clip.length >= kStreamFrom && !Mix_PlayingMusic()) {
      int voice = PlayStreamed(clip, volume);
      if (voice >= 0) return voice;
    }
    Mix_Chunk*& chunk = chunks_[clip.path];
    if (!chunk) {
      chunk = Mix_LoadWAV(clip.path.c_str());
      if (!chunk) {
        chunks_.erase(clip.path);
        Log::Error("Cannot decode " + clip.path + ": " + Mix_GetError());
        return -1;
      }
    }
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) return -1;
    Mix_Volume(channel, Level(volume));
    return (++uses_[size_t(channel)] << 8) | channel;
  }
  void Stop(int voice) override {
    if (!Valid(voice)) return;
    if ((voice & 0xff) == kMusic)
      Mix_HaltMusic();
    else
      Mix_HaltChannel(voice & 0xff);
  }
  void SetVolume(int voice, float volume) override {
    if (!Valid(voice)) return;
    if ((voice & 0xff) == kMusic) {
      musicVolume_ = volume;
      Mix_VolumeMusic(Level(musicVolume_ * master_));
    } else {
      Mix_Volume(voice & 0xff, Level(volume));
    }
  }
  void SetMasterVolume(float volume) override {
    Mix_MasterVolume(Level(volume));
    // The master volume of the channels does not reach the streamed clip.
    master_ = volume;
    Mix_VolumeMusic(Level(musicVolume_ * master_));
  }
  const char* DriverName() const override { return driver_.c_str(); }

 private:
  static int Level(float v) {
    return v <= 0 ? 0 : v >= 1 ? MIX_MAX_VOLUME : int(v * MIX_MAX_VOLUME + 0.5f);
  }
  bool Valid(int voice) const {
    if (voice < 0) return false;
    int channel = voice & 0xff;
    if (channel == kMusic && !Mix_PlayingMusic()) return false;
    return channel <= kMusic && uses_[size_t(channel)] == (voice >> 8);
  }
  int PlayStreamed(const ClipData& clip, float volume) {
    Mix_Music*& music = music_[clip.path];
    if (!music) music = Mix_LoadMUS(clip.path.c_str());
    if (!music) {
      music_.erase(clip.path);
      return -1;  // played as a decoded clip instead
    }
    musicVolume_ = volume;
    Mix_VolumeMusic(Level(musicVolume_ * master_));
    if (Mix_PlayMusic(music, -1) != 0) return -1;
    return (++uses_[size_t(kMusic)] << 8) | kMusic;
  }
  std::string driver_;
  std::map<std::string, Mix_Chunk*> chunks_;
  std::map<std::string, Mix_Music*> music_;  // opened for streaming; decoded as it plays
  std::vector<int> uses_;
  float musicVolume_ = 1, master_ = 1;
};

// While the sound drivers probe for a device they may print their own lines to stderr (the
// sound library's configuration messages on a machine without a sound card); the game says in
// one line of its own what came of it, so stderr is set aside for the probe.
class QuietStderr {
 public:
  QuietStderr() {
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    int devNull = open("/dev/null", O_WRONLY);
    if (saved_ >= 0 && devNull >= 0) dup2(devNull, STDERR_FILENO);
    if (devNull >= 0) close(devNull);
  }
  ~QuietStderr() {
    std::fflush(stderr);
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

bool OpenDevice(std::string& error) {
  QuietStderr quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return false;
  }
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

}  // namespace

std::unique_ptr<AudioBackend> CreateMixer(std::string& error) {
  std::string why;
  if (!OpenDevice(why)) {
    // No sound card: the dummy driver keeps the same timing with nothing heard.
    Log::Warning("No sound device: the game plays silently (" + why + ")");
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!OpenDevice(why)) {
      error = "cannot open any sound driver: " + why;
      return nullptr;
    }
  }
  Mix_AllocateChannels(kChannels);
  const char* driver = SDL_GetCurrentAudioDriver();
  return std::make_unique<Mixer>(driver ? driver : "?");
}

}  // namespace engine::sdl
