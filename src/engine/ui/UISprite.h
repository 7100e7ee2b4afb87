#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIWidget.h"

namespace engine {

enum class UISpriteType {
    Simple,  // the picture stretched over the rectangle
    Sliced,  // the picture's borders keep their size, the middle stretches
    Filled,  // a part of the picture by fillAmount
};

enum class UIFillDirection {
    Horizontal,  // from the left (inverted: from the right)
    Vertical,    // from the bottom (inverted: from the top)
    Radial90,    // about the bottom-left corner, clockwise from the left edge
    Radial180,   // about the middle of the bottom edge, clockwise from the left
    Radial360,   // about the centre, clockwise from twelve o'clock (inverted: counter-clockwise)
};

enum class UISpriteFlip { Nothing, Horizontally, Vertically, Both };

// A picture from an atlas by name. A name the atlas lacks (or a missing atlas) draws a placeholder with the name
// on it and logs once. Grey sprites draw with the grey-scale copy of their atlas.
class UISprite : public UIWidget {
public:
    const std::shared_ptr<const UIAtlas>& atlas() const { return _atlas; }
    void SetAtlas(std::shared_ptr<const UIAtlas> atlas);
    // By resource path ("UI/Common", "Cards/12").
    void SetAtlas(std::string_view atlasPath);
    const std::string& atlasName() const { return _atlasName; }
    const std::string& spriteName() const { return _spriteName; }
    void SetSpriteName(std::string name);
    // The sprite's entry in its atlas; null when it is missing. Looked up once per atlas and name.
    const UISpriteData* GetAtlasSprite() const;

    UISpriteType type() const { return _type; }
    void SetType(UISpriteType type) { Change(_type, type); }
    UIFillDirection fillDirection() const { return _fillDirection; }
    void SetFillDirection(UIFillDirection direction) { Change(_fillDirection, direction); }
    float fillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount) { Change(_fillAmount, Mathf::Clamp01(amount)); }
    bool invert() const { return _invert; }
    void SetInvert(bool invert) { Change(_invert, invert); }
    bool fillCenter() const { return _fillCenter; }
    void SetFillCenter(bool fill) { Change(_fillCenter, fill); }
    UISpriteFlip flip() const { return _flip; }
    void SetFlip(UISpriteFlip flip) { Change(_flip, flip); }

    bool isGray() const { return _isGray; }
    void GrayScale(bool gray) { Change(_isGray, gray); }

    // The picture's own size in pixels (0 x 0 when it is missing).
    Vector2 naturalSize() const;
    // Simple and filled sprites take the picture's size; sliced ones keep theirs.
    void MakePixelPerfect() override;

    // Template fields: atlas, spriteName, spriteType ("Simple", "Sliced", "Filled"; "type" names the component),
    // fillDirection, fillAmount, invert, fillCenter, flip, isGray, pixelPerfect (true: take the natural size),
    // plus the widget's.
    void ReadFields(const Fields& fields) override;
    void OnFill(UIGeometry& geometry, Color tint) override;

private:
    template <class T>
    void Change(T& field, T value) {
        if (field == value) return;
        field = value;
        MarkGeometryChanged();
    }
    void FillFilled(UIGeometry& geometry, Rect rect, Vector2 uv0, Vector2 uv1, Color color, int texture) const;

    std::shared_ptr<const UIAtlas> _atlas;
    std::string _atlasName;
    std::string _spriteName;
    UISpriteType _type = UISpriteType::Simple;
    UIFillDirection _fillDirection = UIFillDirection::Radial360;
    float _fillAmount = 1;
    bool _invert = false;
    bool _fillCenter = true;
    UISpriteFlip _flip = UISpriteFlip::Nothing;
    bool _isGray = false;
    // The lookup of _spriteName in _atlas, made when first asked for.
    mutable const UISpriteData* _sprite = nullptr;
    mutable bool _spriteLooked = false;
};

}  // namespace engine
