#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/UIWidget.h"
#include "engine/ui/text/TextLayout.h"
#include "engine/ui/text/UIFont.h"

namespace engine {

enum class UILabelOverflow {
    ShrinkContent,  // wraps to the width and prints smaller until the text fits the rectangle
    ClampContent,   // wraps to the width and drops the lines that do not fit
    ResizeFreely,   // never wraps; the rectangle takes the printed size
    ResizeHeight,   // wraps to the width; the height takes the printed height
};

enum class UITextAlignment { Automatic, Left, Center, Right, Justified };

enum class UILabelEffect { None, Shadow, Outline, Outline8 };

// Text in an interface font. Colour markup "[rrggbb]...[-]" tints parts of it (the label's colour multiplies
// over everything). Automatic alignment follows the pivot (left, centre or right column); the text block sits at
// the top, middle or bottom of the rectangle as the pivot's row says. Justified prints as Left.
class UILabel : public UIWidget {
public:
    const std::string& text() const { return _text; }
    void SetText(std::string text);
    const std::string& fontName() const { return _fontName; }
    void SetFont(std::string fontName);
    std::shared_ptr<UIFont> font() const;
    int fontSize() const { return _fontSize; }
    void SetFontSize(int size);
    // The largest size the text prints at, below fontSize when labels that read together print alike (0: no
    // limit). fontSize stays the size the label is designed for.
    int maxPrintSize() const { return _maxPrintSize; }
    void SetMaxPrintSize(int size);
    UITextAlignment alignment() const { return _alignment; }
    void SetAlignment(UITextAlignment alignment);
    UILabelOverflow overflowMethod() const { return _overflow; }
    void SetOverflowMethod(UILabelOverflow overflow);
    // 0: no limit. A label that is not multi-line prints one line.
    int maxLineCount() const { return _maxLines; }
    void SetMaxLineCount(int lines);
    bool multiLine() const { return _multiLine; }
    void SetMultiLine(bool multiLine);
    float spacingX() const { return _spacingX; }
    float spacingY() const { return _spacingY; }
    void SetSpacing(float x, float y);
    bool supportEncoding() const { return _encoding; }
    void SetSupportEncoding(bool encoding);
    UILabelEffect effectStyle() const { return _effect; }
    Color effectColor() const { return _effectColor; }
    Vector2 effectDistance() const { return _effectDistance; }
    void SetEffect(UILabelEffect effect, Color color = Color::Black(), Vector2 distance = {1, 1});

    // The layout of the present text (made when asked, so a label can be measured right after SetText).
    const TextLayout& layout();
    // Size of the printed text in interface pixels.
    Vector2 printedSize() { return layout().printedSize; }
    int lineCount() { return layout().lineCount(); }
    // The size the text printed at: below fontSize when ShrinkContent had to shrink it.
    int finalFontSize() { return layout().fontSize; }
    // The printed text, markup removed, with line breaks where the lines broke.
    const std::string& processedText() { return layout().wrappedText; }
    // Wraps other text with this label's settings (font, size, width, height, line limit): finalText gets the
    // lines that fit; answers whether all of it fitted.
    bool Wrap(std::string_view text, std::string* finalText);

    // ResizeFreely and ResizeHeight labels take their printed size; others keep theirs.
    void MakePixelPerfect() override;

    // Template fields: text, font, fontSize, alignment, overflow, maxLineCount, multiLine, spacingX, spacingY,
    // supportEncoding, effectStyle, effectColor, effectDistance, plus the widget's.
    void ReadFields(const Fields& fields) override;
    void OnFill(UIGeometry& geometry, Color tint) override;

    // The horizontal alignment Automatic resolves to for a pivot.
    static UITextAlignment AlignmentFor(UIPivot pivot);

protected:
    void OnDimensionsChanged() override { _dirty = true; }
    // The quads map onto the glyph page as it was: a page grown or wiped since needs them anew.
    bool GeometryCurrent() const override;

private:
    TextStyle Style(int size) const;
    TextRegion Region() const;
    void Rebuild();
    void Changed();

    std::string _text;
    std::string _fontName{UIFont::kDefaultName};
    int _fontSize = 16;
    int _maxPrintSize = 0;
    UITextAlignment _alignment = UITextAlignment::Automatic;
    UILabelOverflow _overflow = UILabelOverflow::ShrinkContent;
    int _maxLines = 0;
    bool _multiLine = true;
    float _spacingX = 0, _spacingY = 0;
    bool _encoding = true;
    UILabelEffect _effect = UILabelEffect::None;
    Color _effectColor = Color::Black();
    Vector2 _effectDistance{1, 1};

    TextLayout _layout;
    mutable std::shared_ptr<UIFont> _font;  // _fontName's font, looked up once
    int _filledPageHeight = 0;
    uint64_t _filledPageGeneration = 0;
    bool _dirty = true;
    const UIFont* _layoutFont = nullptr;
    uint64_t _layoutFontVersion = 0;
};

}  // namespace engine
