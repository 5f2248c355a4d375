// Typed tweens of components: sprite and image colour and alpha, image fill amount, audio
// volume; killed by their component and ended by its destruction.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "tests/support/TestSupport.h"

using namespace engine;

// Each tween starts from the value its component holds, and the tweens have different lengths, so
// the first check after 30 frames (0.5 s) catches each at a different progress.
TEST(TweenComponents, ColourFadeFillAndVolumeRunFromTheirCurrentValues) {
  testing_support::EngineFixture f;
  auto o = f.Make("Splash");
  auto sprite = o->AddComponent<SpriteRenderer>();
  auto image = o->AddComponent<Image>();
  auto sound = o->AddComponent<AudioSource>();
  sprite->color = {1, 0, 0, 1};
  image->color = {0.2f, 0.4f, 0.6f, 0};
  image->fillAmount = 0;
  sound->volume = 0.5f;
  bool faded = false;
  Tween::Color(sprite, Color{1, 1, 1, 0}, 2).OnComplete([&] { faded = true; });
  Tween::Fade(image, 1, 1).SetEase(Ease::Linear);
  Tween::Fill(image, 0.5f, 2).SetEase(Ease::Linear);
  Tween::Volume(sound, 0, 0.5f).SetEase(Ease::Linear);
  f.Frames(30);
  // A quarter of 2 s under OutQuad gives 1 - 0.75 * 0.75 = 0.4375, and green runs from 0 to 1. Red
  // starts and ends at 1, so it must not move at all.
  EXPECT_NEAR(sprite->color.g, 0.4375f, 1e-3) << "OutQuad at a quarter";
  EXPECT_EQ(sprite->color.r, 1);
  EXPECT_NEAR(image->color.a, 0.5f, 1e-3);
  EXPECT_EQ(image->color.g, 0.4f) << "a fade leaves the colour";
  // Linear from 0 to 0.5 at a quarter of the way is 0.125. The 0.5 s volume tween has just reached
  // its end on this frame.
  EXPECT_NEAR(image->fillAmount, 0.125f, 1e-3);
  EXPECT_EQ(sound->volume, 0);
  f.Frames(90);
  EXPECT_EQ(sprite->color, (Color{1, 1, 1, 0}));
  EXPECT_EQ(image->color.a, 1) << "fades end exactly on their value";
  EXPECT_EQ(image->fillAmount, 0.5f);
  EXPECT_TRUE(faded);
}

TEST(TweenComponents, KilledByTheirComponentAndEndedWithIt) {
  testing_support::EngineFixture f;
  auto o = f.Make("Bar");
  auto image = o->AddComponent<Image>();
  auto sprite = o->AddComponent<SpriteRenderer>();
  image->fillAmount = 0;
  int calls = 0;
  Tween::Fill(image, 1, 1).SetEase(Ease::Linear).OnComplete([&] { ++calls; });
  Tween::Fade(sprite, 0, 1).OnComplete([&] { ++calls; });
  Tween::MoveX(o, 3, 1);
  f.Frames(30);
  Tween::Kill(o);  // the object's transform tweens only
  // The fill tween belongs to the image, so killing by the object ends the move and leaves this
  // one running.
  EXPECT_EQ(Tween::Count(image), 1);
  Tween::Kill(image);
  Destroy(*sprite);
  f.Frames(60);
  // The fill was killed at half of its 1 s run and keeps that value. Neither a kill without
  // completion nor the loss of the component counts as completing, so no callback runs.
  EXPECT_NEAR(image->fillAmount, 0.5f, 1e-3);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(TweenSystem::Current()->ActiveCount(), 0u);
}
