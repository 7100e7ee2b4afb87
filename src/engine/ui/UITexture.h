#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/Texture.h"
#include "engine/ui/UIWidget.h"

namespace engine {

// A whole texture (or a part of it by uvRect) stretched over the rectangle. A missing texture draws a placeholder.
class UITexture : public UIWidget {
public:
    const std::shared_ptr<const Texture>& mainTexture() const { return _texture; }
    void SetTexture(std::shared_ptr<const Texture> texture);
    // By resource path with the extension ("Tower/floor_3.png").
    void SetTexture(std::string_view path);
    const std::string& texturePath() const { return _path; }
    // Fractions of the texture, origin bottom-left: (0, 0, 1, 1) is the whole of it.
    Rect uvRect() const { return _uvRect; }
    void SetUvRect(Rect uv) {
        _uvRect = uv;
        MarkGeometryChanged();
    }
    bool isGray() const { return _isGray; }
    void GrayScale(bool gray) {
        _isGray = gray;
        MarkGeometryChanged();
    }

    // Takes the texture's size in pixels (of the uvRect part).
    void MakePixelPerfect() override;

    // Template fields: texture (path), uvRect [x, y, w, h], isGray, pixelPerfect, plus the widget's.
    void ReadFields(const Fields& fields) override;
    void OnFill(UIGeometry& geometry, Color tint) override;

protected:
    // A texture made at run time may get its pixels after the first frame that showed its placeholder.
    bool GeometryCurrent() const override { return HasPixels() == _filledWithPixels; }

private:
    bool HasPixels() const { return _texture && _texture->width > 0 && _texture->height > 0; }

    bool _filledWithPixels = false;
    std::shared_ptr<const Texture> _texture;
    std::string _path;
    Rect _uvRect{0, 0, 1, 1};
    bool _isGray = false;
};

}  // namespace engine
