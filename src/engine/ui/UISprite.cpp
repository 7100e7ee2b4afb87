/*
 * Turns a named atlas entry into textured quads. OnFill finds the entry through GetAtlasSprite,
 * works out its texture rectangle and borders, mirrors them by swapping, and passes them on as one
 * quad, to FillFilled or to detail::FillSliced. Without a usable entry or texture it draws a
 * placeholder instead. The entry is cached, so a change of atlas or name has to reset
 * _spriteLooked as well as mark the geometry changed.
 */
#include "engine/ui/UISprite.h"

#include <algorithm>
#include <cmath>

#include "engine/objects/Fields.h"
#include "engine/ui/UIFieldReaders.h"
#include "engine/ui/UIPlaceholder.h"

namespace engine {

namespace {
using detail::ParseEnum;

// Maps a point of the local rectangle to its place in the texture. Local y points up and texture
// rows run down, so a point a quarter of the way up, with uvs from 0 to 1, gets v 0.75. Swapped
// uvs of a flipped sprite work unchanged, and a side of zero length counts as fraction 0 instead
// of dividing by it.
struct UvMap {
    Rect rect;
    Vector2 uv0, uv1;  // top-left, bottom-right
    Vector2 operator()(Vector2 p) const {
        float fx = rect.width > 0 ? (p.x - rect.x) / rect.width : 0;
        float fy = rect.height > 0 ? (p.y - rect.y) / rect.height : 0;
        return {uv0.x + fx * (uv1.x - uv0.x), uv1.y + fy * (uv0.y - uv1.y)};
    }
};

// Where a ray from c (inside or on the edge of r) leaves r.
Vector2 RayExit(Rect r, Vector2 c, float radians) {
    Vector2 d{std::cos(radians), std::sin(radians)};
    // Rounding can leave a tiny sideways part in a ray meant to run straight along an edge. With c
    // on that edge, the distance to it is 0, and without this margin the ray would end at c and
    // its triangle would vanish.
    constexpr float eps = 1e-6f;
    float t = 1e30f;
    // Of the sides the ray heads towards, the nearest one ends it.
    if (d.x > eps) t = std::min(t, (r.x + r.width - c.x) / d.x);
    if (d.x < -eps) t = std::min(t, (r.x - c.x) / d.x);
    if (d.y > eps) t = std::min(t, (r.y + r.height - c.y) / d.y);
    if (d.y < -eps) t = std::min(t, (r.y - c.y) / d.y);
    if (t > 1e29f) t = 0;
    return {c.x + d.x * t, c.y + d.y * t};
}

// The part of r swept by a ray about c from startDeg through sweepDeg (negative: clockwise), as triangles.
void FillSector(UIGeometry& g, const UvMap& map, Vector2 c, float startDeg, float sweepDeg, Color color, int texture) {
    Rect r = map.rect;
    float sign = sweepDeg < 0 ? -1.f : 1.f, span = std::abs(sweepDeg);
    // Angles along the sweep, counted from its start. The corners passed on the way are added, so
    // that both outer points of a triangle lie on one side of r and no corner is cut off.
    std::vector<float> steps{0, span};
    for (Vector2 corner : {Vector2{r.x, r.y}, Vector2{r.x + r.width, r.y}, Vector2{r.x + r.width, r.y + r.height},
                           Vector2{r.x, r.y + r.height}}) {
        Vector2 d = corner - c;
        // A centre that sits on a corner, as in Radial90, has no direction to it.
        if (d.Magnitude() < 1e-4f) continue;
        float a = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
        // The sign counts the angle in the direction of the sweep. Clockwise from 90 degrees about
        // the centre of a square, the corners at 45, -45, -135 and 135 come at 45, 135, 225 and
        // 315; half a turn thus has the steps 0, 45, 135 and 180 and gives three triangles.
        float t = std::fmod(sign * (a - startDeg), 360.f);
        if (t < 0) t += 360.f;
        // Corners practically at either end of the sweep would add a sliver with no visible area.
        if (t > 1e-3f && t < span - 1e-3f) steps.push_back(t);
    }
    std::sort(steps.begin(), steps.end());
    for (size_t i = 0; i + 1 < steps.size(); ++i) {
        Vector2 p = RayExit(r, c, (startDeg + sign * steps[i]) * Mathf::Deg2Rad);
        Vector2 q = RayExit(r, c, (startDeg + sign * steps[i + 1]) * Mathf::Deg2Rad);
        UIVertexQuad quad;
        // The last point is doubled, which makes a triangle out of a quad.
        Vector2 pts[4] = {c, p, q, q};
        for (int k = 0; k < 4; ++k) {
            quad.pos[k] = pts[k];
            quad.uv[k] = map(pts[k]);
        }
        quad.color = color;
        quad.texture = texture;
        g.quads.push_back(quad);
    }
}

// Tiled and Advanced have no drawing mode of their own: they are accepted as names and drawn
// stretched and sliced.
constexpr std::pair<std::string_view, UISpriteType> kTypes[] = {{"Simple", UISpriteType::Simple},
                                                                {"Sliced", UISpriteType::Sliced},
                                                                {"Filled", UISpriteType::Filled},
                                                                {"Tiled", UISpriteType::Simple},
                                                                {"Advanced", UISpriteType::Sliced}};
constexpr std::pair<std::string_view, UIFillDirection> kDirections[] = {{"Horizontal", UIFillDirection::Horizontal},
                                                                        {"Vertical", UIFillDirection::Vertical},
                                                                        {"Radial90", UIFillDirection::Radial90},
                                                                        {"Radial180", UIFillDirection::Radial180},
                                                                        {"Radial360", UIFillDirection::Radial360}};
constexpr std::pair<std::string_view, UISpriteFlip> kFlips[] = {{"Nothing", UISpriteFlip::Nothing},
                                                                {"Horizontally", UISpriteFlip::Horizontally},
                                                                {"Vertically", UISpriteFlip::Vertically},
                                                                {"Both", UISpriteFlip::Both}};
}  // namespace

void UISprite::SetAtlas(std::shared_ptr<const UIAtlas> atlas) {
    _atlas = std::move(atlas);
    _atlasName = _atlas ? _atlas->name() : std::string();
    // The cached entry points into the previous atlas and must not be used after it is let go.
    _spriteLooked = false;
    MarkGeometryChanged();
}

void UISprite::SetAtlas(std::string_view atlasPath) {
    _atlas = UIAtlas::Load(atlasPath);
    // Keeps the path whatever the load returns, so that the missing-picture message can name the
    // atlas.
    _atlasName = std::string(atlasPath);
    _spriteLooked = false;
    MarkGeometryChanged();
}

void UISprite::SetSpriteName(std::string name) {
    if (name == _spriteName) return;
    _spriteName = std::move(name);
    _spriteLooked = false;
    MarkGeometryChanged();
}

const UISpriteData* UISprite::GetAtlasSprite() const {
    // An atlas never changes once loaded, and this sprite holds on to it, so the entry stays valid.
    if (!_spriteLooked) {
        // A null result is remembered too, which is why a separate flag says whether the lookup
        // was made: a missing name is not searched for again on each fill.
        _sprite = _atlas ? _atlas->GetSprite(_spriteName) : nullptr;
        _spriteLooked = true;
    }
    return _sprite;
}

Vector2 UISprite::naturalSize() const {
    const UISpriteData* s = GetAtlasSprite();
    return s ? Vector2{float(s->width), float(s->height)} : Vector2{};
}

void UISprite::MakePixelPerfect() {
    const UISpriteData* s = GetAtlasSprite();
    if (!s || _type == UISpriteType::Sliced) return;
    SetDimensions(s->width, s->height);
}

void UISprite::FillFilled(UIGeometry& g, Rect rect, Vector2 uv0, Vector2 uv1, Color color, int texture) const {
    float f = _fillAmount;
    // Amounts this close to the ends count as empty or full. A full picture is a single quad, even
    // for the radial directions.
    if (f <= 0.001f) return;
    UvMap map{rect, uv0, uv1};
    if (f >= 0.999f) {
        g.AddRect(rect, uv0, uv1, color, texture);
        return;
    }
    Rect part = rect;
    switch (_fillDirection) {
        case UIFillDirection::Horizontal:
            part.width = rect.width * f;
            if (_invert) part.x = rect.x + rect.width - part.width;
            // Mapping the cut rectangle's own corners crops the picture instead of squeezing it.
            // At 0.25 of a width of 100 it shows 0..25 with the left quarter of the art; inverted,
            // 75..100 with the right quarter.
            g.AddRect(part, map({part.x, part.y + part.height}), map({part.x + part.width, part.y}), color, texture);
            return;
        case UIFillDirection::Vertical:
            part.height = rect.height * f;
            if (_invert) part.y = rect.y + rect.height - part.height;
            g.AddRect(part, map({part.x, part.y + part.height}), map({part.x + part.width, part.y}), color, texture);
            return;
        case UIFillDirection::Radial90:
            // Starts upright along the left edge and turns clockwise, so 0.5 stops at 45 degrees.
            // Inverted, it starts along the bottom edge and turns the other way.
            FillSector(g, map, {rect.x, rect.y}, _invert ? 0.f : 90.f, (_invert ? 90.f : -90.f) * f, color, texture);
            return;
        case UIFillDirection::Radial180:
            // Starts pointing left, so 0.25 sweeps from 180 to 135 degrees; inverted, it starts
            // pointing right.
            FillSector(g, map, {rect.x + rect.width / 2, rect.y}, _invert ? 0.f : 180.f, (_invert ? 180.f : -180.f) * f,
                       color, texture);
            return;
        case UIFillDirection::Radial360:
            // Both directions start at twelve o'clock; inverting changes just the sense of the
            // turn.
            FillSector(g, map, {rect.x + rect.width / 2, rect.y + rect.height / 2}, 90.f,
                       (_invert ? 360.f : -360.f) * f, color, texture);
            return;
    }
}

void UISprite::OnFill(UIGeometry& g, Color tint) {
    // Set before the early return, so a placeholder carries the flag as well.
    g.grey = _isGray;
    Rect rect = localRect();
    const UISpriteData* s = GetAtlasSprite();
    const Texture* texture = _atlas && _atlas->texture() ? _atlas->texture().get() : nullptr;
    // The size tests also protect the divisions by tw and th below.
    if (!s || !texture || texture->width <= 0 || texture->height <= 0) {
        std::string where = _atlasName.empty() ? std::string("no atlas") : "atlas " + _atlasName;
        // The key joins atlas and name, so one name missing from two atlases is reported for each.
        // The object's path is not part of it: of several sprites lacking the same picture, the
        // message shows the first one's path.
        detail::ReportMissingPicture(_atlasName + "\n" + _spriteName, "sprite '" + _spriteName + "' is not in " +
                                                                          where + "; drawing a placeholder (" +
                                                                          gameObject().Path() + ")");
        detail::FillPlaceholder(g, rect, tint, _spriteName);
        return;
    }
    float tw = float(texture->width), th = float(texture->height);
    Vector2 uv0{float(s->x) / tw, float(s->y) / th}, uv1{float(s->x + s->width) / tw, float(s->y + s->height) / th};
    float insets[4] = {float(s->borderLeft), float(s->borderBottom), float(s->borderRight), float(s->borderTop)};
    if (_flip == UISpriteFlip::Horizontally || _flip == UISpriteFlip::Both) {
        std::swap(uv0.x, uv1.x);
        // The borders trade places with the art: what was the left border is now drawn on the
        // right.
        std::swap(insets[0], insets[2]);
    }
    if (_flip == UISpriteFlip::Vertically || _flip == UISpriteFlip::Both) {
        std::swap(uv0.y, uv1.y);
        std::swap(insets[1], insets[3]);
    }
    switch (_type) {
        case UISpriteType::Simple:
            g.AddRect(rect, uv0, uv1, tint, texture->id);
            return;
        case UISpriteType::Filled:
            FillFilled(g, rect, uv0, uv1, tint, texture->id);
            return;
        case UISpriteType::Sliced: {
            // Texture units per sprite pixel, negative when flipped. A 40 wide sprite with u
            // running from 0.25 back to 0.05 has sx -0.005, so a border of 8 becomes -0.04 and
            // FillSliced's first cut falls at 0.21, inside the picture. The floor of 1 avoids
            // dividing by an empty size.
            float sx = (uv1.x - uv0.x) / std::max(float(s->width), 1.f);
            float sy = (uv1.y - uv0.y) / std::max(float(s->height), 1.f);
            float uvInsets[4] = {insets[0] * sx, insets[1] * sy, insets[2] * sx, insets[3] * sy};
            detail::FillSliced(g, rect, uv0, uv1, insets, uvInsets, _fillCenter, tint, texture->id);
            return;
        }
    }
}

void UISprite::ReadFields(const Fields& fields) {
    UIWidget::ReadFields(fields);
    if (auto a = fields.String("atlas")) SetAtlas(std::string_view(*a));
    if (auto n = fields.String("spriteName")) SetSpriteName(*n);
    _type = ParseEnum(fields.String("spriteType"), kTypes, _type);
    _fillDirection = ParseEnum(fields.String("fillDirection"), kDirections, _fillDirection);
    if (auto f = fields.Float("fillAmount")) SetFillAmount(*f);
    if (auto i = fields.Bool("invert")) _invert = *i;
    if (auto c = fields.Bool("fillCenter")) _fillCenter = *c;
    _flip = ParseEnum(fields.String("flip"), kFlips, _flip);
    if (auto gray = fields.Bool("isGray")) _isGray = *gray;
    // Has to come last: it needs the atlas and name for the size, and the type, since sliced
    // sprites keep their dimensions.
    if (fields.Bool("pixelPerfect").value_or(false)) MakePixelPerfect();
}

}  // namespace engine
