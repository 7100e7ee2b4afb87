// Every text the tables ship prints in its own language's fonts without a box for a missing glyph.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "data/app/AppManager.h"
#include "engine/ui/text/GlyphCache.h"
#include "engine/ui/text/TextLayout.h"
#include "framework/ui/UIFontLocale.h"
#include "ui/UIFixture.h"

namespace {

// Every per-language list of the tables (an array with one string for each language), by file.
void CollectTexts(const nlohmann::json& node, std::vector<const nlohmann::json*>& lists) {
    // A list qualifies only if its length equals kAppLanguageCount and every element is a string.
    // An array of that length with one number in it fails the test and is searched like any other
    // node.
    if (node.is_array() && node.size() == size_t(kAppLanguageCount) &&
        std::all_of(node.begin(), node.end(), [](const nlohmann::json& t) { return t.is_string(); })) {
        lists.push_back(&node);
        return;
    }
    // Strings, numbers and a discarded parse result are neither array nor object, so the recursion
    // ends at them without adding anything.
    if (node.is_array() || node.is_object())
        for (const auto& child : node) CollectTexts(child, lists);
}

}  // namespace

TEST_F(UIFixture, EveryShippedTextHasItsGlyphsInTheLanguagesFonts) {
    auto* fonts = Child(root, "Fonts")->AddComponent<UIFontLocale>();
    ASSERT_FALSE(fonts->font_meiryo.empty()) << "the font table was not read";
    std::map<std::string, nlohmann::json> tables;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(VT_ASSETS_DIR) + "/JsonData")) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        // With exceptions off, malformed JSON becomes a discarded value instead of a throw, and
        // CollectTexts finds no lists in it.
        tables[entry.path().filename().string()] = nlohmann::json::parse(in, nullptr, false);
    }
    ASSERT_GT(tables.size(), 10u);

    size_t checked = 0;
    for (int language = 0; language < kAppLanguageCount; ++language) {
        fonts->SetChangeFont(language, AppManager::CultureName(static_cast<AppLanguage>(language)));
        std::set<char32_t> missing;
        std::string example;
        for (const auto& [file, table] : tables) {
            // The pointers lead into `tables`, which must stay unchanged while they are in use.
            std::vector<const nlohmann::json*> lists;
            CollectTexts(table, lists);
            for (const nlohmann::json* list : lists) {
                const std::string text = engine::StripMarkup((*list)[size_t(language)].get<std::string>());
                for (size_t at = 0; at < text.size();) {
                    // The loop header has no step of its own: NextCodePoint moves `at` past the
                    // character it returns.
                    const char32_t ch = engine::NextCodePoint(text, at);
                    if (ch == '\n' || ch == '\r' || ch == '\t') continue;
                    ++checked;
                    // A character has to be in all three fonts; lacking in one is enough to put it
                    // in `missing`.
                    for (const auto& font : {fonts->ui_font_normal, fonts->ui_font_bold, fonts->ui_font_number}) {
                        if (engine::GlyphCache::Find(*font, 24, ch).found) continue;
                        // The example is the text of the first missing character in this language,
                        // and later ones leave it alone.
                        if (missing.insert(ch).second && example.empty()) example = file + ": " + text;
                    }
                }
            }
        }
        std::string codes;
        for (char32_t ch : missing) {
            char hex[16];
            // The longest result is " U+" with eight digits and the terminator, 12 bytes of the
            // 16.
            std::snprintf(hex, sizeof hex, " U+%04X", unsigned(ch));
            codes += hex;
        }
        EXPECT_TRUE(missing.empty()) << "language " << language << " lacks" << codes << " (" << example << ")";
    }
    EXPECT_GT(checked, 100000u) << "the texts of every table were read";
    // The checks inside the loop are EXPECTs, which carry on after a failure, so this switch back
    // to language 1 is reached even when glyphs are missing.
    fonts->SetChangeFont(1, "en");
}
