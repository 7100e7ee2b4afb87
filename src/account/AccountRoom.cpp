#include "account/AccountRoom.h"

#include "account/server/NetworkManager.h"

void RegisterAccountRoom() {
    RegisterCloudUpload();
}
