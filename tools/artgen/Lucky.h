#pragma once
#include <vector>

#include "Atlas.h"

// The lucky games' art: the roulette's wheel, pin and pegs, its prize icons and the sprites of the counts its prize
// table shows.
namespace artgen {

std::vector<Sprite> LuckySprites();

}  // namespace artgen
