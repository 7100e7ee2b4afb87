/*
 * Three independent components that drive a widget's colour, alpha or depth. ZQVButtonColor
 * derives a press colour from a default colour and tweens between the two in OnPress.
 * UIWidgetAlpha writes its alpha in OnEnable and again in each Update. UIWidgetRenderQ reads a
 * target's depth in LateUpdate and passes it on to the widgets under its own object.
 */
#include "framework/ui/UIWidgetHelpers.h"

#include <vector>

#include "engine/motion/Tween.h"
#include "engine/objects/Fields.h"
#include "engine/ui/UIEnumField.h"
#include "engine/ui/UIWidget.h"

engine::UIWidget* ZQVButtonColor::TargetWidget() const {
    engine::GameObject* go = tweenTarget.Get();
    return go ? go->GetComponent<engine::UIWidget>() : nullptr;
}

void ZQVButtonColor::DerivePressColor() {
    // Starts from the default each time, so repeated calls do not darken further. With to at 0.85,
    // a red of 1 becomes 0.85; in alpha mode only the alpha shrinks.
    _pressColor = _defaultColor;
    if (_colorMode == ColorMode::ColorRGB) {
        _pressColor.r *= to;
        _pressColor.g *= to;
        _pressColor.b *= to;
    } else {
        _pressColor.a *= to;
    }
}

// Changes only what the next press shows; the colour on the widget now is left alone.
void ZQVButtonColor::SetColorMode(ColorMode mode) {
    _colorMode = mode;
    DerivePressColor();
}

void ZQVButtonColor::SetDefaultColor(engine::Color color) {
    _defaultColor = color;
    DerivePressColor();
    UpdateColor(_defaultColor, true);
}

void ZQVButtonColor::SetCurrentDefaultColor() {
    // Objects without a widget have nothing to tint here; they keep white.
    if (engine::UIWidget* w = TargetWidget()) SetDefaultColor(w->color());
}

void ZQVButtonColor::UpdateColor(engine::Color color, bool instant) {
    engine::UIWidget* w = TargetWidget();
    if (!w) return;
    // A tween still running from the last press or release would go on writing over the new
    // colour.
    engine::Tweens::KillTweensOf(w);
    if (instant || duration <= 0) {
        w->SetColor(color);
        return;
    }
    // Press feedback must show while the game is paused (time scale 0) under a popup.
    engine::Tweens::ColorTo(w, color, duration).SetUnscaledTime();
}

void ZQVButtonColor::OnPress(bool pressed) {
    UpdateColor(pressed ? _pressColor : _defaultColor, false);
}

void ZQVButtonColor::ReadFields(const engine::Fields& fields) {
    duration = fields.Float("duration").value_or(duration);
    to = fields.Float("to").value_or(to);
    // A name is tried before a number. Any name but "ColorAlpha" and any number but 1 mean
    // ColorRGB; a missing field keeps the mode. The press colour is not derived here but in
    // SetDefaultColor, which Awake reaches when the target has a widget.
    if (auto mode = fields.String("color_mode"))
        _colorMode = *mode == "ColorAlpha" ? ColorMode::ColorAlpha : ColorMode::ColorRGB;
    else if (auto n = fields.Int("color_mode"))
        _colorMode = *n == 1 ? ColorMode::ColorAlpha : ColorMode::ColorRGB;
}

void ZQVButtonColor::Awake() {
    if (!tweenTarget) tweenTarget = &gameObject();
    SetCurrentDefaultColor();
}

void UIWidgetAlpha::ReadFields(const engine::Fields& fields) {
    alpha = fields.Float("alpha").value_or(alpha);
}

void UIWidgetAlpha::Apply() {
    if (!widget) widget = GetComponent<engine::UIWidget>();
    if (engine::UIWidget* w = widget.Get()) w->SetAlpha(alpha);
}

void UIWidgetAlpha::OnEnable() {
    Apply();
}

void UIWidgetAlpha::Update() {
    Apply();
}

// ---- UIWidgetRenderQ ----

void UIWidgetRenderQ::ReadFields(const engine::Fields& fields) {
    addRenderQ = fields.Int("addRenderQ").value_or(addRenderQ);
    type = engine::detail::ReadEnum(fields, "type", {"Front", "Back", "Equal"}, type);
    if (auto path = fields.String("targetWidget")) _targetPath = *path;
}

void UIWidgetRenderQ::Awake() {
    // A target assigned beforehand wins over the path.
    if (!_targetPath.empty() && !targetWidget) targetWidget = Bind<engine::UIWidget>(_targetPath);
}

void UIWidgetRenderQ::OnEnable() {
    // Drops the depth taken before the object was switched off; Follow takes it anew once the
    // target has drawn.
    renderQ = kUnset;
    Follow();
}

void UIWidgetRenderQ::LateUpdate() {
    Follow();
}

void UIWidgetRenderQ::Follow() {
    engine::UIWidget* target = targetWidget.Get();
    // Without a draw of the target there is nothing to follow yet.
    if (!target || !target->isActiveAndEnabled() || target->renderOrder() < 0) return;
    // For a target at depth 10, Front gives 11, Back 9 and Equal 10; an addRenderQ of 2 then puts
    // the own widgets at 13, 11 or 12.
    const int step = type == Type::Front ? 1 : type == Type::Back ? -1 : 0;
    const int wanted = target->depth() + step;
    if (wanted != renderQ) renderQ = wanted;
    // Every frame: a burst makes its sprites when it first plays, and they must take their place at once.
    std::vector<engine::UIWidget*> own;
    gameObject().GetComponentsInChildren<engine::UIWidget>(own, true);
    // The target may itself lie under this object. Moving it too would shift the depth being
    // followed, which would then climb or sink every frame.
    for (engine::UIWidget* w : own)
        if (w != target && w->depth() != renderQ + addRenderQ) w->SetDepth(renderQ + addRenderQ);
}
