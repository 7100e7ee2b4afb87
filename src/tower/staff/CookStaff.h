#pragma once
#include "engine/objects/Ref.h"
#include "tower/guests/CookGuest.h"

// The hired restaurant manager: a guest figure that patrols the top floor between its two ends, pausing now and
// then with a line and now and then bursting coins, for as long as the manager's time runs; then it walks out at
// the right. A tap on it does nothing.
class CookStaff : public CookGuest {
public:
    static constexpr const char* kCoinTemplate = "Prefab/Effect/GetCoin";

    void Init() override;
    void OnClick() override {}

    engine::GameObject* CoinObject() const { return coin_obj.Get(); }
    // How many patrols have begun and how many of them burst coins (each at most once).
    int PatrolCount() const { return _patrols; }
    int BurstCount() const { return _bursts; }

protected:
    engine::FrameTask DoEnterRoutine() override;
    engine::FrameTask DoMoveWaitRoutine() override;
    engine::FrameTask DoWaitRoutine() override;
    engine::FrameTask DoMoveExitRoutine() override;

private:
    // The manager's time is over, or its floor is no longer the tower's top.
    bool ShouldLeave() const;
    void ShowCoin(bool on);

    engine::Ref<engine::GameObject> coin_obj;
    bool _staffInit = false;
    int _patrols = 0;
    int _bursts = 0;
};
