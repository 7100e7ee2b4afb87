#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Texture.h"

namespace engine {

// One picture of an atlas: its rectangle in the texture (pixels from the top-left) and, for sliced sprites, the
// insets that keep their size when the sprite is stretched.
struct UISpriteData {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;
    int borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
    bool hasBorder() const { return borderLeft || borderBottom || borderRight || borderTop; }
};

// A texture with named sprites, read from the JSON file at the atlas's resource path ("UI/Common" ->
// UI/Common.json): {"texture": "UI/Common.png", "sprites": {"name": {"x", "y", "w", "h", "border": [l, b, r, t]}}}.
class UIAtlas {
public:
    // Loaded once; null (one log line) when the file is missing or malformed.
    static std::shared_ptr<const UIAtlas> Load(std::string_view path);
    // From JSON text; null when it is not an atlas. Sprites with bad entries are left out with a log line.
    static std::shared_ptr<const UIAtlas> Parse(std::string_view json, std::string_view path);
    static void ClearCache();

    const std::string& name() const { return _name; }
    // The atlas's picture, loaded when first asked for: a sprite asks when it first draws, so building a screen
    // decodes nothing, and an atlas no screen shows is never decoded.
    const std::shared_ptr<const Texture>& texture() const;
    const std::string& texturePath() const { return _texturePath; }
    const UISpriteData* GetSprite(std::string_view spriteName) const;
    std::vector<std::string> GetListOfSprites() const;

private:
    std::string _name;
    std::string _texturePath;
    mutable std::shared_ptr<const Texture> _texture;
    mutable bool _textureLoaded = false;
    std::map<std::string, UISpriteData, std::less<>> _sprites;
};

}  // namespace engine
