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

namespace platform {

void ChooseOutsideServices(const std::filesystem::path& dataFolder) {
    ResetOutsideServices();
    // The rest choose by the settings when first used; only the event sinks need the folder.
    Attribution::SetCurrent(Attribution::FromSettings(dataFolder));
    Analytics::SetCurrent(Analytics::FromSettings(dataFolder));
}

void ResetOutsideServices() {
    LocalNotifications::SetCurrent(nullptr);
    ShareSheet::SetCurrent(nullptr);
    Advertising::SetCurrent(nullptr);
    Reachability::SetCurrent(nullptr);
    Attribution::SetCurrent(nullptr);
    Analytics::SetCurrent(nullptr);
    GameServices::SetCurrent(nullptr);
    AddressOpener::SetCurrent(nullptr);
    DeviceInfo::SetCurrent(nullptr);
    ServiceDependencies::SetCurrent(nullptr);
    SocialNetwork::SetCurrent(nullptr);
    CrashReporting::SetCurrent(nullptr);
}

}  // namespace platform
