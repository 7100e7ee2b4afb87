/*
 * Wraps text, visibility and position calls so that the result screen can pass objects its
 * template may lack: a null target is skipped.
 */
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "data/tables/DataManager.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/text/UILabel.h"
#include "framework/core/Culture.h"

// Small label and object helpers of the result screen's files.
namespace result_ui {

// Without a DataManager the key itself is shown in place of its text.
inline std::string Text(std::string_view key) {
    DataManager* data = DataManager::Existing();
    return data ? data->GetGameText(key) : std::string(key);
}

inline void SetText(engine::UILabel* label, std::string text) {
    if (label) label->SetText(std::move(text));
}

// "{0:N0}" in the player's culture.
inline void SetNumber(engine::UILabel* label, int64_t value) {
    SetText(label, Format::Number(value));
}

inline void SetActive(engine::GameObject* object, bool on) {
    if (object) object->SetActive(on);
}

// The position is relative to the object's parent, not to the screen.
inline void SetLocal(engine::GameObject* object, engine::Vector3 pos) {
    if (object) object->transform().SetLocalPosition(pos);
}

}  // namespace result_ui
