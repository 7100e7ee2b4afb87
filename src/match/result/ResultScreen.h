#pragma once
#include <functional>

#include "engine/objects/Ref.h"
#include "match/MatchNeighbours.h"
#include "match/result/UIResult.h"

namespace engine {
class Transform;
}

// The result screen as the match controller reaches it.
class UIResultScreen : public IMatchResultScreen {
public:
    explicit UIResultScreen(UIResult* result);
    void OpenResultUI(std::function<void(bool)> earlyAction) override;
    void ClickEscOkButton() override;
    void PreCaclResult(bool isComplete) override;
    bool TakeGameClear() override;
    int ViewResultCount() const override;

private:
    engine::Ref<UIResult> _result;
};

// Builds the result screen from its template under parent and registers it and the start-up reader of the
// crash-safe result on the controller. Null (and the controller keeps its defaults for the screen) when the
// template is missing; the reader is registered either way, so a stored result is never left unpaid.
UIResult* BuildResultScreen(engine::Transform& parent, StageManager& stage);
