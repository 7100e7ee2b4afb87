#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "devtools/DebugGui.h"
#include "engine/timing/FrameTask.h"

namespace engine {
struct Texture;
}

namespace devtools {

// A developer's capture button beside the test bench: it sets the bench's capture camera up
// (TestArdovinScript::TestCapture) and, at the end of the frame, takes a renderx x rendery picture of the interface
// as that camera sees it, kept in `picture` and written as "TestCapture.png" to the persistent data folder (kept in
// memory only when there is none).
class TestCapture : public DebugGuiBehaviour {
public:
    static constexpr engine::Rect kButton{50, 600, 100, 80};
    static constexpr const char* kFileName = "TestCapture.png";

    void OnGUI() override;
    // What the button does; false when the bench or its camera is missing or a capture is under way.
    bool Capture(const std::filesystem::path& folder = {});

    std::shared_ptr<engine::Texture> picture;
    std::filesystem::path file;  // where the last picture went; empty when it could not be written
    int captures = 0;            // pictures taken

private:
    engine::TaskHandle _task;
};

}  // namespace devtools
