#pragma once
#include <string>
#include <string_view>

namespace engine {
class Component;
class UISprite;
}  // namespace engine

// Small helpers the settings popups share.
namespace settings_text {

// The game text of a key, or the key itself without the game tables.
std::string Text(std::string_view key);
// The one-button box titled "notice" with the text of that key; its OK only closes it.
void Notice(std::string_view key);
// Shows or hides a component's object; null is ignored.
void Show(engine::Component* component, bool on);

}  // namespace settings_text
