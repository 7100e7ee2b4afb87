/*
 * Resolves a button's template handlers twice, at waking and again at each click. Awake stores the
 * owners found, in handler order, and OnClick falls back on them when the lookup at the click
 * finds nobody. ReadFields has to fill onClick before Awake for that fallback to match. The button
 * being handled is held in one reference shared by all buttons.
 */
#include "engine/ui/input/UIButton.h"

#include "engine/objects/Template.h"
#include "engine/system/Diagnostics.h"

namespace engine {

namespace {
Ref<UIButton> g_current;
}

int UIButton::AddOnClick(std::function<void()> callback) {
    int id = _nextCallback++;
    _callbacks.emplace_back(id, std::move(callback));
    return id;
}

void UIButton::RemoveOnClick(int id) {
    std::erase_if(_callbacks, [id](const auto& entry) { return entry.first == id; });
}

UIButton* UIButton::current() {
    return g_current.Get();
}

void UIButton::OnClick() {
    if (!_isEnabled || !isActiveAndEnabled()) return;
    Ref<UIButton> self(this);
    Ref<UIButton> previous = g_current;
    g_current = self;
    // Handlers may destroy the button or change its lists; work on copies and stop once it is gone.
    auto handlers = onClick;
    auto awoken = _awokenOwners;
    for (std::size_t i = 0; i < handlers.size(); ++i) {
        if (!self) break;
        const HandlerRef& handler = handlers[i];
        Component* owner = FindTemplateHandlerOwner(gameObject(), handler);
        // The two lists pair up by index; the bound check covers entries added to onClick after
        // Awake.
        if (!owner && i < awoken.size()) owner = awoken[i].Get();
        if (owner)
            owner->InvokeHandler(handler.method);
        else
            InvokeTemplateHandler(gameObject(), handler);  // reports the miss
    }
    auto callbacks = _callbacks;
    for (auto& [id, fn] : callbacks) {
        if (!self) break;
        if (fn) fn();
    }
    // Puts back the outer button when a handler of one click set off another.
    g_current = previous;
}

void UIButton::ReadFields(const Fields& fields) {
    if (fields.Has("onClick")) onClick = fields.Handlers("onClick");
    if (auto e = fields.Bool("isEnabled")) _isEnabled = *e;
}

void UIButton::Awake() {
    _awokenOwners.clear();
    for (const auto& handler : onClick) {
        Component* owner = FindTemplateHandlerOwner(gameObject(), handler);
        if (!owner)
            Diagnostics::ReportMissingBinding(gameObject().Path(), handler.target + ":" + handler.method, "handler");
        // A missing owner is stored as well, or later entries would pair with the wrong handler.
        _awokenOwners.emplace_back(owner);
    }
}

}  // namespace engine
