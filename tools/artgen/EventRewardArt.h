#pragma once
#include <vector>

#include "Atlas.h"

namespace artgen {

// The weekend event's and the attendance board's sprites (EventRewardArt.cpp).
std::vector<Sprite> EventRewardSprites();

}  // namespace artgen
