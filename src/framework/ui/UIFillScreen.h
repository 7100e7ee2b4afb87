#pragma once
#include "engine/objects/Component.h"

// Keeps the widget on its object the size of the screen its interface root shows, so a dimming sprite or a touch
// blocker covers the whole window at any aspect, without drawing far past its edges.
class UIFillScreen : public engine::Component {
public:
    // Interface pixels added on every side.
    int margin = 0;

    void Fit();

    // Template fields: margin.
    void ReadFields(const engine::Fields& fields) override;
    void Awake() override { Fit(); }
    void LateUpdate() override { Fit(); }
};
