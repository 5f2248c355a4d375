/*
 * Builds a list of named sounds, gives each its own source, and plays or stops them by name. Awake
 * takes the entries from the scene or, when there are none, from the manifest, and then creates
 * the sources. The play and stop operations use those sources, so Awake must have run first. Entry
 * 0 is treated as the music throughout, which makes the order of the list matter. The codec at the
 * end reads entries written as JSON objects.
 */
#include "game/audio/SoundRegistry.h"
#include "game/RunState.h"

#include <fstream>
#include <set>
#include <sstream>

#include "engine/assets/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RunScoped.h"
#include "engine/core/SceneObject.h"

namespace game {

using engine::Log;

std::vector<Sound> SoundRegistry::ManifestSounds() {
  std::string path = engine::SceneLoader::AssetDir() + "/sounds/sounds.json";
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions turned off, malformed JSON comes back as a discarded value. A missing file
  // reads as empty text and ends the same way, in the error below.
  nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
  std::vector<Sound> out;
  if (doc.is_discarded() || !doc.is_object()) {
    Log::Error("The sound manifest " + path + " cannot be read; the game is silent");
    return out;
  }
  // Files are named with their extension in the manifest; clips are found by name.
  auto clipOf = [&](const std::string& file) {
    // Cuts at the last dot, so "a.b.ogg" gives "a.b"; a name without a dot stays whole, because
    // substr accepts npos.
    std::string name = file.substr(0, file.rfind('.'));
    std::string error;
    engine::AudioClip clip = engine::AudioClip::Find(name, &error);
    if (!clip) Log::Error("Sound manifest: " + error);
    return clip;
  };
  if (auto m = doc.find("music"); m != doc.end() && m->is_object()) {
    Sound music;
    music.name = m->value("name", "music");
    music.clip = clipOf(m->value("file", ""));
    music.volum = m->value("volume", 1.0f);
    music.loop = m->value("loop", true);
    music.playOnAwake = m->value("playOnAwake", true);
    out.push_back(music);
  }
  // Gathered before the named sounds so that each of them can look up its loop flag by name.
  std::set<std::string> loops;
  if (auto l = doc.find("namedLoop"); l != doc.end() && l->is_array())
    for (auto& n : *l)
      if (n.is_string()) loops.insert(n.get<std::string>());
  if (auto named = doc.find("named"); named != doc.end() && named->is_object())
    for (auto& [name, file] : named->items()) {
      if (!file.is_string()) continue;
      // Volume and playOnAwake are not read for named sounds, which keep the defaults of 1 and
      // false.
      Sound s;
      s.name = name;
      s.clip = clipOf(file.get<std::string>());
      s.loop = loops.count(name) != 0;
      out.push_back(s);
    }
  return out;
}

void SoundRegistry::Awake() {
  if (engine::Live<SoundRegistry>() && engine::Live<SoundRegistry>().Get() != this) {
    // The registry already living keeps its sources and its music. The return must follow at once,
    // since this component goes with its object.
    engine::DestroyImmediate(Object());
    return;
  }
  engine::Live<SoundRegistry>() = engine::Handle<SoundRegistry>(this);
  engine::DontDestroyOnLoad(Object());
  if (sounds.empty()) sounds = ManifestSounds();
  isSoundMute = Run().soundOff;
  for (Sound& s : sounds) {
    s.source = Object().AddComponent<engine::AudioSource>();
    s.source->clip = s.clip;
    s.source->volume = s.volum;
    s.source->loop = s.loop;
    s.source->playOnAwake = s.playOnAwake;
    // Entry 0, the music, is switched by the music switch alone.
    const bool music = &s == &sounds.front();
    s.source->music = music;
    if (s.playOnAwake && !(music && Run().musicOff)) s.source->Play();
  }
}

Sound* SoundRegistry::Find(const std::string& name) {
  for (Sound& s : sounds)
    if (s.name == name) return &s;
  return nullptr;
}

void SoundRegistry::Play(const std::string& name) {
  Sound* s = Find(name);
  if (!s) {
    Log::Error("Sound " + name + " not found");
    return;
  }
  // The mute is tested only when a sound starts, so setting it does not stop one already playing.
  if (!isSoundMute) s->source->Play();
}

void SoundRegistry::Stop(const std::string& name) {
  Sound* s = Find(name);
  if (!s) {
    Log::Error("Sound " + name + " not found");
    return;
  }
  s->source->Stop();
}

// An unknown name passes without an error here, unlike in Stop.
void SoundRegistry::StopLoop(const std::string& name) {
  Sound* s = Find(name);
  if (s && s->loop) s->source->Stop();
}

// Neither the mute flag nor the run's music switch is read here; the caller decides.
void SoundRegistry::BgController(bool play) {
  if (sounds.empty()) return;
  if (play)
    sounds[0].source->Play();
  else
    sounds[0].source->Stop();
}

void SoundRegistry::KillAllSounds() {
  // Starting at 1 leaves the music running.
  for (size_t i = 1; i < sounds.size(); ++i)
    sounds[i].source->Stop();
}

void SoundRegistry::Vibrate() {
  if (canVibrate) engine::Engine::Current().GetPlatform().Vibrate();
}

PELLOWIN_COMPONENT_AS(SoundRegistry, "AudioManager") {
  type.Field("sounds", &SoundRegistry::sounds);
  type.Field("isSoundMute", &SoundRegistry::isSoundMute);
  type.Field("canVibrate", &SoundRegistry::canVibrate);
  type.Method("KillAllSounds", &SoundRegistry::KillAllSounds);
  type.Method("Vibrate", &SoundRegistry::Vibrate);
}

}  // namespace game

namespace engine {

// Keys that are left out keep what the entry already holds, so a fresh Sound given only a name has
// volum 1 and does not loop.
void FieldCodec<game::Sound>::Read(const nlohmann::json& j, game::Sound& out,
                                   const LoadContext& ctx) {
  if (!j.is_object())
    ctx.Fail("expected a sound {\"name\", \"clip\", \"volum\", \"loop\", \"playOnAwake\"}");
  for (auto& [key, value] : j.items()) {
    if (key == "name")
      FieldCodec<std::string>::Read(value, out.name, ctx);
    else if (key == "clip")
      FieldCodec<AudioClip>::Read(value, out.clip, ctx);
    else if (key == "volum")
      FieldCodec<float>::Read(value, out.volum, ctx);
    else if (key == "loop")
      FieldCodec<bool>::Read(value, out.loop, ctx);
    else if (key == "playOnAwake")
      FieldCodec<bool>::Read(value, out.playOnAwake, ctx);
    else
      ctx.Fail("a sound has no field '" + key + "' (its source is made by the registry)");
  }
  // Both ends are allowed: 0 and 1 pass, 1.5 fails.
  if (out.volum < 0 || out.volum > 1) ctx.Fail("a sound's volum is from 0 to 1");
}

}  // namespace engine
