#pragma once
#include <filesystem>

#include "CommandLine.h"

// Boots the engine with the chosen backend, loads the intro scene and runs the frame loop until quit.
int RunGame(const CommandLine& cl, const std::filesystem::path& exeDir);
