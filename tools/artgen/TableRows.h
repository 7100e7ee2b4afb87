#pragma once
#include <filesystem>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

// The cook tables as the tower's and the guests' art read them: every reader takes what it can, so a missing file, a
// stray row or a field of the wrong type leaves that reader's own fallback and never stops the run.
namespace artgen {

// The rows of a table file; an empty array when the file is absent or (reported on stderr) not an array.
nlohmann::json ReadTableRows(const std::filesystem::path& file);

int RowInt(const nlohmann::json& row, const char* key, int fallback);
// The field as a string; empty when it is missing or not a string.
std::string RowText(const nlohmann::json& row, const char* key);

// ExportCookText under `tables`: text id -> the English text (the second of a row's texts).
std::map<std::string, std::string> ReadEnglishTexts(const std::filesystem::path& tables);

// Sprite and picture names become file names and atlas keys: a safe alphabet only.
bool SafeName(const std::string& s);

}  // namespace artgen
