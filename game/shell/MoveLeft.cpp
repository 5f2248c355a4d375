/*
 * Moves its object right until its local x reaches right_X_Pos, waits there for timeDelay seconds,
 * then puts it back at its starting x for the next pass. A tap stores GiveRate 1, opens the store
 * page and switches the object off; OnEnable reads the same key, so a later activation is undone
 * at once.
 */
#include "game/shell/MoveLeft.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/GameServices.h"

namespace game {

void MoveLeft::Start() {
  xStartPos = GetTransform().LocalPosition().x;
  tempTime = timeDelay;
}

void MoveLeft::OnEnable() {
  if (engine::Engine::Current().GetSettings().GetInt("GiveRate", 0) == 1) Object().SetActive(false);
}

void MoveLeft::Update() {
  engine::Transform& t = GetTransform();
  engine::Vec3 p = t.LocalPosition();
  if (p.x < right_X_Pos) {
    // At the default 300, a frame of 0.02 s adds 6 units, so a pass can end up to one step beyond
    // the limit.
    p.x += MovingSpeed * engine::Time::DeltaTime();
    t.SetLocalPosition(p);
  } else if (tempTime > 0) {
    tempTime -= engine::Time::DeltaTime();
  } else {
    tempTime = timeDelay;
    p.x = xStartPos;
    t.SetLocalPosition(p);
  }
}

void MoveLeft::RateBtnClicked() {
  engine::Engine::Current().GetSettings().SetInt("GiveRate", 1);
  services::ReportRateGame("Bird Btn Clicked");
  services::OpenThisGamesStorePage();
  Object().SetActive(false);
}

PELLOWIN_COMPONENT(MoveLeft) {
  type.Field("right_X_Pos", &MoveLeft::right_X_Pos);
  type.Field("MovingSpeed", &MoveLeft::MovingSpeed);
  type.Field("timeDelay", &MoveLeft::timeDelay);
  type.Method("RateBtnClicked", &MoveLeft::RateBtnClicked);
}

}  // namespace game
