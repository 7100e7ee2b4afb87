/*
 * Holds one shared font per name in a static map, made on first request and kept from then on. A
 * font is an ordered face list plus a version number; every swap to a different list takes the
 * next number from a counter common to all fonts, so a holder can tell from the version alone that
 * its layout is out of date.
 */
#include "engine/ui/text/UIFont.h"

#include <map>

namespace engine {

namespace {
uint64_t g_nextVersion = 1;

std::map<std::string, std::shared_ptr<UIFont>, std::less<>>& Fonts() {
    static std::map<std::string, std::shared_ptr<UIFont>, std::less<>> fonts;
    return fonts;
}

bool WantsBold(std::string_view name) {
    return name.find("bold") != std::string_view::npos;
}
}  // namespace

UIFont::UIFont(std::string name) : _name(std::move(name)) {
    _faces = FacesForLanguage("en", WantsBold(_name));
    _version = g_nextVersion++;
}

std::shared_ptr<UIFont> UIFont::Get(std::string_view name) {
    if (name.empty()) name = kDefaultName;
    auto& fonts = Fonts();
    if (auto it = fonts.find(name); it != fonts.end()) return it->second;
    auto font = std::make_shared<UIFont>(std::string(name));
    fonts.emplace(std::string(name), font);
    return font;
}

std::vector<FontFace> UIFont::FacesForLanguage(std::string_view language, bool bold) {
    std::string cjk = "Noto Sans CJK KR";
    if (language == "ja")
        cjk = "Noto Sans CJK JP";
    else if (language == "zh-CN" || language == "zh" || language == "zh-Hans")
        cjk = "Noto Sans CJK SC";
    else if (language == "zh-TW" || language == "zh-Hant")
        cjk = "Noto Sans CJK TC";
    return {{"DejaVu Sans", bold}, {cjk, bold}};
}

void UIFont::SetFaces(std::vector<FontFace> faces) {
    if (faces.empty()) faces = FacesForLanguage("en", WantsBold(_name));
    // An equal list leaves the version alone, so labels keep their layouts when the same language
    // is set again.
    if (faces == _faces) return;
    _faces = std::move(faces);
    // Versions are unique across fonts, so a label that switches fonts always sees a new one.
    _version = g_nextVersion++;
}

}  // namespace engine
