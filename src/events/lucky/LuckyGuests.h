#pragma once
#include <array>
#include <string>

#include "engine/objects/Ref.h"
#include "tower/guests/CookGuest.h"

namespace engine {
class Component;
}

// The five cheering guests of the lucky games: random collected guests placed at "{root}/{0}" for 0 to 4. A place
// stays empty when the candidates or their figures run out, and the animation changes skip it.
class LuckyGuests {
public:
    static constexpr int kPlaces = 5;
    // Binds the places under `root` of the popup and places the guests.
    void Set(engine::Component& popup, const std::string& root);
    void SetStatus(CookGuest::AnimationState state);

private:
    std::array<engine::Ref<CookGuest>, kPlaces> _guests;
};
