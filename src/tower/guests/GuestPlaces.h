#pragma once
#include <span>
#include <vector>

#include "engine/objects/Ref.h"

class CookGuest;
struct ExportCookGuest;
namespace engine {
class Transform;
}

// Guest figures that stand about a popup, one at each of `places`, drawn at random without repetition from
// `candidates` (a row whose figure does not load is passed over); the places left when the rows run out stay
// empty. Each guest is initialised at speed 1 on its place's layer; a figure only decorates and takes no tap. The
// answer holds one entry per place, null where none stands.
std::vector<engine::Ref<CookGuest>> PlaceGuests(std::span<engine::Transform* const> places,
                                                std::vector<const ExportCookGuest*> candidates);
