#include "game/shell/MyButton.h"

#include "engine/core/Reflect.h"
#include "game/shell/SceneButtonGate.h"
#include "game/shell/SettingController.h"

namespace game {

void MyButton::OnPointerDown() {
  if (SettingController::PanelShown() || SceneButtonsBlocked()) return;
  if (parameterInt == -1)
    targetObject->SendMessage(methodName);
  else
    targetObject->SendMessage(methodName, parameterInt);
}

PELLOWIN_COMPONENT(MyButton) {
  type.Field("targetObject", &MyButton::targetObject);
  type.Field("methodName", &MyButton::methodName);
  type.Field("parameterInt", &MyButton::parameterInt);
}

}  // namespace game
