#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/ui/text/UIFont.h"

// The localised font set: four font files (face lists) feed the three interface fonts that labels name. The files
// and each language's CJK face come from the table "Font/UIFontLocale" unless a template gives them.
class UIFontLocale : public engine::Component {
public:
    // Language codes the choice depends on (the game's language numbering).
    static constexpr int kLanguageJPN = 2;
    static constexpr int kLanguageCHI = 3;
    static constexpr int kLanguageTAI = 4;
    static constexpr std::string_view kTablePath = "Font/UIFontLocale";

    std::vector<engine::FontFace> font_normal;
    std::vector<engine::FontFace> font_bold;
    std::vector<engine::FontFace> font_extra;
    std::vector<engine::FontFace> font_meiryo;
    std::shared_ptr<engine::UIFont> ui_font_normal;
    std::shared_ptr<engine::UIFont> ui_font_bold;
    std::shared_ptr<engine::UIFont> ui_font_number;

    // culture ("ko", "ja", "zh-CN", ...) picks the CJK face added after each file's own faces.
    void SetChangeFont(int language, std::string_view culture);
    // Reads the table; false (and the English faces kept) when it is missing or malformed.
    bool LoadTable(std::string_view path = kTablePath);

    void Awake() override;

private:
    std::vector<engine::FontFace> WithLanguageFace(const std::vector<engine::FontFace>& faces,
                                                   std::string_view culture) const;
    std::vector<std::pair<std::string, std::string>> _languageFaces;  // culture -> family; "default" for others
    bool _loaded = false;
};
