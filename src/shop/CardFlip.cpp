/*
 * Drives the card's whole pose from one progress value, which the coroutine advances once a frame
 * and maps to the turn, the size and both offsets. The coroutine holds its own Ref copies and
 * tests them again after each wait, so a part destroyed midway is skipped. It ends through
 * RestShopCard, so the last pose is exact whatever the frame times were.
 */
#include "shop/CardFlip.h"

#include <algorithm>

#include "engine/objects/Transform.h"
#include "engine/timing/Time.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UIWidget.h"

namespace {

// The blend below peaks at 0.5, so the lift gets no further than (-10, 10, 0), half of kUp.
const engine::Vector3 kDown{0, 0, 0}, kUp{-20, 20, 0};
const engine::Vector3 kShadowDown{-13.6f, 0.9f, 0}, kShadowUp{5, -18, 0};

engine::Vector3 Lerp(engine::Vector3 a, engine::Vector3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

}  // namespace

void RestShopCard(engine::UITexture* front, engine::GameObject* frontParent, engine::UIWidget* frontShadow) {
    if (front) {
        front->transform().SetLocalRotation(engine::Quaternion::Identity());
        front->transform().SetLocalScale({1, 1, 1});
    }
    if (frontParent) frontParent->transform().SetLocalPosition(kDown);
    if (frontShadow) frontShadow->transform().SetLocalPosition(kShadowDown);
}

engine::FrameTask FlipShopCard(engine::Ref<engine::UITexture> front, engine::Ref<engine::GameObject> frontParent,
                               engine::Ref<engine::UIWidget> frontShadow, std::string target) {
    const engine::Vector3 forward{0, 0, 0}, turned{0, 180, 0}, base{1, 1, 1}, big{2, 2, 2};
    float t = 0;
    bool swapped = false;
    while (t < 1) {
        t += engine::Time::deltaTime() * 10;
        const float k = std::clamp(t, 0.f, 1.f);
        // A long frame that jumps from t = 0.3 past 1 still swaps the picture here and lands on u
        // = 0. In a normal run, t = 0.7 gives u = 0.3: a turn of 54 degrees and a scale of 1.3.
        if (!swapped && t > 0.5f) {
            swapped = true;
            if (front) front->SetTexture("CardShop/" + target);
        }
        // The first half turns the card edge-on, growing and lifting; the second half runs every pair back.
        const float u = swapped ? 1 - k : k;
        if (engine::UITexture* f = front.Get()) {
            f->transform().SetLocalEulerAngles(Lerp(forward, turned, u));
            f->transform().SetLocalScale(Lerp(base, big, u));
        }
        if (frontParent) frontParent->transform().SetLocalPosition(Lerp(kDown, kUp, u));
        if (frontShadow) frontShadow->transform().SetLocalPosition(Lerp(kShadowDown, kShadowUp, u));
        if (t >= 1) break;
        co_await engine::NextFrame{};
    }
    RestShopCard(front.Get(), frontParent.Get(), frontShadow.Get());
}
