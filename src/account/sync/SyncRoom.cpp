/*
 * Enters the four account popup components in the component registry, each under a string equal to
 * its class name, which a lookup by name has to match.
 */
#include "account/sync/SyncRoom.h"

#include "account/coupon/UIPopupCoupon.h"
#include "account/link/UIPopupPlatform.h"
#include "account/sync/UIPopupDatasync.h"
#include "account/sync/UIPopupDeactivate.h"
#include "engine/objects/Template.h"

void RegisterSyncPopups() {
    engine::ComponentRegistry::Register<UIPopupDatasync>("UIPopupDatasync");
    engine::ComponentRegistry::Register<UIPopupDeactivate>("UIPopupDeactivate");
    engine::ComponentRegistry::Register<UIPopupCoupon>("UIPopupCoupon");
    engine::ComponentRegistry::Register<UIPopupPlatform>("UIPopupPlatform");
}
