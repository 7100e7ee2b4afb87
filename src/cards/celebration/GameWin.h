#pragma once
#include <array>
#include <vector>

#include "engine/system/Math.h"
#include "engine/timing/FrameTask.h"
#include "framework/core/SceneSingleton.h"

class WinGuestFigure;
namespace engine {
class Animator;
class GameObject;
class Transform;
class UISprite;
}  // namespace engine

// The win screen behind the celebrating cards, by the equipped deck: deck 25 has four travellers of the emerald
// road dancing on the table's top line, deck 12 a rabbit and then a girl running across it, any other deck a
// curtain in the table's colours with five guests popping up along the top line and hopping. Each look is an
// object with an animator whose "ResultFlow" opens it (1) and closes it (2).
class GameWin : public SceneSingleton<GameWin> {
public:
    static constexpr int kOzDeck = 25;
    static constexpr int kAliceDeck = 12;
    static constexpr int kCurtainSize = 9;
    static constexpr int kSlotCount = 5;

    // The win screen of the table, built from its template under `parent` when there is none yet; null when the
    // template is missing.
    static GameWin* Ensure(engine::Transform* parent);

    void Init() override;

    void StartGameWin();
    // Not forced: the characters go, the look closes with its animation and then hides. Forced: the shown look
    // hides at once.
    void StopGameWin(bool forced);

    bool IsProcess() const { return _isProcess; }
    // The five guests (places in Guests()) the last guest look chose.
    const std::vector<int>& SelectList() const { return _selectList; }
    const std::vector<WinGuestFigure*>& Guests() const { return _guests; }
    const std::vector<WinGuestFigure*>& Alice() const { return _alice; }
    const std::vector<WinGuestFigure*>& Oz() const { return _oz; }
    engine::GameObject* GuestObject() const { return _gameWinObj; }
    engine::GameObject* AliceObject() const { return _gameWin_AliceObj; }
    engine::GameObject* OzObject() const { return _gameWin_OzObj; }
    const std::array<std::vector<engine::UISprite*>, 3>& CurtainGroups() const { return _curtain; }
    // The world y of the line the guests stand on, read anew at each build of their places.
    static float TopLine();

private:
    void HideFigures();
    static int EquippedDeck();
    static int EquippedTable();
    engine::FrameTask GuestOnProc();
    engine::FrameTask SlotProc(int k);
    engine::FrameTask AliceOnProc();
    engine::FrameTask RunProc(WinGuestFigure* figure);
    void OzOnPorc();
    engine::FrameTask GameWinStopProc(engine::Animator* animator);
    void GuestOffProc();
    void StopTasks();
    static void Open(engine::GameObject* object, engine::Animator* animator);
    std::vector<WinGuestFigure*> FiguresUnder(engine::GameObject* variant);
    std::vector<int> DrawOrder(int count, int take);

    engine::GameObject* _gameWinObj = nullptr;
    engine::GameObject* _gameWin_AliceObj = nullptr;
    engine::GameObject* _gameWin_OzObj = nullptr;
    engine::Animator* _animator = nullptr;
    engine::Animator* _gameWin_AliceAnimator = nullptr;
    engine::Animator* _gameWin_OzAnimator = nullptr;
    std::vector<WinGuestFigure*> _guests, _alice, _oz;
    std::array<std::vector<engine::UISprite*>, 3> _curtain;
    std::vector<int> _selectList, _randomList, _ozSelectList;
    std::vector<engine::Vector3> _startPos, _endPos, _ozStartPos;
    engine::Vector3 _aliceStartPos;
    bool _isProcess = false;
    int _shownDeck = 0;
    engine::TaskHandle _guestProc, _aliceProc, _rabbitRunProc, _aliceRunProc, _stopProc;
    std::array<engine::TaskHandle, kSlotCount> _slotProcs;
};
