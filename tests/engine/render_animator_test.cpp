// The animator: keyframes applied on the game clock, events calling methods by name on the
// animator's object (once per pass, also at the very end), stopping while disabled.
#include <gtest/gtest.h>

#include "engine/core/Reflect.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/TestSupport.h"

using namespace engine;

namespace {
// Clips are parsed from inline JSON and given to an animator on an inactive object, so that
// activating the object starts playback. The engine then runs for set spans of time, and
// transforms, sprite and counters are sampled between the runs. The probe component counts the
// calls that clip events make through its registered method names, which checks event timing
// alongside the curves. The last test feeds malformed clips to the parser alone, with no engine.
class AnimProbe : public Component {
 public:
  int eggs = 0, steps = 0, lastStep = -1;
  void Egg() { ++eggs; }
  void Step(int n) {
    ++steps;
    lastStep = n;
  }
};

// A refused clip comes back false with its reason in error. The expectation records that but does
// not stop the test, so the caller still receives the false clip.
AnimationClip Clip(const char* json) {
  std::string error;
  AnimationClip c = AnimationClip::Parse(nlohmann::json::parse(json), "test", error);
  EXPECT_TRUE(c) << error;
  return c;
}

const char* kHop = R"({"length": 1, "curves": [
    {"property": "position", "keys": [[0, [0, 0]], [0.5, [0, 2]], [1, [4, 0]]]},
    {"path": "Ear", "property": "rotation", "interpolation": "step", "keys": [[0, 0], [0.5, 30]]},
    {"property": "sprite", "keys": [[0, "bunny/eyes_open"], [0.7, "bunny/eyes_closed"]]}],
  "events": [{"time": 0.2, "method": "Step", "arg": 3}, {"time": 1, "method": "Egg"}]})";
}  // namespace

// These strings are what the clips' "method" entries name, so a rename here has to be matched in
// the JSON above and below.
PELLOWIN_COMPONENT(AnimProbe) {
  type.Method("Egg", &AnimProbe::Egg);
  type.Method("Step", &AnimProbe::Step);
}

TEST(RenderAnimator, PlaysKeysAndCallsItsEventsOnce) {
  testing_support::EngineFixture f;
  auto bunny = f.Make("Bunny");
  auto ear = bunny->CreateChild("Ear");
  auto sr = bunny->AddComponent<SpriteRenderer>();
  auto probe = bunny->AddComponent<AnimProbe>();
  // The object is inactive while the animator is added, so the animator is not enabled before it
  // has a clip to start.
  bunny->SetActive(false);
  auto anim = bunny->AddComponent<Animator>();
  anim->clips.push_back(Clip(kHop));
  bunny->SetActive(true);  // enabling starts the default clip
  EXPECT_TRUE(anim->IsPlaying());

  // At 0.25 s the position is halfway between the keys at 0 and 0.5, so y is 1, and the event at
  // 0.2 has passed.
  f.engine->RunSeconds(0.25);
  EXPECT_NEAR(bunny->transform.LocalPosition().y, 1, 1e-3);
  EXPECT_EQ(probe->steps, 1);
  EXPECT_EQ(probe->lastStep, 3);
  EXPECT_EQ(ear->transform.LocalEulerAngles().z, 0) << "step keys hold until the next key";
  // At 0.75 s x is halfway from 0 to 4. The keys at 0.5 and 0.7 have taken effect, but the event
  // at 1 has not.
  f.engine->RunSeconds(0.5);
  EXPECT_NEAR(bunny->transform.LocalPosition().x, 2, 1e-3);
  EXPECT_NEAR(ear->transform.LocalEulerAngles().z, 30, 1e-3);
  EXPECT_EQ(sr->sprite, Sprite::Find("bunny/eyes_closed"));
  EXPECT_EQ(probe->eggs, 0);
  f.engine->RunSeconds(1);
  // The clip ends on its last key and calls the end's event once.
  EXPECT_FALSE(anim->IsPlaying());
  EXPECT_EQ(probe->eggs, 1);
  EXPECT_EQ(probe->steps, 1);
  EXPECT_NEAR(bunny->transform.LocalPosition().x, 4, 1e-4);

  // Disabled, it stops where it is; enabled again, it starts over.
  anim->SetEnabled(false);
  anim->SetEnabled(true);
  // No engine time has run since enabling, so the first key must be applied at once.
  EXPECT_NEAR(bunny->transform.LocalPosition().x, 0, 1e-4);
  f.engine->RunSeconds(0.5);
  anim->SetEnabled(false);
  Vec3 held = bunny->transform.LocalPosition();
  f.engine->RunSeconds(1);
  EXPECT_EQ(bunny->transform.LocalPosition(), held);
  EXPECT_EQ(probe->eggs, 1);
}

TEST(RenderAnimator, LoopingClipsCallTheirEventsEveryPass) {
  testing_support::EngineFixture f;
  auto o = f.Make("Egg layer");
  auto probe = o->AddComponent<AnimProbe>();
  o->SetActive(false);
  auto anim = o->AddComponent<Animator>();
  anim->clips.push_back(Clip(R"({"length": 0.5, "loop": true,
      "curves": [{"property": "scale", "interpolation": "smooth", "keys": [[0, 1], [0.25, 2], [0.5, 1]]}],
      "events": [{"time": 0.5, "method": "Egg"}]})"));
  o->SetActive(true);
  // 1.6 s covers three full passes ending at 0.5, 1.0 and 1.5, and leaves the clip 0.1 s into the
  // fourth.
  f.engine->RunSeconds(1.6);
  EXPECT_EQ(probe->eggs, 3);
  EXPECT_TRUE(anim->IsPlaying());
  EXPECT_NEAR(anim->Time(), 0.1, 1e-3);
  // Smooth keys ease: at a fifth of the way up the scale is below the straight line.
  EXPECT_LT(o->transform.LocalScale().x, 1 + 0.1f / 0.25f);
  EXPECT_GT(o->transform.LocalScale().x, 1);
}

TEST(RenderAnimator, BadClipsAreRefused) {
  // In order: an unknown property, one number where a position needs a pair, key times running
  // backwards, an event without a method, a negative length, and an unknown top-level field.
  const char* bad[] = {
      R"({"curves": [{"property": "wobble", "keys": [[0, 1]]}]})",
      R"({"curves": [{"property": "position", "keys": [[0, 1]]}]})",
      R"({"curves": [{"property": "scale", "keys": [[1, 1], [0, 2]]}]})",
      R"({"events": [{"time": 1}]})",
      R"({"length": -1})",
      R"({"speed": 2})",
  };
  for (const char* json : bad) {
    std::string error;
    EXPECT_FALSE(AnimationClip::Parse(nlohmann::json::parse(json), "bad", error)) << json;
    EXPECT_NE(error.find("animation 'bad'"), std::string::npos) << error;
  }
}
