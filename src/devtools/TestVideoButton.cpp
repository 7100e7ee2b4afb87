#include "devtools/TestVideoButton.h"

#include "data/app/AppManager.h"
#include "services/AdsManager.h"

namespace devtools {

void TestVideoButton::OnGUI() {
    const engine::Vector2 screen = DebugGui::ScreenSize();
    if (DebugGui::Button({screen.x - kWidth - kRightMargin, kTop, kWidth, kHeight}, kLabel)) Play();
}

void TestVideoButton::Play() {
    AdsManager* ads = AdsManager::Existing();
    if (!ads || !ads->GetAdReady()) {
        if (AppManager* app = AppManager::Existing()) app->OpenNoAds(NOADS_CALL_FROM::LUCKY_SPIN);
        return;
    }
    // A test of the video alone: whatever the reward, nothing is granted.
    ads->ShowAds([](bool) {});
}

}  // namespace devtools
