#pragma once
// The steps the batter kitchens (cupcakes, waffles) share, each with the scene's own objects and
// values: an ingredient poured into the bowl (tilted over it, the stream or the butter cubes,
// upright again, back to where it was picked up and away, the next one brought into reach), the
// egg cracked into the bowl (by its clip, or by hand in a kitchen whose egg has no clip), the
// batter stirred with the spatula or beaten with the beater, and a spoonful scooped from it
// (from the mixed batter, or by dipping the spoon in a bowl of batter).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/activities/common/StepChain.h"

namespace game::kitchen {

inline constexpr engine::Vec3 kIngredientInReach{-4.68f, -1.88f, 0};

struct Ingredient {
  engine::Handle<engine::SceneObject> piece;
  engine::Vec3 pourAt;
  bool clickWhenPlaced = false;  // the butter dish knocks on the rim
  // A poured ingredient: its sound and stream, and the layer that grows in the bowl.
  std::string sound;
  engine::Handle<engine::ParticleSystem> stream;
  engine::Handle<engine::SceneObject> layer;
  engine::Vec3 layerScale{1, 1, 1};
  float layerDelay = 0;
  // The butter instead: its cubes jump one after another to their points in the bowl and
  // melt into its layer.
  std::vector<engine::Handle<engine::SceneObject>> cubes;
  std::vector<engine::Vec3> cubePoints;
  engine::Handle<engine::SceneObject> bowl, butterLayer;
  float uprightSeconds = 1;
  bool leavesAlongX = false;  // else it moves to (-30, 1, 0)
  engine::Handle<engine::SceneObject> next, nextHand;
};

// A jug, bottle or box poured out over a bowl: carried to pourAt and tipped to tilt (one after the
// other, or together), its streams and sound start as the layers grow (the last layer times the
// pour), it turns to turnTo, leaves along x, and the next piece slides in along x. done runs as
// the next piece starts in (the slide is the player's to interrupt), or once it is in with
// waitForNext.
struct Pouring {
  engine::Handle<engine::SceneObject> piece;
  engine::Vec3 pourAt;
  float moveSeconds;
  bool tipWhileMoving;  // else carried first, then tipped
  engine::Vec3 tilt;
  float tiltSeconds;
  std::string sound;
  std::vector<engine::Handle<engine::ParticleSystem>> streams;
  std::vector<engine::Handle<engine::ParticleSystem>> endAtPour;  // stopped as the pour starts
  struct Layer {
    engine::Handle<engine::SceneObject> object;
    engine::Vec3 scale;
    float seconds, delay;
  };
  std::vector<Layer> layers;
  // When the streams and the sound stop: before it turns, after it turns (before it leaves), or
  // the streams before it turns and the sound plays out.
  enum class Quiet { BeforeTurn, AfterTurn, StreamsBeforeTurn } quiet = Quiet::BeforeTurn;
  engine::Vec3 turnTo{};
  float turnSeconds = 0;
  float offX = 0, offSeconds = 0;
  bool hideWhenOff = false;
  engine::Handle<engine::SceneObject> next = {};
  float nextX = 0, nextSeconds = 0;
  bool waitForNext = false;
};
void PourOut(const engine::Handle<engine::Component>& owner, const Pouring& pour,
             std::function<void()> done);

// The intro both batter kitchens open with: the bowl slides down to the counter, then the sugar
// comes into reach with the hand on it; done runs once the sugar is on its way.
void PlayIntro(const engine::Handle<engine::Component>& owner,
               const engine::Handle<engine::SceneObject>& bowl,
               const engine::Handle<engine::SceneObject>& sugar,
               const engine::Handle<engine::SceneObject>& sugarHand, std::function<void()> done);

// Plays the ingredient's step; done runs once the next ingredient starts into reach (the hand
// rides along with it).
void PourIngredient(const engine::Handle<engine::Component>& owner, const Ingredient& step,
                    std::function<void()> done);

// The egg becomes part of the bowl, is taken from the player, placed at `at` and cracked by its
// animator (whose clip ends by calling Egg); "egg break" sounds 1.1 s in.
void CrackEgg(const engine::Handle<engine::Component>& owner,
              const engine::Handle<engine::SceneObject>& egg,
              const engine::Handle<engine::SceneObject>& bowl, engine::Vec3 at);

// The egg has cracked: its layer shows, the spatula comes into reach 2 s later and the hand
// goes onto it; the empty shell goes. done runs when the spatula may be used.
void EggCracked(const engine::Handle<engine::Component>& owner,
                const engine::Handle<engine::SceneObject>& eggLayer,
                const engine::Handle<engine::SceneObject>& egg,
                const engine::Handle<engine::SceneObject>& spatula,
                const engine::Handle<engine::SceneObject>& spatulaHand, std::function<void()> done);

// The spatula stirs: taken from the player and animated, the butter layer gone, the batter's
// animator started (its clip ends by calling MoveOut) and the poured layers sinking into it.
void StirBatter(engine::SceneObject& spatula, engine::SceneObject& butterLayer,
                engine::SceneObject& mixing, const engine::Handle<engine::SceneObject>& eggLayer,
                const engine::Handle<engine::SceneObject>& flourLayer,
                const engine::Handle<engine::SceneObject>& sugarLayer, float layersSeconds);

// An empty spoon over the batter takes a spoonful: the batter shrinks by one, the spoon fills in
// 0.5 s, and then fullHand points at fullTarget, and keeps pointing there while the full spoon
// is carried (the spoon has no drop hint of its own while full). False (and
// nothing done) while the spoon still holds batter.
bool ScoopBatter(const engine::Handle<engine::Component>& owner,
                 const engine::Handle<engine::SceneObject>& spoon,
                 const engine::Handle<engine::SceneObject>& spoonPaste,
                 const engine::Handle<engine::SceneObject>& emptyHand,
                 const engine::Handle<engine::SceneObject>& fullHand,
                 const engine::Handle<engine::SceneObject>& fullTarget,
                 const engine::Handle<engine::SceneObject>& batter, std::function<void()> done);

// The egg cracked by hand, where the egg has no clip: lifted over the bowl to `over` and opened
// ("egg"), the broken shell and the yolk shown, the yolk growing as it falls onto the bowl's egg,
// which then shows; 2 s later the broken shell leaves along x to shellOffX. Appended to chain.
struct EggByHand {
  engine::Handle<engine::SceneObject> egg, brokenShell, yolk, bowlEgg;
  engine::Vec3 over;
  float shellOffX;
};
StepChain& CrackEggByHand(StepChain& chain, const EggByHand& step);

// The batter beaten: the beater carried to beatAt and swapped for the one at work, the batter
// shown and the bowl's "beat" clip playing with "eggBeating" for 2 s; then the beater and the
// bowl leave along x to offX, the sound stopping as the bowl goes. Appended to chain.
struct Beating {
  engine::Handle<engine::SceneObject> beater, beaterAtWork, batter, bowl;
  engine::Vec3 beatAt;
  float offX;
};
StepChain& BeatBatter(StepChain& chain, const Beating& step);

// A spoonful taken: the spoon's batter grows to full in 0.5 s while the batter it comes from
// goes down to batterTo. A link of a step's chain.
StepChain::Link FillSpoon(const engine::Handle<engine::Component>& owner,
                          const engine::Handle<engine::SceneObject>& spoonPaste,
                          const engine::Handle<engine::SceneObject>& batter, engine::Vec3 batterTo);

// The spoon dipped in a bowl of batter: set down at dipAt in 0.3 s, then filled while the bowl's
// batter goes down to batterTo (FillSpoon). Appended to chain.
StepChain& DipSpoon(StepChain& chain, const engine::Handle<engine::Component>& owner,
                    const engine::Handle<engine::SceneObject>& spoon, engine::Vec3 dipAt,
                    const engine::Handle<engine::SceneObject>& spoonPaste,
                    const engine::Handle<engine::SceneObject>& batter, engine::Vec3 batterTo);

// The spoon's drag tool shows hand as its drop hint (or none when hand is empty).
void SetSpoonHint(const engine::Handle<engine::SceneObject>& spoon,
                  const engine::Handle<engine::SceneObject>& hand);

}  // namespace game::kitchen
