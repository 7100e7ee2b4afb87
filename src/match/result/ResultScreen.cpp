/*
 * Connects the match controller to the result screen. BuildResultScreen creates the screen from
 * its template, gives it the stage and the two flight functions, and registers a UIResultScreen
 * that forwards the controller's calls to it. The adapter holds a reference it checks on every
 * forwarded call, so a screen that is gone turns them into no-ops.
 */
#include "match/result/ResultScreen.h"

#include <memory>
#include <string>
#include <utility>

#include "cards/effects/ComboStar.h"
#include "cards/effects/RewardFlyers.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Resources.h"
#include "engine/objects/Template.h"
#include "engine/system/Log.h"
#include "framework/core/ObjectPool.h"
#include "match/StageManager.h"
#include "match/result/ResultCredit.h"

UIResultScreen::UIResultScreen(UIResult* result) : _result(result) {}

// Without a screen earlyAction is dropped uncalled.
void UIResultScreen::OpenResultUI(std::function<void(bool)> earlyAction) {
    if (UIResult* r = _result.Get()) r->OpenResultUI(std::move(earlyAction));
}

void UIResultScreen::ClickEscOkButton() {
    if (UIResult* r = _result.Get()) r->ClickEscOkButton();
}

void UIResultScreen::PreCaclResult(bool isComplete) {
    if (UIResult* r = _result.Get()) r->PreCaclResult(isComplete);
}

// Reading clears the flag, so a second call answers false until it is set again.
bool UIResultScreen::TakeGameClear() {
    UIResult* r = _result.Get();
    return r && r->_isGameClear();
}

int UIResultScreen::ViewResultCount() const {
    // Read from the class, so it needs no live screen.
    return UIResult::ViewResultCount;
}

namespace {

// The pay-out's coins and stars fly as pooled groups from the screen's counters to the top bar.
void FlyCoin(engine::Transform* from, bool playSound) {
    // Without a pool or a free group nothing flies; the pay-out does not depend on it.
    ObjectPool* pool = ObjectPool::Existing();
    auto* coin = pool ? pool->GetObject<FlyingCoinGroup>(POOL_NAME::FLYINGCOINGROUP) : nullptr;
    if (!coin) return;
    coin->_playCoinSound = playSound;
    coin->SetPosition(from, 1.0f);
}

void FlyStar(engine::Transform* from) {
    ObjectPool* pool = ObjectPool::Existing();
    auto* star = pool ? pool->GetObject<ComboStarGroup>(POOL_NAME::COMBOSTARGROUP) : nullptr;
    if (star) star->SetPosition(from, 1.0f, true);
}

}  // namespace

UIResult* BuildResultScreen(engine::Transform& parent, StageManager& stage) {
    // Registered before the template is loaded, because the failure return below would otherwise
    // skip it.
    stage.Neighbours().resultRecord = std::make_shared<ResultRecordReader>();
    auto tmpl = engine::Resources::LoadTemplate(std::string(UIResult::kTemplate));
    engine::GameObject* object = tmpl ? tmpl->Instantiate(&parent) : nullptr;
    UIResult* result = object ? object->GetComponent<UIResult>() : nullptr;
    if (!result) {
        engine::Log::Error("main scene: Prefab/UIResult gives no result screen; results are paid at the next start");
        return nullptr;
    }
    result->SetStageManager(&stage);
    result->flyCoin = FlyCoin;
    result->flyStar = FlyStar;
    stage.Neighbours().result = std::make_shared<UIResultScreen>(result);
    return result;
}
