#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/objects/Component.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/system/Math.h"

namespace engine {
class UILabel;
class UISprite;
}  // namespace engine
class StageManager;
struct UserItemData;
struct UserOptionData;

// Small reads and writes the shop's screens share; each does nothing with a missing part.
namespace shop_ui {

engine::Transform* Child(engine::Transform* root, std::string_view path);
void Show(engine::Transform* t, bool on);
void Show(engine::GameObject* o, bool on);
bool Shown(engine::Transform* t);
engine::UILabel* Label(engine::Transform* root, std::string_view path);
engine::UISprite* Sprite(engine::Transform* root, std::string_view path);
void SetText(engine::Transform* root, std::string_view path, const std::string& text);
// Whether the object's collider takes taps.
void SetTouchable(engine::Transform* t, bool on);
void SetColor(engine::Transform* t, engine::Color color);

constexpr engine::Color Rgba(float r, float g, float b, float a = 1) {
    return {r, g, b, a};
}

// The player's records; null before they load.
UserItemData* Items();
UserOptionData* Options();

// The match controller, and whether a match (or its result) is on the table rather than the lobby.
StageManager* Stage();
bool InMatch();
bool OnResult();

// "notice" boxes of one or two buttons; onOk runs after the box is popped.
void MessageOk(const std::string& text, std::function<void()> onOk = {});
void MessageOkCancel(const std::string& text, std::function<void()> onOk);

}  // namespace shop_ui
