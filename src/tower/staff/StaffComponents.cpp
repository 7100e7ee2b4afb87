/*
 * Ties the two crew component types to the string names they are registered under.
 */
#include "tower/staff/StaffComponents.h"

#include "engine/objects/Template.h"
#include "tower/staff/CookStaff.h"
#include "tower/staff/CookWorker.h"

void RegisterStaffComponents() {
    engine::ComponentRegistry::Register<CookStaff>("CookStaff");
    engine::ComponentRegistry::Register<CookWorker>("CookWorker");
}
