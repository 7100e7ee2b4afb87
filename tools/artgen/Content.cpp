/*
 * Turns the JSON tables in one folder into lookup maps keyed by deck or table id. LoadContent
 * passes each table through ReadRows, pulls typed values out with the field helpers, and stores
 * only rows whose id is in range. The helpers answer a missing or mistyped field with nullopt, so
 * a bad value costs a row or a setting, not the whole load. The Content getters then supply a
 * fallback, or nullopt for a table colour, wherever a map has no entry.
 */
#include "Content.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace artgen {

namespace fs = std::filesystem;

namespace {
// The rows of a table file, or nothing when it is absent or not an array of objects.
std::optional<nlohmann::json> ReadRows(const fs::path& file) {
    // The error_code overload reports a failed lookup as false instead of throwing, so an absent
    // table is skipped without a message.
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    try {
        nlohmann::json rows = nlohmann::json::parse(ss.str());
        // Thrown into the catch below, so a file of the wrong shape is reported and dropped just
        // like one that does not parse, an empty file included.
        if (!rows.is_array()) throw std::runtime_error("not an array");
        return rows;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "artgen: %s ignored: %s\n", file.string().c_str(), e.what());
        return std::nullopt;
    }
}

std::optional<int> IntField(const nlohmann::json& row, const char* key) {
    if (!row.is_object()) return std::nullopt;
    auto it = row.find(key);
    if (it == row.end() || !it->is_number()) return std::nullopt;
    // Truncates toward zero: 3.9 is read as 3.
    return int(it->get<double>());
}

std::optional<double> NumberField(const nlohmann::json& row, const char* key, double lo, double hi) {
    if (!row.is_object()) return std::nullopt;
    auto it = row.find(key);
    if (it == row.end() || !it->is_number()) return std::nullopt;
    const double v = it->get<double>();
    // Both bounds are inclusive. A value outside them counts as missing and is not clamped, which
    // lets callers chain value_or for their default.
    if (!(v >= lo && v <= hi)) return std::nullopt;
    return v;
}

std::optional<Rgb> ColorField(const nlohmann::json& row, const char* r, const char* g, const char* b) {
    auto cr = NumberField(row, r, 0, 255), cg = NumberField(row, g, 0, 255), cb = NumberField(row, b, 0, 255);
    // All three channels or none: one bad channel drops the whole colour. Channels are scaled from
    // 0..255 to 0..1, so 51 becomes 0.2.
    if (!cr || !cg || !cb) return std::nullopt;
    return Rgb{*cr / 255.0, *cg / 255.0, *cb / 255.0};
}

// A row's rank layout; a field that is missing or off the card keeps the default.
CardFace ReadCardFace(const nlohmann::json& row) {
    CardFace face;
    face.rankX = NumberField(row, "px", -45, 45).value_or(face.rankX);
    face.rankY = NumberField(row, "py", -63, 63).value_or(face.rankY);
    face.rankW = NumberField(row, "x", 1, 90).value_or(face.rankW);
    face.rankH = NumberField(row, "y", 1, 126).value_or(face.rankH);
    // Only exactly 2 sets the flag; a missing or out-of-range number becomes 1 and leaves it
    // false.
    face.twoNumber = NumberField(row, "number", 0, 1000).value_or(1) == 2;
    face.red = ColorField(row, "rr", "rg", "rb");
    face.black = ColorField(row, "br", "bg", "bb");
    return face;
}

std::optional<std::string> TextField(const nlohmann::json& row, const char* key) {
    if (!row.is_object()) return std::nullopt;
    auto it = row.find(key);
    if (it == row.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

// Shop pictures are file names: keep text ids to a safe alphabet so a stray row cannot write outside the folder.
bool SafeStem(const std::string& s) {
    if (s.empty() || s.size() > 64) return false;
    for (char ch : s) {
        // Dots and slashes are outside this set, so both "a/b" and "card.png" are refused.
        bool ok =
            (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_' || ch == '-';
        if (!ok) return false;
    }
    return true;
}
}  // namespace

int Content::NumberStyle(int deck) const {
    auto it = numberStyle.find(deck);
    return it == numberStyle.end() ? kDefaultNumberStyle : it->second;
}

CardFace Content::FaceOf(int deck) const {
    auto it = cardFace.find(deck);
    return it == cardFace.end() ? CardFace{} : it->second;
}

std::string Content::ShopName(int deck) const {
    auto it = textId.find(deck);
    return it == textId.end() ? "deck_" + std::to_string(deck) : it->second;
}

std::optional<Rgb> Content::TableColor(int table) const {
    auto it = tableColor.find(table);
    if (it == tableColor.end()) return std::nullopt;
    return it->second;
}

Content LoadContent(const fs::path& dir) {
    Content content;
    if (auto rows = ReadRows(dir / "ExportCardProperty.json")) {
        for (const auto& row : *rows) {
            auto sid = IntField(row, "sid");
            auto nindex = IntField(row, "nindex");
            // Style and layout are stored independently: a row with a bad nindex still sets the
            // deck's layout. When a sid repeats, the later row overwrites the earlier one.
            if (sid && nindex && *sid >= 1 && *sid <= kDeckCount && *nindex >= 0 && *nindex < 1000)
                content.numberStyle[*sid] = *nindex;
            if (sid && *sid >= 1 && *sid <= kDeckCount) content.cardFace[*sid] = ReadCardFace(row);
        }
    }
    if (auto rows = ReadRows(dir / "ExportCardDeck.json")) {
        for (const auto& row : *rows) {
            auto sid = IntField(row, "sid");
            auto text = TextField(row, "text_id");
            // Rows without a usable sid or text are skipped silently; only a text_id that fails
            // SafeStem is reported, and any name stored earlier for that deck stays.
            if (!sid || !text || *sid < 1 || *sid > kDeckCount) continue;
            if (SafeStem(*text))
                content.textId[*sid] = *text;
            else
                std::fprintf(stderr, "artgen: deck %d: text_id \"%s\" is not a usable file name\n", *sid,
                             text->c_str());
        }
    }
    if (auto rows = ReadRows(dir / "ExportTableProperty.json")) {
        for (const auto& row : *rows) {
            auto sid = IntField(row, "sid");
            auto r = IntField(row, "tr"), g = IntField(row, "tg"), b = IntField(row, "tb");
            if (!sid || !r || !g || !b || *sid < 1 || *sid > kTableCount) continue;
            // Unlike the card colours, table channels are clamped: 300 gives 1.0 and -5 gives 0.
            auto clamp = [](int v) { return std::min(255, std::max(0, v)) / 255.0; };
            content.tableColor[*sid] = {clamp(*r), clamp(*g), clamp(*b)};
        }
    }
    return content;
}

}  // namespace artgen
