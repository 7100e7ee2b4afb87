#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/system/Math.h"
#include "engine/ui/input/UIInput.h"

// Forwards the toolkit's click, press and drag on an object to callbacks that screens bind in code:
// UIButtonEvent::Get(child)->onClick = ...
class UIButtonEvent : public engine::Component, public engine::IPointerHandler {
public:
    // One click handler. A one-shot handler is removed before its first call, so it runs once even when the
    // handler itself clicks again.
    struct ClickEntry {
        std::function<void()> callback;
        bool oneShot = false;
    };
    using Entry = std::shared_ptr<ClickEntry>;

    std::vector<Entry> onClickEvent;
    std::function<void()> onClick;
    std::function<void(bool)> onPress;
    std::function<void(engine::Vector2)> onDrag;

    // The object's UIButtonEvent, added when it has none; null for a null object.
    static UIButtonEvent* Get(engine::GameObject* go);
    static UIButtonEvent* Get(engine::GameObject& go) { return Get(&go); }

    // Handlers run in the order added. Answers the entry (null for an empty callback).
    Entry AddClickEvent(std::function<void()> callback, bool oneShot = false);
    void RemoveClickEvent(const Entry& entry);

    void PlaySoundClick();
    void OnClickBtnSound() {}

    void OnClick() override;
    void OnPress(bool pressed) override;
    void OnDrag(engine::Vector2 delta) override;
};
