/*
 * Sets up the platform services for a run and keeps the data folder they share. Choosing first
 * clears every slot listed in the reset, then stores the folder, then fills the attribution,
 * analytics and store slots with services built for that folder. The others are left cleared and
 * pick their default when asked for.
 */
#include "platform/OutsideServices.h"

#include "platform/AddressOpener.h"
#include "platform/Advertising.h"
#include "platform/Analytics.h"
#include "platform/Attribution.h"
#include "platform/DeviceInfo.h"
#include "platform/GameServices.h"
#include "platform/LocalNotifications.h"
#include "platform/PlatformSdk.h"
#include "platform/Reachability.h"
#include "platform/ShareSheet.h"
#include "platform/Store.h"

namespace platform {

namespace {
// A static inside the function is built at its first use, so the folder exists even for a caller
// that runs during static initialisation.
std::filesystem::path& DataFolder() {
    static std::filesystem::path folder;
    return folder;
}
}  // namespace

const std::filesystem::path& PersistentDataFolder() {
    return DataFolder();
}

void SetPersistentDataFolder(std::filesystem::path folder) {
    DataFolder() = std::move(folder);
}

void ChooseOutsideServices(const std::filesystem::path& dataFolder) {
    // The reset must come first: run later, it would clear the three services set below.
    ResetOutsideServices();
    SetPersistentDataFolder(dataFolder);
    // The rest choose by the settings when first used; the event sinks and the store keep files in the folder.
    Attribution::SetCurrent(Attribution::FromSettings(dataFolder));
    Analytics::SetCurrent(Analytics::FromSettings(dataFolder));
    Store::SetCurrent(Store::FromSettings(dataFolder));
}

void ResetOutsideServices() {
    LocalNotifications::SetCurrent(nullptr);
    ShareSheet::SetCurrent(nullptr);
    Advertising::SetCurrent(nullptr);
    Reachability::SetCurrent(nullptr);
    Attribution::SetCurrent(nullptr);
    Store::SetCurrent(nullptr);
    Analytics::SetCurrent(nullptr);
    GameServices::SetCurrent(nullptr);
    AddressOpener::SetCurrent(nullptr);
    DeviceInfo::SetCurrent(nullptr);
    ServiceDependencies::SetCurrent(nullptr);
    SocialNetwork::SetCurrent(nullptr);
    CrashReporting::SetCurrent(nullptr);
}

}  // namespace platform
