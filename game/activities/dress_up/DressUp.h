#pragma once
// DressUp: build index 6, the dressing room. A row of category buttons opens one grid of
// choices at a time (cap, glasses, lens, muffler, shoes); pressing a choice puts it on the bunny
// with a burst. Once each of the five categories has a choice, the button to go on appears and
// leads straight to the mini game; when the visit is a dish hub's trip in the middle of its
// dish, it leads straight back into that hub instead, which goes on where it was left.
//
// DressUpHand: the pointing hand of the dressing room; it always rests on the next thing to
// press (a choice of the open grid, the next category still bare, then the button to go on).
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

class DressUp : public engine::Component {
 public:
  // The categories, in the order of Grids, Particles and the category buttons.
  enum Category { kCap = 0, kGlasses = 1, kLens = 2, kMuffler = 3, kShoes = 4, kCategories = 5 };

  // Each renderer starts switched off; a category counts as chosen once its renderer is on.
  engine::Handle<engine::SpriteRenderer> CapRenderer;
  std::vector<engine::Sprite> Caps;
  engine::Handle<engine::SpriteRenderer> GlassesRenderer;
  std::vector<engine::Sprite> Glasses;
  engine::Handle<engine::SpriteRenderer> LensRenderer;
  std::vector<engine::Sprite> Lens;
  engine::Handle<engine::SpriteRenderer> MufflerRenderer;
  std::vector<engine::Sprite> Mufflers;
  engine::Handle<engine::SpriteRenderer> ShoesRenderer;
  std::vector<engine::Sprite> Shoes;
  std::vector<engine::Handle<engine::SceneObject>> Grids;  // one per category
  engine::Handle<engine::SceneObject> Next;                // hidden in the scene until all are on
  std::vector<engine::Handle<engine::ParticleSystem>> Particles;  // one burst per category

  // Opens dress-up directly as a trip from the scene at fromBuildIndex, which the way on then
  // leads back to (for this visit only).
  static void OpenAsTripFrom(int fromBuildIndex);
  // Where the way on leads: the scene of the trip, or the mini game.
  int WayOn() const;

  void Start() override;

  void OpenGrids(int i);
  void CapChange(int i);
  void GlassesChange(int i);
  void LensChange(int i);
  void MufflerChange(int i);
  void ShoesChange(int i);
  void NextSceneBtn();
  void Minigame();

  // Whether the category's renderer is on (it has been given a choice).
  bool Chosen(int category) const;
  const engine::Handle<engine::SpriteRenderer>& RendererOf(int category) const;

 private:
  void Change(int category, int choice);

  int tripFrom_ = -1;  // the scene this visit is a trip from, or -1
};

class DressUpHand : public engine::Component {
 public:
  engine::Handle<DressUp> dressUp;
  engine::Handle<engine::SceneObject> hand;  // moved so that its origin is the fingertip
  std::vector<engine::Handle<engine::SceneObject>> categoryButtons;  // in category order
  std::vector<engine::Handle<engine::SceneObject>> firstChoices;     // one cell of each grid
  engine::Vec2 offset{6, -6};  // reference pixels from a target's centre to the fingertip
  // The button to go on sits at the bottom edge: the hand comes at it from the side, turned.
  engine::Vec2 nextOffset{-96, 0};
  float nextTurn = -113;  // degrees

  void Start() override { Update(); }
  void Update() override;

  // What the hand points at now (empty while nothing is left to point at).
  engine::Handle<engine::SceneObject> Target() const;
};

}  // namespace game
