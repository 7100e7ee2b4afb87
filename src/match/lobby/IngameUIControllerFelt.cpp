// The overlay and the table's felt below the tower: the lobby's buttons show as the felt does and stand in one row
// without gaps, and the table's slot markers show only in a match.
#include <array>
#include <iterator>

#include "cards/manager/CardManager.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "match/StageManager.h"
#include "match/lobby/IngameUIController.h"

void IngameUIController::LateUpdate() {
    const StageManager* stage = Stage();
    const GAME_STATUS status = stage ? stage->GetGameStatus() : GAME_STATUS::NONE;
    ShowTableMarkers(status != GAME_STATUS::LOBBY && status != GAME_STATUS::MENU_PURCHASE);
    FollowTheFelt();
    PackTheButtonRow();
}

void IngameUIController::ShowTableMarkers(bool on) {
    if (on == _markersShown) return;
    StageManager* stage = Stage();
    CardManager* cards = stage ? stage->Cards() : nullptr;
    if (!cards) return;
    _markersShown = on;
    auto show = [on](engine::UISprite* marker) {
        if (marker) marker->gameObject().SetActive(on);
    };
    for (engine::UISprite* marker : cards->_aSpr) show(marker);
    for (engine::UISprite* marker : cards->_kSpr) show(marker);
    show(cards->_refreshSpr);
}

void IngameUIController::FollowTheFelt() {
    StageManager* stage = Stage();
    CardManager* cards = stage ? stage->Cards() : nullptr;
    if (!cards) return;
    // Raised for a match or at rest in its lobby place, the table's felt is where the buttons stand; lowered to
    // show the whole tower, or on its way, it takes them away.
    const CARD_PARENT_POS pos = cards->CurrentCardParentPos();
    // An event tower bought out has no match to raise the table for: its lobby is the tower with its way home.
    const bool nothingToStart = InEventTheme() && !stage->Neighbours().tower->IsExistNextRestaurant();
    float seen = 1;
    if (cards->IsUpDownProc() || (pos == CARD_PARENT_POS::DOWN && !nothingToStart)) seen = 0;
    // A menu or restaurant panel has buttons of its own where the tower's stand.
    const float towerSeen = stage->Neighbours().menuPurchase->IsPanelShown() ? 0 : seen;
    if (auto* panel = GetComponent<engine::UIPanel>(); panel && seen != _feltSeen) panel->SetAlpha(seen);
    if (seen != _feltSeen || towerSeen != _towerButtonsSeen) stage->Neighbours().tower->SetLobbyButtonsAlpha(towerSeen);
    _feltSeen = seen;
    _towerButtonsSeen = towerSeen;
}

void IngameUIController::PackTheButtonRow() {
    // The row's buttons in their template order. Those shown stand side by side about the middle of the row, so
    // no gap is left where a hidden one would stand; the row keeps its height.
    const Button* row[] = {&_resManager,    &_luckySpin, &_weekendEvent, &_superSale,
                           &_christmasSale, &_fbShare,   &_christmas};
    std::array<engine::Transform*, std::size(row) + 1> shown{};
    size_t count = 0;
    for (const Button* button : row)
        if (button->Shown()) shown[count++] = &button->root->transform();
    if (engine::GameObject* home = _returnToHome.Get(); home && home->activeInHierarchy())
        shown[count++] = &home->transform();
    for (size_t i = 0; i < count; ++i) {
        engine::Vector3 at = shown[i]->localPosition();
        const float x = (static_cast<float>(i) - static_cast<float>(count - 1) / 2) * kRowStep;
        if (at.x == x) continue;
        at.x = x;
        shown[i]->SetLocalPosition(at);
    }
}
