/*
 * Answers the decoration buttons by switching scene objects on and off and swapping sprites, with
 * a sound for each press. A button's number is checked against its list before it is used as an
 * index. Which variants were opened for cleaning is kept by the caller, in flags that run parallel
 * to the variants: OpenVariant sets a flag, AnyStandingUnopened and HideHintIfOpened read them.
 */
#include "game/activities/common/DecorationPanel.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "game/GameServices.h"

namespace game {

namespace {

void HideAll(const DecorationPanel::ObjectList& objects) {
  for (auto& o : objects)
    o->SetActive(false);
}

// Whether index names an entry of a list of that size; logs the miss.
bool InRange(int index, size_t size, const std::string& what) {
  // With 3 entries, 0 to 2 pass while -1 and 3 are logged; an empty list refuses every index.
  if (index >= 0 && size_t(index) < size) return true;
  engine::Log::Error(what + " has no choice " + std::to_string(index));
  return false;
}

}  // namespace

void DecorationPanel::Start() {
  starttext->SetActive(true);
}

void DecorationPanel::Hide() {
  services::PlaySound("Clicked");
  ComeBack->SetActive(true);
  hidebtn->SetActive(false);
  SelectionHide->SetActive(false);
  starttext->SetActive(false);
  doneInd->SetActive(false);
  HideAll(PopUps);
}

void DecorationPanel::Comeback() {
  services::PlaySound("Clicked");
  ComeBack->SetActive(false);
  hidebtn->SetActive(true);
  SelectionHide->SetActive(true);
}

void DecorationPanel::ShowCategory(int index) {
  services::PlaySound("Clicked");
  starttext->SetActive(false);
  handInd->SetActive(false);
  // Closing them all first keeps at most one open without having to remember which was last.
  HideAll(PopUps);
  if (InRange(index, PopUps.size(), "The decoration panel")) PopUps[size_t(index)]->SetActive(true);
}

void DecorationPanel::Choose(engine::SpriteRenderer& renderer,
                             const std::vector<engine::Sprite>& choices, int index, bool switchOn) {
  if (InRange(index, choices.size(), "'" + renderer.Object().Name() + "'")) {
    // With switchOn false, a disabled renderer stays disabled and only its sprite changes.
    if (switchOn) renderer.SetEnabled(true);
    renderer.sprite = choices[size_t(index)];
    doneInd->SetActive(true);
  }
  services::PlaySound("selection");
}

void DecorationPanel::Stand(const ObjectList& variants, int index) {
  if (InRange(index, variants.size(), "The furniture")) {
    // The chosen variant is skipped, so one that already stands is not switched off and on again.
    for (size_t i = 0; i < variants.size(); ++i)
      if (i != size_t(index)) variants[i]->SetActive(false);
    variants[size_t(index)]->SetActive(true);
    doneInd->SetActive(true);
  }
  services::PlaySound("selection");
}

bool DecorationPanel::AnyStandingUnopened(const ObjectList& variants,
                                          const std::vector<bool>& opened) {
  // A variant without a flag counts as unopened: if variant 2 stands and opened holds two entries,
  // the result is true.
  for (size_t i = 0; i < variants.size(); ++i)
    if (variants[i]->ActiveInHierarchy() && !(i < opened.size() && opened[i])) return true;
  return false;
}

void DecorationPanel::HideHintIfOpened(engine::SceneObject& hint, const std::vector<bool>& opened,
                                       int index) {
  if (index >= 0 && size_t(index) < opened.size() && opened[size_t(index)]) hint.SetActive(false);
}

engine::SceneObject* DecorationPanel::OpenVariant(const ObjectList& variants,
                                                  std::vector<bool>& opened,
                                                  engine::SceneObject& hint, int index,
                                                  const std::string& missing) {
  // Both sizes are checked because the same number writes the flag and picks the variant; a miss
  // returns before the flag or hint changes.
  if (index < 0 || size_t(index) >= variants.size() || size_t(index) >= opened.size()) {
    engine::Log::Error(missing + " " + std::to_string(index));
    return nullptr;
  }
  opened[size_t(index)] = true;
  hint.SetActive(false);
  return variants[size_t(index)].Get();
}

PELLOWIN_COMPONENT(DecorationPanel) {
  type.Field("SelectionHide", &DecorationPanel::SelectionHide);
  type.Field("hidebtn", &DecorationPanel::hidebtn);
  type.Field("doneInd", &DecorationPanel::doneInd);
  type.Field("ComeBack", &DecorationPanel::ComeBack);
  type.Field("PopUps", &DecorationPanel::PopUps);
  type.Field("starttext", &DecorationPanel::starttext);
  type.Field("handInd", &DecorationPanel::handInd);
}

}  // namespace game
