#pragma once
#include <vector>

#include "Atlas.h"

// The interface's icons: currencies, items, controls, badges, gifts and the combo and loading art. Every icon is
// drawn for its natural size; the names are the ones the screens ask for.
namespace artgen {

std::vector<Sprite> IconSprites();
// The mission popup's icons, bar and number disc (MissionArt.cpp).
std::vector<Sprite> MissionSprites();

}  // namespace artgen
