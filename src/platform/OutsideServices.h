#pragma once
#include <filesystem>

namespace platform {

// Chooses the notifications, share sheet, advertising, reachability, analytics, attribution, store, sign-in and
// device services from the settings, with the data folder for the ones that keep files. The game runs this once at
// start-up.
void ChooseOutsideServices(const std::filesystem::path& dataFolder);
// Forgets every choice, so each service is the settings' default again (a new run, or between tests).
void ResetOutsideServices();

// The folder of the files the game keeps beside the preference store (the server client's error log); set by
// ChooseOutsideServices, empty before (such files are then not written).
const std::filesystem::path& PersistentDataFolder();
void SetPersistentDataFolder(std::filesystem::path folder);

}  // namespace platform
