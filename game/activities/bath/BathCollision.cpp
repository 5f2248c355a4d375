#include "game/activities/bath/BathCollision.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Image.h"
#include "engine/tween/Tween.h"
#include "game/activities/common/RoomCleaning.h"
#include "game/activities/common/RoomDecor.h"

namespace game {

using engine::Handle;
using engine::SceneObject;

void BathCollision::OnTriggerStay2D(engine::Collider2D& other) {
  if (!room::IsContact(other, room::kHammerName, Object(), "crack") ||
      !room::IsHeld(other.Object()))
    return;
  services::PlaySound("hammer");
  manager->hammerInd->SetActive(false);
  Handle<BathCollision> self(this);
  room::KnockCrack(Object(), *manager->hammer, [self](engine::Vec3 home) {
    if (self) self->CrackGone(home);
  });
}

void BathCollision::CrackGone(engine::Vec3 hammerHome) {
  BathManager& m = *manager;
  SceneObject& hammer = *m.hammer;
  room::StopPulse(hammer);
  m.FireWorks->Play();
  ++m.hammerCount;
  ++TaskCounter;
  ItemTaskStatus();
  services::StopSound("hammer");
  Drag = room::FreshDragTool(hammer, hammerHome);
  // The hammer flies home over 0.5 s; its collider comes back on when it lands.
  Drag->OriginalPosBath();
  Drag->isWOrking = false;
  m.FireWorks->Play();
  hammer.SetParent(m.Parent, true);
  Object().SetActive(false);
  room::StopToolAnimation(hammer);
  if (m.hammerCount == hammerMaxTask) {
    m.hammerCount = 0;
    Drag->SetEnabled(false);
    drag::SetFirstCollider(hammer, false);
    drag::SetFirstCollider(*m.sponge, true);
    room::StartPulse(*m.sponge);
    m.spongInd->SetActive(true);
  }
}

void BathCollision::OnTriggerExit2D(engine::Collider2D& other) {
  if (!room::IsContact(other, room::kHammerName, Object(), "crack")) return;
  services::PlaySound("hammer");
  engine::Tween::Kill(ObjectHandle());
  room::StopToolAnimation(*manager->hammer);
}

void BathCollision::OnTriggerEnter2D(engine::Collider2D& other) {
  BathManager& m = *manager;
  if (room::IsContact(other, room::kSpongeName, Object(), "dust")) {
    services::PlaySound("brush");
    m.spongInd->SetActive(false);
    ++Counter;
    // A spot is foamed once. The sponge is put away by switching its collider off, but a
    // sponge still held then gets its collider back when it lands at home; its contacts with a
    // spot the towel has started on raise the foam to exactly 1 again, which must not count a
    // second step (the piece would end with dirt left, and the next piece's sponge run short).
    const bool untouched = Object().GetComponent<engine::Image>()->color.a == 1.0f;
    if (room::Foam(Object()) && untouched) {
      m.FireWorks->Play();
      ++TaskCounter;
      ItemTaskStatus();
      ++m.spongeTask;
      if (m.spongeTask == SpongeMaxTask) {
        drag::SetFirstCollider(*m.sponge, false);
        m.KapraInd->SetActive(true);
        m.spongeTask = 0;
        drag::SetFirstCollider(*m.Kapra, true);
        room::StopPulse(*m.sponge);
        room::StartPulse(*m.Kapra);
      }
    }
  }
  room::TowelContact(*this, other);
}

void BathCollision::ItemTaskStatus() {
  room::FinishPieceWhenDone(*this);
}

void BathCollision::FloorChange(int index) {
  room::ShowChoice(*manager->FloorRenderer, manager->Floors, index, false);
  services::PlaySound("selection");
}

void BathCollision::WallChange(int index) {
  room::ShowChoice(*manager->WallRenderer, manager->Walls, index, false);
  services::PlaySound("selection");
}

void BathCollision::MatChange(int index) {
  room::ShowChoice(*manager->MatsRenderer, manager->Matss, index, true);
  services::PlaySound("selection");
}

void BathCollision::TowelChange(int index) {
  room::ShowChoice(*manager->TowelRenderer, manager->Towels, index, true);
  services::PlaySound("selection");
}

void BathCollision::BunnyChange(int index) {
  room::ShowChoice(*manager->BunnyRenderer, manager->Bunnys, index, true);
  services::PlaySound("selection");
}

void BathCollision::TubOn(SceneObject& tub, bool opened,
                          std::initializer_list<SceneObject*> others) {
  // Only a tub that has been opened takes the tub hint away; Hide points it again otherwise.
  if (opened) manager->bedind->SetActive(false);
  room::ShowVariant(tub, others);
  services::PlaySound("selection");
}

void BathCollision::ToiletOn(SceneObject& toilet, std::initializer_list<SceneObject*> others) {
  // Any toilet choice takes the toilet hint away, opened or not.
  manager->rackind->SetActive(false);
  room::ShowVariant(toilet, others);
  services::PlaySound("selection");
}

void BathCollision::Tub1On() {
  BathManager& m = *manager;
  TubOn(*m.Tub1, m.Tub1Wroking, {&*m.Tub2, &*m.Tub3, &*m.Tub4});
}
void BathCollision::Tub2On() {
  BathManager& m = *manager;
  TubOn(*m.Tub2, m.Tub2Wroking, {&*m.Tub1, &*m.Tub3, &*m.Tub4});
}
void BathCollision::Tub3On() {
  BathManager& m = *manager;
  TubOn(*m.Tub3, m.Tub3Wroking, {&*m.Tub1, &*m.Tub2, &*m.Tub4});
}
void BathCollision::Tub4On() {
  BathManager& m = *manager;
  TubOn(*m.Tub4, m.Tub4Wroking, {&*m.Tub1, &*m.Tub2, &*m.Tub3});
}
void BathCollision::Toilet1On() {
  BathManager& m = *manager;
  ToiletOn(*m.toilet1, {&*m.toile3, &*m.toilet2});
}
void BathCollision::Toilet2On() {
  BathManager& m = *manager;
  ToiletOn(*m.toilet2, {&*m.toilet1, &*m.toile3});
}
void BathCollision::Toilet3On() {
  BathManager& m = *manager;
  ToiletOn(*m.toile3, {&*m.toilet1, &*m.toilet2});
}

void BathCollision::PopupsCHange(int index) {
  BathManager& m = *manager;
  services::PlaySound("Clicked");
  m.starttext->SetActive(false);
  m.handind->SetActive(false);
  room::ShowOnlyPanel(m.PopUps, index);
}

PELLOWIN_COMPONENT(BathCollision) {
  type.Field("Counter", &BathCollision::Counter);
  type.Field("MaxTask", &BathCollision::MaxTask);
  type.Field("Drag", &BathCollision::Drag);
  type.Field("SpongeMaxTask", &BathCollision::SpongeMaxTask);
  type.Field("hammerMaxTask", &BathCollision::hammerMaxTask);
  type.Field("manager", &BathCollision::manager);
  type.Method("FloorChange", &BathCollision::FloorChange);
  type.Method("WallChange", &BathCollision::WallChange);
  type.Method("MatChange", &BathCollision::MatChange);
  type.Method("TowelChange", &BathCollision::TowelChange);
  type.Method("BunnyChange", &BathCollision::BunnyChange);
  type.Method("PopupsCHange", &BathCollision::PopupsCHange);
  type.Method("Tub1On", &BathCollision::Tub1On);
  type.Method("Tub2On", &BathCollision::Tub2On);
  type.Method("Tub3On", &BathCollision::Tub3On);
  type.Method("Tub4On", &BathCollision::Tub4On);
  type.Method("Toilet1On", &BathCollision::Toilet1On);
  type.Method("Toilet2On", &BathCollision::Toilet2On);
  type.Method("Toilet3On", &BathCollision::Toilet3On);
}

}  // namespace game
