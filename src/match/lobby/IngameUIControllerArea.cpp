// The overlay's answers about the card area: its corners and centre, and the pointer's world point.
#include "cards/manager/CardManager.h"
#include "engine/backend/Input.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/input/UICamera.h"
#include "match/StageManager.h"
#include "match/lobby/IngameUIController.h"

namespace {

// The viewport height (0 bottom, 1 top) of a world point as the camera shows it.
float ViewportY(const engine::UICamera& camera, engine::Vector3 world) {
    const engine::Rect rect = camera.pixelRect();
    // A viewport without height would divide by zero below, so it answers 0, the bottom edge.
    if (rect.height <= 0) return 0;
    // Taking off rect.y makes the result relative to the viewport: with y 100 and height 800, a
    // screen height of 500 gives 0.5.
    return (camera.WorldToScreenPoint(world).y - rect.y) / rect.height;
}

}  // namespace

void IngameUIController::CheckCornerPos() {
    // The corners are static, so a later overlay reuses them and does not measure again.
    if (_cornerPos) return;
    engine::UICamera* camera = _uiCamera();
    StageManager* stage = Stage();
    const CardManager* cards = stage ? stage->Cards() : CardManager::Existing();
    engine::Vector3 anchor;
    // Returning here leaves _cornerPos empty, so a later call tries again; anchor is read only
    // once the bar has answered true.
    if (!camera || !cards || !cards->_appearCardPos || !stage ||
        !stage->Neighbours().bottomBar->WinningStreakAnchor(anchor))
        return;
    const float a = ViewportY(*camera, cards->_appearCardPos->position());
    const float b = ViewportY(*camera, anchor);
    // Here a is the top edge and b the bottom one, and the area spans the middle 80% of the
    // viewport's width.
    _cornerPos = std::array<engine::Vector3, 4>{
        camera->ViewportToWorldPoint({0.1f, a, 1}), camera->ViewportToWorldPoint({0.9f, a, 1}),
        camera->ViewportToWorldPoint({0.9f, b, 1}), camera->ViewportToWorldPoint({0.1f, b, 1})};
    // Half way between the edges: a = 0.8 and b = 0.2 give 0.2 + 0.6 * 0.5 = 0.5.
    _cardPanelCenter = camera->ViewportToWorldPoint({0.5f, b + (a - b) * 0.5f, 1});
}

engine::Transform* IngameUIController::CheckMatchCenter() {
    engine::GameObject* marker = _matchCardCenterTr.Get();
    engine::UICamera* camera = _uiCamera();
    StageManager* stage = Stage();
    const CardManager* cards = stage ? stage->Cards() : CardManager::Existing();
    engine::Vector3 anchor;
    if (!marker || !camera || !cards || !stage || !stage->Neighbours().bottomBar->WinningStreakAnchor(anchor))
        return nullptr;
    const float a = ViewportY(*camera, cards->DropArrowPos());
    const float b = ViewportY(*camera, anchor);
    marker->transform().SetPosition(camera->ViewportToWorldPoint({0.5f, b + (a - b) * 0.5f, 1}));
    // The board keeps the card size of the table it is played on.
    const engine::Vector3 table = cards->transform().lossyScale();
    const engine::Vector3 parent =
        marker->transform().parent() ? marker->transform().parent()->lossyScale() : engine::Vector3{1, 1, 1};
    // Dividing by the parent's scale cancels it: a table at 0.5 under a parent at 2 gives a local
    // 0.25, which shows as 0.5. A parent flattened to zero leaves the marker's scale as it was.
    if (parent.x != 0 && parent.y != 0) marker->transform().SetLocalScale({table.x / parent.x, table.y / parent.y, 1});
    return &marker->transform();
}

void IngameUIController::SetLuckyCardPos() {
    StageManager* stage = Stage();
    engine::Vector3 anchor;
    // Without an anchor the button stays where it stands.
    if (!_luckyCard.root || !stage || !stage->Neighbours().bottomBar->LuckyCardAnchor(anchor)) return;
    _luckyCard.root->transform().SetPosition(anchor);
}

engine::Vector3 IngameUIController::GetScreenToWorld(engine::Vector3) const {
    engine::UICamera* camera = _uiCamera();
    const std::optional<engine::Vector2> pointer = engine::Input::pointer();
    // A missing camera also answers the origin, so callers cannot tell it from a real point there.
    if (!camera || !pointer) return {};
    return camera->ScreenToWorldPoint(*pointer);
}
