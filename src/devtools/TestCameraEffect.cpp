/*
 * Mixes grey into a finished draw list by a strength that debug buttons set. The buttons write
 * `intensity`; the next image pass copies it into the material made in Awake and recolours the
 * clear colour and the quads.
 */
#include "devtools/TestCameraEffect.h"

#include <algorithm>

#include "engine/objects/GameObject.h"

namespace devtools {

void TestCameraEffect::Awake() {
    if (sahder.empty()) sahder = kDefaultShader;
    material = GreyMaterial{sahder, 0};
    if (!gameObject().GetComponent<Buttons>()) gameObject().AddComponent<Buttons>()->owner = this;
}

void TestCameraEffect::OnRenderImage(engine::DrawList& image) {
    if (!material || intensity == 0) return;  // the picture passes unchanged
    material->bwBlend = intensity;
    // A setting of 50 gives blend 1 and -50 gives 0, while bwBlend keeps the raw number.
    const float blend = std::clamp(material->bwBlend, 0.f, 1.f);
    auto grey = [blend](engine::Color c) {
        // The weights add up to 1, so greys keep their brightness; pure red at blend 1 becomes
        // 0.299 in all three channels.
        const float luminance = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
        return engine::Color{c.r + (luminance - c.r) * blend, c.g + (luminance - c.g) * blend,
                             c.b + (luminance - c.b) * blend, c.a};
    };
    image.clear = grey(image.clear);
    for (auto& quad : image.quads) {
        quad.color = grey(quad.color);
        // Pictures have only the backend's grey form: from half the way on they take it.
        if (quad.texture >= 0 && blend >= 0.5f) quad.grey = true;
    }
}

void TestCameraEffect::Buttons::OnGUI() {
    if (!owner) return;
    if (DebugGui::Button({50, 150, 100, 80}, "intensity 0")) owner->intensity = 0;
    if (DebugGui::Button({50, 300, 100, 80}, "intensity -50")) owner->intensity = -50;
    if (DebugGui::Button({50, 450, 100, 80}, "intensity 50")) owner->intensity = 50;
}

}  // namespace devtools
