#pragma once
#include <functional>

#include "engine/system/Math.h"
#include "engine/timing/FrameTask.h"
#include "framework/popups/UIPopupBase.h"
#include "shop/InappManager.h"

// What the two timed sales share: they listen for the store's grant while open, and after a grant fly its stars to
// the top bar's counter, refusing the buy buttons and the back key until every star has landed.
class UIPopupSaleBase : public UIPopupBase, public IInappPopupView {
public:
    int FlyingCount() const { return _flyingCount; }
    // Stars are in the air, or still to be launched.
    bool Flying() const { return _flyingCount > 0 || _launching; }
    // Stars are still to be launched, or the pause after the last launch runs.
    bool Launching() const { return _launching; }
    // The stars launched by the last grant.
    int LaunchedCount() const { return _launched; }

protected:
    virtual InappPopupRole Role() const = 0;
    void OnAwake() override { InappManager::AttachPopupView(Role(), this); }
    void OnDestoryPopup() override { InappManager::DetachPopupView(Role(), this); }

    // Launches `count` stars, one a frame, from `start`; after exactly ten it pauses 0.3 s (twenty or thirty need no
    // pause), counts the top bar's label up from preCount, and runs `landed` once the last star has arrived.
    void FlyStars(int preCount, int count, engine::Vector3 start, std::function<void()> landed);
    // Closes with Cancel, once the open animation (which refuses a close) has ended.
    void CloseCancel();

private:
    engine::FrameTask LaunchProc(int preCount, int count, engine::Vector3 start);
    engine::FrameTask WaitFlyingProc();
    engine::FrameTask CloseWhenSettledProc();
    void StarLanded();

    int _flyingCount = 0;
    int _launched = 0;
    bool _launching = false;
    std::function<void()> _landed;
    engine::TaskHandle _waitFlyingItem;
};

// A transform's world position; the origin for a missing part.
engine::Vector3 SaleWorldOf(engine::Transform* t);
