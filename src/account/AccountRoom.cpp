#include "account/AccountRoom.h"

#include "account/settings/SettingsRoom.h"

void RegisterAccountRoom() {
    settings_room::Register();
}
