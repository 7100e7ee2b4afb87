#pragma once
#include "devtools/DebugGui.h"

namespace devtools {

// A button under the top bar's right end that plays a rewarded video and does nothing after it, for checking the
// advertising service by hand. Without a video ready it shows the no-video notice, as every video button does.
class TestVideoButton : public DebugGuiBehaviour {
public:
    static constexpr const char* kLabel = "video test";
    static constexpr float kWidth = 120, kHeight = 50, kTop = 70, kRightMargin = 10;

    void OnGUI() override;
    // The press: what the button does, apart from where it is drawn.
    static void Play();
};

}  // namespace devtools
