#pragma once
// BannerGap: keeps a piece of the screen clear of the ad banner. While the banner is on screen
// (a strip `gap` reference pixels high across the top of the view), the object slides down;
// when the banner goes, it slides back. Without `reach` it slides the whole `gap`: for the
// buttons and the title anchored to the top edge. With `reach` (how far above the object's
// origin it reaches, in reference pixels: a panel's top with its close button) it slides only
// as far as that top must go to clear the banner, which on a tall (4:3) screen may be nothing.
#include "engine/core/Component.h"

namespace game {

class BannerGap : public engine::Component {
 public:
  float gap = 100;            // the banner's height in reference pixels
  float slideSeconds = 0.2f;  // real time for the whole way
  float reach = 0;            // 0: slide the whole gap; else the object's top above its origin

  void Start() override;  // a scene that opens under the banner starts clear of it
  void Update() override;

  // Whether the ad banner is on screen now.
  static bool BannerShown();

 private:
  void MoveTo(float offset);
  // How far down the object must be while the banner is up, in reference pixels.
  float Wanted() const;
  float applied_ = 0;  // how far the object is moved down now
};

}  // namespace game
