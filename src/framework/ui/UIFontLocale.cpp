/*
 * Chooses the faces behind the three interface fonts from the language and culture. LoadTable
 * fills four face lists and a map from culture to family out of a JSON table. SetChangeFont loads
 * that table if needed, picks a list for each font and hands it over with the culture's own face
 * added.
 */
#include "framework/ui/UIFontLocale.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/objects/Resources.h"
#include "engine/system/Log.h"

namespace {
// Entries that are not objects or have no family name are skipped, and bold counts only when it is
// a true JSON boolean. Anything but an array gives an empty list.
std::vector<engine::FontFace> ReadFaces(const nlohmann::json& list) {
    std::vector<engine::FontFace> faces;
    if (!list.is_array()) return faces;
    for (const auto& f : list) {
        if (!f.is_object()) continue;
        auto family = f.find("family");
        if (family == f.end() || !family->is_string() || family->get<std::string>().empty()) continue;
        auto bold = f.find("bold");
        faces.push_back({family->get<std::string>(), bold != f.end() && bold->is_boolean() && bold->get<bool>()});
    }
    return faces;
}
}  // namespace

bool UIFontLocale::LoadTable(std::string_view path) {
    auto text = engine::Resources::LoadText(path);
    if (!text) return false;
    // Parsing without exceptions turns bad text into a discarded value, which is not an object and
    // so ends in the warning below.
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_object()) {
        engine::Log::Warning("UIFontLocale: " + std::string(path) + " is not a font table");
        return false;
    }
    if (auto fonts = j.find("fonts"); fonts != j.end() && fonts->is_object()) {
        auto read = [&](const char* key, std::vector<engine::FontFace>& into) {
            // A key that is missing or yields no usable face leaves the present list as it is.
            if (auto it = fonts->find(key); it != fonts->end())
                if (auto faces = ReadFaces(*it); !faces.empty()) into = std::move(faces);
        };
        read("font_normal", font_normal);
        read("font_bold", font_bold);
        read("font_extra", font_extra);
        read("font_meiryo", font_meiryo);
    }
    if (auto langs = j.find("languages"); langs != j.end() && langs->is_object()) {
        // The language map is replaced as a whole, unlike the fonts, which are replaced key by
        // key.
        _languageFaces.clear();
        for (auto it = langs->begin(); it != langs->end(); ++it)
            if (it->is_string()) _languageFaces.emplace_back(it.key(), it->get<std::string>());
    }
    // Set on success alone, so after a failure the next SetChangeFont tries the table again.
    _loaded = true;
    return true;
}

std::vector<engine::FontFace> UIFontLocale::WithLanguageFace(const std::vector<engine::FontFace>& faces,
                                                             std::string_view culture) const {
    std::vector<engine::FontFace> out = faces;
    const std::string* family = nullptr;
    // The name must match exactly, and a later entry wins over an earlier one. "default" is looked
    // for only when the culture has no entry.
    for (const auto& [name, face] : _languageFaces)
        if (name == culture) family = &face;
    if (!family)
        for (const auto& [name, face] : _languageFaces)
            if (name == "default") family = &face;
    if (!family) return out;
    // The added face takes its weight from the first face of the list, and goes last so that the
    // list's own faces keep their order.
    const bool bold = !out.empty() && out.front().bold;
    const engine::FontFace extra{*family, bold};
    if (std::find(out.begin(), out.end(), extra) == out.end()) out.push_back(extra);
    return out;
}

void UIFontLocale::SetChangeFont(int language, std::string_view culture) {
    if (!_loaded) LoadTable();
    if (!ui_font_normal) ui_font_normal = engine::UIFont::Get("ui_font_normal");
    if (!ui_font_bold) ui_font_bold = engine::UIFont::Get("ui_font_bold");
    if (!ui_font_number) ui_font_number = engine::UIFont::Get("ui_font_number");
    const std::vector<engine::FontFace>* normal = &font_normal;
    const std::vector<engine::FontFace>* bold = &font_bold;
    const std::vector<engine::FontFace>* number = &font_extra;
    // These two languages take their numbers from font_bold instead of font_extra, and the
    // Japanese one uses font_meiryo for all three fonts.
    if (language == kLanguageCHI || language == kLanguageTAI) {
        number = &font_bold;
    } else if (language == kLanguageJPN) {
        normal = bold = number = &font_meiryo;
    }
    // An empty file list falls back to the English faces inside UIFont, so a broken table never blanks labels.
    ui_font_normal->SetFaces(normal->empty() ? std::vector<engine::FontFace>{} : WithLanguageFace(*normal, culture));
    ui_font_bold->SetFaces(bold->empty() ? std::vector<engine::FontFace>{} : WithLanguageFace(*bold, culture));
    ui_font_number->SetFaces(number->empty() ? std::vector<engine::FontFace>{} : WithLanguageFace(*number, culture));
}

void UIFontLocale::Awake() {
    // Normal faces that are already set keep the table from being read at this point.
    if (!_loaded && font_normal.empty()) LoadTable();
}
