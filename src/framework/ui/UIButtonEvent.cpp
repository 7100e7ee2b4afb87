#include "framework/ui/UIButtonEvent.h"

#include <algorithm>

#include "engine/objects/GameObject.h"
#include "framework/sound/SoundManager.h"

UIButtonEvent* UIButtonEvent::Get(engine::GameObject* go) {
    if (!go) return nullptr;
    if (auto* existing = go->GetComponent<UIButtonEvent>()) return existing;
    return go->AddComponent<UIButtonEvent>();
}

UIButtonEvent::Entry UIButtonEvent::AddClickEvent(std::function<void()> callback, bool oneShot) {
    if (!callback) return nullptr;
    auto entry = std::make_shared<ClickEntry>(ClickEntry{std::move(callback), oneShot});
    onClickEvent.push_back(entry);
    return entry;
}

void UIButtonEvent::RemoveClickEvent(const Entry& entry) {
    std::erase(onClickEvent, entry);
}

void UIButtonEvent::PlaySoundClick() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClick();
}

void UIButtonEvent::OnClick() {
    // Handlers may destroy this object or change the list: work on a copy and keep the object's life in view.
    engine::Ref<UIButtonEvent> self(this);
    if (onClick) {
        auto call = onClick;
        call();
        if (!self) return;
    }
    const std::vector<Entry> snapshot = onClickEvent;
    for (const Entry& entry : snapshot) {
        if (!self) return;
        // An entry removed by an earlier handler of this click no longer runs.
        if (std::find(onClickEvent.begin(), onClickEvent.end(), entry) == onClickEvent.end()) continue;
        if (entry->oneShot) RemoveClickEvent(entry);
        if (entry->callback) entry->callback();
    }
}

void UIButtonEvent::OnPress(bool pressed) {
    if (onPress) onPress(pressed);
}

void UIButtonEvent::OnDrag(engine::Vector2 delta) {
    if (onDrag) onDrag(delta);
}
