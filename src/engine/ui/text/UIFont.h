#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A typeface found through fontconfig by its family name.
struct FontFace {
    std::string family;  // "DejaVu Sans", "Noto Sans CJK KR"
    bool bold = false;
    bool operator==(const FontFace&) const = default;
};

// A font that labels name ("ui_font_normal", "ui_font_bold", "ui_font_number"). It is an ordered list of faces:
// each character is drawn with the first face that has it, and one that no face has draws as a box. The game
// swaps the faces when the player changes the language; labels follow at their next layout.
class UIFont {
public:
    static constexpr std::string_view kDefaultName = "ui_font_normal";

    // Made on first use with the faces for English (bold faces when the name has "bold" in it).
    static std::shared_ptr<UIFont> Get(std::string_view name);
    // Latin and Cyrillic from DejaVu Sans, then the Noto Sans CJK face of the language ("ko", "ja", "zh-CN",
    // "zh-TW"; any other language falls back to the Korean one).
    static std::vector<FontFace> FacesForLanguage(std::string_view language, bool bold = false);

    const std::string& name() const { return _name; }
    const std::vector<FontFace>& faces() const { return _faces; }
    // An empty list restores the English faces.
    void SetFaces(std::vector<FontFace> faces);
    // Rises with every change of faces.
    uint64_t version() const { return _version; }

    explicit UIFont(std::string name);

private:
    std::string _name;
    std::vector<FontFace> _faces;
    uint64_t _version = 1;
};

}  // namespace engine
