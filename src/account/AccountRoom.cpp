#include "account/AccountRoom.h"

#include "account/server/NetworkManager.h"
#include "account/sync/SyncRoom.h"

void RegisterAccountRoom() {
    RegisterCloudUpload();
    RegisterSyncPopups();
}
