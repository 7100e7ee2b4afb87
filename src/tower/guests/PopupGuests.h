#pragma once
#include <span>

#include "engine/objects/Ref.h"
#include "tower/guests/CookGuest.h"

namespace engine {
class Transform;
}

// Guests who stand on a popup to greet the player: one figure per place, each a different guest drawn at random
// from the lucky-guest list, on the place's layer and taking no taps. A place left null gets none; the draw stops
// when no guest with a figure is left. Answers the guests in the order of the places.
void PlacePopupGuests(std::span<engine::Transform* const> places, std::span<engine::Ref<CookGuest>> guests);
