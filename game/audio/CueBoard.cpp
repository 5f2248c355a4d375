/*
 * Turns cue calls without arguments into one clip on the board's single source or one particle
 * burst. Sound cues run through PlayClip, either directly or by way of a numbered entry or a
 * random pick, and the stop cues act on that same source. Burst cues either move their particle
 * system to the pointer first or play it where it stands. Pointer cues share pos, which
 * P_Hit_Boom_S reads later. Start must have fetched Controller before a sound cue can be heard.
 */
#include "game/audio/CueBoard.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "engine/core/RunScoped.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace game {

namespace {
// Fixed positions in clickSound. The scene's list must keep this order, since bite_sound plays
// whatever clip stands at entry 12. The enum is unscoped so that its values pass directly as
// size_t indexes.
enum ClickSlot : size_t {
  kBite = 12,
  kCheese = 13,
  kJug = 14,
  kPouring = 15,
  kScissors = 16,
  kFrying = 17,
  kCutting = 18,
  kFlour = 19
};
}  // namespace

// The first living board keeps the instance; a second one waking beside it changes nothing.
void CueBoard::Awake() {
  // A board of a scene that was left reads as empty, and this one takes over.
  if (!engine::Live<CueBoard>()) engine::Live<CueBoard>() = engine::Handle<CueBoard>(this);
}

void CueBoard::Start() {
  Controller = GetComponent<engine::AudioSource>();
}

void CueBoard::PlayClip(const Clip& clip) {
  // An empty clip leaves the current sound playing, because this check comes before the source is
  // touched.
  if (!Controller || !clip) return;
  Controller->clip = clip;
  Controller->Play();
}

// A list too short for the slot makes the cue do nothing: with 12 entries, kBite fails the test 12
// < 12.
void CueBoard::PlayEntry(size_t index) {
  if (index < clickSound.size()) PlayClip(clickSound[index]);
}

// Quiet refers to the whole board: any cue still sounding on Controller blocks this one. Repeated
// calls therefore let the clip finish instead of restarting it.
void CueBoard::PlayEntryIfQuiet(size_t index) {
  if (Controller && !Controller->IsPlaying()) PlayEntry(index);
}

// Stops whatever Controller is playing, not just the entry named by index, and leaves that entry
// as the source's clip. An index past the end of the list still stops the source.
void CueBoard::StopEntry(size_t index) {
  if (!Controller) return;
  if (index < clickSound.size()) Controller->clip = clickSound[index];
  Controller->Stop();
}

void CueBoard::PlayRandom(const std::vector<Clip>& clips, bool log) {
  if (clips.empty()) return;
  // The upper bound is excluded, so three clips give 0, 1 or 2. An empty list has no valid index
  // and was turned away above.
  const Clip& chosen = clips[size_t(engine::Random::RangeExclusive(0, int(clips.size())))];
  // The chosen slot may hold no clip; that is logged as such, and PlayClip then ignores it.
  if (log) engine::Log::Info(chosen ? chosen.Name() : std::string("(no clip)"));
  PlayClip(chosen);
}

// Without a main camera pos keeps its last value, and the burst appears there.
void CueBoard::AtPointer(const Burst& burst) {
  engine::Camera* camera = engine::Camera::Main();
  if (camera) {
    engine::Vec2 screen = engine::Input::PointerPosition();
    // pos is refreshed even when the burst is missing, so a later P_Hit_Boom_S still gets the new
    // point.
    pos = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
  }
  if (!burst) return;
  // Depth is forced to 0 whatever z the camera returned, which keeps pointer bursts on one plane.
  burst->GetTransform().SetPosition({pos.x, pos.y, 0});
  // A burst still going starts over at the new place.
  burst->Stop();
  burst->Play();
}

// Unlike AtPointer, this neither moves the system nor stops it before playing.
void CueBoard::InPlace(const Burst& burst) {
  if (burst) burst->Play();
}

void CueBoard::cutting() {
  PlayEntryIfQuiet(kCutting);
}
void CueBoard::frying() {
  PlayEntryIfQuiet(kFrying);
}
void CueBoard::stop_frying() {
  StopEntry(kFrying);
}
void CueBoard::bite_sound() {
  PlayEntry(kBite);
}
void CueBoard::Cheese_sound() {
  PlayEntry(kCheese);
}
void CueBoard::Cheese_sound_stop() {
  StopEntry(kCheese);
}
void CueBoard::Jug_sound() {
  PlayEntry(kJug);
}
void CueBoard::Jug_sound_stop() {
  StopEntry(kJug);
}
void CueBoard::Pouring_Sound() {
  PlayEntry(kPouring);
}
void CueBoard::scerroirs_sound() {
  PlayEntry(kScissors);
}
void CueBoard::pouring_flour() {
  PlayEntry(kFlour);
}
void CueBoard::pouring_four_stop() {
  StopEntry(kFlour);
}
// Draws from all of clickSound, the fixed entries 12 to 19 included when present, and logs the
// name of the pick.
void CueBoard::Click_s() {
  PlayRandom(clickSound, true);
}
void CueBoard::Part_s() {
  PlayRandom(particleSounds, false);
}
void CueBoard::Celebration_s() {
  PlayRandom(celebrationSounds, false);
}

// Also drops the clip, where StopEntry leaves one on the source.
void CueBoard::StopSound() {
  if (!Controller) return;
  Controller->Stop();
  Controller->clip = {};
}

void CueBoard::b_light_on() {
  PlayClip(light_on);
}
void CueBoard::b_light_off() {
  PlayClip(light_off);
}
void CueBoard::v_o_blower() {
  PlayClip(vo_blowr);
}
void CueBoard::v_o_boom() {
  PlayClip(vo_boom);
}
void CueBoard::v_o_dust_remover() {
  PlayClip(vo_dust_remover);
}
void CueBoard::v_o_dust_paint_brush() {
  PlayClip(vo_paintbrush);
}
void CueBoard::v_o_shower() {
  PlayClip(vo_shower);
}
void CueBoard::v_o_spider() {
  PlayClip(vo_spider_boom);
}
void CueBoard::v_o_spounge() {
  PlayClip(spongeVoice);
}
void CueBoard::v_o_viper() {
  PlayClip(vo_viper);
}
void CueBoard::v_o_pluck_leaves() {
  PlayClip(vo_pluck_leaves);
}
void CueBoard::v_o_put_strawberry() {
  PlayClip(vo_put_strawberry);
}

void CueBoard::collision() {
  AtPointer(magic_wall);
}
void CueBoard::collision1() {
  AtPointer(part_thread);
}
void CueBoard::collision2() {
  AtPointer(hit);
}
void CueBoard::P_Hit_Boom() {
  AtPointer(hit_boom);
}
// Only moves hit_boom to the point of the last pointer cue; it neither reads the pointer again nor
// starts the burst.
void CueBoard::P_Hit_Boom_S() {
  if (hit_boom) hit_boom->GetTransform().SetPosition({pos.x, pos.y, 0});
}

void CueBoard::superb_part() {
  InPlace(superbBurst);
}
void CueBoard::P_Gud_1() {
  InPlace(goodBursts[0]);
}
void CueBoard::P_Gud_2() {
  InPlace(goodBursts[1]);
}
// collision2 moves this same system, so after such a cue the burst plays at that pointer position.
// The next two cues share their systems with collision and collision1 in the same way.
void CueBoard::P_Hit() {
  InPlace(hit);
}
void CueBoard::P_Magic_Wall() {
  InPlace(magic_wall);
}
void CueBoard::P_Third() {
  InPlace(part_thread);
}
void CueBoard::P_Star_1() {
  InPlace(starBursts[0]);
}
void CueBoard::P_Star_2() {
  InPlace(starBursts[1]);
}
void CueBoard::P_Complete() {
  InPlace(complete);
}
void CueBoard::P_Fire_Cracker_Boom_Long() {
  InPlace(fire_cracker_boom_Long);
}
void CueBoard::P_Fire_Cracker_Boom() {
  InPlace(fire_cracker_boom);
}
void CueBoard::P_V_FX_Thin_Star() {
  InPlace(vfx_thin_star);
}
void CueBoard::P_V_FX_Thick_Star() {
  InPlace(vfx_thick_star);
}
// This cue and the four below reuse systems that already have a cue: the thick star for
// SceneCompelete and Done2, the thin star for SceneCompelete_1 and Done1, and the long fire
// cracker for Done.
void CueBoard::SceneCompelete() {
  InPlace(vfx_thick_star);
}
void CueBoard::Done2() {
  InPlace(vfx_thick_star);
}
void CueBoard::SceneCompelete_1() {
  InPlace(vfx_thin_star);
}
void CueBoard::Done1() {
  InPlace(vfx_thin_star);
}
void CueBoard::Done() {
  InPlace(fire_cracker_boom_Long);
}

// The component is registered as SoundManager_Own, and the strings are the outward names:
// vo_spounge fills spongeVoice and gud_1 fills goodBursts[0]. A member can be renamed freely, but
// changing a string breaks data that uses it.
PELLOWIN_COMPONENT_AS(CueBoard, "SoundManager_Own") {
  using S = CueBoard;
  type.Field("clickSound", &S::clickSound);
  type.Field("particleSounds", &S::particleSounds);
  type.Field("celebrationSounds", &S::celebrationSounds);
  type.Field("TelePhone", &S::TelePhone);
  type.Field("printer", &S::printer);
  type.Field("light_on", &S::light_on);
  type.Field("light_off", &S::light_off);
  type.Field("vo_blowr", &S::vo_blowr);
  type.Field("vo_boom", &S::vo_boom);
  type.Field("vo_dust_remover", &S::vo_dust_remover);
  type.Field("vo_paintbrush", &S::vo_paintbrush);
  type.Field("vo_shower", &S::vo_shower);
  type.Field("vo_spider_boom", &S::vo_spider_boom);
  type.Field("vo_spounge", &S::spongeVoice);
  type.Field("vo_viper", &S::vo_viper);
  type.Field("vo_pluck_leaves", &S::vo_pluck_leaves);
  type.Field("vo_put_strawberry", &S::vo_put_strawberry);
  type.Field("superb_partticle", &S::superbBurst);
  type.Field("gud_1", &S::goodBursts, 0);
  type.Field("gud_2", &S::goodBursts, 1);
  type.Field("hit", &S::hit);
  type.Field("magic_wall", &S::magic_wall);
  type.Field("part_thread", &S::part_thread);
  type.Field("Star_1", &S::starBursts, 0);
  type.Field("Star_2", &S::starBursts, 1);
  type.Field("complete", &S::complete);
  type.Field("fire_cracker_boom_Long", &S::fire_cracker_boom_Long);
  type.Field("fire_cracker_boom", &S::fire_cracker_boom);
  type.Field("hit_boom", &S::hit_boom);
  type.Field("vfx_thin_star", &S::vfx_thin_star);
  type.Field("vfx_thick_star", &S::vfx_thick_star);
  type.Field("pos", &S::pos);
  // One table serves for all cues because they share a signature, with no arguments and no result.
  // A new cue has to be added here to be registered by name.
  const std::pair<const char*, void (S::*)()> cues[] = {
      {"cutting", &S::cutting},
      {"frying", &S::frying},
      {"stop_frying", &S::stop_frying},
      {"bite_sound", &S::bite_sound},
      {"Cheese_sound", &S::Cheese_sound},
      {"Cheese_sound_stop", &S::Cheese_sound_stop},
      {"Jug_sound", &S::Jug_sound},
      {"Jug_sound_stop", &S::Jug_sound_stop},
      {"Pouring_Sound", &S::Pouring_Sound},
      {"scerroirs_sound", &S::scerroirs_sound},
      {"pouring_flour", &S::pouring_flour},
      {"pouring_four_stop", &S::pouring_four_stop},
      {"Click_s", &S::Click_s},
      {"Part_s", &S::Part_s},
      {"Celebration_s", &S::Celebration_s},
      {"StopSound", &S::StopSound},
      {"b_light_on", &S::b_light_on},
      {"b_light_off", &S::b_light_off},
      {"v_o_blower", &S::v_o_blower},
      {"v_o_boom", &S::v_o_boom},
      {"v_o_dust_remover", &S::v_o_dust_remover},
      {"v_o_dust_paint_brush", &S::v_o_dust_paint_brush},
      {"v_o_shower", &S::v_o_shower},
      {"v_o_spider", &S::v_o_spider},
      {"v_o_spounge", &S::v_o_spounge},
      {"v_o_viper", &S::v_o_viper},
      {"v_o_pluck_leaves", &S::v_o_pluck_leaves},
      {"v_o_put_strawberry", &S::v_o_put_strawberry},
      {"collision", &S::collision},
      {"collision1", &S::collision1},
      {"collision2", &S::collision2},
      {"P_Hit_Boom", &S::P_Hit_Boom},
      {"P_Hit_Boom_S", &S::P_Hit_Boom_S},
      {"superb_part", &S::superb_part},
      {"P_Gud_1", &S::P_Gud_1},
      {"P_Gud_2", &S::P_Gud_2},
      {"P_Hit", &S::P_Hit},
      {"P_Magic_Wall", &S::P_Magic_Wall},
      {"P_Third", &S::P_Third},
      {"P_Star_1", &S::P_Star_1},
      {"P_Star_2", &S::P_Star_2},
      {"P_Complete", &S::P_Complete},
      {"P_Fire_Cracker_Boom_Long", &S::P_Fire_Cracker_Boom_Long},
      {"P_Fire_Cracker_Boom", &S::P_Fire_Cracker_Boom},
      {"P_V_FX_Thin_Star", &S::P_V_FX_Thin_Star},
      {"P_V_FX_Thick_Star", &S::P_V_FX_Thick_Star},
      {"SceneCompelete", &S::SceneCompelete},
      {"Done2", &S::Done2},
      {"SceneCompelete_1", &S::SceneCompelete_1},
      {"Done1", &S::Done1},
      {"Done", &S::Done},
  };
  for (auto& [name, fn] : cues)
    type.Method(name, fn);
}

}  // namespace game
