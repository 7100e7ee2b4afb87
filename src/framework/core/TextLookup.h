#pragma once
#include <functional>
#include <string>
#include <string_view>

// Resolves text keys ("btn_confirm") into the current language for framework widgets. The framework cannot reach
// the game-data tables, so the data room registers its lookup at start-up. Until it does, a key answers itself,
// which keeps an unlocalised build readable instead of blank.
class TextLookup {
public:
    using Function = std::function<std::string(std::string_view key)>;

    // Null goes back to answering the key itself.
    static void Set(Function lookup);
    static bool IsSet();
    static std::string Get(std::string_view key);
};
