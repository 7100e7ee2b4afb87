/*
 * Runs the cloud upload, settings and sync registrations in a fixed order.
 */
#include "account/AccountRoom.h"

#include "account/server/NetworkManager.h"
#include "account/settings/SettingsRoom.h"
#include "account/sync/SyncRoom.h"

void RegisterAccountRoom() {
    RegisterCloudUpload();
    settings_room::Register();
    RegisterSyncPopups();
}
