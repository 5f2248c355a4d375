#pragma once
// What the kitchens' own drag components share (the knife on the cutting board, the items of the
// patty kitchen): they need a pointer box on their object, and they follow the finger through the
// main camera at a fixed depth.
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

namespace game {

// Gives the object a pointer box the size of its sprite unless it has one; a drag added at run
// time to an object whose box was taken away gets a new one this way.
void RequirePointerBox(engine::SceneObject& object);

// The pointer's world point through the main camera, at that screen depth.
engine::Vec3 PointerWorldPoint(float depth);

}  // namespace game
