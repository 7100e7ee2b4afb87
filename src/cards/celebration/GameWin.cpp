/*
 * Shows one of three animated looks behind the winning cards and moves the figures that belong to
 * it. Init binds the looks, figures and curtain tiles once and leaves them hidden. StartGameWin
 * clears any running tasks, notes the equipped deck in _shownDeck and opens the matching look,
 * whose figures are then placed directly or by frame tasks. StopGameWin goes by that noted deck,
 * not the one equipped by then, so it closes the look that was really opened.
 */
#include "cards/celebration/GameWin.h"

#include <string>

#include "cards/celebration/WinGuestFigure.h"
#include "cards/manager/CardManager.h"
#include "data/app/AppManager.h"
#include "data/tables/DataManager.h"
#include "engine/motion/Animation.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Resources.h"
#include "engine/objects/Template.h"
#include "engine/objects/Transform.h"
#include "engine/system/Random.h"
#include "engine/timing/Time.h"
#include "engine/ui/UISprite.h"

namespace {
constexpr const char* kParamName = "ResultFlow";
constexpr int kOpen = 1;
constexpr int kClose = 2;
}  // namespace

GameWin* GameWin::Ensure(engine::Transform* parent) {
    if (GameWin* existing = Existing()) return existing;
    auto tmpl = engine::Resources::LoadTemplate("Prefab/GameWin");
    engine::GameObject* object = tmpl ? tmpl->Instantiate(parent) : nullptr;
    return object ? object->GetComponent<GameWin>() : nullptr;
}

// A child that is missing leaves a null pointer or an empty list, which the later steps check for,
// so an incomplete template shows less instead of failing.
void GameWin::Init() {
    auto variant = [this](const char* name, engine::GameObject*& object, engine::Animator*& animator) {
        engine::Transform* t = BindChild(name);
        object = t ? &t->gameObject() : nullptr;
        animator = object ? object->GetComponent<engine::Animator>() : nullptr;
    };
    variant("GameWin", _gameWinObj, _animator);
    variant("GameWin_Alice", _gameWin_AliceObj, _gameWin_AliceAnimator);
    variant("GameWin_oz", _gameWin_OzObj, _gameWin_OzAnimator);
    _guests = FiguresUnder(_gameWinObj);
    _alice = FiguresUnder(_gameWin_AliceObj);
    _oz = FiguresUnder(_gameWin_OzObj);
    for (int r = 0; r < kCurtainSize; ++r) {
        for (int c = 0; c < kCurtainSize; ++c) {
            // The names hold a fixed 0 before the number, which fits only while rows and columns
            // stay below ten.
            const std::string path =
                "GameWin/Root/GameWinCurtain_Row0" + std::to_string(r) + "/Curtain0" + std::to_string(c);
            engine::Transform* tile = BindChild(path);
            auto* sprite = tile ? tile->gameObject().GetComponent<engine::UISprite>() : nullptr;
            if (!sprite) continue;
            // Odd columns form group 0; even columns are split into odd rows (1) and even rows
            // (2). Row 2, column 3 is in group 0, and row 2, column 4 in group 2. GuestOnProc
            // gives each group its own colour.
            const int group = c % 2 == 1 ? 0 : (r % 2 == 1 ? 1 : 2);
            _curtain[group].push_back(sprite);
        }
    }
    HideFigures();
    for (engine::GameObject* o : {_gameWinObj, _gameWin_AliceObj, _gameWin_OzObj})
        if (o) o->SetActive(false);
}

std::vector<WinGuestFigure*> GameWin::FiguresUnder(engine::GameObject* variant) {
    std::vector<WinGuestFigure*> figures;
    engine::Transform* guests = variant ? variant->transform().Find("Guests") : nullptr;
    if (!guests) return figures;
    // The figures keep the order of the children in the template, and that order matters:
    // AliceOnProc picks its two runners by their place in the list.
    for (int i = 0; i < guests->childCount(); ++i)
        if (auto* f = guests->GetChild(i)->gameObject().GetComponent<WinGuestFigure>()) figures.push_back(f);
    return figures;
}

// Before any look opens (the look may open in the frame the screen is built): drawing orders by place, no
// guest state, hidden.
void GameWin::HideFigures() {
    for (auto* list : {&_guests, &_alice, &_oz}) {
        for (size_t i = 0; i < list->size(); ++i) {
            WinGuestFigure* f = (*list)[i];
            f->SetOrderDepth(10 * int(i + 1));
            f->SetGuestState(WinGuestFigure::kGuestStateNone);
            f->Show(false);
        }
    }
}

// Without user data this is 0, which matches neither special deck and so leads to the guest look.
int GameWin::EquippedDeck() {
    AppManager* app = AppManager::Existing();
    const UserItemData* items = app ? app->UserItem() : nullptr;
    return items ? items->currentCardDeck : 0;
}

int GameWin::EquippedTable() {
    AppManager* app = AppManager::Existing();
    const UserItemData* items = app ? app->UserItem() : nullptr;
    return items ? items->currentTable : 0;
}

float GameWin::TopLine() {
    CardManager* cards = CardManager::Existing();
    if (!cards) return 0.4f;
    // A table without the guests' own line keeps them on the tower's edge.
    if (cards->_newUITopPosTr) return cards->_newUITopPosTr->position().y;
    return cards->_UITopPosTr ? cards->_UITopPosTr->position().y : 0.4f;
}

void GameWin::Open(engine::GameObject* object, engine::Animator* animator) {
    if (!object) return;
    object->SetActive(true);
    if (animator) animator->SetInteger(kParamName, kOpen);
}

void GameWin::StartGameWin() {
    // A close that is still waiting must be stopped first, or it would hide the newly opened look
    // when its time ran out.
    _stopProc.Stop();
    StopTasks();
    _isProcess = true;
    _shownDeck = EquippedDeck();
    if (_shownDeck == kOzDeck) {
        Open(_gameWin_OzObj, _gameWin_OzAnimator);
        OzOnPorc();
    } else if (_shownDeck == kAliceDeck) {
        Open(_gameWin_AliceObj, _gameWin_AliceAnimator);
        _aliceProc = StartTask(AliceOnProc());
    } else {
        Open(_gameWinObj, _animator);
        _guestProc = StartTask(GuestOnProc());
    }
}

// Draws without repeats by removing each pick from the remaining numbers. From 0, 1, 2, 3 a pick
// at place 1 gives 1 and leaves 0, 2, 3; the same place then gives 2. Asking for more than there
// are returns them all, shuffled.
std::vector<int> GameWin::DrawOrder(int count, int take) {
    std::vector<int> order;
    _randomList.clear();
    for (int i = 0; i < count; ++i) _randomList.push_back(i);
    for (int n = 0; n < take && !_randomList.empty(); ++n) {
        const int pick = engine::Random::Range(0, int(_randomList.size()));
        order.push_back(_randomList[pick]);
        _randomList.erase(_randomList.begin() + pick);
    }
    return order;
}

// ---- Guests ----

engine::FrameTask GameWin::GuestOnProc() {
    const DataManager* data = DataManager::Existing();
    const auto table = static_cast<TABLE_KIND>(EquippedTable());
    for (int n = 0; n < 3; ++n) {
        const engine::Color color = data ? data->GetCurtainColor(table, n + 1) : engine::Color::White();
        for (engine::UISprite* tile : _curtain[n]) tile->SetColor(color);
    }
    // The places are worked out on the first guest look and kept for later ones. The five slots
    // run from x = -0.3 to 0.3, and each guest starts 0.1 below its final height.
    if (_startPos.empty()) {
        const float top = TopLine();
        for (int k = 0; k < kSlotCount; ++k) {
            const float x = -0.3f + 0.15f * k;
            _startPos.push_back({x, top - 0.1f, 0});
            _endPos.push_back({x, top + 0.0002f, 0});
        }
    }
    _selectList = DrawOrder(int(_guests.size()), kSlotCount);
    for (int k = 0; k < int(_selectList.size()); ++k) {
        // The first guest comes up at once and the others a tenth of a second apart, so the fifth
        // starts after about 0.4 seconds.
        if (k > 0)
            for (float t = 0; t < 0.1f; t += engine::Time::deltaTime()) co_await engine::NextFrame{};
        _slotProcs[k] = StartTask(SlotProc(k));
    }
}

engine::FrameTask GameWin::SlotProc(int k) {
    WinGuestFigure* guest = _guests[_selectList[k]];
    guest->transform().SetPosition(_startPos[k]);
    guest->Show(true);
    float speed = 5, progress = 0;
    // The rise slows as it goes: progress is about 5t - 2t², which reaches 1 after some 0.22
    // seconds, long before the speed could fall to zero.
    while (progress < 1) {
        progress += engine::Time::deltaTime() * speed;
        speed -= 4 * engine::Time::deltaTime();
        guest->transform().SetPosition(
            engine::Vector3::Lerp(_startPos[k], _endPos[k], engine::Mathf::Clamp01(progress)));
        // Leaving before the frame is given up lets the hop begin in the same frame in which the
        // guest arrives.
        if (progress >= 1) break;
        co_await engine::NextFrame{};
    }
    guest->transform().SetPosition(_endPos[k]);
    guest->SetAniState(WinGuestFigure::kAniJump);
}

// ---- The running pair ----

engine::FrameTask GameWin::AliceOnProc() {
    // Unlike the guests' places, this one is worked out at each start, so it follows a top line
    // that has moved.
    _aliceStartPos = {-1, TopLine() + 0.0002f, 0};
    if (_alice.size() < 2) co_return;
    _rabbitRunProc = StartTask(RunProc(_alice[1]));
    // One second at 0.4 units per second gives the first runner a lead of about 0.4 units, which
    // stays the same because both run at one speed.
    for (float t = 0; t < 1; t += engine::Time::deltaTime()) co_await engine::NextFrame{};
    _aliceRunProc = StartTask(RunProc(_alice[0]));
}

engine::FrameTask GameWin::RunProc(WinGuestFigure* figure) {
    figure->transform().SetPosition(_aliceStartPos);
    figure->Show(true);
    figure->SetAniState(WinGuestFigure::kAniRun);
    // The run has no end point of its own. Clearing _isProcess ends it, which also works for a
    // forced stop, where StopTasks is not called.
    while (_isProcess) {
        figure->transform().SetPosition(figure->transform().position() +
                                        engine::Vector3{0.4f * engine::Time::deltaTime(), 0, 0});
        co_await engine::NextFrame{};
    }
}

// ---- The dancers ----

void GameWin::OzOnPorc() {
    // The places are built once, 0.18 apart: four dancers stand at x = -0.27, -0.09, 0.09 and
    // 0.27.
    if (_ozStartPos.empty()) {
        const float top = TopLine();
        for (int k = 0; k < int(_oz.size()); ++k) _ozStartPos.push_back({-0.27f + 0.18f * k, top + 0.0002f, 0});
    }
    // Taking as many as there are makes this a plain shuffle: each dancer appears once, in a
    // random place.
    _ozSelectList = DrawOrder(int(_oz.size()), int(_oz.size()));
    for (int k = 0; k < int(_ozSelectList.size()) && k < int(_ozStartPos.size()); ++k) {
        WinGuestFigure* dancer = _oz[_ozSelectList[k]];
        dancer->transform().SetPosition(_ozStartPos[k]);
        dancer->Show(true);
        dancer->SetSpeed(1);
        // Neighbours dance half a cycle apart.
        dancer->SetAniPlay(WinGuestFigure::kAniDance, k % 2 == 0 ? 0.f : 0.5f);
        dancer->SetAniState(WinGuestFigure::kAniDance);
    }
}

// ---- Stop ----

void GameWin::StopTasks() {
    _guestProc.Stop();
    _aliceProc.Stop();
    _rabbitRunProc.Stop();
    _aliceRunProc.Stop();
    for (auto& slot : _slotProcs) slot.Stop();
}

void GameWin::GuestOffProc() {
    // The tasks go first, because a guest still waiting for its turn would otherwise be shown
    // again after the hiding.
    StopTasks();
    if (_shownDeck == kAliceDeck) {
        for (WinGuestFigure* f : _alice) f->Show(false);
    } else if (_shownDeck == kOzDeck) {
        for (WinGuestFigure* f : _oz) f->Show(false);
    } else {
        for (int i : _selectList) _guests[i]->Show(false);
    }
}

void GameWin::StopGameWin(bool forced) {
    _isProcess = false;
    if (forced) {
        for (engine::GameObject* o : {_gameWinObj, _gameWin_AliceObj, _gameWin_OzObj})
            if (o && o->activeSelf()) o->SetActive(false);
        return;
    }
    GuestOffProc();
    engine::Animator* animator = _shownDeck == kAliceDeck ? _gameWin_AliceAnimator
                                 : _shownDeck == kOzDeck  ? _gameWin_OzAnimator
                                                          : _animator;
    // A repeated stop replaces the earlier wait, so only one closing task is left to hide the
    // looks.
    _stopProc.Stop();
    _stopProc = StartTask(GameWinStopProc(animator));
}

engine::FrameTask GameWin::GameWinStopProc(engine::Animator* animator) {
    // The length stays 0 when there is no animator or its object is inactive, and the looks are
    // then hidden without waiting a frame.
    float length = 0;
    if (animator && animator->gameObject().activeInHierarchy()) {
        animator->SetInteger(kParamName, kClose);
        length = animator->CurrentStateLength();
    }
    for (float t = 0; t < length; t += engine::Time::deltaTime()) co_await engine::NextFrame{};
    for (engine::GameObject* o : {_gameWinObj, _gameWin_AliceObj, _gameWin_OzObj})
        if (o && o->activeSelf()) o->SetActive(false);
}
