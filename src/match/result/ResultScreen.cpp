#include "match/result/ResultScreen.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "match/StageManager.h"
#include "match/result/ResultCredit.h"

UIResultScreen::UIResultScreen(UIResult* result) : _result(result) {}

void UIResultScreen::OpenResultUI(std::function<void(bool)> earlyAction) {
    if (UIResult* r = _result.Get()) r->OpenResultUI(std::move(earlyAction));
}

void UIResultScreen::ClickEscOkButton() {
    if (UIResult* r = _result.Get()) r->ClickEscOkButton();
}

void UIResultScreen::PreCaclResult(bool isComplete) {
    if (UIResult* r = _result.Get()) r->PreCaclResult(isComplete);
}

UIResult* BuildResultScreen(engine::Transform& parent, StageManager& stage) {
    stage.Neighbours().resultRecord = std::make_shared<ResultRecordReader>();
    auto tmpl = engine::Resources::LoadTemplate(std::string(UIResult::kTemplate));
    engine::GameObject* object = tmpl ? tmpl->Instantiate(&parent) : nullptr;
    UIResult* result = object ? object->GetComponent<UIResult>() : nullptr;
    if (!result) {
        engine::Log::Error("main scene: Prefab/UIResult gives no result screen; results are paid at the next start");
        return nullptr;
    }
    result->SetStageManager(&stage);
    stage.Neighbours().result = std::make_shared<UIResultScreen>(result);
    return result;
}
