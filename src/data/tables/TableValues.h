#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/timing/Clock.h"

// A per-language text field of a table row: 13 texts indexed by AppLanguage.
using LanguageTexts = std::vector<std::string>;

// Element `language` of the list, or the empty text when the list is shorter (a row with too few languages must
// not take the game down).
const std::string& LanguageText(const LanguageTexts& texts, int language);

// A date-time field of a table row: wall-clock ticks as written in the file (the tables carry no zone; they are
// compared with local time).
struct TableDateTime {
    engine::Ticks ticks = 0;

    friend auto operator<=>(const TableDateTime&, const TableDateTime&) = default;
};

// Reads "yyyy-MM-dd", optionally followed by 'T' or ' ' and "HH:mm", "HH:mm:ss" or "HH:mm:ss.fffffff", with '-' or
// '/' between the date parts and an optional trailing 'Z' (ignored). std::nullopt for anything else or an impossible
// date. The card and table skins' `limitdate` texts use the same reading.
std::optional<engine::Ticks> ParseTableDateTime(std::string_view text);
