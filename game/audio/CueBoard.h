#pragma once
// CueBoard: a scene's effect-cue board. One audio source of its own (so one cue sound at a
// time: a new cue cuts off the last, except the cutting and frying sounds, which wait for
// silence), a set of clips and a set of particle bursts, and one operation per cue. Pointer cues
// move their burst to the pointer first. The board ignores the named sounds' mute flag. Each
// scene has its own board; Instance moves on to the next scene's board once the last is gone.
// A cue whose clip or particle system the scene did not set up does nothing.
#include <vector>

#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/ParticleSystem.h"

namespace game {

class CueBoard : public engine::Component {
 public:
  using Clip = engine::AudioClip;
  using Burst = engine::Handle<engine::ParticleSystem>;

  std::vector<Clip>
      clickSound;  // 12..19: bite, cheese, jug, pouring, scissors, frying, cutting, flour
  std::vector<Clip> particleSounds;
  std::vector<Clip> celebrationSounds;
  engine::Handle<engine::AudioSource> Controller;  // the board's own source, taken at start
  Clip TelePhone, printer;
  Clip light_on, light_off;
  Clip vo_blowr, vo_boom, vo_dust_remover, vo_paintbrush, vo_shower, vo_spider_boom, spongeVoice,
      vo_viper, vo_pluck_leaves, vo_put_strawberry;
  Burst superbBurst, goodBursts[2], hit, magic_wall, part_thread, starBursts[2], complete,
      fire_cracker_boom_Long, fire_cracker_boom, hit_boom, vfx_thin_star, vfx_thick_star;
  engine::Vec3 pos;  // the pointer's world position at the last pointer cue

  void Awake() override;
  void Start() override;

  // Sound cues.
  void cutting();
  void frying();
  void stop_frying();
  void bite_sound();
  void Cheese_sound();
  void Cheese_sound_stop();
  void Jug_sound();
  void Jug_sound_stop();
  void Pouring_Sound();
  void scerroirs_sound();
  void pouring_flour();
  void pouring_four_stop();
  void Click_s();
  void Part_s();
  void Celebration_s();
  void StopSound();
  void b_light_on();
  void b_light_off();
  void v_o_blower();
  void v_o_boom();
  void v_o_dust_remover();
  void v_o_dust_paint_brush();
  void v_o_shower();
  void v_o_spider();
  void v_o_spounge();
  void v_o_viper();
  void v_o_pluck_leaves();
  void v_o_put_strawberry();

  // Bursts at the pointer.
  void collision();
  void collision1();
  void collision2();
  void P_Hit_Boom();
  void P_Hit_Boom_S();

  // Bursts in place.
  void superb_part();
  void P_Gud_1();
  void P_Gud_2();
  void P_Hit();
  void P_Magic_Wall();
  void P_Third();
  void P_Star_1();
  void P_Star_2();
  void P_Complete();
  void P_Fire_Cracker_Boom_Long();
  void P_Fire_Cracker_Boom();
  void P_V_FX_Thin_Star();
  void P_V_FX_Thick_Star();
  void SceneCompelete();
  void Done2();
  void SceneCompelete_1();
  void Done1();
  void Done();

 private:
  void PlayClip(const Clip& clip);
  void PlayEntry(size_t index);
  void PlayEntryIfQuiet(size_t index);
  void StopEntry(size_t index);
  void PlayRandom(const std::vector<Clip>& clips, bool log);
  void AtPointer(const Burst& burst);
  static void InPlace(const Burst& burst);
};

}  // namespace game
