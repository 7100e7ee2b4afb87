/*
 * Registers the guest component types under their names and installs the factory that lends tower
 * figures to the card table.
 */
#include "tower/guests/GuestComponents.h"

#include <memory>

#include "engine/objects/Template.h"
#include "tower/guests/CookGuest.h"
#include "tower/guests/CookUnitAnimator.h"
#include "tower/guests/DecorGuestFigure.h"
#include "tower/guests/UIGuestCapture.h"
#include "tower/storetime/UICookStoreTime.h"

void RegisterGuestComponents() {
    // DecorGuestFigure has no entry here because TowerGuestFigures adds it in code to each figure
    // it lends.
    engine::ComponentRegistry::Register<CookUnitAnimator>("CookUnitAnimator");
    engine::ComponentRegistry::Register<GuestBase>("GuestBase");
    engine::ComponentRegistry::Register<CookGuest>("CookGuest");
    engine::ComponentRegistry::Register<UIGuestCapture>("UIGuestCapture");
    engine::ComponentRegistry::Register<UICookStoreTime>("UICookStoreTime");
    // The card table's screens (the win screen) show the tower's guests from now on.
    GuestFigures::SetFactory(std::make_shared<TowerGuestFigures>());
}
