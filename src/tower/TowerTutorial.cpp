/*
 * Lets the ribbon tour read the first store's ribbon and switch its input. FirstStore and
 * FirstRibbon walk from the tower to the store and on to its ribbon, and give null as soon as a
 * link is missing. The methods then answer false, 0 or null, or do nothing. TowerToInterface needs
 * no store and works with the tower's two cameras.
 */
#include "tower/TowerTutorial.h"

#include "data/tables/ExportCookRecords.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/input/UICamera.h"
#include "engine/ui/input/UICollider.h"
#include "framework/camera/UICameraDrag.h"
#include "tower/UICookRibbon.h"
#include "tower/UICookStore.h"
#include "tower/UIVellotide.h"

namespace {

UICookStore* FirstStore() {
    UIVellotide* tower = UIVellotide::Instance();
    return tower ? tower->FirstCookeStore() : nullptr;
}

UICookRibbon* FirstRibbon() {
    UICookStore* store = FirstStore();
    return store ? store->Ribbon() : nullptr;
}

}  // namespace

bool TowerTutorialRibbon::RibbonPlateOpen() const {
    UICookStore* store = FirstStore();
    ExportCookStore* data = store ? store->CookStoreData() : nullptr;
    return data && data->IsRibbonPlateOpen();
}

int TowerTutorialRibbon::RibbonLevel() const {
    UICookStore* store = FirstStore();
    const ExportCookStore* data = store ? store->CookStoreData() : nullptr;
    return data ? data->GetRibbonLevel() : 0;
}

engine::Transform* TowerTutorialRibbon::RibbonPlate() {
    UICookRibbon* ribbon = FirstRibbon();
    return ribbon ? ribbon->transCache() : nullptr;
}

void TowerTutorialRibbon::SetPlateTouch(bool on) {
    // Switches the collider and not the object, so the plate keeps being drawn while it takes no
    // touches.
    if (UICookRibbon* ribbon = FirstRibbon())
        if (auto* box = ribbon->gameObject().GetComponent<engine::UICollider>()) box->SetEnabled(on);
}

void TowerTutorialRibbon::SetCameraDrag(bool on) {
    if (UICookRibbon* ribbon = FirstRibbon())
        if (auto* drag = ribbon->gameObject().GetComponent<UICameraDrag>()) drag->SetEnabled(on);
}

void TowerTutorialRibbon::ZoomInOnFirstStore(float seconds) {
    UIVellotide* tower = UIVellotide::Instance();
    // Both are needed: the tower moves the camera and the store is its target.
    if (UICookStore* store = FirstStore(); tower && store) tower->SetCameraZoomInFocus(store, seconds);
}

engine::Vector3 TowerTutorialRibbon::TowerToInterface(engine::Vector3 world) const {
    UIVellotide* tower = UIVellotide::Instance();
    engine::UICamera* view = tower ? tower->camera_cache.Get() : nullptr;
    engine::UICamera* ui = tower ? tower->targetCamera.Get() : nullptr;
    // With a camera missing the point comes back unchanged, still in the tower's coordinates.
    if (!view || !ui) return world;
    // Goes through screen space: the tower's view camera projects the point, and the interface
    // camera turns that screen position into its own world.
    return ui->ScreenToWorldPoint(view->WorldToScreenPoint(world));
}
