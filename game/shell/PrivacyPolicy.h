#pragma once
// PrivacyPolicy: the privacy-policy panel of the main menu and of the settings overlay. On the
// program's very first run it stays shown at start; closing it records that it was seen
// ("StartPolicy"), stores the advertising consent ("ConsentSet" 0: no personalised ads) and
// starts advertising if it has not started. On later runs it closes itself at start. The panel
// object must be active when its scene starts, so that this check runs.
#include "engine/core/Component.h"

namespace game {

class PrivacyPolicy : public engine::Component {
 public:
  // The consent step has not yet run in this run of the program.

  void Start() override;
  void OnDisablePolicy();  // the panel's close or accept button
  void OnEnablePolicy();   // shows the panel

 private:
  // Closes the panel and runs the consent step once a run; the panel closing itself as its
  // scene starts makes no sound.
  void Close();
};

}  // namespace game
