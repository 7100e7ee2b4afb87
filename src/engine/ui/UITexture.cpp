/*
 * Fills one quad with the texture, or a placeholder while there are no pixels to show. Setters
 * drop the kept quads, so the next Geometry call runs OnFill again. OnFill records which of the
 * two it drew, and GeometryCurrent compares that record to notice pixels arriving later.
 */
#include "engine/ui/UITexture.h"

#include <cmath>

#include "engine/objects/Fields.h"
#include "engine/ui/UIFieldReaders.h"
#include "engine/ui/UIPlaceholder.h"

namespace engine {

void UITexture::SetTexture(std::shared_ptr<const Texture> texture) {
    _texture = std::move(texture);
    _path = _texture ? _texture->name : std::string();
    MarkGeometryChanged();
}

void UITexture::SetTexture(std::string_view path) {
    _texture = TextureCache::Load(path);
    // Kept even when the load yields no texture, so the missing-picture report can name the path.
    _path = std::string(path);
    MarkGeometryChanged();
}

void UITexture::MakePixelPerfect() {
    if (!_texture) return;
    SetDimensions(int(std::round(float(_texture->width) * std::abs(_uvRect.width))),
                  int(std::round(float(_texture->height) * std::abs(_uvRect.height))));
}

void UITexture::OnFill(UIGeometry& g, Color tint) {
    g.grey = _isGray;
    Rect rect = localRect();
    _filledWithPixels = HasPixels();
    if (!_filledWithPixels) {
        detail::ReportMissingPicture(
            "texture\n" + _path,
            "texture '" + _path + "' is missing; drawing a placeholder (" + gameObject().Path() + ")");
        detail::FillPlaceholder(g, rect, tint, _path);
        return;
    }
    // uvRect counts from the bottom; quads count texture rows from the top.
    Vector2 uv0{_uvRect.x, 1 - (_uvRect.y + _uvRect.height)}, uv1{_uvRect.x + _uvRect.width, 1 - _uvRect.y};
    // A uvRect of (0, 0.5, 1, 0.5), the upper half, gives v from 0 to 0.5 here.
    g.AddRect(rect, uv0, uv1, tint, _texture->id);
}

void UITexture::ReadFields(const Fields& fields) {
    UIWidget::ReadFields(fields);
    if (auto p = fields.String("texture")) SetTexture(std::string_view(*p));
    if (auto r = detail::ReadFloat4(fields, "uvRect")) _uvRect = {(*r)[0], (*r)[1], (*r)[2], (*r)[3]};
    if (auto gray = fields.Bool("isGray")) _isGray = *gray;
    // Comes last because it measures with the texture and uvRect read above; with a texture
    // present, its size replaces the one the base class read.
    if (fields.Bool("pixelPerfect").value_or(false)) MakePixelPerfect();
}

}  // namespace engine
