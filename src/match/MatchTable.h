#pragma once
#include "engine/objects/Ref.h"
#include "match/MatchNeighbours.h"

class CardManager;
class StageManager;

// The card table as the match controller sees it: the card engine's own slides, markers and looks.
class CardManagerTable : public IMatchTable {
public:
    explicit CardManagerTable(CardManager* cards);
    void DownCardPos(bool now) override;
    void UpCardPos(bool now) override;
    void MidCardPos(bool now) override;
    void InitCardManagerPos() override;
    bool IsUpDownProc() const override;
    void RefreshAllBackCard(bool value) override;
    void SwitchKSpr(bool value, bool now) override;
    void LobbyEnterDropDown() override;
    void InitDropDownBtn() override;
    void SetCanClickDropdownBtn(bool value) override;
    void MenuProc(bool value, float speed) override;
    void SwitchBgColor() override;
    void StartMatchGame(StageManager& stage) override;
    void StartComboWaitProc(int card) override;

private:
    engine::Ref<CardManager> _cards;
};

// Builds the card table (Prefab/CardTable) under `parent`, wires its card engine at once and gives it to the
// match controller: the table neighbour, the controller's card engine, and the start of a match once the table has
// slid into play. Answers the card engine, null when the template is missing.
CardManager* BuildMatchTable(engine::Transform& parent, StageManager& stage);
