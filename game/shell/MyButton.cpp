/*
 * Turns a pointer press into a call by method name on targetObject, unless a modal layer covers
 * this object. Since -1 means no argument, a handler cannot be given -1 as its value.
 */
#include "game/shell/MyButton.h"

#include "engine/core/Reflect.h"
#include "engine/input/ModalLayer.h"

namespace game {

void MyButton::OnPointerDown() {
  if (engine::ModalLayer::AnyCovers(Object())) return;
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
