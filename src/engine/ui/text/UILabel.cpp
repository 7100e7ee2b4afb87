/*
 * Turns a label's text and settings into laid-out lines and then into textured quads. Setters that
 * affect line breaking or size mark the layout dirty, layout() rebuilds it on demand, and OnFill
 * places its glyphs inside the rectangle. Alignment and effects only shift or repeat quads, so
 * they mark the geometry and leave the layout alone. The font and glyph page used last are
 * remembered, and GeometryCurrent compares them with the present ones to tell whether the quads
 * still hold.
 */
#include "engine/ui/text/UILabel.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/objects/Fields.h"
#include "engine/ui/UIFieldReaders.h"
#include "engine/ui/text/UIFont.h"

namespace engine {

namespace {
using detail::ParseEnum;

// Rounds up to an even whole number, so half of it is whole too. The 0.001 absorbs float noise:
// 20.0005 gives 20, while 20.3 gives 21 and then 22.
int EvenCeil(float v) {
    int i = int(std::ceil(v - 0.001f));
    return i + (i & 1);
}

constexpr std::pair<std::string_view, UILabelOverflow> kOverflows[] = {
    {"ShrinkContent", UILabelOverflow::ShrinkContent},
    {"ClampContent", UILabelOverflow::ClampContent},
    {"ResizeFreely", UILabelOverflow::ResizeFreely},
    {"ResizeHeight", UILabelOverflow::ResizeHeight}};
constexpr std::pair<std::string_view, UITextAlignment> kAlignments[] = {{"Automatic", UITextAlignment::Automatic},
                                                                        {"Left", UITextAlignment::Left},
                                                                        {"Center", UITextAlignment::Center},
                                                                        {"Right", UITextAlignment::Right},
                                                                        {"Justified", UITextAlignment::Justified}};
constexpr std::pair<std::string_view, UILabelEffect> kEffects[] = {{"None", UILabelEffect::None},
                                                                   {"Shadow", UILabelEffect::Shadow},
                                                                   {"Outline", UILabelEffect::Outline},
                                                                   {"Outline8", UILabelEffect::Outline8}};
}  // namespace

void UILabel::Changed() {
    // Must be set before the layout() call below, which otherwise returns the old result.
    _dirty = true;
    MarkGeometryChanged();
    // A label that sizes itself is measured at once, so its width and height can be read right after a change.
    if (_overflow == UILabelOverflow::ResizeFreely || _overflow == UILabelOverflow::ResizeHeight) layout();
}

void UILabel::SetText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    Changed();
}

void UILabel::SetFont(std::string fontName) {
    if (fontName.empty()) fontName = std::string(UIFont::kDefaultName);
    if (fontName == _fontName) return;
    _fontName = std::move(fontName);
    // Without this font() would go on returning the font of the old name.
    _font.reset();
    Changed();
}

std::shared_ptr<UIFont> UILabel::font() const {
    // Fonts live for the whole run and keep their names, so the one found stays the one to use.
    if (!_font) _font = UIFont::Get(_fontName);
    return _font;
}

void UILabel::SetFontSize(int size) {
    size = std::clamp(size, 1, 512);
    if (size == _fontSize) return;
    _fontSize = size;
    Changed();
}

void UILabel::SetMaxPrintSize(int size) {
    size = std::clamp(size, 0, 512);
    if (size == _maxPrintSize) return;
    _maxPrintSize = size;
    Changed();
}

void UILabel::SetAlignment(UITextAlignment alignment) {
    if (alignment == _alignment) return;
    _alignment = alignment;
    MarkGeometryChanged();
}

void UILabel::SetOverflowMethod(UILabelOverflow overflow) {
    if (overflow == _overflow) return;
    _overflow = overflow;
    Changed();
}

void UILabel::SetMaxLineCount(int lines) {
    lines = std::max(lines, 0);
    if (lines == _maxLines) return;
    _maxLines = lines;
    Changed();
}

void UILabel::SetMultiLine(bool multiLine) {
    if (multiLine == _multiLine) return;
    _multiLine = multiLine;
    Changed();
}

void UILabel::SetSpacing(float x, float y) {
    if (x == _spacingX && y == _spacingY) return;
    _spacingX = x;
    _spacingY = y;
    Changed();
}

void UILabel::SetSupportEncoding(bool encoding) {
    if (encoding == _encoding) return;
    _encoding = encoding;
    Changed();
}

void UILabel::SetEffect(UILabelEffect effect, Color color, Vector2 distance) {
    _effect = effect;
    _effectColor = color;
    _effectDistance = distance;
    MarkGeometryChanged();
}

// Leaves the style's tint white, so glyphs carry only their markup colour. OnFill multiplies the
// label's tint in, and a change of tint needs no new layout.
TextStyle UILabel::Style(int size) const {
    TextStyle style;
    style.font = font();
    style.fontSize = size;
    style.spacingX = _spacingX;
    style.spacingY = _spacingY;
    style.encoding = _encoding;
    return style;
}

// Limits left at 0 are open: ResizeFreely gets neither width nor height, ResizeHeight only a
// width. A label that is not multi-line gets one line whatever _maxLines says.
TextRegion UILabel::Region() const {
    TextRegion region;
    region.maxLines = _multiLine ? _maxLines : 1;
    switch (_overflow) {
        case UILabelOverflow::ResizeFreely:
            break;
        case UILabelOverflow::ResizeHeight:
            region.width = float(_width);
            break;
        case UILabelOverflow::ShrinkContent:
        case UILabelOverflow::ClampContent:
            region.width = float(_width);
            region.height = float(_height);
            break;
    }
    return region;
}

void UILabel::Rebuild() {
    TextRegion region = Region();
    // The cap only lowers the size: fontSize 24 with a cap of 18 starts at 18, with a cap of 30 at
    // 24.
    const int largest = _maxPrintSize > 0 ? std::min(_fontSize, _maxPrintSize) : _fontSize;
    _layout = LayoutText(_text, Style(largest), region);
    if (_overflow == UILabelOverflow::ShrinkContent) {
        // Smaller sizes until it fits with every word whole: a word split over two lines reads as two words, so
        // a smaller print is better. Only when no size keeps the words whole does the largest size that fits
        // split them; the smallest one prints clamped if nothing fits at all.
        std::optional<TextLayout> split;
        // Say 20 is too big, 18 is the first size that fits but cuts a word, and 15 fits with
        // whole words: 18 is set aside and the loop stops at 15. If no size down to 1 keeps the
        // words whole, the 18 layout comes back after the loop.
        for (int size = largest - 1; (!_layout.fits || _layout.wordsCut) && size >= 1; --size) {
            if (_layout.fits && !split) split = std::move(_layout);
            _layout = LayoutText(_text, Style(size), region);
        }
        if (split && (!_layout.fits || _layout.wordsCut)) _layout = std::move(*split);
    }
    if (_overflow == UILabelOverflow::ResizeFreely) {
        _width = EvenCeil(_layout.printedSize.x);
        // Empty text measures 0 x 0, so the font size is the least height: an empty label of size
        // 15 becomes 16 high. The fields are written directly, without passing through
        // OnDimensionsChanged, which would mark the layout dirty.
        _height = EvenCeil(std::max(_layout.printedSize.y, float(_fontSize)));
    } else if (_overflow == UILabelOverflow::ResizeHeight) {
        _height = EvenCeil(std::max(_layout.printedSize.y, float(_fontSize)));
    }
}

bool UILabel::GeometryCurrent() const {
    const UIFont* f = font().get();
    if (_dirty || f != _layoutFont || f->version() != _layoutFontVersion) return false;
    auto page = GlyphCache::Page();
    return page && page->height == _filledPageHeight && GlyphCache::PageGeneration() == _filledPageGeneration;
}

const TextLayout& UILabel::layout() {
    const auto& f = font();
    // SetFaces does not notify labels, so a change of faces is found here by comparing versions.
    if (_dirty || f.get() != _layoutFont || f->version() != _layoutFontVersion) {
        _layoutFont = f.get();
        _layoutFontVersion = f->version();
        Rebuild();
        _dirty = false;
    }
    return _layout;
}

bool UILabel::Wrap(std::string_view text, std::string* finalText) {
    // The label's own box and line limit, whatever its overflow rule.
    TextRegion region = Region();
    // ResizeFreely leaves the region's width open, so the present width is put in for every
    // overflow rule. The text is laid out at the full _fontSize, without the cap or any shrinking,
    // and the label's own layout stays untouched.
    region.width = float(_width);
    TextLayout l = LayoutText(text, Style(_fontSize), region);
    if (finalText) *finalText = l.wrappedText;
    return l.fits;
}

void UILabel::MakePixelPerfect() {
    // Rebuild already writes the printed size into the rectangle of self-sizing labels, so
    // bringing the layout up to date is enough.
    layout();
}

UITextAlignment UILabel::AlignmentFor(UIPivot pivot) {
    // Relies on pivot values running row by row, three to a row: value 5 is column 2 (right) here
    // and row 1 (middle) in OnFill.
    switch (int(pivot) % 3) {
        case 0:
            return UITextAlignment::Left;
        case 2:
            return UITextAlignment::Right;
        default:
            return UITextAlignment::Center;
    }
}

void UILabel::OnFill(UIGeometry& geometry, Color tint) {
    const TextLayout& l = layout();
    auto page = GlyphCache::Page();
    // Noted after layout(), so a change it makes to the page is included, and before the early
    // returns, so a label without glyphs can count as current too.
    _filledPageHeight = page ? page->height : 0;
    _filledPageGeneration = GlyphCache::PageGeneration();
    if (l.glyphs.empty()) return;
    if (!page || page->width <= 0 || page->height <= 0) return;
    Rect r = localRect();
    UITextAlignment align = _alignment == UITextAlignment::Automatic ? AlignmentFor(_pivot) : _alignment;
    int row = int(_pivot) / 3;  // 0 top, 1 middle, 2 bottom
    float spare = r.height - l.printedSize.y;
    // Upper edge of the text block, with y pointing up. For a rectangle from -20 to 20 and text 30
    // high, spare is 10 and top is 20, 15 or 10 for the top, middle and bottom rows.
    float top = r.y + r.height - (row == 0 ? 0 : row == 1 ? std::round(spare / 2) : spare);

    struct Offset {
        Vector2 d;
        Color color;
    };
    std::vector<Offset> passes;
    Vector2 e = _effectDistance;
    // Multiplying by the tint's alpha makes the effect fade along with the label.
    Color ec{_effectColor.r, _effectColor.g, _effectColor.b, _effectColor.a * tint.a};
    // The y distance is negated because y points up: a positive distance drops the shadow to the
    // lower right.
    if (_effect == UILabelEffect::Shadow) passes.push_back({{e.x, -e.y}, ec});
    if (_effect == UILabelEffect::Outline || _effect == UILabelEffect::Outline8)
        for (Vector2 d : {Vector2{e.x, e.y}, Vector2{-e.x, e.y}, Vector2{e.x, -e.y}, Vector2{-e.x, -e.y}})
            passes.push_back({d, ec});
    if (_effect == UILabelEffect::Outline8)
        for (Vector2 d : {Vector2{e.x, 0}, Vector2{-e.x, 0}, Vector2{0, e.y}, Vector2{0, -e.y}})
            passes.push_back({d, ec});
    // The text itself must stay the last pass, since the loop below recognises it by its place at
    // the back.
    passes.push_back({{0, 0}, tint});

    float pw = float(page->width), ph = float(page->height);
    for (const auto& pass : passes) {
        bool main = &pass == &passes.back();
        for (const auto& g : l.glyphs) {
            auto rect = GlyphCache::PageRect(g.metrics, l.fontSize);
            // Skipping a glyph leaves no gap to correct, as the pens of the others are already
            // fixed in the layout.
            if (!rect) continue;
            float lw = l.lineWidths[size_t(g.line)];
            // Each line is aligned by its own width: a 41 wide line centred in 100 has 29.5 to its
            // left, rounded to 30. Justified falls through to 0, like Left.
            float dx = align == UITextAlignment::Right    ? r.width - lw
                       : align == UITextAlignment::Center ? std::round((r.width - lw) / 2)
                                                          : 0;
            float x0 = r.x + dx + g.pen.x + float(g.metrics.left) + pass.d.x;
            float y1 = top + g.pen.y + float(g.metrics.top) + pass.d.y;
            // Effect passes take only the alpha of the glyph's colour, so coloured markup still
            // gets a shadow or outline in the effect colour.
            Color c = main ? Color{g.color.r * tint.r, g.color.g * tint.g, g.color.b * tint.b, g.color.a * tint.a}
                           : Color{pass.color.r, pass.color.g, pass.color.b, pass.color.a * g.color.a};
            // Texture coordinates are fractions of the page size, so they depend on its height: y
            // 256 is 0.5 on a page 512 high but 0.25 on one of 1024.
            geometry.AddRect({x0, y1 - rect->height, rect->width, rect->height}, {rect->x / pw, rect->y / ph},
                             {(rect->x + rect->width) / pw, (rect->y + rect->height) / ph}, c, page->id);
        }
    }
}

void UILabel::ReadFields(const Fields& fields) {
    UIWidget::ReadFields(fields);
    if (auto t = fields.String("text")) SetText(*t);
    if (auto f = fields.String("font")) SetFont(*f);
    if (auto s = fields.Int("fontSize")) SetFontSize(*s);
    // Written without the setter, so nothing is marked here; the unconditional SetEffect call at
    // the end marks the geometry for it.
    _alignment = ParseEnum(fields.String("alignment"), kAlignments, _alignment);
    SetOverflowMethod(ParseEnum(fields.String("overflow"), kOverflows, _overflow));
    if (auto m = fields.Int("maxLineCount")) SetMaxLineCount(*m);
    if (auto m = fields.Bool("multiLine")) SetMultiLine(*m);
    SetSpacing(fields.Float("spacingX").value_or(_spacingX), fields.Float("spacingY").value_or(_spacingY));
    if (auto e = fields.Bool("supportEncoding")) SetSupportEncoding(*e);
    SetEffect(ParseEnum(fields.String("effectStyle"), kEffects, _effect),
              fields.ColorValue("effectColor").value_or(_effectColor),
              fields.Vec2("effectDistance").value_or(_effectDistance));
}

}  // namespace engine
