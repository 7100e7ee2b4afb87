/*
 * Finds the five guest places under a popup and passes them to the shared placement, which fills
 * _guests; status changes then go to the guests held there.
 */
#include "events/lucky/LuckyGuests.h"

#include <memory>
#include <vector>

#include "data/tables/DataManager.h"
#include "data/tables/ExportCookRecords.h"
#include "engine/objects/Component.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Resources.h"
#include "engine/objects/Template.h"
#include "engine/objects/Transform.h"
#include "engine/system/Random.h"
#include "engine/ui/input/UICollider.h"
#include "tower/guests/PopupGuests.h"

void LuckyGuests::Set(engine::Component& popup, const std::string& root) {
    std::array<engine::Transform*, kPlaces> places{};
    for (int i = 0; i < kPlaces; ++i) places[i] = popup.BindChild(root + "/" + std::to_string(i));
    PlacePopupGuests(places, _guests);
}

void LuckyGuests::SetStatus(CookGuest::AnimationState state) {
    for (const engine::Ref<CookGuest>& ref : _guests) {
        // The reference is checked on each change, because a place may have no guest.
        if (CookGuest* guest = ref.Get()) guest->SetAniState(state);
    }
}
