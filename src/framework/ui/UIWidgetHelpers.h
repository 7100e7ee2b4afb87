#pragma once
#include <string>

#include "engine/objects/Component.h"
#include "engine/objects/Ref.h"
#include "engine/system/Math.h"
#include "engine/ui/input/UIInput.h"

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

// Keeps what an object draws (the sprites of a particle burst inside the interface, say) just in front of, just
// behind, or level with a target widget, as that widget's depth changes. The toolkit draws a panel's widgets by
// depth, so the target's depth is its place in the drawing order, and the widgets under this object get
// renderQ + addRenderQ; the target is looked at only once it has drawn.
class UIWidgetRenderQ : public engine::Component {
public:
    enum class Type { Front = 0, Back = 1, Equal = 2 };
    static constexpr int kUnset = 3000;

    // The depth last taken from the target (kUnset until the target has drawn since this was enabled).
    int renderQ = kUnset;
    int addRenderQ = 0;
    engine::Ref<engine::UIWidget> targetWidget;
    Type type = Type::Front;

    // Template fields: addRenderQ, type ("Front", "Back", "Equal" or 0..2), targetWidget (path relative to this
    // object).
    void ReadFields(const engine::Fields& fields) override;
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    void Follow();
    std::string _targetPath;
};
