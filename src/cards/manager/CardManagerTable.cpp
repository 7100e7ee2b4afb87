// The table's look and place: the left- and right-handed layouts, the skin of the equipped table and theme, the
// slot markers and their fades, and the three resting places of the table with the slides between them.
#include <string>

#include "cards/CCard.h"
#include "cards/CardBasePos.h"
#include "cards/CardTableView.h"
#include "cards/manager/CardManager.h"
#include "data/app/AppManager.h"
#include "data/tables/DataManager.h"
#include "engine/motion/Animation.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/timing/Time.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/input/UICollider.h"
#include "engine/ui/text/UILabel.h"
#include "framework/sound/SoundManager.h"

using engine::Vector3;

namespace {

// Ids compared with the equipped table's number. Under theme 0, SwitchBgColor gives these four
// their own cloth, picture or both, and the table placement also asks for kHalloween (other
// decoration places) and kChristmas (the star).
constexpr int kAlice = 7, kOz = 14, kHalloween = 15, kChristmas = 16;

// Stock, foundations 1 to 4, waste root, waste places 1 to 3: local positions of the table.
constexpr std::array<Vector3, 9> kLeftPos{{{-300, 156, 0},
                                           {0, 156, 0},
                                           {100, 156, 0},
                                           {200, 156, 0},
                                           {300, 156, 0},
                                           {-200, 156, 0},
                                           {70, 0, 0},
                                           {35, 0, 0},
                                           {0, 0, 0}}};
// Not a plain mirror of the left layout. The stock goes from x -300 to 300, but the foundations
// keep their left-to-right order, so foundation 1 moves from 0 to -300, and the waste places each
// shift by -70 (70, 35, 0 becomes 0, -35, -70).
constexpr std::array<Vector3, 9> kRightPos{{{300, 156, 0},
                                            {-300, 156, 0},
                                            {-200, 156, 0},
                                            {-100, 156, 0},
                                            {0, 156, 0},
                                            {200, 156, 0},
                                            {0, 0, 0},
                                            {-35, 0, 0},
                                            {-70, 0, 0}}};
// Indexed by hand: 0 is down, 1 middle, 2 up. Entry 0 is only the fallback for when the
// cardDownPos hook gives no anchor to stand on.
constexpr std::array<Vector3, 3> kCardParentPos{{{0, -768, 0}, {0, -220, 0}, {0, -10, 0}}};
// Entry 0 serves a table that is down or in the middle, entry 1 a raised one, and entry 2 a raised
// one with the Halloween table equipped.
constexpr std::array<Vector3, 3> kDecoLocalPos{{{0, -620, 0}, {0, -170, 0}, {0, -32, 0}}};
constexpr std::array<float, 2> kDecoAnchorHeight{450, 588};
// The button moves against the table: the first clip plays when the table is down or in the
// middle, the second when it is up.
constexpr std::array<std::string_view, 2> kDropAniName{"DropBtnUp", "DropBtnDown"};
constexpr std::array<std::string_view, 2> kTableAniName{"UICardBgDown", "UICardBgUp"};

AppManager* App() {
    return AppManager::Instance();
}
// Without an app manager this gives 0, which the rest of the code treats as the base theme.
int Theme() {
    return App() ? App()->ThemeID() : 0;
}
// Falls back to table 0 while there is no app manager or no item data.
int EquippedTable() {
    const UserItemData* items = App() ? App()->UserItem() : nullptr;
    return items ? items->currentTable : 0;
}
// Does not limit t, so the slides clamp it to 1 first; otherwise a long frame would carry the
// table past its end.
Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    return a + (b - a) * t;
}
void SetAlphaOf(engine::UIWidget* w, float a) {
    if (w) w->SetAlpha(a);
}

}  // namespace

// Finds the table's parts by their path under the root. A part that is not found leaves a null
// pointer, which the methods below test before use, so a table may lack some of them.
void CardManager::BindTable() {
    engine::Transform& root = transform();
    _parentTr = &root;
    _widget = GetComponent<engine::UIWidget>();
    _backCardPos = root.Find("BackCard");
    _appearCardPos = root.Find("AppearCard");
    for (int i = 0; i < 3; ++i) _appearCardPoses[i] = root.Find("AppearCard/Pos" + std::to_string(i + 1));
    for (int i = 0; i < 4; ++i) {
        // Names count from 1 and arrays from 0: UpBase1 is slot 0 here and in GetAPos.
        _upCardBasePoses[i] = BindChild("UpBase" + std::to_string(i + 1));
        _upBase[i] = _upCardBasePoses[i] ? _upCardBasePoses[i]->gameObject().GetComponent<CardBasePos>() : nullptr;
        _aSpr[i] = Bind<engine::UISprite>("UpBase" + std::to_string(i + 1) + "/A");
    }
    for (int i = 0; i < 7; ++i) {
        _cardBasePoses[i] = BindChild("BotBase" + std::to_string(i + 1));
        _botBase[i] = _cardBasePoses[i] ? _cardBasePoses[i]->gameObject().GetComponent<CardBasePos>() : nullptr;
        _kSpr[i] = Bind<engine::UISprite>("BotBase" + std::to_string(i + 1) + "/K");
    }
    _refreshSpr = Bind<engine::UISprite>("BackCard/Refresh");
    // The dim layer is clear and the notice hidden until the magic item or a refused hint shows them.
    _magicBgTr = BindChild("MagicBgPanel");
    _magicBg = Bind<engine::UISprite>("MagicBgPanel/Sprite");
    if (_magicBg) _magicBg->SetAlpha(0);
    _noMoreLabel = Bind<engine::UILabel>("NewUITopPos/nomorehint");
    if (_noMoreLabel) _noMoreLabel->gameObject().SetActive(false);
    _UITopPosTr = BindChild("UITopPos");
    _newUITopPosTr = BindChild("NewUITopPos");
    _bgTr = BindChild("Bg");
    _bgSpr = Bind<engine::UISprite>("Bg");
    _bgDecoTr = root.Find("Bg/Deco");
    _bgDecoTex = _bgDecoTr ? _bgDecoTr->gameObject().GetComponent<engine::UITexture>() : nullptr;
    // The same component seen as a plain widget, which SetDecoAnchor resizes.
    _bgDecoWidget = _bgDecoTex;
    engine::Transform* star = root.Find("Bg/Deco/Star");
    _bgDecoStar = star ? &star->gameObject() : nullptr;
    _dropBgSpr = Bind<engine::UISprite>("DropDown");
    _dropArrowSpr = Bind<engine::UISprite>("DropDown/Arrow");
    engine::Transform* arrow = root.Find("DropDown/Arrow");
    _dropArrowCol = arrow ? arrow->gameObject().GetComponent<engine::UICollider>() : nullptr;
    engine::Transform* drop = root.Find("DropDown");
    _dropdownAni = drop ? drop->gameObject().GetComponent<engine::Animation>() : nullptr;
    // The clip player on the table's own root, not the button's: UpDownTransformProc plays it and
    // the rise into a game waits for it.
    _resultAni = GetComponent<engine::Animation>();
    // A lowered table is see-through and its fade would take the button with it, leaving nothing to raise it by:
    // the button moves beside the table and follows it there, shown and hidden by its own clips.
    if (arrow) _dropArrowLocalPos = root.InverseTransformPoint(arrow->position());
    // The local position is read while the button is still a child of the table, so it is in the
    // table's space; after SetParent it would be measured from the new parent. The searches by
    // "DropDown" paths also have to come before this move, as the button leaves the root here.
    // Without a parent the button stays where it is and simply moves as a child.
    if (drop && root.parent()) {
        _dropLocalPos = drop->localPosition();
        drop->SetParent(root.parent(), true);
        _dropObj = &drop->gameObject();
    }
    // Optional: a table without it gives the guided match's combo target no pulse.
    if (engine::Transform* holder = transform().Find("TutorialComboAni"))
        if (auto* player = holder->gameObject().GetComponent<engine::Animation>(); player && !player->clips.empty())
            _tutorialComboAni = std::make_shared<const engine::AnimationClip>(player->clips.front());
}

// Turns the table-space point kept by BindTable into a world position, so the button stands where
// it would if it were still a child. Does nothing if the button was not moved out.
void CardManager::KeepDropDownOnTable() {
    if (engine::GameObject* drop = _dropObj.Get())
        drop->transform().SetPosition(transform().TransformPoint(_dropLocalPos));
}

// The slides set only the table's own transform, so a button outside its hierarchy has to be
// carried along each frame.
void CardManager::LateUpdate() {
    KeepDropDownOnTable();
}

// The button is no longer a child of the table and would stay on screen when the table is
// disabled, so it is hidden by hand.
void CardManager::OnDisable() {
    if (engine::GameObject* drop = _dropObj.Get()) drop->SetActive(false);
}

// The array is static because the returned span only points at it and must stay valid after the
// call.
std::span<const engine::HandlerEntry> CardManager::Handlers() const {
    static const engine::HandlerEntry table[] = {VT_HANDLER(CardManager, OnCLickDropDown)};
    return table;
}

// Moves the slots to the layout of the player's card_pos option: 0 is left-handed, 1 right-handed.
// Missing options count as 0, and another value leaves everything where it is. The indices follow
// the order of the layout arrays: 0 stock, 1 to 4 foundations, 5 waste root, 6 to 8 waste places.
void CardManager::SwitchCardPos() {
    const UserOptionData* option = App() ? App()->UserOption() : nullptr;
    const int pos = option ? static_cast<int>(option->card_pos) : 0;
    if (pos != 0 && pos != 1) return;
    const auto& table = pos == 0 ? kLeftPos : kRightPos;
    auto set = [](engine::Transform* t, Vector3 p) {
        if (t) t->SetLocalPosition(p);
    };
    set(_backCardPos, table[0]);
    for (int i = 0; i < 4; ++i) set(_upCardBasePoses[i], table[1 + i]);
    set(_appearCardPos, table[5]);
    for (int i = 0; i < 3; ++i) set(_appearCardPoses[i], table[6 + i]);
    // The stock, the waste and the foundations move with their slots; the tableau did not move.
    if (auto* view = dynamic_cast<CardTableView*>(_view.get())) {
        // Runs after the slots have moved, so RestPosition is asked about the new places. Tableau
        // cards are passed over, and so is a card with another beneath it, which leaves just the
        // lowest card of each pile to be set.
        for (int c = 0; c < _cardCount; ++c) {
            CCard* card = _wholeCardList[c];
            if (!card || _table.ZoneOf(c) == klondike::Zone::BOTTOM || _table.CardBelow(c) >= 0) continue;
            card->transform().SetPosition(view->RestPosition(c));
        }
    }
}

// Dresses the table in three steps: colours by the equipped table, cloth and picture by table and
// theme, then the marker sprites. Own cloths and pictures belong to theme 0; themes 1000 and 2000
// get the blank cloth and no picture whatever table is equipped.
void CardManager::SwitchBgColor() {
    const int table = EquippedTable();
    const int theme = Theme();
    const DataManager* data = DataManager::Instance();
    const auto kind = static_cast<TABLE_KIND>(table);
    if (data && _bgSpr) _bgSpr->SetColor(data->GetTableColor(kind, TABLE_COLOR::TABLE));
    if (data && _dropBgSpr) {
        // The button's clips own its transparency.
        engine::Color drop = data->GetTableColor(kind, TABLE_COLOR::DROP);
        drop.a = _dropBgSpr->alpha();
        _dropBgSpr->SetColor(drop);
    }
    const bool known = theme == 0 || theme == 1000 || theme == 2000;
    auto cloth = [this](const char* sprite, engine::UISpriteType type) {
        if (!_bgSpr) return;
        _bgSpr->SetSpriteName(sprite);
        _bgSpr->SetType(type);
    };
    // A null path hides the decoration and leaves its texture in place, so going back to the same
    // table finds the path unchanged and just shows it again.
    auto picture = [this](const char* path) {
        if (!_bgDecoTex) return;
        if (!path) {
            _bgDecoTex->gameObject().SetActive(false);
            return;
        }
        if (_bgDecoTex->texturePath() != path) _bgDecoTex->SetTexture(path);
        _bgDecoTex->gameObject().SetActive(true);
    };
    const bool base = theme == 0;
    if (known) {
        if (base && table == kAlice) {
            cloth("alice_tile", engine::UISpriteType::Simple);
            picture("Texture/alice_BG");
        } else if (base && table == kOz) {
            cloth("oz_title", engine::UISpriteType::Simple);
            picture(nullptr);
        } else if (base && table == kHalloween) {
            cloth("blank", engine::UISpriteType::Sliced);
            picture("Texture/halloween_BG");
        } else if (base && table == kChristmas) {
            cloth("blank", engine::UISpriteType::Sliced);
            picture("Texture/christmas_BG");
        } else {
            cloth("blank", engine::UISpriteType::Sliced);
            picture(nullptr);
        }
    } else if (table == kHalloween || table == kChristmas) {
        // Under a theme other than the three above, just these two tables change the cloth, and
        // the decoration stays as it was.
        cloth("blank", engine::UISpriteType::Sliced);
    }
    _surroundings->SwitchBgColor();
    // An event theme goes before the table. Theme 0 with table 7 gives "7_A", "7_K" and
    // "7_Refresh"; theme 1000 gives "Htheme_A" with any table equipped. The sprite atlas must hold
    // all three names for each prefix in use.
    const std::string prefix = theme == 2000 ? "Ctheme" : theme == 1000 ? "Htheme" : base ? std::to_string(table) : "";
    for (auto* s : _aSpr)
        if (s) s->SetSpriteName(prefix + "_A");
    for (auto* s : _kSpr)
        if (s) s->SetSpriteName(prefix + "_K");
    if (_refreshSpr) _refreshSpr->SetSpriteName(prefix + "_Refresh");
}

// Puts the markers of table 0 on the slots whatever table or theme is equipped. The next
// SwitchBgColor overwrites them.
void CardManager::SetFixedCardSpr() {
    for (auto* s : _aSpr)
        if (s) s->SetSpriteName("0_A");
    for (auto* s : _kSpr)
        if (s) s->SetSpriteName("0_K");
    if (_refreshSpr) _refreshSpr->SetSpriteName("0_Refresh");
}

// Fades the K markers in or out at 8 per second, about 1/8 s in all. The alpha is counted from the
// full opposite end and not from its present value.
engine::FrameTask CardManager::KsprAlphaProc(bool value) {
    float f = 0;
    while (f < 1) {
        f += 8 * engine::Time::deltaTime();
        const float t = std::min(f, 1.f);
        for (auto* s : _kSpr) SetAlphaOf(s, value ? t : 1 - t);
        co_await engine::NextFrame{};
    }
    for (auto* s : _kSpr) SetAlphaOf(s, value ? 1.f : 0.f);
}

// Fades the K, A and refresh markers out together, at the same pace as KsprAlphaProc.
engine::FrameTask CardManager::AllBackCardAlphaProc() {
    float f = 0;
    auto all = [this](float a) {
        for (auto* s : _kSpr) SetAlphaOf(s, a);
        for (auto* s : _aSpr) SetAlphaOf(s, a);
        SetAlphaOf(_refreshSpr, a);
    };
    while (f < 1) {
        f += 8 * engine::Time::deltaTime();
        all(1 - std::min(f, 1.f));
        co_await engine::NextFrame{};
    }
    all(0);
}

// Shares _markerFadeProc with SwitchAllBackCardSpr. Whichever is called last stops the other's
// fade first; otherwise two tasks would write different alphas to the same sprites each frame.
void CardManager::SwitchKSpr(bool value, bool now) {
    _markerFadeProc.Stop();
    if (now) {
        for (auto* s : _kSpr) SetAlphaOf(s, value ? 1.f : 0.f);
        return;
    }
    _markerFadeProc = StartTask(KsprAlphaProc(value));
}

// Not symmetrical. Showing brings back the A and refresh markers at once, whatever isNow says, and
// leaves the K markers to SwitchKSpr; hiding takes all three kinds, at once or with a fade.
void CardManager::SwitchAllBackCardSpr(bool value, bool isNow) {
    _markerFadeProc.Stop();
    if (value) {
        for (auto* s : _aSpr) SetAlphaOf(s, 1);
        SetAlphaOf(_refreshSpr, 1);
        return;
    }
    if (isNow) {
        for (auto* s : _kSpr) SetAlphaOf(s, 0);
        for (auto* s : _aSpr) SetAlphaOf(s, 0);
        SetAlphaOf(_refreshSpr, 0);
        return;
    }
    _markerFadeProc = StartTask(AllBackCardAlphaProc());
}

// Under theme 0 the markers follow value, with a fade when they go. Under another theme, true
// hides them at once and false changes nothing.
void CardManager::RefreshAllBackCard(bool value) {
    if (Theme() == 0)
        SwitchAllBackCardSpr(value, false);
    else if (value)
        SwitchAllBackCardSpr(false, true);
}

void CardManager::SetDecoStar(bool value) {
    if (_bgDecoStar) _bgDecoStar->SetActive(value);
}

void CardManager::SetDecoAnchor(float height) {
    // The decoration sits on the background between two heights above its bottom.
    if (!_bgDecoWidget) return;
    const float bottom = -258 + height, top = 218 + height;
    _bgDecoWidget->SetDimensions(_bgDecoWidget->width(), static_cast<int>(top - bottom));
}

// Uses the same test as OnCLickDropDown: outside the base theme the arrow is drawn only if there
// is a next restaurant. Change the two together, or the arrow will show on a button that refuses
// taps.
void CardManager::InitDropDownBtn() {
    if (!_dropArrowSpr) return;
    _dropArrowSpr->SetEnabled(Theme() == 0 || _surroundings->IsExistNextRestaurant());
}

// Gives the button the same look and collider state as PlaceTableAt gives it for the middle place,
// without moving the table.
void CardManager::LobbyEnterDropDown() {
    if (_dropArrowSpr) _dropArrowSpr->SetFlip(engine::UISpriteFlip::Vertically);
    if (_dropdownAni) _dropdownAni->Play(kDropAniName[0]);
    if (_dropArrowCol) _dropArrowCol->SetEnabled(true);
}

// Toggles the table between its lowered and middle places. The tests in front refuse the tap
// during the first lobby call, at tutorial index 0, under an event theme without a next
// restaurant, and outside the lobby. A raised table matches neither branch and stays put.
void CardManager::OnCLickDropDown() {
    // Cleared by DropDownHide, so a tap cannot lower the table while it rises into a game.
    if (!_canClickDropdownBtn) return;
    AppManager* app = App();
    if (app && app->_isFirstCallLobby) return;
    if (app && app->UserPlay() && app->UserPlay()->tutorialIndex == 0) return;
    if (Theme() != 0 && !_surroundings->IsExistNextRestaurant()) return;
    if (_stageManager->GetGameStatus() != IMatchController::kLOBBY) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayEFT(SoundClip::LOBBY_UPDOWN);
    if (_currentCardParentPos == CARD_PARENT_POS::DOWN)
        MidCardPos(false);
    else if (_currentCardParentPos == CARD_PARENT_POS::MID)
        DownCardPos(false);
}

// Sets the complete end state of a resting place in one go: position, button, alpha, view edge and
// decoration. Immediate moves consist of it and both slides end with it, so a slide may stop
// slightly off and still finish exact. Anything new that depends on the resting place belongs
// here.
void CardManager::PlaceTableAt(CARD_PARENT_POS pos) {
    const bool up = pos == CARD_PARENT_POS::UP;
    const bool down = pos == CARD_PARENT_POS::DOWN;
    if (down) {
        // The anchor is given in world space and the fallback in local space, hence the two
        // different setters.
        if (engine::Transform* anchor = _tableHooks.cardDownPos ? _tableHooks.cardDownPos() : nullptr)
            transform().SetPosition(anchor->position());
        else
            transform().SetLocalPosition(kCardParentPos[0]);
    } else {
        transform().SetLocalPosition(kCardParentPos[up ? 2 : 1]);
    }
    if (_dropArrowSpr) _dropArrowSpr->SetFlip(down ? engine::UISpriteFlip::Nothing : engine::UISpriteFlip::Vertically);
    if (_dropdownAni) _dropdownAni->Play(kDropAniName[up ? 1 : 0]);
    if (_dropArrowCol) _dropArrowCol->SetEnabled(!up);
    SetAlphaOf(_widget, down ? 0.f : 1.f);
    // Done at once instead of waiting for the next LateUpdate, so the button is already in place
    // when this returns.
    KeepDropDownOnTable();
    // UITopPos is a child of the table, so its world position is right only after the table has
    // been placed above. The flag is false for the middle place and true for the other two.
    if (_tableHooks.screenViewChange && _UITopPosTr)
        _tableHooks.screenViewChange(_UITopPosTr->position(), !(pos == CARD_PARENT_POS::MID), 0.4f);
    const bool halloween = EquippedTable() == kHalloween;
    if (_bgDecoTr) _bgDecoTr->SetLocalPosition(up ? kDecoLocalPos[halloween ? 2 : 1] : kDecoLocalPos[0]);
    SetDecoAnchor(up ? kDecoAnchorHeight[halloween ? 1 : 0] : 0);
    // The star needs all three: a raised table, the base theme and the Christmas table. Other
    // placements switch it off.
    SetDecoStar(up && Theme() == 0 && EquippedTable() == kChristmas);
}

// A table lowered under the lobby takes the prompt and the streak gauge with it; under an event tower, whose lobby
// has no table to play on, the way back home takes their place.
void CardManager::TableWentDown(bool now) {
    if (_tableHooks.tapToPlay) _tableHooks.tapToPlay(false);
    _surroundings->OffWinningStreakObj(now);
    const int theme = Theme();
    if (theme == 1000 || theme == 2000) _surroundings->OnReturnToHome();
}

void CardManager::DownCardPos(bool isNow) {
    MoveTableTo(CARD_PARENT_POS::DOWN, isNow);
}

void CardManager::MidCardPos(bool isNow) {
    MoveTableTo(CARD_PARENT_POS::MID, isNow);
}

void CardManager::UpCardPos(bool isNow) {
    MoveTableTo(CARD_PARENT_POS::UP, isNow);
}

// The single entry for the three places. A request made while a slide is running is dropped, even
// an immediate one, so callers cannot count on the table having moved. The new place is recorded
// before the slide starts, so _currentCardParentPos names the target and not where the table is at
// that moment.
void CardManager::MoveTableTo(CARD_PARENT_POS pos, bool isNow) {
    if (_upDownProc.IsRunning()) return;
    _currentCardParentPos = pos;
    if (!isNow) {
        _upDownProc = StartTask(UpDownProc(pos));
        return;
    }
    // The immediate way has to do by hand what UpDownProc does around its slide, so the streak
    // gauge is handled here for each place.
    PlaceTableAt(pos);
    switch (pos) {
        case CARD_PARENT_POS::DOWN:
            TableWentDown(true);
            break;
        case CARD_PARENT_POS::MID:
            // Shown afresh, so that it stands on its lobby anchor.
            _surroundings->OffWinningStreakObj(true);
            _surroundings->OnWinningStreakObj();
            break;
        default:
            _surroundings->OnWinningStreakObj();
            break;
    }
}

// The tower's view ends where the top of the card area will be once the table has slid to its local end.
void CardManager::ViewEdgeFollowsSlide(Vector3 localEnd) {
    // Must be called before the table starts to move, since it measures the shift from the present
    // position.
    if (!_tableHooks.screenViewChange || !_UITopPosTr) return;
    const engine::Transform* parent = transform().parent();
    // The resting places are local to the table's parent, while the hook takes a world position.
    // Without a parent the two are the same.
    const Vector3 endWorld = parent ? parent->TransformPoint(localEnd) : localEnd;
    // A slide only translates, so each child shifts as far as the table does. From y -220 to -10
    // under an unscaled parent the shift is 210, and the edge is reported 210 above where it is
    // now.
    const Vector3 shift = endWorld - transform().position();
    _tableHooks.screenViewChange(_UITopPosTr->position() + shift, false, 0.4f);
}

// Slides the table to pos, fading it on the way, and leaves the exact end state to PlaceTableAt.
// Start, alpha and end are read once, after the wait.
engine::FrameTask CardManager::UpDownProc(CARD_PARENT_POS pos) {
    // The event gauge fills over the lobby and then opens its reward popups; the table waits for it, so the slide
    // starts from where the table stands once the gauge is done.
    const int theme = Theme();
    if (theme == 1000 || theme == 2000)
        while (_surroundings->IsPumpkinGraphProc()) co_await engine::NextFrame{};
    // The slide starts fast and eases out: speed falls by 8 per second from 4 to a floor of 1,
    // reached after 0.375 s with about 0.94 of the way done. The whole slide takes about 0.44 s.
    float speed = 4;
    const float startAlpha = _widget ? _widget->alpha() : 1;
    const Vector3 start = transform().localPosition();
    Vector3 end = kCardParentPos[pos == CARD_PARENT_POS::UP ? 2 : 1];
    if (pos == CARD_PARENT_POS::DOWN) {
        engine::Transform* anchor = _tableHooks.cardDownPos ? _tableHooks.cardDownPos() : nullptr;
        // The slide works in the parent's space, so the world anchor is converted. PlaceTableAt
        // reads the anchor again at the end, so one that moved meanwhile is still met.
        end = anchor && transform().parent() ? transform().parent()->InverseTransformPoint(anchor->position())
                                             : kCardParentPos[0];
        SetDecoStar(false);
        TableWentDown(false);
    } else {
        _surroundings->OnWinningStreakObj();
    }
    // The lowering branch has already switched the star off. On the way up it is left to
    // PlaceTableAt, which decides once the table has arrived.
    if (pos == CARD_PARENT_POS::MID) SetDecoStar(false);
    ViewEdgeFollowsSlide(end);
    const bool halloween = EquippedTable() == kHalloween;
    const Vector3 decoStart = kDecoLocalPos[0];
    // The decoration travels only when the table goes up. For the other two places start and end
    // are equal, so it stays at its low position.
    const Vector3 decoEnd = pos == CARD_PARENT_POS::UP ? kDecoLocalPos[halloween ? 2 : 1] : kDecoLocalPos[0];
    float f = 0, alphaF = 0;
    while (f < 1) {
        f += engine::Time::smoothDeltaTime() * speed;
        speed = std::max(speed - 8 * engine::Time::deltaTime(), 1.f);
        const float t = std::clamp(f, 0.f, 1.f);
        transform().SetLocalPosition(Lerp(start, end, t));
        if (_bgDecoTr) _bgDecoTr->SetLocalPosition(Lerp(decoStart, decoEnd, t));
        // A table going down fades during the first half of the way, one coming up during the
        // second half. The first half lasts about 0.15 s, which at 6 per second brings alphaF to
        // roughly 0.88; PlaceTableAt then sets the full 0.
        if (pos == CARD_PARENT_POS::DOWN ? f <= 0.5f : f >= 0.5f) {
            alphaF = std::min(alphaF + 6 * engine::Time::deltaTime(), 1.f);
            SetAlphaOf(_widget, pos == CARD_PARENT_POS::DOWN ? startAlpha * (1 - alphaF)
                                                             : startAlpha + (1 - startAlpha) * alphaF);
        }
        // No wait after the last step, so the end state is applied in the same frame as the final
        // position.
        if (f < 1) co_await engine::NextFrame{};
    }
    PlaceTableAt(pos);
    // The prompt comes back only once the table has arrived. For a lowered table TableWentDown has
    // already taken it away.
    if (pos != CARD_PARENT_POS::DOWN && _tableHooks.tapToPlay) _tableHooks.tapToPlay(true);
}

// Computed from the table and the point kept by BindTable, not read from the arrow, so the
// button's own clips do not affect it. Without an arrow sprite it gives the table's position.
engine::Vector3 CardManager::DropArrowPos() const {
    return _dropArrowSpr ? transform().TransformPoint(_dropArrowLocalPos) : transform().position();
}

// Starts the rise into a game: a match if isMatch, otherwise whatever the startAfterSlide hook
// begins. A rise already under way is replaced, so the game is not started twice.
void CardManager::DropDownHide(bool isMatch) {
    _upIngameCardPosProc.Stop();
    _canClickDropdownBtn = false;
    _upIngameCardPosProc = StartTask(UpIngameCardPosProc(isMatch));
}

engine::FrameTask CardManager::UpIngameCardPosProc(bool isMatch) {
    co_await engine::NextFrame{};
    while (_resultAni && _resultAni->IsPlaying()) co_await engine::NextFrame{};
    // A lowered table has alpha 0. This slide has no fade of its own, so the table is made visible
    // before it moves.
    SetAlphaOf(_widget, 1);
    if (_tableHooks.tapToPlay) _tableHooks.tapToPlay(false);
    // Read only after the table's clip has ended; an earlier value would make the slide start from
    // a place the clip has since left.
    const Vector3 start = transform().localPosition();
    const Vector3 end = kCardParentPos[2];
    ViewEdgeFollowsSlide(end);
    const bool halloween = EquippedTable() == kHalloween;
    float f = 0;
    while (f < 1) {
        // A steady 3 per second, so the rise takes about 1/3 s without easing.
        f += engine::Time::smoothDeltaTime() * 3;
        const float t = std::min(f, 1.f);
        transform().SetLocalPosition(Lerp(start, end, t));
        if (_bgDecoTr) _bgDecoTr->SetLocalPosition(Lerp(kDecoLocalPos[0], kDecoLocalPos[halloween ? 2 : 1], t));
        if (f < 1) co_await engine::NextFrame{};
    }
    // Recorded on arrival here, while MoveTableTo records its target at the start. Both this and
    // the placement come before the game starts, so the game finds the table at its final place.
    _currentCardParentPos = CARD_PARENT_POS::UP;
    PlaceTableAt(CARD_PARENT_POS::UP);
    // The mini game's board is the card engine's own; a match is the controller's to start.
    if (isMatch)
        MatchCardGameStart();
    else if (_tableHooks.startAfterSlide)
        _tableHooks.startAfterSlide(false);
}

void CardManager::UpDownTransform(bool isUp) {
    StartTask(UpDownTransformProc(isUp));
}

// Moves the table by its own clip instead of a slide, and neither reads nor changes
// _currentCardParentPos. The prompt returns after the upward clip has ended; the downward one
// leaves it alone.
engine::FrameTask CardManager::UpDownTransformProc(bool isUp) {
    if (_resultAni) _resultAni->Play(kTableAniName[isUp ? 1 : 0]);
    while (_resultAni && _resultAni->IsPlaying()) co_await engine::NextFrame{};
    if (isUp && _tableHooks.tapToPlay) _tableHooks.tapToPlay(true);
}

void CardManager::MenuProc(bool value, float speed) {
    StartTask(MenuAlphaProc(value, speed));
}

// Plays the button's second clip in both cases. With value true that is all; with false the whole
// table also fades from full to clear in 1/speed seconds, so speed 2 takes half a second.
engine::FrameTask CardManager::MenuAlphaProc(bool value, float speed) {
    if (_dropdownAni) _dropdownAni->Play(kDropAniName[1]);
    if (value) co_return;
    float f = 0;
    while (f < 1) {
        f += speed * engine::Time::deltaTime();
        SetAlphaOf(_widget, 1 - std::min(f, 1.f));
        co_await engine::NextFrame{};
    }
    SetAlphaOf(_widget, 0);
}

void CardManager::InitCardManagerPos() {
    transform().SetLocalPosition({});
    if (_bgTr) _bgTr->SetLocalPosition({0, -365, 0});
}

// World position of a tableau slot, counted from 0. An index out of range or a slot that was not
// bound gives the zero vector.
Vector3 CardManager::GetBasePos(int num) const {
    return num >= 0 && num < 7 && _cardBasePoses[num] ? _cardBasePoses[num]->position() : Vector3{};
}

Vector3 CardManager::GetAPos(int num) const {
    return num >= 0 && num < 4 && _upCardBasePoses[num] ? _upCardBasePoses[num]->position() : Vector3{};
}

// Returns the card itself, not a position: the first in list order that matches both pool and
// number, or null if there is none.
CCard* CardManager::GetTutorialCardPos(POOL_NAME pool, int cardNum) const {
    for (CCard* card : _wholeCardList)
        if (card && card->_poolName == pool && card->_cardNum == cardNum) return card;
    return nullptr;
}

void CardManager::SetGameModeInfo() {
    AppManager* app = App();
    if (!app || !app->UserOption()) return;
    // Toggles the mode: One becomes Three, and anything else becomes One. The save comes after the
    // switch so that it stores the new mode.
    app->SwitchGameMode(app->UserOption()->game_mode == GameMode::One ? GameMode::Three : GameMode::One);
    app->UserInfoSave();
}
