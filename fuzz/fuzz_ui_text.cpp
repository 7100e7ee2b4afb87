// Label texts and atlas files come from tables, remote configuration and shipped files; whatever they hold, the
// text layout keeps to its region and the atlas reader answers an atlas or nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/system/Log.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/text/TextLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::SetQuiet(true);
    if (size < 3) return 0;
    std::string_view text(reinterpret_cast<const char*>(data + 3), size - 3);
    if (data[0] & 1) {
        if (auto atlas = engine::UIAtlas::Parse(text, "fuzz"))
            for (const auto& name : atlas->GetListOfSprites())
                if (!atlas->GetSprite(name)) abort();
        return 0;
    }
    engine::TextStyle style;
    style.fontSize = 1 + data[1] % 64;
    style.encoding = data[0] & 2;
    engine::TextRegion region{float(data[2] % 128) * 4, float(data[1] / 4) * 4, data[0] >> 5};
    auto layout = engine::LayoutText(text, style, region);
    if (region.maxLines > 0 && layout.lineCount() > region.maxLines) abort();
    for (const auto& g : layout.glyphs)
        if (g.line < 0 || g.line >= layout.lineCount()) abort();
    for (size_t i = 0; i < text.size(); ++i)
        if (i + engine::MarkupLength(text, i) > text.size()) abort();
    engine::StripMarkup(text);
    return 0;
}
