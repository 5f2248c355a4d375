#include "game/activities/dress_up/DressUp.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/RunScoped.h"
#include "engine/render/Canvas.h"
#include "engine/tween/Tween.h"
#include "game/GameServices.h"
#include "game/ads/AnalyticsReporter.h"
#include "game/shell/SceneFlow.h"

namespace game {

namespace {

// Indexed by category like the choices array in Change, so the two must stay in the same order, or
// an error would name the wrong button method.
constexpr const char* kChangeNames[DressUp::kCategories] = {
    "CapChange", "GlassesChange", "LensChange", "MufflerChange", "ShoesChange"};

// The item just put on grows a little and settles, so the change is seen on the bunny too.
constexpr float kPopScale = 1.18f;
constexpr float kPopSeconds = 0.3f;

// The scene a trip to dress-up came from, kept for the run until dress-up takes it.
struct DressUpTrip : engine::System {
  int from = -1;
};

}  // namespace

void DressUp::OpenAsTripFrom(int fromBuildIndex) {
  engine::RunScoped<DressUpTrip>().from = fromBuildIndex;
  OpenScene(scenes::kDressUp);
}

int DressUp::WayOn() const {
  return tripFrom_ >= 0 ? tripFrom_ : scenes::kTomatoSlicing;
}

void DressUp::Start() {
  ReportSceneStart(scenes::kDressUp);
  // Taken once: a later visit opened any other way leads on to the mini game.
  int& from = engine::RunScoped<DressUpTrip>().from;
  tripFrom_ = from;
  from = -1;
}

void DressUp::OpenGrids(int i) {
  // The sign is tested first because a negative number cast to size_t becomes huge. The check must
  // precede the loop, which indexes Grids with i on every turn.
  if (i < 0 || size_t(i) >= Grids.size()) {
    engine::Log::Error("DressUp: there is no grid " + std::to_string(i));
    return;
  }
  // Every grid is hidden and grid i shown again on each turn, so whichever grid was open
  // before, only grid i is open after; the click restarts on each turn and is heard once.
  for (auto& grid : Grids) {
    services::PlaySound("Clicked");
    // Hiding has to come before showing: on grid i's own turn both calls hit the same object, and
    // the reverse order would leave it closed if it were the last.
    grid->SetActive(false);
    Grids[size_t(i)]->SetActive(true);
  }
}

// The five methods from here to ShoesChange differ only in the category they pass on; the range
// check and all effects are in Change.
void DressUp::CapChange(int i) {
  Change(kCap, i);
}
void DressUp::GlassesChange(int i) {
  Change(kGlasses, i);
}
void DressUp::LensChange(int i) {
  Change(kLens, i);
}
void DressUp::MufflerChange(int i) {
  Change(kMuffler, i);
}
void DressUp::ShoesChange(int i) {
  Change(kShoes, i);
}

// Returns the member handle itself, not a copy. Any number outside the first four cases gives the
// shoes, so callers must pass a real category.
const engine::Handle<engine::SpriteRenderer>& DressUp::RendererOf(int category) const {
  switch (category) {
    case kCap:
      return CapRenderer;
    case kGlasses:
      return GlassesRenderer;
    case kLens:
      return LensRenderer;
    case kMuffler:
      return MufflerRenderer;
    default:
      return ShoesRenderer;
  }
}

// Relies on the renderers being disabled until a choice is made. Change enables them and nothing
// in this class disables them, so a chosen category stays chosen.
bool DressUp::Chosen(int category) const {
  return RendererOf(category)->Enabled();
}

void DressUp::Change(int category, int choice) {
  const std::vector<engine::Sprite>* choices[kCategories] = {&Caps, &Glasses, &Lens, &Mufflers,
                                                             &Shoes};
  const std::vector<engine::Sprite>& sprites = *choices[category];
  // A choice button that names no sprite is a set-up fault of the scene: it changes nothing,
  // rather than dressing the bunny in whatever lies past the end of the list.
  if (choice < 0 || size_t(choice) >= sprites.size()) {
    engine::Log::Error(std::string("DressUp: ") + kChangeNames[category] + " has no choice " +
                       std::to_string(choice));
    return;
  }
  services::PlaySound("selection");
  // Particles needs one entry per category: at() fails on a short list, before the sprite has been
  // changed.
  engine::ParticleSystem& burst = *Particles.at(size_t(category));
  // A burst still going from the last change starts over, so every change gets its own.
  burst.Stop();
  burst.Play();
  for (auto& inner : burst.Object().GetComponentsInChildren<engine::ParticleSystem>()) {
    // The search in children also returns the system on the object itself, which has already been
    // restarted above.
    if (inner.Get() == &burst) continue;
    inner->Stop();
    inner->Play();
  }
  const engine::Handle<engine::SpriteRenderer>& renderer = RendererOf(category);
  renderer->SetEnabled(true);
  renderer->sprite = sprites[size_t(choice)];

  engine::Handle<engine::SceneObject> item = renderer->ObjectHandle();
  // A quick second choice may arrive while the last pop is running; without this, two tweens would
  // drive the same scale. The new pop then starts afresh from 1.18 and settles at 1 within 0.3
  // seconds.
  engine::Tween::Kill(item);
  item->transform.SetLocalScale({kPopScale, kPopScale, 1});
  engine::Tween::Scale(item, {1, 1, 1}, kPopSeconds).SetEase(engine::Ease::OutBack);

  NextSceneBtn();
}

// Runs after every accepted change, so the order in which the categories are filled does not
// matter; the fifth one to be filled brings up the button.
void DressUp::NextSceneBtn() {
  if (CapRenderer->Enabled() && GlassesRenderer->Enabled() && LensRenderer->Enabled() &&
      MufflerRenderer->Enabled() && ShoesRenderer->Enabled()) {
    Next->SetActive(true);
    services::PlaySound("wow");
  }
}

void DressUp::Minigame() {
  OpenScene(WayOn());
  AnalyticsReporter::EventReport(analyticsScenes::GamePlay, analyticsGameEvents::GameStart,
                                 "Game Completed ");
}

// The first match wins: the Next button, then the first choice in an open grid whose category is
// unchosen, then the button of the lowest unchosen category. With grid 1 open and no glasses on,
// the hand points at firstChoices[1]; once they are chosen it moves to the cap button if the cap
// is missing. An empty handle means there is nothing to point at.
engine::Handle<engine::SceneObject> DressUpHand::Target() const {
  if (dressUp->Next->ActiveInHierarchy()) return dressUp->Next;
  int open = -1;
  for (size_t g = 0; g < dressUp->Grids.size(); ++g)
    if (dressUp->Grids[g]->ActiveInHierarchy()) {
      open = int(g);
      break;
    }
  // The grid's index doubles as its category. A grid without an entry in firstChoices falls
  // through to the category buttons.
  if (open >= 0 && !dressUp->Chosen(open) && size_t(open) < firstChoices.size())
    return firstChoices[size_t(open)];
  for (int c = 0; c < DressUp::kCategories && size_t(c) < categoryButtons.size(); ++c)
    if (!dressUp->Chosen(c)) return categoryButtons[size_t(c)];
  return {};
}

// The target is worked out anew on every update, so the hand follows any change without being told
// of it. SetActive is called only when the state really differs.
void DressUpHand::Update() {
  engine::Handle<engine::SceneObject> target = Target();
  if (!target) {
    if (hand->ActiveSelf()) hand->SetActive(false);
    return;
  }
  if (!hand->ActiveSelf()) hand->SetActive(true);
  const bool next = target == dressUp->Next;
  const engine::Vec2 by = next ? nextOffset : offset;
  // The offsets are in reference pixels and are scaled to world units: at 0.01 units per pixel, an
  // offset of 40 moves the hand by 0.4.
  const float unit = engine::Canvas::UnitsPerReferencePixel();
  engine::Vec3 at = target->transform.Position();
  hand->transform.SetPosition({at.x + by.x * unit, at.y + by.y * unit, at.z});
  // The angle is written in both cases, since a turn left over from Next would otherwise stay on
  // the hand.
  hand->transform.SetLocalEulerAngles({0, 0, next ? nextTurn : 0});
}

PELLOWIN_COMPONENT(DressUp) {
  type.Field("CapRenderer", &DressUp::CapRenderer);
  type.Field("Caps", &DressUp::Caps);
  type.Field("GlassesRenderer", &DressUp::GlassesRenderer);
  type.Field("Glasses", &DressUp::Glasses);
  type.Field("LensRenderer", &DressUp::LensRenderer);
  type.Field("Lens", &DressUp::Lens);
  type.Field("MufflerRenderer", &DressUp::MufflerRenderer);
  type.Field("Mufflers", &DressUp::Mufflers);
  type.Field("ShoesRenderer", &DressUp::ShoesRenderer);
  type.Field("Shoes", &DressUp::Shoes);
  type.Field("Grids", &DressUp::Grids);
  type.Field("Next", &DressUp::Next);
  type.Field("Particles", &DressUp::Particles);
  type.Method("OpenGrids", &DressUp::OpenGrids);
  type.Method("CapChange", &DressUp::CapChange);
  type.Method("GlassesChange", &DressUp::GlassesChange);
  type.Method("LensChange", &DressUp::LensChange);
  type.Method("MufflerChange", &DressUp::MufflerChange);
  type.Method("ShoesChange", &DressUp::ShoesChange);
  type.Method("NextSceneBtn", &DressUp::NextSceneBtn);
  type.Method("Minigame", &DressUp::Minigame);
}

PELLOWIN_COMPONENT(DressUpHand) {
  type.Field("dressUp", &DressUpHand::dressUp);
  type.Field("hand", &DressUpHand::hand);
  type.Field("categoryButtons", &DressUpHand::categoryButtons);
  type.Field("firstChoices", &DressUpHand::firstChoices);
  type.Field("offset", &DressUpHand::offset);
  type.Field("nextOffset", &DressUpHand::nextOffset);
  type.Field("nextTurn", &DressUpHand::nextTurn);
}

}  // namespace game
