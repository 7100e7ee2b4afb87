// The tower's side of the tower-star and screenshot popups: the timed rewards of every theme's cleared stores, and
// the picture of the whole tower.
#include <cmath>
#include <map>

#include "data/app/AppManager.h"
#include "data/tables/DataManager.h"
#include "data/tables/ExportCookRecords.h"
#include "data/user/UserCookData.h"
#include "data/user/UserDailyMissionData.h"
#include "data/user/UserItemData.h"
#include "data/user/UserRecordSupport.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/system/Log.h"
#include "engine/ui/Texture.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/input/UICamera.h"
#include "framework/popups/UIPopupBase.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/UtilityTools.h"
#include "services/FireBaseAnalyticsManager.h"
#include "tower/UICookStore.h"
#include "tower/UIVellotide.h"
#include "tower/towerstar/UIPopupTowerScreen.h"

namespace {

// Scans every store of every theme in table order; each one due now goes to onDue. False when there is nothing to
// scan (no cook record or no store list).
template <typename OnDue>
bool ScanDueStores(engine::Ticks now, OnDue onDue) {
    AppManager* app = AppManager::Existing();
    DataManager* data = DataManager::Existing();
    UserCookData* cook = app ? app->UserCook() : nullptr;
    if (!cook || !data || data->GetCookStoreList().empty()) return false;
    for (ExportCookStore& store : data->GetCookStoreList()) {
        if (store.retime <= 0 || !store.IsClear()) continue;
        const int64_t cleared = cook->GetClearStoreTimeUpTo(store.sid, now);
        if (cleared <= 0) continue;
        // Due only once the interval has fully passed: the very tick it ends still waits.
        if (cleared + int64_t(store.retime) * engine::kTicksPerMinute < now) onDue(store, *cook);
    }
    return true;
}

}  // namespace

Cook_Store_Total_Reward_Info UIVellotide::CurrentStoreTimeRewardCount() const {
    Cook_Store_Total_Reward_Info sums;
    ScanDueStores(AppManager::NowUTC(),
                  [&sums](ExportCookStore& store, UserCookData&) { sums.AddItem(store.retype, store.restar); });
    return sums;
}

Cook_Store_Total_Reward_Info UIVellotide::UserStoreTimeRewardProc() {
    Cook_Store_Total_Reward_Info sums;
    // Coins go to the tower of the store that earned them, whatever theme the tower shows: theme id, amount.
    std::map<int, int> coinsByTheme;
    const engine::Ticks now = AppManager::NowUTC();
    const bool scanned = ScanDueStores(now, [&sums, &coinsByTheme, now](ExportCookStore& store, UserCookData& cook) {
        sums.AddItem(store.retype, store.restar);
        if (store.retype == COOK_STORE_REWARD_TYPE::COIN)
            coinsByTheme[store.theme] = user_records::SaturatingAdd(coinsByTheme[store.theme], store.restar);
        cook.SetClearStoreTime(store.sid, now);
    });
    if (!scanned) return sums;
    RefreshCookStoreTime();
    AppManager* app = AppManager::Existing();
    if (UserDailyMissionData* daily = app->UserDailyMission()) daily->UpdateDailyMission3(1, 0, 0, 0, 0, 0, 0, 0, 0);
    for (const Cook_Store_Reward_Info& entry : sums.data) {
        switch (entry.type) {
            case COOK_STORE_REWARD_TYPE::STAR:
                app->SetStarAdd(entry.count, true);
                FireBaseAnalyticsManager::SendCurrencyLog(Firebase_Currency_Type::restaurant_reward, entry.count, 0);
                FireBaseAnalyticsManager::SendEarnVirtualCurrencyStar(
                    entry.count, VIRTUALCURRENCY_PLACEMENT::restaurant, VIRTUALCURRENCY_SOURCE::free);
                break;
            case COOK_STORE_REWARD_TYPE::COIN:
                if (UserItemData* item = app->UserItem()) {
                    for (const auto& [theme, coins] : coinsByTheme) item->AddCoin(coins, theme);
                    AppManager::AppEventMessage(AppEventType::CoinChange);
                }
                break;
            case COOK_STORE_REWARD_TYPE::HINT:
                app->SetHintItem(entry.count);
                break;
            case COOK_STORE_REWARD_TYPE::UNDO:
                app->SetUndoItem(entry.count);
                break;
            case COOK_STORE_REWARD_TYPE::SHUFFLE:
                app->SetShuffleItem(entry.count);
                break;
            case COOK_STORE_REWARD_TYPE::MAGIC:
                app->SetMagicItem(entry.count);
                break;
        }
    }
    app->UserInfoSave();
    return sums;
}

void UIVellotide::OnPurchaseStaff() {
    if (UICookStore* top = CurrentCookeStore()) top->OnPurchaseStaffManager();
}

void UIVellotide::LayerChangeChild(engine::GameObject* object, int layer) {
    if (!object) return;
    object->layer = layer;
    for (int i = 0; i < object->transform().childCount(); ++i)
        LayerChangeChild(&object->transform().GetChild(i)->gameObject(), layer);
}

void UIVellotide::ScreenCaptureTower(CaptureCallback onComplete) {
    // A second tap before the first picture is ready would take a second picture and stack a second popup.
    if (_screenCaptureTask.IsRunning()) return;
    if (SoundManager* sound = SoundManager::Existing()) sound->PlayEFT(SoundClip::CAMERA_TAKE, 1);
    if (!captureCamera) {
        engine::Log::Warning("tower screenshot: the tower has no capture camera");
        return;
    }
    _screenCaptureTask =
        StartTask(ScreenCaptureTower(captureCamera.Get(), [onComplete](std::shared_ptr<engine::Texture> picture) {
            if (onComplete) onComplete(picture);
            UIPopupBase* popup = UIPopupBase::Push("ui_popup_towerscreen", true);
            if (!popup) return;
            if (auto* screen = dynamic_cast<UIPopupTowerScreen*>(popup)) screen->SetTowerScreen(std::move(picture));
            popup->onPopupMessage = [](UIPopupBase* p) { UIPopupBase::Pop(p); };
        }));
}

engine::FrameTask UIVellotide::ScreenCaptureTower(engine::UICamera* camera, CaptureCallback onComplete) {
    engine::Ref<engine::UICamera> cameraRef(camera);
    if (trans_bg) LayerChangeChild(&trans_bg->gameObject(), kTowerBgLayer);
    SetAutoVisibleRender(false);
    TowerVisibleRender();
    engine::UIRoot* root = gameObject().GetComponentInParent<engine::UIRoot>();
    const float activeHeight = root ? root->activeHeight() : float(engine::UIRoot::kDesignHeight);
    const engine::Vector2 screen = engine::UISystem::ScreenSize();
    const int h = int(activeHeight);
    const int w = screen.y > 0 ? int(std::floor(screen.x / screen.y * float(h))) : h;
    co_await engine::EndOfFrame{};

    camera = cameraRef.Get();
    if (!camera || !trans_content || w <= 0 || h <= 0) {
        SetAutoVisibleRender(true);
        co_return;
    }
    std::vector<uint8_t> black(size_t(w) * size_t(h) * 4, 0);
    for (size_t i = 3; i < black.size(); i += 4) black[i] = 255;
    std::shared_ptr<engine::Texture> picture = engine::TextureCache::Create("tower screenshot", w, h, std::move(black));
    // The camera draws only from an active object; switched off, it never draws on the screen meanwhile.
    engine::GameObject& rig = camera->gameObject();
    const bool rigWasActive = rig.activeSelf();
    camera->SetEnabled(false);
    rig.SetActive(true);
    const engine::Vector3 content = trans_content->position();
    engine::Vector3 titleTop = content;
    if (engine::UISprite* title = ui_tower_title.Get())
        titleTop = title->transform().TransformPoint({0, 50 + float(title->height()), 0});

    // The sky first, one screen of it from the ground up, standing where the view camera is not.
    const float skySize = float(h) / activeHeight;
    camera->SetCullingMask(engine::UICameraView::LayerBit(kTowerBgLayer));
    camera->SetOrthographicSize(skySize);
    camera->transform().SetPosition(content + engine::Vector3{0, skySize, 0});
    if (trans_bg) {
        const engine::Vector3 skyPosition = trans_bg->position();
        const engine::Vector3 skyScale = trans_bg->localScale();
        trans_bg->SetPosition(camera->transform().position());
        trans_bg->SetLocalScale({1, 1, 1});
        UtilityTools::RenderCameraOnto(*picture, *camera);
        trans_bg->SetPosition(skyPosition);
        trans_bg->SetLocalScale(skyScale);
    }

    // Then the whole tower over it, scaled so that the ground and the title sign both fit.
    float height = titleTop.y - content.y;
    float size = height / 2;
    if (size < 1) {
        size = 1;
        height = 2;
    }
    camera->SetOrthographicSize(size);
    camera->transform().SetPosition(
        content + engine::Vector3{(titleTop.x - content.x) / 2, height / 2, (titleTop.z - content.z) / 2});
    camera->SetCullingMask(engine::UICameraView::LayerBit(kTowerLayer));
    UtilityTools::RenderCameraOnto(*picture, *camera);

    rig.SetActive(rigWasActive);
    SetAutoVisibleRender(true);
    if (onComplete) onComplete(std::move(picture));
}
