#pragma once
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/Ref.h"
#include "engine/system/Math.h"
#include "framework/popups/UIPopupBase.h"
#include "framework/sound/SoundClip.h"
#include "framework/ui/CUIListView.h"

namespace engine {
class UILabel;
class UISprite;
}  // namespace engine
struct ExportBgmList;
class UIPopupSoundConfig;

// One row of the playlist: the track's name, its check box (in the playlist or not) and its preview button.
class CBgmItem : public engine::Component {
public:
    static constexpr const char* kPlaySprite = "soundeffect_icon";
    static constexpr const char* kPlayingSprite = "grahp";

    void Init(const ExportBgmList* data, UIPopupSoundConfig* config);
    void CheckPlayBtn();
    void OnClickCheck();
    void OnClickPlay();
    bool IsChecked() const { return _isChecked; }
    const ExportBgmList* Data() const { return _data; }

    void Awake() override;
    std::span<const engine::HandlerEntry> Handlers() const override;

private:
    void ShowCheck();

    const ExportBgmList* _data = nullptr;
    engine::Ref<engine::UILabel> _name;
    engine::Ref<engine::UISprite> _checkBoxSpr, _checkSpr, _playSpr;
    engine::Ref<UIPopupSoundConfig> popupSoundConfig;
    bool _isChecked = false;
    bool _isPlayingBgm = false;
};

// The sound popup ("ui_popup_soundconfig"): the music, effect and voice switches and the lobby playlist, each row
// with a preview. A preview while the music is off makes the music audible (and its button lit) for as long as it
// plays without touching the player's switch, so no save made meanwhile, here or anywhere, can store the music on:
// only the music button changes the switch. On closing the lobby music restarts from the edited playlist and the
// settings popup comes back.
class UIPopupSoundConfig : public UIPopupBase {
public:
    static constexpr std::string_view kTag = "ui_popup_soundconfig";
    static constexpr const char* kRowTemplate = "Prefab/ObjectPool/BgmItem";
    static constexpr engine::Color kIconOn{1, 1, 1, 1}, kIconOff{0.607f, 0.607f, 0.607f, 1};
    static constexpr engine::Color kButtonOn{0.65f, 0.843f, 0.007f, 1}, kButtonOff{0.211f, 0.211f, 0.211f, 1};
    static constexpr engine::Color kChecked{0.65f, 0.843f, 0.007f, 1}, kUnchecked{0.105f, 0.345f, 0.666f, 1};

    // The clip of a lobby track id (track 1 is BGM_1); none for an id outside the lobby tracks.
    static std::optional<SoundClip> TrackClip(int id);

    void OnClickBgm();
    void OnClickEffect();
    void OnClickVoice();
    void OnClickSelectAll();
    void OnClickClose();

    void SetCurrentPlayBgm(int id);
    void StopCurrentPlayBgm();
    bool IsPlayBgm(int id) const { return id == _currentPlayBgm; }
    int CurrentPlayBgm() const { return _currentPlayBgm; }
    void CheckSoundIcon();
    void CheckSelectAll();
    // Flips the music switch, saves and recolours.
    void BgmOn();
    // Saves the user record; the music switch in it is always the player's own, a preview never changes it.
    void SaveAsPlayerSet();
    // Whether a preview holds the music audible while the switch is off.
    bool PreviewHoldsMusic() const { return _previewHoldsMusic; }
    CUIListView& List() { return _bgmPlayListView; }
    bool IsCheckAll() const { return _isCheckAll; }

    void OnAwake() override;
    void OnCloseComplete() override;

protected:
    std::span<const engine::HandlerEntry> PopupHandlers() const override;

private:
    // The music a preview made audible goes quiet again.
    void UndoPreviewSwitch();

    engine::Ref<engine::UISprite> _bgmBtnSpr, _effectBtnSpr, _voiceBtnSpr, _bgmSpr, _effectSpr, _voiceSpr, _checkSpr;
    CUIListView _bgmPlayListView;
    std::vector<const ExportBgmList*> userBgmList;
    int _currentPlayBgm = -1;
    bool _preBgmStatus = false;
    bool _previewHoldsMusic = false;
    bool _isCheckAll = false;
};
