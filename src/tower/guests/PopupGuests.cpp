/*
 * Fills a popup's places by drawing rows from a shrinking list until one has a loadable figure,
 * then instantiates and initialises it there. The caller owns the array of references; entries for
 * places that get no guest are left untouched.
 */
#include "tower/guests/PopupGuests.h"

#include <memory>
#include <vector>

#include "data/tables/DataManager.h"
#include "data/tables/ExportCookRecords.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Resources.h"
#include "engine/objects/Template.h"
#include "engine/objects/Transform.h"
#include "engine/system/Random.h"
#include "engine/ui/input/UICollider.h"

void PlacePopupGuests(std::span<engine::Transform* const> places, std::span<engine::Ref<CookGuest>> guests) {
    DataManager* data = DataManager::Existing();
    std::vector<ExportCookGuest*> candidates = data ? data->GetLuckyCookGuestList() : std::vector<ExportCookGuest*>{};
    // The shorter of the two spans sets the limit, so neither is read past its end.
    for (size_t i = 0; i < places.size() && i < guests.size(); ++i) {
        engine::Transform* place = places[i];
        if (!place) continue;
        std::shared_ptr<const engine::Template> figure;
        const ExportCookGuest* row = nullptr;
        while (!figure && !candidates.empty()) {
            const int at = engine::Random::Range(0, static_cast<int>(candidates.size()));
            row = candidates[at];
            // Removed before its figure is tried, so no entry is drawn twice, and each pass
            // shortens the list, which ends the loop.
            candidates.erase(candidates.begin() + at);
            if (row) figure = engine::Resources::LoadTemplate("Prefab/Guest/" + row->res);
        }
        // No figure here means the candidates have run out, so later places could not be filled
        // either.
        if (!figure) break;
        engine::GameObject* object = figure->Instantiate(place);
        if (!object) continue;
        // Guest templates are drawn on the tower's layer; on the popup they belong to the popup's.
        object->SetLayerRecursively(place->gameObject().layer);
        object->transform().SetLocalPosition({0, 0, 0});
        object->transform().SetLocalScale({1, 1, 1});
        CookGuest* guest = object->GetComponent<CookGuest>();
        if (!guest) {
            engine::GameObject::Destroy(object);
            continue;
        }
        guest->Init();
        guest->SetSpeed(1);
        // Only the pointer is kept, so the table's row must outlive the guest.
        guest->cookGuestData = row;
        // A figure on the popup is only something to look at: a tap belongs to the popup's buttons.
        if (auto* box = object->GetComponent<engine::UICollider>()) box->SetEnabled(false);
        guests[i] = engine::Ref<CookGuest>(guest);
    }
}
