/*
 * Reads JSON tables leniently: ReadTableRows yields an array whatever the file holds, and the
 * field readers swap a missing or mistyped value for a fallback, so callers can loop over rows
 * without handling errors.
 */
#include "TableRows.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace artgen {

namespace fs = std::filesystem;

nlohmann::json ReadTableRows(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return nlohmann::json::array();
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    // With exceptions off, a syntax error gives a discarded value, which the next check catches.
    auto rows = nlohmann::json::parse(ss.str(), nullptr, false);
    if (rows.is_discarded() || !rows.is_array()) {
        std::fprintf(stderr, "artgen: %s ignored: not an array of rows\n", file.string().c_str());
        return nlohmann::json::array();
    }
    return rows;
}

int RowInt(const nlohmann::json& row, const char* key, int fallback) {
    auto it = row.find(key);
    // Fractions are cut towards zero, so 2.9 gives 2; on a row that is not an object, find returns
    // end().
    return it != row.end() && it->is_number() ? int(it->get<double>()) : fallback;
}

std::string RowText(const nlohmann::json& row, const char* key) {
    auto it = row.find(key);
    return it != row.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::map<std::string, std::string> ReadEnglishTexts(const fs::path& tables) {
    std::map<std::string, std::string> english;
    for (const auto& row : ReadTableRows(tables / "ExportCookText.json")) {
        if (!row.is_object()) continue;
        auto text = row.find("text");
        if (text == row.end() || !text->is_array() || text->size() < 2 || !(*text)[1].is_string()) continue;
        // Rows without an id share the empty key, and a repeated id keeps its last text.
        english[RowText(row, "id")] = (*text)[1].get<std::string>();
    }
    return english;
}

bool SafeName(const std::string& s) {
    if (s.empty() || s.size() > 64) return false;
    return std::all_of(s.begin(), s.end(), [](char ch) {
        // Dots and slashes are left out, so a name cannot form a path of its own.
        return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_' ||
               ch == '-';
    });
}

}  // namespace artgen
