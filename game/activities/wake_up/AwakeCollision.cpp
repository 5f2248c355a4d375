#include "game/activities/wake_up/AwakeCollision.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Tween.h"
#include "game/activities/common/RoomCleaning.h"
#include "game/activities/common/RoomDecor.h"

namespace game {

using engine::Handle;

void AwakeCollision::OnTriggerStay2D(engine::Collider2D& other) {
  if (!room::IsContact(other, room::kHammerName, Object(), "crack") ||
      !room::IsHeld(other.Object()))
    return;
  services::PlaySound("hammer");
  manager->hammerInd->SetActive(false);
  Handle<AwakeCollision> self(this);
  room::KnockCrack(Object(), *manager->hammer, [self](engine::Vec3 home) {
    if (self) self->CrackGone(home);
  });
}

void AwakeCollision::CrackGone(engine::Vec3 hammerHome) {
  AwakeManager& m = *manager;
  engine::SceneObject& hammer = *m.hammer;
  ++m.hammerCount;
  room::StopPulse(hammer);
  ++TaskCounter;
  ItemTaskStatus();
  services::StopSound("hammer");
  Drag = room::FreshDragTool(hammer, hammerHome);
  Drag->isWOrking = false;
  Drag->OriginalPos();
  m.FireWorks->Play();
  hammer.SetParent(m.Parent, true);
  Object().SetActive(false);
  room::StopToolAnimation(hammer);
  if (m.hammerCount == hammerMaxTask) {
    m.hammerCount = 0;
    Drag->SetEnabled(false);
    drag::SetFirstCollider(*m.sponge, true);
    room::StartPulse(*m.sponge);
    m.SpongeInd->SetActive(true);
  }
}

void AwakeCollision::OnTriggerExit2D(engine::Collider2D& other) {
  if (!room::IsContact(other, room::kHammerName, Object(), "crack")) return;
  services::StopSound("Hammer");
  engine::Tween::Kill(ObjectHandle());
  room::StopToolAnimation(*manager->hammer);
}

void AwakeCollision::OnTriggerEnter2D(engine::Collider2D& other) {
  AwakeManager& m = *manager;
  if (room::IsContact(other, room::kSpongeName, Object(), "dust")) {
    services::PlaySound("brush");
    ++Counter;
    m.SpongeInd->SetActive(false);
    if (room::Foam(Object())) {
      m.FireWorks->Play();
      ++TaskCounter;
      ItemTaskStatus();
      ++m.spongeTask;
      if (m.spongeTask == SpongeMaxTask) {
        room::RetireTool(*m.sponge);
        m.spongeTask = 0;
        m.KapraInd->SetActive(true);
        drag::SetFirstCollider(*m.Kapra, true);
        room::StopPulse(*m.sponge);
        room::StartPulse(*m.Kapra);
      }
    }
  }
  room::TowelContact(*this, other);
}

void AwakeCollision::ItemTaskStatus() {
  room::FinishPieceWhenDone(*this);
}

void AwakeCollision::FloorChange(int index) {
  room::ShowChoice(*manager->FloorRenderer, manager->Floors, index, false);
  services::PlaySound("selection");
}

void AwakeCollision::WallChange(int index) {
  room::ShowChoice(*manager->WallRenderer, manager->Walls, index, false);
  services::PlaySound("selection");
}

void AwakeCollision::FrameChange(int index) {
  room::ShowChoice(*manager->FrameRenderer, manager->Frames, index, true);
  services::PlaySound("selection");
}

void AwakeCollision::MatChange(int index) {
  room::ShowChoice(*manager->MatRenderer, manager->Mats, index, true);
  services::PlaySound("selection");
}

void AwakeCollision::Rack1On() {
  room::ShowVariant(*manager->Rack1, {&*manager->Rack2});
  services::PlaySound("selection");
}

void AwakeCollision::Rack2On() {
  room::ShowVariant(*manager->Rack2, {&*manager->Rack1});
  services::PlaySound("selection");
}

void AwakeCollision::Side1TableOn() {
  AwakeManager& m = *manager;
  if (m.Side1Working) m.rackind->SetActive(false);
  room::ShowVariant(*m.Sidetable1, {&*m.Sidetable2});
  services::PlaySound("selection");
}

void AwakeCollision::SideTable2On() {
  AwakeManager& m = *manager;
  if (m.Side2Working) m.rackind->SetActive(false);
  room::ShowVariant(*m.Sidetable2, {&*m.Sidetable1});
  services::PlaySound("selection");
}

void AwakeCollision::Bed1On() {
  AwakeManager& m = *manager;
  if (m.Bed1Working) m.bedind->SetActive(false);
  room::ShowVariant(*m.Bed2, {&*m.Bed1, &*m.Bed3});
  services::PlaySound("selection");
}

void AwakeCollision::Bed2On() {
  AwakeManager& m = *manager;
  if (m.Bed2Working) m.bedind->SetActive(false);
  room::ShowVariant(*m.Bed1, {&*m.Bed2, &*m.Bed3});
  services::PlaySound("selection");
}

void AwakeCollision::Bed3On() {
  AwakeManager& m = *manager;
  if (m.Bed3Working) m.bedind->SetActive(false);
  room::ShowVariant(*m.Bed3, {&*m.Bed1, &*m.Bed2});
  services::PlaySound("selection");
}

void AwakeCollision::PopupsCHange(int index) {
  AwakeManager& m = *manager;
  services::PlaySound("Clicked");
  m.starttext->SetActive(false);
  m.HandInd->SetActive(false);
  room::ShowOnlyPanel(m.PopUps, index);
}

PELLOWIN_COMPONENT(AwakeCollision) {
  type.Field("Counter", &AwakeCollision::Counter);
  type.Field("MaxTask", &AwakeCollision::MaxTask);
  type.Field("Drag", &AwakeCollision::Drag);
  type.Field("manager", &AwakeCollision::manager);
  type.Field("hammerMaxTask", &AwakeCollision::hammerMaxTask);
  type.Field("SpongeMaxTask", &AwakeCollision::SpongeMaxTask);
  type.Method("FloorChange", &AwakeCollision::FloorChange);
  type.Method("WallChange", &AwakeCollision::WallChange);
  type.Method("FrameChange", &AwakeCollision::FrameChange);
  type.Method("MatChange", &AwakeCollision::MatChange);
  type.Method("Rack1On", &AwakeCollision::Rack1On);
  type.Method("Rack2On", &AwakeCollision::Rack2On);
  type.Method("Side1TableOn", &AwakeCollision::Side1TableOn);
  type.Method("SideTable2On", &AwakeCollision::SideTable2On);
  type.Method("Bed1On", &AwakeCollision::Bed1On);
  type.Method("Bed2On", &AwakeCollision::Bed2On);
  type.Method("Bed3On", &AwakeCollision::Bed3On);
  type.Method("PopupsCHange", &AwakeCollision::PopupsCHange);
}

}  // namespace game
