#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/ui/UIInput.h"

namespace engine {
class UIWidget;
}

// Press feedback: the target's widget colour tweens to a darker (or more transparent) colour while pressed.
class ZQVButtonColor : public engine::Component, public engine::IPointerHandler {
public:
    enum class ColorMode { ColorRGB = 0, ColorAlpha = 1 };

    float duration = 0.15f;
    float to = 0.85f;
    engine::Ref<engine::GameObject> tweenTarget;

    ColorMode colorMode() const { return _colorMode; }
    void SetColorMode(ColorMode mode);
    engine::Color defaultColor() const { return _defaultColor; }
    engine::Color pressColor() const { return _pressColor; }
    // Stores the default, derives the press colour and shows the default at once.
    void SetDefaultColor(engine::Color color);
    void SetCurrentDefaultColor();
    void UpdateColor(engine::Color color, bool instant);

    void OnPress(bool pressed) override;
    // Template fields: duration, to, color_mode ("ColorRGB" | "ColorAlpha" or 0 | 1).
    void ReadFields(const engine::Fields& fields) override;
    void Awake() override;

private:
    engine::UIWidget* TargetWidget() const;
    void DerivePressColor();
    ColorMode _colorMode = ColorMode::ColorRGB;
    engine::Color _defaultColor = engine::Color::White();
    engine::Color _pressColor = engine::Color::White();
};

// Holds its widget at a fixed alpha (other code may fade the widget; this one wins every frame).
class UIWidgetAlpha : public engine::Component {
public:
    float alpha = 1;
    engine::Ref<engine::UIWidget> widget;

    void ReadFields(const engine::Fields& fields) override;
    void OnEnable() override;
    void Update() override;

private:
    void Apply();
};
