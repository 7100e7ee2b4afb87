#pragma once
#include <optional>
#include <string_view>

#include "data/tables/TableEnums.h"

// The picture the game shows off with: the showcase scene (generated cards on the table) and the common message
// box over it, its texts in the current language. OK ends the run; cancel or the back key closes the box.
void StartShowcase();

// The language of a culture code as the game names them ("en", "ko", "ja", "zh-CN", ...); nullopt when unknown.
std::optional<AppLanguage> LanguageOfCode(std::string_view code);
