/*
 * Takes the player through making a waffle: pouring and beating, baking, then decorating and
 * choosing where to go. Apart from the spoon's dip, a step method run by a drop rule takes the
 * piece from the player, moves it with tweens, and at the end calls order.Finish and puts a hand
 * on the next thing to touch. That closing callback opens the next step, so it has to stay the
 * last thing a step does. Once the batter is in the maker, buttons take over: On and Off share the
 * cooking flag, and the decoration handlers show one option of three and bring up the button that
 * leads further.
 */
#include "game/activities/waffle_batter/WaffleBatterKitchen.h"

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/render/Button.h"
#include "engine/tween/Tween.h"
#include "game/GameServices.h"
#include "game/RunState.h"
#include "game/SceneTable.h"
#include "game/activities/common/BatterSteps.h"
#include "game/interaction/ItemDragM.h"

namespace game {

using engine::Ease;
using engine::Tween;
using engine::Vec3;

namespace {
// Where used pieces slide to along x: the milk ends at -20, the vanilla and the sugar at 20.
constexpr float kOffRight = 20, kOffLeft = -20;
// The milk stands left of the bowl, so it tips clockwise to pour into it.
constexpr float kMilkTilt = 23, kMilkEmptyTilt = 105;
}  // namespace

std::vector<Kitchen::DropRule> WaffleBatterKitchen::DropRules() {
  using K = WaffleBatterKitchen;
  // The spoon has two rules under kSpreading. Dipping is gated During and does not finish the
  // step, so it can be repeated; spreading is gated Begins and moves the order on to kDone. The
  // space at the end of the maker's name is part of the string, so trimming it would change what
  // the rule matches.
  return {
      {"MILKBottle", "purple bowl", kMilk, Gate::Begins, Take(&K::Milk)},
      {"vanila", "purple bowl", kVanilla, Gate::Begins, Take(&K::Vanilla)},
      {"sugar bowl", "purple bowl", kSugar, Gate::Begins, Take(&K::Sugar)},
      {"egg", "purple bowl", kEgg, Gate::Begins, Take(&K::CrackEgg)},
      {"BEATER", "purple bowl", kBeating, Gate::Begins, Take(&K::Beating)},
      {"spone", "BOWL", kSpreading, Gate::During, Take(&K::SpoonFilling)},
      {"spone", "waffle maker base ", kSpreading, Gate::Begins, Take(&K::Spreading),
       // only a full spoon spreads
       [this](const ObjectRef&) { return spoonPaste->transform.LocalScale().x == 1; }},
  };
}

void WaffleBatterKitchen::Intro() {
  // The callback holds copies of the two handles instead of this, so nothing is read through the
  // kitchen when the slide ends a second later.
  Hand hand = milkIndicator;
  ObjectRef milk = milkBottle;
  Tween::MoveX(milkBottle, -5, 1).OnComplete([hand, milk] { hand->ShowOn(milk); });
}

void WaffleBatterKitchen::TakeAway(const ObjectRef& ingredient) {
  // No release follows (the step moves it on, so it is not sent home): the hold just ends.
  if (auto tool = ingredient->GetComponent<ItemDragM>()) {
    tool->isColide = false;
    engine::Destroy(*tool);
  }
  // Stands outside the if, so the sprite layer is reset even on a piece that has no drag tool.
  drag::SetSpriteLayer(*ingredient, "Default");
}

void WaffleBatterKitchen::Milk(const ObjectRef& bottle) {
  milkIndicator->Hide();
  // The drag tool has to go before the pour starts, or the player could still pull the bottle
  // while the tweens move it.
  TakeAway(bottle);
  auto self = engine::Handle<WaffleBatterKitchen>(this);
  kitchen::Pouring pour{bottle,
                        {-3.4f, 0.11f, 0},
                        0.2f,
                        true,
                        {0, 0, -kMilkTilt},
                        0.5f,
                        "waterPour",
                        {milkParticles},
                        {},
                        {{milkLayer, {1.3f, 1, 1}, 3, 0.5f}}};
  // The bottle tips in two stages, first to -23 degrees for the pour and then on to -105 as it
  // empties. Both constants are positive and negated where used.
  pour.turnTo = {0, 0, -kMilkEmptyTilt};
  pour.turnSeconds = 1;
  // The step is finished in this callback and not at the drop, so the vanilla cannot begin its own
  // step while the milk is still pouring.
  PourAway(pour, vanilla, 5.5f, /*hide=*/true, [self] {
    self->order.Finish();
    self->vanillaIndicator->ShowOn(self->vanilla);
  });
}

void WaffleBatterKitchen::Vanilla(const ObjectRef& bottle) {
  vanillaIndicator->Hide();
  TakeAway(bottle);
  auto self = engine::Handle<WaffleBatterKitchen>(this);
  kitchen::Pouring pour{bottle,      {3.3f, 0.7f, 0},
                        0.2f,        true,
                        {0, 0, 70},  0.5f,
                        "waterPour", {essenceParticles},
                        {},          {{vanillaEssence, {1, 1, 1}, 1.5f, 0.5f}}};
  pour.quiet = kitchen::Pouring::Quiet::AfterTurn;
  pour.turnSeconds = 0.5f;
  PourAway(pour, sugarBowl, 4.7f, /*hide=*/false, [self] {
    self->order.Finish();
    // The vanilla's hand is used again for the sugar bowl, which is why Sugar starts by hiding
    // vanillaIndicator.
    self->vanillaIndicator->ShowOn(self->sugarBowl);
  });
}

void WaffleBatterKitchen::Sugar(const ObjectRef& bowl) {
  vanillaIndicator->Hide();
  engine::Log::Info("sugar");
  TakeAway(bowl);
  engine::Log::Info("sugar particles");
  auto self = engine::Handle<WaffleBatterKitchen>(this);
  kitchen::Pouring pour{
      bowl,
      {2.77f, -0.13f, 0},
      0.2f,
      true,
      {0, 0, 30},
      0.5f,
      "powder",
      {sugarCloudParticles, sugarFallParticles},
      {sugarParticles},
      {{sugarLayer2, {0.7f, 0.7f, 0.7f}, 3, 0.5f}, {sugarLayer, {1, 1, 1}, 3, 0}}};
  // The sugar's sound plays out by itself.
  pour.quiet = kitchen::Pouring::Quiet::StreamsBeforeTurn;
  pour.turnSeconds = 1;
  PourAway(pour, egg, -5, /*hide=*/false, [self] {
    self->order.Finish();
    // From here the milk's hand serves the egg and then the beater, so CrackEgg and Beating both
    // hide milkIndicator.
    self->milkIndicator->ShowOn(self->egg);
  });
}

// Fills in the half of a pour that the milk, the vanilla and the sugar have in common. The sign of
// pourAt.x picks the side to leave by: the milk pours at -3.4 and goes to -20, the sugar bowl at
// 2.77 and goes to 20; an x of exactly 0 would go right. The pour is taken by value, so the
// caller's copy stays as it was.
void WaffleBatterKitchen::PourAway(kitchen::Pouring pour, const ObjectRef& next, float nextX,
                                   bool hide, std::function<void()> done) {
  // Each one leaves on its own side: the milk, standing left of the bowl, to the left.
  pour.offX = pour.pourAt.x < 0 ? kOffLeft : kOffRight;
  pour.offSeconds = 1;
  pour.hideWhenOff = hide;
  pour.next = next;
  pour.nextX = nextX;
  pour.nextSeconds = 0.5f;
  // Holds done back until the next ingredient has slid in, so its step does not open while it is
  // still moving.
  pour.waitForNext = true;
  kitchen::PourOut(Self(), pour, std::move(done));
}

void WaffleBatterKitchen::CrackEgg(const ObjectRef& shell) {
  milkIndicator->Hide();
  TakeAway(shell);
  // The lambdas below reach members through this handle. A bare member name inside [=] would
  // capture the raw this pointer instead.
  auto self = engine::Handle<WaffleBatterKitchen>(this);
  StepChain chain(self);
  kitchen::CrackEggByHand(chain, {shell, brokenEgg, eggYolk, bowlEgg, {0, 1.75f, 0}, kOffLeft})
      .Then([=] {
        // The beater comes in as the last link of the egg's chain, so it arrives after the
        // cracking and before the step is finished.
        return Tween::Move(self->beater, {-3.86f, 1.3f, 0}, 1);
      })
      .Play([=] {
        self->order.Finish();
        self->milkIndicator->ShowOn(self->beater);
      });
}

void WaffleBatterKitchen::Beating(const ObjectRef& tool) {
  milkIndicator->Hide();
  TakeAway(tool);
  auto self = engine::Handle<WaffleBatterKitchen>(this);
  StepChain chain(self);
  kitchen::BeatBatter(chain,
                      {beater, beaterAtWork, batterLayer, purpleBowl, {1.6f, 1.8f, 0}, kOffLeft})
      .Then([=] {
        // The stages are swapped between two links of the chain, after the beating has played out
        // and before the maker, bowl and spoon slide in.
        self->batterStage->SetActive(false);
        self->makerStage->SetActive(true);
        self->fillBase->SetActive(true);
        Tween::MoveX(self->waffleBase, -3, 0.8f);
        Tween::MoveX(self->batterBowl, 2.74f, 1);
        // Three slides start together, and the chain is given the longest: the maker takes 0.8
        // seconds, the bowl 1 and the spoon 1.3. By the time the hand shows on the spoon, the
        // other two are in place. If another slide is made longer, return that one instead.
        return Tween::MoveX(self->batterSpoon, 5.8f, 1.3f);
      })
      .Play([=] {
        self->order.Finish();
        self->spoonIndicator->ShowOn(self->batterSpoon);
      });
}

// Fills the spoon without calling order.Finish, so kSpreading stays open for Spreading to begin
// and finish.
void WaffleBatterKitchen::SpoonFilling(const ObjectRef& spoon) {
  // The spoon keeps its drag tool: dipped again while the bowl is still here, it fills again.
  spoonIndicator->Hide();
  // The spoon rests in the bowl: the hold ends without sending it home, but it stays the
  // player's to pick up again.
  if (auto tool = spoon->GetComponent<ItemDragM>(); tool && tool->isColide) {
    tool->isColide = false;
    drag::SetSpriteLayer(*spoon, "Default");
  }
  auto self = engine::Handle<WaffleBatterKitchen>(this);
  StepChain chain(self);
  kitchen::DipSpoon(chain, self, spoon, {2.6f, -0.16f, 0}, spoonPaste, bowlPaste,
                    {0.7f, 0.7f, 0.7f})
      .Then([=] {
        // The hand moves on to the maker as soon as the spoon is full.
        // (up on the maker's plate, where the spoon goes, rather than below its middle)
        if (!self->order.Playing())
          self->spoonIndicator->ShowOn(self->waffleBase,
                                       self->spoonIndicator->offset + Vec3{0.4f, 0.8f, 0});
        // The batter bowl leaves after a dip, and the spoon's tool is switched on again once the
        // bowl is away.
        return Tween::MoveX(self->batterBowl, kOffRight, 1);
      })
      .Play([=] {
        // The tool is looked up again here because Spreading may have begun while the bowl slid
        // off; its TakeAway removes the tool, and there is then nothing to enable.
        if (auto tool = spoon->GetComponent<ItemDragM>()) tool->SetEnabled(true);
      });
}

void WaffleBatterKitchen::Spreading(const ObjectRef& spoon) {
  services::PlaySound("correct");
  spoonIndicator->Hide();
  TakeAway(spoon);
  // Pieces count on entering a target whether held or not, so the collider is switched off to keep
  // the spoon's own movement over the maker from setting off another drop.
  drag::SetFirstCollider(*spoon, false);
  auto self = engine::Handle<WaffleBatterKitchen>(this);
  // The spoon parameter is a reference, but [=] stores a copy of the handle, so the later links
  // can use it after this method has returned.
  StepChain(self)
      .Then([=] {
        return Tween::Move(spoon, {-1.96f, 0.93f, 0}, 0.3f);
      })
      .Then([=] {
        return Tween::Rotate(spoon, {0, 0, 86.45f}, 1);
      })
      .Then([=] {
        self->waffleParticles->Play();
        // The spoon's paste shrinks to 0 while the maker's grows to 1 over the same second, so the
        // batter seems to pass from one to the other. As the spoon's paste leaves scale 1, the
        // full-spoon condition in DropRules stops holding.
        Tween::Scale(self->spoonPaste, 0, 1);
        return Tween::Scale(self->wafflePaste, 1, 1);
      })
      .Then([=] {
        self->waffleParticles->Stop();
        // The delay leaves the tipped spoon over the maker before it goes. Counted from the drop,
        // the switch appears after 0.3 + 1 + 1 + 1.5 + 2 = 5.8 seconds.
        return Tween::MoveX(spoon, kOffRight, 2).SetDelay(1.5f);
      })
      .Play([=] {
        self->order.Finish();
        self->on->SetActive(true);
        self->onIndicator->ShowOn(self->on);
      });
}

void WaffleBatterKitchen::On() {
  // The order stands at kDone after Spreading has called Finish. The cooking flag turns away a
  // second press while the bar is filling.
  if (order.Current() != kDone || cooking) return;  // once, after the batter is in
  cooking = true;
  smokeParticles->Play();
  on->SetActive(false);
  services::PlaySound("click");
  waffleUpperBase->SetActive(false);
  onIndicator->Hide();
  // The baked waffle replaces the raw batter at the start of the baking, not at the end. Off swaps
  // the door and the upper base back but leaves these two as they are set here.
  wafflePaste->SetActive(false);
  cookedWaffle->SetActive(true);
  waffleBaseDoor->SetActive(true);
  services::PlaySound("oven");
  auto self = engine::Handle<WaffleBatterKitchen>(this);
  // The bar doubles as the baking timer: it fills evenly over four seconds, and its completion
  // stops the oven sound and brings up the off switch. Changing the duration changes the baking
  // time with it.
  Tween::Fill(fillBar, 1, 4).SetEase(Ease::Linear).OnComplete([self] {
    // The kitchen may be gone when the four seconds are over, so the handle is tested before use.
    if (!self) return;
    services::StopSound("oven");
    self->on->SetActive(false);
    services::PlaySound("click");
    self->off->SetActive(true);
    self->offIndicator->ShowOn(self->off);
  });
}

void WaffleBatterKitchen::Off() {
  // A press counts while the maker is on. Clearing the flag straight away makes a second press do
  // nothing, so the maker's exit is not started twice.
  if (!cooking) return;
  cooking = false;
  smokeParticles->Stop();
  services::PlaySound("click");
  offIndicator->Hide();
  waffleUpperBase->SetActive(true);
  waffleBaseDoor->SetActive(false);
  off->SetActive(false);
  auto self = engine::Handle<WaffleBatterKitchen>(this);
  StepChain(self)
      .Then([=] { return Tween::MoveX(self->waffleBase, kOffLeft, 1).SetDelay(0.5f); })
      .Then([=] {
        // The decoration stage opens after the maker has slid out, and the tabs wait for the
        // plate's three-second slide, so a category cannot be opened before the waffle is in
        // place.
        self->fillBase->SetActive(false);
        self->decorationStage->SetActive(true);
        return Tween::MoveX(self->lastPlate, 0, 3);
      })
      .Play([=] {
        self->mainGrid->SetActive(true);
        self->categoryIndicator->ShowOn(self->layerTab);
      });
}

bool WaffleBatterKitchen::ShowOption(const ObjectRef (&options)[3], int index) {
  // The range is tested before anything is switched, so a bad index leaves the current choice
  // showing. With index 1 the loop switches option 0 off, 1 on and 2 off.
  if (index < 0 || index > 2) return false;
  for (int i = 0; i < 3; ++i)
    options[i]->SetActive(i == index);
  return true;
}

void WaffleBatterKitchen::SetInteractable(const ObjectRef& button, bool live) {
  // The object must carry a Button component, because the result is used directly.
  button->GetComponent<engine::Button>()->interactable = live;
}

void WaffleBatterKitchen::GridClicked(int k) {
  const ObjectRef panels[3] = {layerOptions, creamOptions, toppingOptions};
  // This test also guards panels[k] below, which would read outside the array for an index beyond
  // 0..2.
  if (!ShowOption(panels, k)) return;
  services::PlaySound("click");
  // The hand goes down the column the tab opened, onto its first choice.
  for (size_t i = 0; i < panels[k]->ChildCount(); ++i)
    if (panels[k]->ChildRaw(i)->GetComponent<engine::Button>()) {
      // Children without a Button are passed over: if child 0 is plain artwork and child 1 a
      // button, the hand goes to child 1.
      categoryIndicator->ShowOn(panels[k]->GetChild(i));
      return;
    }
  // Reached when the opened panel has no button among its children, so the hand does not stay
  // behind on the tab.
  categoryIndicator->Hide();
}

void WaffleBatterKitchen::LayerClicked(int i) {
  // The order in this list decides which button number shows which layer: 0 red, 1 yellow, 2
  // green. The player may change the choice until Next closes the panel.
  if (!ShowOption({redLayer, yellowLayer, greenLayer}, i)) return;
  services::PlaySound("correct");
  categoryIndicator->Hide();
  joyParticles->Play();
  nextButton->SetActive(true);
  categoryIndicator->ShowOn(nextButton);
}

void WaffleBatterKitchen::CreamClicked(int i) {
  if (!ShowOption({whiteCream, pinkCream, iceCream}, i)) return;
  services::PlaySound("correct");
  joyParticles->Play();
  nextButton->SetActive(true);
  categoryIndicator->ShowOn(nextButton);
}

void WaffleBatterKitchen::ToppingClicked(int i) {
  if (!ShowOption({almond, cherry, strawberry}, i)) return;
  services::PlaySound("correct");
  joyParticles->Play();
  // The topping is the last category, so it brings up the done button where the layer and the
  // cream bring up nextButton.
  onComplete->SetActive(true);
  categoryIndicator->ShowOn(onComplete);
}

// Moves the decoration on by one category, using the number of presses as its state: press 1
// closes the layers and opens the cream tab, press 2 closes the creams and opens the topping tab,
// and further presses just raise the count. Both branches hide nextButton again, so the next press
// has to wait for a choice such as CreamClicked to bring it back.
void WaffleBatterKitchen::NextItemButton() {
  ++itemsCount;
  if (itemsCount == 1) {
    services::PlaySound("correct");
    engine::Log::Info("1");
    layerOptions->SetActive(false);
    SetInteractable(layerTab, false);
    nextButton->SetActive(false);
    SetInteractable(creamTab, true);
    categoryIndicator->ShowOn(creamTab);
  } else if (itemsCount == 2) {
    services::PlaySound("correct");
    engine::Log::Info("2");
    creamOptions->SetActive(false);
    SetInteractable(creamTab, false);
    nextButton->SetActive(false);
    SetInteractable(toppingTab, true);
    categoryIndicator->ShowOn(toppingTab);
  }
}

void WaffleBatterKitchen::OnComplete() {
  toppingOptions->SetActive(false);
  mainGrid->SetActive(true);
  // The tabs shrink away over 0.7 seconds while the panel with the ways on is already showing.
  Tween::Scale(mainGrid, 0, 0.7f);
  nextButton->SetActive(false);
  onComplete->SetActive(false);
  categoryIndicator->Hide();
  services::PlaySound("well done");
  joyParticles->Play();
  nextScene->SetActive(true);
  // The way home is optional: without it the hand stays hidden, as set above.
  if (wayHome) categoryIndicator->ShowOn(wayHome);
}

void WaffleBatterKitchen::ChangeToNextScene(int selection) {
  services::PlaySound("click");
  if (selection == scenes::kSelection) {
    // The way home opens the selection directly.
    Run().sceneInd = selection;
    OpenScene(scenes::kSelection);
    return;
  }
  // A dish's picture opens that dish, through the loading screen like every way into a kitchen.
  OpenThroughLoading(selection);
}

PELLOWIN_COMPONENT_AS(WaffleBatterKitchen, "wafflesManager") {
  using M = WaffleBatterKitchen;
  // The strings are the registered names and several differ from the members they fill, so
  // renaming a member must leave its string alone. Take care with the near pairs: "layerGrid" is
  // the tab and "layerGrid2" the panel it opens, and "beater" is the one to drag while "beater2"
  // is the one at work.
  const std::pair<const char*, M::ObjectRef M::*> objects[] = {
      {"wafflePaste", &M::wafflePaste},
      {"purpleBowl", &M::purpleBowl},
      {"beater2", &M::beaterAtWork},
      {"milkBottle", &M::milkBottle},
      {"milkLayer", &M::milkLayer},
      {"vanilla", &M::vanilla},
      {"vanillaEssence", &M::vanillaEssence},
      {"sugarBowl", &M::sugarBowl},
      {"sugarLayer", &M::sugarLayer},
      {"sugarLayer2", &M::sugarLayer2},
      {"egg", &M::egg},
      {"brokenEgg", &M::brokenEgg},
      {"eggYolk", &M::eggYolk},
      {"bowlEgg", &M::bowlEgg},
      {"beater", &M::beater},
      {"batterLayer", &M::batterLayer},
      {"scene1", &M::batterStage},
      {"scene2", &M::makerStage},
      {"bowlScene2", &M::batterBowl},
      {"waffleBase", &M::waffleBase},
      {"spoonScene2", &M::batterSpoon},
      {"spoonPaste", &M::spoonPaste},
      {"bowlPaste", &M::bowlPaste},
      {"cookedWaffle", &M::cookedWaffle},
      {"on", &M::on},
      {"off", &M::off},
      {"waffleBaseDoor", &M::waffleBaseDoor},
      {"waffleUpperBase", &M::waffleUpperBase},
      {"fillBase", &M::fillBase},
      {"waffleScene3", &M::decorationStage},
      {"mainGrid", &M::mainGrid},
      {"layerGrid2", &M::layerOptions},
      {"creamGrid2", &M::creamOptions},
      {"toppingGrid2", &M::toppingOptions},
      {"layerGrid", &M::layerTab},
      {"creamGrid", &M::creamTab},
      {"toppingGrid", &M::toppingTab},
      {"nextButton", &M::nextButton},
      {"redLayer", &M::redLayer},
      {"yellowLayer", &M::yellowLayer},
      {"greenLayer", &M::greenLayer},
      {"whiteCream", &M::whiteCream},
      {"pinkCream", &M::pinkCream},
      {"iceCream", &M::iceCream},
      {"cherry", &M::cherry},
      {"almond", &M::almond},
      {"strawberry", &M::strawberry},
      {"lastPlate", &M::lastPlate},
      {"onComplete", &M::onComplete},
      {"nextScene", &M::nextScene},
      {"wayHome", &M::wayHome},
  };
  for (auto& [name, field] : objects)
    type.Field(name, field);
  // The tables are split by member type, since an array of member pointers can hold just one.
  const std::pair<const char*, M::Burst M::*> bursts[] = {
      {"milkParticles", &M::milkParticles},
      {"essenceParticles", &M::essenceParticles},
      {"sugarParticles", &M::sugarParticles},
      {"joyParticles", &M::joyParticles},
      {"sugarFallParticles", &M::sugarFallParticles},
      {"sugarCloudParticles", &M::sugarCloudParticles},
      {"smokeParticles", &M::smokeParticles},
      {"waffleParticles", &M::waffleParticles},
  };
  for (auto& [name, field] : bursts)
    type.Field(name, field);
  // The numbered names stand for the on switch, the off switch and the categories, in that order.
  const std::pair<const char*, M::Hand M::*> hands[] = {
      {"indicator1", &M::onIndicator},
      {"indicator2", &M::offIndicator},
      {"indicator3", &M::categoryIndicator},
      {"milkIndicator", &M::milkIndicator},
      {"vanillaIndicator", &M::vanillaIndicator},
      {"spoonIndicator", &M::spoonIndicator},
  };
  for (auto& [name, field] : hands)
    type.Field(name, field);
  type.Field("fillBar", &M::fillBar);
  type.Field("itemsCount", &M::itemsCount);
  // The button handlers are registered by name. The pouring, egg, beating and spoon steps are
  // absent because DropRules binds them directly.
  type.Method("On", &M::On);
  type.Method("Off", &M::Off);
  type.Method("GridClicked", &M::GridClicked);
  type.Method("LayerClicked", &M::LayerClicked);
  type.Method("CreamClicked", &M::CreamClicked);
  type.Method("ToppingClicked", &M::ToppingClicked);
  type.Method("NextItemButton", &M::NextItemButton);
  type.Method("OnComplete", &M::OnComplete);
  type.Method("ChangeToNextScene", &M::ChangeToNextScene);
}

}  // namespace game
