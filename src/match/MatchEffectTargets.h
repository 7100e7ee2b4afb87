#pragma once
#include <memory>

class StageManager;

// Points the table's companions and flyers at this match's top bar, overlay, balloon and bottom bar, and gives
// the match the welcome deck's flight.
void RegisterMatchEffectTargets(StageManager& stage);
