#pragma once
#include <optional>
#include <string>

#include "devtools/DebugGui.h"

namespace devtools {

// The grey-scale shader's one parameter, as a material made from it holds it.
struct GreyMaterial {
    std::string shader;
    float bwBlend = 0;
};

// Turns the camera's picture towards grey by `intensity`, with three buttons to set it. The blend is the share of
// grey mixed in: values past 1 are held at fully grey and values below 0 at the picture unchanged, so that no
// setting can push a colour out of range.
class TestCameraEffect : public CameraPostProcess {
public:
    static constexpr const char* kDefaultShader = "Hidden/BWDiffuse";

    void Awake() override;
    void OnRenderImage(engine::DrawList& image) override;

    float intensity = 0;
    std::string sahder;
    std::optional<GreyMaterial> material;

private:
    // The buttons draw with the debug layer, over the finished picture.
    class Buttons : public DebugGuiBehaviour {
    public:
        TestCameraEffect* owner = nullptr;
        void OnGUI() override;
    };
    friend class Buttons;
};

}  // namespace devtools
