#pragma once
#include <array>
#include <span>
#include <string_view>

#include "engine/objects/Ref.h"
#include "engine/system/Math.h"
#include "framework/popups/UIPopupBase.h"

namespace engine {
class Transform;
class UISprite;
}  // namespace engine

// The pause popup of a match: music, effect and voice switches, the left- or right-handed layout, and one of the
// endings resume (1), leave (2, obj "keep" when the streak was bought back) or retry (3). Leaving with a running
// streak asks the wins-in-a-row popup first. A banner stands below the panel unless the player owns no-ads.
class UIPopupPause : public UIPopupBase {
public:
    static constexpr std::string_view kTag = "ui_popup_pause";
    static constexpr std::string_view kKeep = "keep";
    static constexpr int kResume = 1;
    static constexpr int kLeave = 2;
    static constexpr int kRetry = 3;

    // Icon colours of a switch that is on / off, and button colours of a switch that is on (or the chosen
    // layout) / off.
    static constexpr std::array<engine::Color, 2> _soundColor{engine::Color{1, 1, 1, 1},
                                                              engine::Color{0.607f, 0.607f, 0.607f, 1}};
    static constexpr std::array<engine::Color, 2> _soundBtnColor{engine::Color{0.65f, 0.843f, 0.007f, 1},
                                                                 engine::Color{0.211f, 0.211f, 0.211f, 1}};
    // The panel with the no-ads item owned / without it (room for the banner).
    static constexpr std::array<engine::Vector3, 2> _bgPoses{engine::Vector3{0, 0, 0}, engine::Vector3{0, 220, 0}};

    void OnClickBgm();
    void OnClickEffect();
    void OnClickVoice();
    void OnClickCardPos();
    void OnClickCardPosLeft();
    void OnClickCardPosRight();
    void OnClickResume();
    void OnClickRetry();
    void OnClickExit();
    bool OnKeyBack() override;
    void CheckSoundIcon();
    void CheckCardPos();

    // The desktop has no banner service; the popup keeps the banner's place and whether it asked for it.
    bool IsBannerShown() const { return _bannerShown; }

    void OnAwake() override;
    void OnStart() override;
    void OnOpenComplete() override;
    void OnPopupTweenClose(std::function<void()> onFinish) override;

protected:
    std::span<const engine::HandlerEntry> PopupHandlers() const override;

private:
    struct Switch {
        engine::Ref<engine::UISprite> button;
        engine::Ref<engine::UISprite> icon;
    };
    void BindSwitch(Switch& sw, std::string_view path);
    static void Paint(const Switch& sw, bool on);
    void SetCardPos(int pos);
    void SendGameLog();
    void ClearTableToLeave();
    void SettleLeave(int choice);
    // The ads manager's banner at the popup's anchor (Bg/botPos), or hidden.
    void ShowBanner(bool show);
    void Reply(int param);

    engine::Ref<engine::GameObject> _bg;
    engine::Ref<engine::GameObject> _botPos;
    Switch _bgm, _effect, _voice;
    engine::Ref<engine::UISprite> _left, _right;
    bool _bannerShown = false;
    bool _leaveSettled = false;  // the streak question's choice to leave has been stored
};
