#pragma once
#include <filesystem>

namespace platform {

// Chooses the notifications, share sheet, advertising, reachability, analytics, attribution, sign-in and device
// services from the settings, with the data folder for the ones that keep files. The game runs this once at start-up.
void ChooseOutsideServices(const std::filesystem::path& dataFolder);
// Forgets every choice, so each service is the settings' default again (a new run, or between tests).
void ResetOutsideServices();

}  // namespace platform
