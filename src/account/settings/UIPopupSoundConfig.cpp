/*
 * Runs the sound settings popup and the playlist rows inside it. Switch taps change the options
 * through AppManager, and CheckSoundIcon then reads them back to recolour the buttons and apply
 * the volumes. A row writes its own check box to the options, but the popup alone holds the id of
 * the playing track, so a row's icon is derived from the popup. _previewHoldsMusic is laid over
 * the stored music switch in CheckSoundIcon, so whatever changes that flag has to call
 * CheckSoundIcon afterwards.
 */
#include "account/settings/UIPopupSoundConfig.h"

#include "account/settings/SettingsRoom.h"
#include "data/app/AppManager.h"
#include "data/tables/DataManager.h"
#include "data/tables/ExportRecords.h"
#include "data/user/UserOptionData.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Resources.h"
#include "engine/objects/Transform.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/text/UILabel.h"
#include "framework/sound/SoundManager.h"

namespace {
// Null while there is no AppManager, so callers test the result before they read or change an
// option.
UserOptionData* Options() {
    AppManager* app = AppManager::Existing();
    return app ? app->UserOption() : nullptr;
}

void ColourSwitch(engine::UISprite* button, engine::UISprite* icon, bool on) {
    if (button) button->SetColor(on ? UIPopupSoundConfig::kButtonOn : UIPopupSoundConfig::kButtonOff);
    if (icon) icon->SetColor(on ? UIPopupSoundConfig::kIconOn : UIPopupSoundConfig::kIconOff);
}
}  // namespace

// ---- Rows ----

std::span<const engine::HandlerEntry> CBgmItem::Handlers() const {
    static const engine::HandlerEntry table[] = {VT_HANDLER(CBgmItem, OnClickCheck), VT_HANDLER(CBgmItem, OnClickPlay)};
    return table;
}

void CBgmItem::Awake() {
    _name = Bind<engine::UILabel>("name");
    _checkBoxSpr = Bind<engine::UISprite>("CheckBox");
    _checkSpr = Bind<engine::UISprite>("CheckBox/Check");
    _playSpr = Bind<engine::UISprite>("Play");
}

// Called by the list for whichever track the row shows now, so it overwrites all of the row's
// state. With null data the row shows an empty name, no check and the idle play icon.
void CBgmItem::Init(const ExportBgmList* data, UIPopupSoundConfig* config) {
    _data = data;
    popupSoundConfig = config;
    // CheckPlayBtn reads _data and popupSoundConfig, so both are assigned before it runs.
    CheckPlayBtn();
    const UserOptionData* option = Options();
    _isChecked = data && option && option->CheckBgmSelected(data->id);
    ShowCheck();
    if (_name) _name->SetText(data ? data->name : std::string());
}

void CBgmItem::ShowCheck() {
    if (_checkSpr) {
        _checkSpr->gameObject().SetActive(_isChecked);
        _checkSpr->SetColor(UIPopupSoundConfig::kChecked);
    }
    if (_checkBoxSpr)
        _checkBoxSpr->SetColor(_isChecked ? UIPopupSoundConfig::kChecked : UIPopupSoundConfig::kUnchecked);
}

// The popup's current track id decides the icon; _isPlayingBgm only keeps the last result. Whoever
// changes that id must call this on the affected rows, since a row isn't told otherwise.
void CBgmItem::CheckPlayBtn() {
    const UIPopupSoundConfig* config = popupSoundConfig.Get();
    _isPlayingBgm = _data && config && config->IsPlayBgm(_data->id);
    if (_playSpr) _playSpr->SetSpriteName(_isPlayingBgm ? kPlayingSprite : kPlaySprite);
}

void CBgmItem::OnClickCheck() {
    UserOptionData* option = Options();
    if (!_data || !option) return;
    _isChecked = !_isChecked;
    if (_isChecked)
        option->AddBgm(_data->id);
    else
        option->SubtractionBgm(_data->id);
    // The option already holds the change at this point, which CheckSelectAll needs because it
    // asks the option whether all tracks are selected.
    UIPopupSoundConfig* config = popupSoundConfig.Get();
    if (config) config->CheckSelectAll();
    ShowCheck();
    if (AppManager* app = AppManager::Existing()) app->UserInfoSave();
}

void CBgmItem::OnClickPlay() {
    UIPopupSoundConfig* config = popupSoundConfig.Get();
    if (!_data || !config) return;
    // A tap on the playing track stops it; a tap on another one replaces it, without a stop in
    // between.
    if (config->IsPlayBgm(_data->id))
        config->StopCurrentPlayBgm();
    else
        config->SetCurrentPlayBgm(_data->id);
    // SetCurrentPlayBgm redraws the rows while no track is current, so the tapped row has to draw
    // its playing icon here, once the new id is set. After a stop the same call brings the play
    // icon back.
    CheckPlayBtn();
}

// ---- The popup ----

std::optional<SoundClip> UIPopupSoundConfig::TrackClip(int id) {
    // Ids count from 1 and clips from BGM_1, so id 1 gives 0, the first clip, while id 0 gives -1
    // and is refused. The range is tested on the integer, before the cast to SoundClip.
    const int clip = id - 1;
    if (clip < static_cast<int>(SoundClip::BGM_1) || clip > static_cast<int>(SoundClip::BGM_16)) return std::nullopt;
    return static_cast<SoundClip>(clip);
}

std::span<const engine::HandlerEntry> UIPopupSoundConfig::PopupHandlers() const {
    static const engine::HandlerEntry table[] = {
        VT_HANDLER(UIPopupSoundConfig, OnClickBgm),   VT_HANDLER(UIPopupSoundConfig, OnClickEffect),
        VT_HANDLER(UIPopupSoundConfig, OnClickVoice), VT_HANDLER(UIPopupSoundConfig, OnClickSelectAll),
        VT_HANDLER(UIPopupSoundConfig, OnClickClose),
    };
    return table;
}

void UIPopupSoundConfig::OnAwake() {
    _bgmBtnSpr = Bind<engine::UISprite>("Bg/Bgm");
    _effectBtnSpr = Bind<engine::UISprite>("Bg/Effect");
    _voiceBtnSpr = Bind<engine::UISprite>("Bg/Voice");
    _bgmSpr = Bind<engine::UISprite>("Bg/Bgm/Sprite");
    _effectSpr = Bind<engine::UISprite>("Bg/Effect/Sprite");
    _voiceSpr = Bind<engine::UISprite>("Bg/Voice/Sprite");
    _checkSpr = Bind<engine::UISprite>("Bg/SelectAll/CheckBox/Check");
    // Both calls write to the sprites bound above, so they come after the binding.
    CheckSoundIcon();
    CheckSelectAll();

    // The list keeps pointers to the table's rows, not copies. Null rows are dropped here, which
    // lets OnClickSelectAll read row->id without a test.
    if (DataManager* data = DataManager::Existing())
        for (const ExportBgmList* row : data->GetBgmList())
            if (row) userBgmList.push_back(row);
    if (engine::Transform* scroll = BindChild("Bg/ScrollObj/Scroll View")) {
        _bgmPlayListView.m_scItemList = &scroll->gameObject();
        _bgmPlayListView.m_pfItem = engine::Resources::LoadTemplate(kRowTemplate);
        // The callbacks look the popup up through a Ref at each call instead of capturing this, so
        // a late call from the list finds nothing and returns.
        engine::Ref<UIPopupSoundConfig> self(this);
        _bgmPlayListView.OnUpdateItem = [self](int index, engine::GameObject* row) {
            UIPopupSoundConfig* popup = self.Get();
            CBgmItem* item = row ? row->GetComponent<CBgmItem>() : nullptr;
            if (!popup || !item || index < 0 || index >= int(popup->userBgmList.size())) return;
            item->Init(popup->userBgmList[index], popup);
        };
        _bgmPlayListView.OnGetItemCount = [self] {
            const UIPopupSoundConfig* popup = self.Get();
            return popup ? int(popup->userBgmList.size()) : 0;
        };
        // Both callbacks are set before Init, so the list can already ask for its count and rows
        // there. Without a row template the list is not initialised.
        if (_bgmPlayListView.m_pfItem) {
            _bgmPlayListView.Init();
            _bgmPlayListView.SetFocus(0);
        }
    }
    _currentPlayBgm = -1;
    const UserOptionData* option = Options();
    // The music switch as it stood on opening; SetCurrentPlayBgm consults it to decide whether a
    // preview has to make the music audible.
    _preBgmStatus = option && option->bgm;
}

void UIPopupSoundConfig::CheckSoundIcon() {
    const UserOptionData* option = Options();
    if (!option) return;
    ColourSwitch(_bgmBtnSpr.Get(), _bgmSpr.Get(), option->bgm || _previewHoldsMusic);
    ColourSwitch(_effectBtnSpr.Get(), _effectSpr.Get(), option->effect);
    ColourSwitch(_voiceBtnSpr.Get(), _voiceSpr.Get(), option->voice);
    // The preview's music volume is set after SetUserSoundVolume so that it has the last word
    // while the player's switch is off.
    if (AppManager* app = AppManager::Existing()) app->SetUserSoundVolume();
    if (_previewHoldsMusic)
        if (SoundManager* sound = SoundManager::Existing()) sound->SetUserVolumeBGM(1);
}

void UIPopupSoundConfig::CheckSelectAll() {
    const UserOptionData* option = Options();
    _isCheckAll = option && option->IsBgmSelectedAll();
    if (engine::UISprite* check = _checkSpr.Get()) {
        check->gameObject().SetActive(_isCheckAll);
        check->SetColor(_isCheckAll ? kChecked : kUnchecked);
    }
}

void UIPopupSoundConfig::SaveAsPlayerSet() {
    if (AppManager* app = AppManager::Existing()) app->UserInfoSave();
}

void UIPopupSoundConfig::BgmOn() {
    AppManager* app = AppManager::Existing();
    if (!app || !Options()) return;
    app->SwitchBgm();
    app->UserInfoSave();
    CheckSoundIcon();
}

void UIPopupSoundConfig::OnClickBgm() {
    AppManager* app = AppManager::Existing();
    if (!app || !Options()) return;
    if (_previewHoldsMusic) {
        // The button shows the music on for the preview: the tap switches it off, which the switch already is.
        _previewHoldsMusic = false;
        app->UserInfoSave();
        CheckSoundIcon();
    } else {
        BgmOn();
    }
    // Later previews go by the switch as this tap left it. Options() was tested at the top, so it
    // is read directly here.
    _preBgmStatus = Options()->bgm;
}

void UIPopupSoundConfig::OnClickEffect() {
    AppManager* app = AppManager::Existing();
    if (!app) return;
    app->SwitchEffect();
    SaveAsPlayerSet();
    CheckSoundIcon();
}

void UIPopupSoundConfig::OnClickVoice() {
    AppManager* app = AppManager::Existing();
    if (!app) return;
    app->SwitchVoice();
    SaveAsPlayerSet();
    CheckSoundIcon();
}

void UIPopupSoundConfig::OnClickSelectAll() {
    UserOptionData* option = Options();
    if (!option) return;
    // With all tracks selected the tap clears the playlist; with some or none selected it adds
    // every track. The rows keep their own _isChecked, hence the list refresh at the end.
    if (option->IsBgmSelectedAll()) {
        option->AllClearBgmList();
    } else {
        for (const ExportBgmList* row : userBgmList) option->AddBgm(row->id);
    }
    CheckSelectAll();
    _bgmPlayListView.Refresh();
}

void UIPopupSoundConfig::OnClickClose() {
    UndoPreviewSwitch();
    if (AppManager* app = AppManager::Existing()) app->UserInfoSave();
    OnMessageParam(UIPopupMsg::Cancel, 0);
}

void UIPopupSoundConfig::UndoPreviewSwitch() {
    // Calling this without a held preview does nothing, so OnClickClose and OnCloseComplete can
    // both call it during one close.
    if (!_previewHoldsMusic) return;
    _previewHoldsMusic = false;
    CheckSoundIcon();
}

void UIPopupSoundConfig::SetCurrentPlayBgm(int id) {
    // An id without a clip returns before anything changes, so a preview already playing goes on.
    const std::optional<SoundClip> clip = TrackClip(id);
    if (!clip) return;
    const UserOptionData* option = Options();
    if (!_preBgmStatus && option && !option->bgm && !_previewHoldsMusic) {
        // Audible for the preview only, the switch untouched.
        _previewHoldsMusic = true;
        CheckSoundIcon();
    }
    SoundManager* sound = SoundManager::Existing();
    if (sound) sound->StopMainBgm();
    // With the id at -1 every live row falls back to the play icon, including the one that was
    // playing. Setting the new id before this loop would leave its row to be drawn as playing
    // here.
    _currentPlayBgm = -1;
    for (CListViewItem& row : _bgmPlayListView.GetList())
        if (engine::GameObject* object = row.m_Item.Get())
            if (CBgmItem* item = object->GetComponent<CBgmItem>()) item->CheckPlayBtn();
    _currentPlayBgm = id;
    if (sound) sound->PlayBGM(*clip, true, 1, 0, true);
}

void UIPopupSoundConfig::StopCurrentPlayBgm() {
    // The rows aren't redrawn here; OnClickPlay redraws the tapped row after this returns.
    _currentPlayBgm = -1;
    UndoPreviewSwitch();
    if (SoundManager* sound = SoundManager::Existing()) sound->MainBgmStart();
}

void UIPopupSoundConfig::OnCloseComplete() {
    // Repeated here for closes that don't come through OnClickClose, and done before MainBgmStart
    // so that the lobby music starts under the player's own switch.
    UndoPreviewSwitch();
    _currentPlayBgm = -1;
    if (SoundManager* sound = SoundManager::Existing()) sound->MainBgmStart();
    settings_room::ReopenSettings();
}
