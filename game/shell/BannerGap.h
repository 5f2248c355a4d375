#pragma once
// BannerGap: keeps a piece of the screen clear of the ad banner. While the banner is on screen
// (a strip across the top), the object slides down by `gap` reference pixels; when the banner
// goes, it slides back. Used on the buttons and the title that sit along the top edge.
#include "engine/core/Component.h"

namespace game {

class BannerGap : public engine::Component {
 public:
  float gap = 100;            // the banner's height in reference pixels
  float slideSeconds = 0.2f;  // real time for the whole way

  void Start() override;  // a scene that opens under the banner starts clear of it
  void Update() override;

  // Whether the ad banner is on screen now.
  static bool BannerShown();

 private:
  void MoveTo(float offset);
  float applied_ = 0;  // how far the object is moved down now
};

}  // namespace game
