// The bottom bar's set-up, item counters, lobby row, colours, dots and lobby buttons.
#include "match/hud/BotUI.h"

#include <algorithm>

#include "cards/manager/CardManager.h"
#include "data/app/AppManager.h"
#include "data/app/AppTexts.h"
#include "data/remote/FirebaseDatabaseManager.h"
#include "data/tables/DataManager.h"
#include "data/tables/ExportSkinRecords.h"
#include "data/user/UserCookData.h"
#include "data/user/UserDailyMissionData.h"
#include "data/user/UserItemData.h"
#include "data/user/UserMissionData.h"
#include "engine/motion/Animation.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/system/Log.h"
#include "engine/timing/Time.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/input/UICollider.h"
#include "engine/ui/text/UILabel.h"
#include "framework/core/Culture.h"
#include "framework/popups/UIPopupBase.h"
#include "framework/ui/UIButtonEvent.h"
#include "match/PopupOpeners.h"
#include "match/StageManager.h"
#include "match/hud/HudLayout.h"
#include "match/hud/MatchBars.h"
#include "match/lobby/LobbyPopupQueue.h"
#include "platform/AddressOpener.h"

namespace {

engine::Ref<BotUI> g_instance;
// Kept outside the bar, so it can be set before a bar exists and stays set when another bar
// replaces it.
std::function<void()> g_matchHintAction;

// Values of the player's currentTable for which SwitchBtnBgColor also looks at the theme before it
// colours the strip.
constexpr int kTableOz = 14;
constexpr int kTableAlice = 7;
constexpr engine::Color kAliceBaseStrip{0.305f, 0.294f, 0.654f, 1};
// The order fixes the indices of _lobbyIconList. Entry 3 must stay the card-deck shop, because
// _deckShopPos and DeckShopPulse reach it by that number.
constexpr const char* kLobbyIconPaths[] = {"LobbyIcons/Record",       "LobbyIcons/Mission", "LobbyIcons/ItemShop",
                                           "LobbyIcons/CardDeckShop", "LobbyIcons/Almanac", "LobbyIcons/Setting"};
// Same order as the Item enum: BotUIInit fills _items by position here, while the counters index
// it with HINT, UNDO, SHUFFLE and MAGIC.
constexpr const char* kItemPaths[] = {"ItemIcons/Hint", "ItemIcons/Undo", "ItemIcons/Shuffle", "ItemIcons/Magic"};

// A null root or a path that leads nowhere gives null, so set-up can go on with parts of the bar
// absent; the users of the result test for it.
template <class T>
T* ComponentAt(engine::Transform* root, std::string_view path) {
    engine::Transform* t = root ? root->Find(path) : nullptr;
    return t ? t->gameObject().GetComponent<T>() : nullptr;
}

engine::GameObject* ObjectAt(engine::Transform* root, std::string_view path) {
    engine::Transform* t = root ? root->Find(path) : nullptr;
    return t ? &t->gameObject() : nullptr;
}

// Compares with the object's own flag first, so repeated calls with the same value, such as the
// dots' checks, cause no further switching.
void SetActive(engine::GameObject* obj, bool on) {
    if (obj && obj->activeSelf() != on) obj->SetActive(on);
}

DataManager* Data() {
    return app_data::ExistingDataManager();
}

}  // namespace

BotUI* BotUI::Instance() {
    return g_instance.Get();
}

void BotUI::SetMatchHintAction(std::function<void()> action) {
    g_matchHintAction = std::move(action);
}

void BotUI::Awake() {
    g_instance = engine::Ref<BotUI>(this);
}

std::span<const engine::HandlerEntry> BotUI::Handlers() const {
    static const engine::HandlerEntry table[] = {
        VT_HANDLER(BotUI, OnClickExit),      VT_HANDLER(BotUI, OnClickRetry),    VT_HANDLER(BotUI, OnClickNewGame),
        VT_HANDLER(BotUI, OnClickNewGameBG), VT_HANDLER(BotUI, SetGameModeInfo), VT_HANDLER(BotUI, OnClickQuenmarkGame),
        VT_HANDLER(BotUI, OnClickNewGameBtn)};
    return table;
}

// CardManager::Existing() is the fallback for a bar without a stage only. A stage that has no card
// engine yields null, and callers must expect that.
CardManager* BotUI::Cards() const {
    StageManager* stage = Stage();
    return stage ? stage->Cards() : CardManager::Existing();
}

// ---- Set-up ----

void BotUI::BindItem(ItemButton& b, std::string_view path) {
    engine::Transform* t = transform().Find(path);
    // A missing button leaves all the fields null. The counters then skip it, since they write
    // only where there is a label.
    if (!t) {
        engine::Log::Warning("bottom bar: no " + std::string(path));
        return;
    }
    b.obj = &t->gameObject();
    b.col = b.obj->GetComponent<engine::UICollider>();
    b.widget = b.obj->GetComponent<engine::UIWidget>();
    b.label = ComponentAt<engine::UILabel>(t, "Label");
    b.subject = ComponentAt<engine::UILabel>(t, "subject");
    b.popAni = b.obj->GetComponent<engine::Animation>();
}

// The handler first, then the click sound. A card-engine handler does nothing without a table.
void BotUI::BindButton(std::string_view path, std::function<void(BotUI&)> handler,
                       std::function<void(CardManager&)> card) {
    engine::GameObject* obj = ObjectAt(&transform(), path);
    if (!obj) return;
    // The click closure outlives this call, so it holds a Ref and asks it at each tap instead of
    // keeping a bare pointer to the bar.
    engine::Ref<BotUI> self(this);
    UIButtonEvent* event = UIButtonEvent::Get(obj);
    event->AddClickEvent([self, handler, card] {
        BotUI* bar = self.Get();
        if (!bar) return;
        if (handler) handler(*bar);
        if (card) {
            // The card engine is looked up at the tap, not while binding, so the button follows
            // whichever engine the stage has by then.
            if (CardManager* cards = bar->Cards()) card(*cards);
        }
    });
    event->AddClickEvent([event] { event->PlaySoundClick(); });
}

void BotUI::BotUIInit() {
    // _transform doubles as the "already set up" mark. StartCheck calls this method at every
    // accepted start tap, and a second pass would add each click handler again, so that one tap on
    // hint or undo would act twice.
    if (_transform) return;
    _transform = &transform();
    // The bar's own object is its bottom edge: the rows above it are placed from there.
    transform().SetLocalPosition({0, -hud::VisibleSize(transform()).y / 2, 0});
    _winningStreakAnchor = transform().Find("WinningStreakAnchor");
    _luckyCardAnchor = transform().Find("LuckyCardAnchor");
    // Stage() reads this reference. Without it LobbyAcceptsTaps is false, and the lobby buttons do
    // nothing.
    if (engine::GameObject* stage = engine::GameObject::Find(std::string(StageManager::kObjectName)))
        _stageManager = engine::Ref<StageManager>(stage->GetComponent<StageManager>());
    _cardDownPosTr = transform().Find("CardObjDown");

    _matchItemIcons = ObjectAt(&transform(), "MatchItemIcons");
    _matchItemIconAni = _matchItemIcons ? _matchItemIcons->GetComponent<engine::Animation>() : nullptr;
    // The mini game's hint button has its own ItemButton outside _items, though its counter shows
    // the same stock of hints as _items[HINT].
    BindItem(_matchHint, "MatchItemIcons/Hint");
    BindButton(
        "MatchItemIcons/Hint",
        [](BotUI&) {
            // Read at the tap, so an action plugged in after set-up works too, and an empty one
            // makes the tap do nothing but click.
            if (g_matchHintAction) g_matchHintAction();
        },
        nullptr);
    _matchHowtoObj = ObjectAt(&transform(), "MatchItemIcons/HowTo");

    _itemIcons = ObjectAt(&transform(), "ItemIcons");
    _itemIconAni = _itemIcons ? _itemIcons->GetComponent<engine::Animation>() : nullptr;
    _autoCompleteObj = ObjectAt(&transform(), "ItemIcons/AutoComplete");
    if (_autoCompleteObj) {
        _autoCompleteCol = _autoCompleteObj->GetComponent<engine::UICollider>();
        _autoCompleteWidget = _autoCompleteObj->GetComponent<engine::UIWidget>();
        if (_autoCompleteCol) _autoCompleteCol->SetEnabled(false);
    }
    // Dimmed with its touch area: no match offers auto-complete before its last cards are face up.
    SwitchAutoCompleteBtn(false);
    BindButton("ItemIcons/AutoComplete", nullptr, [](CardManager& c) { c.ClickManualAutoComplete(); });
    _howtoObj = ObjectAt(&transform(), "ItemIcons/HowTo");
    BindButton(
        "ItemIcons/HowTo", [](BotUI& b) { b.OnClickHowto(); }, nullptr);
    // Must come before the SetHint to SetMagic calls below, which write a count only where a label
    // has been bound.
    for (int i = 0; i < 4; ++i) BindItem(_items[i], kItemPaths[i]);
    BindButton("ItemIcons/Shuffle", nullptr, [](CardManager& c) { c.ClickShuffle(); });
    BindButton("ItemIcons/Hint", nullptr, [](CardManager& c) { c.ClickHint(); });
    BindButton("ItemIcons/Undo", nullptr, [](CardManager& c) { c.ClickUndo(); });
    BindButton("ItemIcons/Magic", nullptr, [](CardManager& c) { c.ClickMagic(); });
    _newGameObj = ObjectAt(&transform(), "ItemIcons/NewGame");
    _newGameBtnAni = _newGameObj ? _newGameObj->GetComponent<engine::Animation>() : nullptr;
    static constexpr const char* kChildren[] = {"Exit", "Retry", "NewGame"};
    // The three choices start hidden. Both arrays follow the order of kChildren, and a missing
    // button leaves null in both.
    for (int i = 0; i < 3; ++i) {
        _newGameChildren[i] = _newGameObj ? ObjectAt(&_newGameObj->transform(), kChildren[i]) : nullptr;
        _newGameChildSpr[i] = _newGameChildren[i] ? _newGameChildren[i]->GetComponent<engine::UISprite>() : nullptr;
        SetActive(_newGameChildren[i], false);
    }
    BindButton(
        "ItemIcons/NewGame", [](BotUI& b) { b.OnClickNewGameBtn(); }, nullptr);
    // Bound here rather than in the template: the choices travel under the overlay's backdrop while the panel is
    // open, where a template's relative target would no longer find this bar.
    BindButton(
        "ItemIcons/NewGame/Exit", [](BotUI& b) { b.OnClickExit(); }, nullptr);
    BindButton(
        "ItemIcons/NewGame/Retry", [](BotUI& b) { b.OnClickRetry(); }, nullptr);
    BindButton(
        "ItemIcons/NewGame/NewGame", [](BotUI& b) { b.OnClickNewGame(); }, nullptr);

    _lobbyIcons = ObjectAt(&transform(), "LobbyIcons");
    for (int i = 0; i < 6; ++i) {
        LobbyIcon& icon = _lobbyIconList[i];
        icon.obj = ObjectAt(&transform(), kLobbyIconPaths[i]);
        icon.spr = icon.obj ? icon.obj->GetComponent<engine::UISprite>() : nullptr;
        icon.label = icon.obj ? ComponentAt<engine::UILabel>(&icon.obj->transform(), "Label") : nullptr;
    }
    BindButton(
        "LobbyIcons/Record", [](BotUI& b) { b.OnClickRecrod(); }, nullptr);
    BindButton(
        "LobbyIcons/Mission", [](BotUI& b) { b.OnClickMission(); }, nullptr);
    BindButton(
        "LobbyIcons/ItemShop", [](BotUI& b) { b.OnClickItemShop(); }, nullptr);
    BindButton(
        "LobbyIcons/CardDeckShop", [](BotUI& b) { b.OnClickDeckShop(); }, nullptr);
    BindButton(
        "LobbyIcons/Setting", [](BotUI& b) { b.OnClickConfig(); }, nullptr);
    BindButton(
        "LobbyIcons/Almanac", [](BotUI& b) { b.OnClickAlmanac(); }, nullptr);
    _settingTr = transform().Find("LobbyIcons/Setting");
    _btnBgSpr = ComponentAt<engine::UISprite>(&transform(), "ButtonBg");
    _missionNoti = ComponentAt<engine::UISprite>(&transform(), "LobbyIcons/Mission/noti");
    _cardNoti = ComponentAt<engine::UISprite>(&transform(), "LobbyIcons/CardDeckShop/noti");
    _almanacNoti = ComponentAt<engine::UISprite>(&transform(), "LobbyIcons/Almanac/noti");

    SetHint();
    SetUndo();
    SetShuffle();
    SetMagic();
    CheckMissionNoti();
    CheckCardNoti();
    // The lobby is the first thing shown, so the row is put in its raised place at once, with no
    // slide.
    SetLobbyIconsAnchor(true);
    StartTask(AnchorNextFrame());
    _isInit = true;
}

// One frame later, once the scene's other views are set up: the streak gauge shows itself where it is due and the
// overlay's lucky-card button takes its place on the bar.
engine::FrameTask BotUI::AnchorNextFrame() {
    // The neighbours are touched only after this wait. The stage is asked for afterwards as well,
    // and without one nothing is placed.
    co_await engine::NextFrame{};
    if (StageManager* stage = Stage()) {
        stage->Neighbours().winningStreak->OnWinningStreakObj();
        stage->Neighbours().overlay->SetLuckyCardPos();
    }
}

engine::Vector3 BotUI::_deckShopPos() const {
    // Index 3 is the card-deck shop in kLobbyIconPaths. If the icon is missing, the bar's own
    // position stands in for it.
    const engine::GameObject* shop = _lobbyIconList[3].obj;
    return shop ? shop->transform().position() : transform().position();
}

// ---- Item counters ----

int BotUI::PlayerCount(int kind) const {
    // Without an app or item data every count is 0, so the counters show zero until the data is
    // there and LateUpdate notices the difference.
    AppManager* app = AppManager::Existing();
    const UserItemData* item = app ? app->UserItem() : nullptr;
    if (!item) return 0;
    switch (kind) {
        case HINT:
            return item->hint;
        case UNDO:
            return item->undo;
        case SHUFFLE:
            return item->shuffle;
        // MAGIC and any number outside the enum end here.
        default:
            return item->magic;
    }
}

BotUI::ItemButton& BotUI::Button(int kind) {
    // Out-of-range kinds are pulled to the nearest button instead of reading past the array: -1
    // gives hint, 7 gives magic.
    return _items[std::clamp(kind, 0, 3)];
}

void BotUI::WriteCount(ItemButton& b, int value) {
    // shown must change together with the label, because LateUpdate compares it with the player's
    // count to tell whether the text is out of date.
    b.shown = value;
    if (b.label) b.label->SetText(Format::Number(value));
}

void BotUI::SetHint() {
    if (_items[HINT].label) WriteCount(_items[HINT], PlayerCount(HINT));
}
void BotUI::SetUndo() {
    if (_items[UNDO].label) WriteCount(_items[UNDO], PlayerCount(UNDO));
}
void BotUI::SetShuffle() {
    if (_items[SHUFFLE].label) WriteCount(_items[SHUFFLE], PlayerCount(SHUFFLE));
}
void BotUI::SetMagic() {
    if (_items[MAGIC].label) WriteCount(_items[MAGIC], PlayerCount(MAGIC));
}
void BotUI::SetMatchHint() {
    // Takes the ordinary hint count, so both hint buttons spend and show one stock.
    if (_matchHint.label) WriteCount(_matchHint, PlayerCount(HINT));
}

// The counters follow the player's counts: every grant and use goes through AppManager, and many features grant
// without knowing the bar, so a counter that no count-up holds is rewritten as soon as its count moved. The
// auto-complete button follows the card engine's offer the same way.
void BotUI::LateUpdate() {
    // Until BotUIInit has run there are no bound buttons to keep up to date.
    if (!_isInit) return;
    for (int kind = 0; kind < 4; ++kind) {
        ItemButton& b = _items[kind];
        // For example, using a hint takes the count from 3 to 2 while shown is still 3: the label
        // is rewritten in this pass and then left alone until the next change. During a count-up
        // the difference is expected, so the test on lerp comes first.
        if (b.label && !b.lerp.IsRunning() && b.shown != PlayerCount(kind)) WriteCount(b, PlayerCount(kind));
    }
    if (_matchHint.label && _matchHint.shown != PlayerCount(HINT)) SetMatchHint();
    const CardManager* cards = Cards();
    // No card engine counts as no offer, so the button is withdrawn when the engine goes away.
    const bool offer = cards && cards->_isAutoCompleteBtnOn;
    if (offer != _autoCompleteOn) SwitchAutoCompleteBtn(offer);
    const StageManager* stage = Stage();
    // The second argument is true only while the stage reports GAMEPLAY; a bar without a stage
    // counts as not playing.
    if (cards) CloseStaleCardQuestions(*cards, stage && stage->GetGameStatus() == GAME_STATUS::GAMEPLAY);
}

// ---- Lobby row ----

void BotUI::MenuProc(bool value) {
    if (value) {
        // Speed 3 means three full travels a second, so a slide lasts about a third of a second.
        // The strip behind the row does not slide: it appears or vanishes as soon as the slide is
        // started.
        UpLobbyIcon(false, 3);
        SiwtchBtnBg(true);
    } else {
        DownLobbyIcon(false, 3, false);
        SiwtchBtnBg(false);
    }
}

// Gives the local y of the row's centre: 2 + 50 = 52 when raised, 2 - 240 + 50 = -188 when
// lowered.
float BotUI::LobbyRowY(bool raised) {
    // The row's bottom and top edges lie 2 and 102 above the bar's bottom edge when raised, 240 lower when lowered.
    return (raised ? 2 : 2 - kLobbyRowTravel) + 50;
}

void BotUI::SetLobbyIconsAnchor(bool raised) {
    if (!_lobbyIcons) return;
    engine::Vector3 p = _lobbyIcons->transform().localPosition();
    // Only the height is replaced; x and z stay as the scene placed them.
    p.y = LobbyRowY(raised);
    _lobbyIcons->transform().SetLocalPosition(p);
    // Slides set this flag by calling here at their end, so IsLobbyRowRaised still gives the old
    // place while the row is moving.
    _lobbyRaised = raised;
}

void BotUI::UpLobbyIcon(bool now, float speed) {
    // Colours the strip and the icons for the current table before they come into view, since the
    // table may have changed while the row was down.
    SwitchBtnBgColor();
    if (now) {
        SetLobbyIconsAnchor(true);
        return;
    }
    // A running slide, even a lowering one, keeps the row where it goes.
    if (_lobbyIconUpDownProc.IsRunning()) return;
    _lobbyIconUpDownProc = StartTask(LobbySlide(speed, true));
}

void BotUI::DownLobbyIcon(bool now, float speed, bool delay) {
    RecolourItemRow();
    // Unlike raising, lowering always wins over a running slide. The old one has to stop first, or
    // two tasks would write the row's height in the same frames.
    _lobbyIconUpDownProc.Stop();
    if (now && !delay) {
        SetLobbyIconsAnchor(false);
        return;
    }
    if (now) {
        // The delayed drop is not kept in _lobbyIconUpDownProc, so IsLobbyRowSliding does not
        // report it and stopping that handle does not cancel it.
        StartTask(DropNextFrame());
        return;
    }
    _lobbyIconUpDownProc = StartTask(LobbySlide(speed, false));
}

engine::FrameTask BotUI::DropNextFrame() {
    co_await engine::NextFrame{};
    SetLobbyIconsAnchor(false);
}

// Slides towards the raised or lowered place from wherever the row is: a slide caught half way by the opposite
// one ends on the right place, not 240 past it.
engine::FrameTask BotUI::LobbySlide(float speed, bool raised) {
    if (!_lobbyIcons) co_return;
    engine::Transform& row = _lobbyIcons->transform();
    // The start is read once. Each step is worked out from it and not from the current place, so
    // rounding does not build up over the frames.
    const engine::Vector3 start = row.localPosition();
    const float endY = LobbyRowY(raised);
    float factor = 0;
    for (;;) {
        // Tested before the step, so the end position is on screen for a frame before the task
        // finishes. SetLobbyIconsAnchor then writes the exact height and updates _lobbyRaised.
        if (factor >= 1) {
            SetLobbyIconsAnchor(raised);
            co_return;
        }
        factor += engine::Time::smoothDeltaTime() * speed;
        // The last step can overshoot: 0.98 + 0.05 gives 1.03, which would carry the row past its
        // end. Raising from -188 to 52, a factor of 0.5 puts the row at -188 + 240 * 0.5 = -68.
        const float f = std::clamp(factor, 0.0f, 1.0f);
        row.SetLocalPosition({start.x, start.y + (endY - start.y) * f, start.z});
        co_await engine::NextFrame{};
    }
}

void BotUI::RecolourItemRow() {
    AppManager* app = AppManager::Existing();
    const UserItemData* item = app ? app->UserItem() : nullptr;
    DataManager* data = Data();
    // Without the player's data or the tables the colours already on the bar stay as they are.
    if (!item || !data) return;
    const auto table = static_cast<TABLE_KIND>(item->currentTable);
    const engine::Color itemColour = data->GetTableColor(table, TABLE_COLOR::ITEM);
    const engine::Color botColour = data->GetTableColor(table, TABLE_COLOR::BOT);
    auto tint = [&](engine::GameObject* obj, bool keepAlpha) {
        engine::UIWidget* w = obj ? obj->GetComponent<engine::UIWidget>() : nullptr;
        if (!w) return;
        engine::Color c = itemColour;
        // The auto-complete button shows whether it is offered by its alpha. Taking the table
        // colour's alpha would make a dimmed button look available.
        if (keepAlpha) c.a = w->alpha();
        w->SetColor(c);
        // The caption takes the table's colour in full, alpha included, even where the button
        // keeps its own alpha.
        if (engine::UILabel* subject = ComponentAt<engine::UILabel>(&obj->transform(), "subject"))
            subject->SetColor(itemColour);
    };
    tint(_autoCompleteObj, true);
    tint(_howtoObj, false);
    for (ItemButton& b : _items) tint(b.obj, false);
    tint(_newGameObj, false);
    tint(_matchHowtoObj, false);
    tint(_matchHint.obj, false);
    // The mini game's hint button lies outside _items, so it is listed by hand here to get the
    // same label effect.
    for (ItemButton* b : {&_items[0], &_items[1], &_items[2], &_items[3], &_matchHint}) {
        // SetEffect takes style, colour and distance together, so the current style and distance
        // are handed back to change the colour alone.
        if (b->label) b->label->SetEffect(b->label->effectStyle(), botColour, b->label->effectDistance());
    }
    // The item row's strip uses the BOT colour, whereas SwitchBtnBgColor mostly gives the lobby
    // the TABLE colour. Each direction of the row therefore recolours the strip.
    if (_btnBgSpr) _btnBgSpr->SetColor(botColour);
}

void BotUI::SwitchBtnBgColor() {
    AppManager* app = AppManager::Existing();
    const UserItemData* item = app ? app->UserItem() : nullptr;
    DataManager* data = Data();
    if (!item || !data) return;
    const int t = item->currentTable;
    const int theme = app->ThemeID();
    const auto table = static_cast<TABLE_KIND>(t);
    // On the two special tables these themes use the TABLE colour and theme 0 has a colour of its
    // own. With another theme, say 5, neither test holds and the strip keeps the colour it had; on
    // the remaining tables the theme plays no part.
    const bool eventTheme = theme == 1000 || theme == 2000;
    if (_btnBgSpr) {
        if (t == kTableOz) {
            if (theme == 0) _btnBgSpr->SetColor(data->GetTableColor(table, TABLE_COLOR::BOT));
            if (eventTheme) _btnBgSpr->SetColor(data->GetTableColor(table, TABLE_COLOR::TABLE));
        } else if (t == kTableAlice) {
            // This table's strip comes from a fixed colour and not from the table data while theme
            // 0 is on.
            if (theme == 0) _btnBgSpr->SetColor(kAliceBaseStrip);
            if (eventTheme) _btnBgSpr->SetColor(data->GetTableColor(table, TABLE_COLOR::TABLE));
        } else {
            _btnBgSpr->SetColor(data->GetTableColor(table, TABLE_COLOR::TABLE));
        }
    }
    for (LobbyIcon& icon : _lobbyIconList) {
        if (icon.spr) icon.spr->SetColor(data->GetTableColor(table, TABLE_COLOR::LOBBYICON));
        if (icon.label) icon.label->SetColor(data->GetTableColor(table, TABLE_COLOR::LOBBYLABEL));
    }
}

void BotUI::SiwtchBtnBg(bool value) {
    // Switches the strip's whole object on or off, leaving its colour for the next time it is
    // shown.
    if (_btnBgSpr) SetActive(&_btnBgSpr->gameObject(), value);
}

void BotUI::DeckshopAniPlay() {
    StartTask(DeckShopPulse());
}

engine::FrameTask BotUI::DeckShopPulse() {
    engine::UISprite* spr = _lobbyIconList[3].spr;
    if (!spr) co_return;
    for (int half = 0; half < 2; ++half) {
        float factor = 0;
        while (factor < 1) {
            // Each half takes an eighth of a second, so the pulse lasts about a quarter. The cap
            // makes every half finish at exactly 1: the first grows from 1 to 1.2 and the second
            // shrinks back, both passing 1.1 at factor 0.5.
            factor = std::min(1.0f, factor + engine::Time::deltaTime() * 8);
            const float s = half == 0 ? 1 + 0.2f * factor : 1.2f - 0.2f * factor;
            spr->transform().SetLocalScale({s, s, 1});
            co_await engine::NextFrame{};
        }
    }
    // Floating-point arithmetic may leave the scale a hair off 1, so the resting size is written
    // outright.
    spr->transform().SetLocalScale({1, 1, 1});
}

// ---- Dots ----

void BotUI::CheckMissionNoti() {
    if (!_isInit || !_missionNoti) return;
    AppManager* app = AppManager::Existing();
    const UserMainMissionData* mission = app ? app->UserMission() : nullptr;
    bool lit = false;
    if (mission && mission->missionData) {
        for (const auto& entry : *mission->missionData) {
            // Only the mission that currently appears under each key counts, and there may be
            // none. One that is complete with its reward still waiting is enough to light the dot.
            const MainMissionData* current = mission->GetCurrentAppearData(entry.first);
            if (current && current->isComplete && !current->isReward) lit = true;
        }
    }
    // OnClickMission reads this object's active state back to choose the popup's tab, so the dot
    // is more than decoration.
    SetActive(&_missionNoti->gameObject(), lit);
}

int BotUI::CheckCardNoti() {
    AppManager* app = AppManager::Existing();
    const UserItemData* item = app ? app->UserItem() : nullptr;
    DataManager* data = Data();
    // Starting at -1 lets a deck that costs 0 win when nothing dearer is within reach. If no deck
    // qualifies, -1 is also the result, and it turns the dot off.
    int best = -1, bestCost = -1;
    if (item && data) {
        for (ExportCardDeck* deck : data->GetAllCardDeckDataToList()) {
            // Decks already owned and decks with a limit date never light the dot. app needs no
            // test of its own, since item could only have come from it.
            if (!deck || app->IsOwnCard(deck->sid) || !deck->limitdate.empty()) continue;
            // Only these cost kinds are compared with the player's stars below; a deck of another
            // kind is passed over whatever its price.
            switch (deck->costkind) {
                case CARD_COST_KIND::STAR:
                case CARD_COST_KIND::FREE:
                case CARD_COST_KIND::STAR_CARDCOUNT:
                case CARD_COST_KIND::STAR_STORECOUNT:
                case CARD_COST_KIND::STAR_GUESTCOUNT:
                case CARD_COST_KIND::STAR_CARDOWN:
                case CARD_COST_KIND::STAR_RIBBON_1LV_COUNT:
                case CARD_COST_KIND::STAR_RIBBON_2LV_COUNT:
                case CARD_COST_KIND::STAR_RIBBON_3LV_COUNT:
                    break;
                default:
                    continue;
            }
            // With 500 stars and unlocked decks at 300, 450, 450 and 600, the last is dropped here
            // and the first of the two at 450 is returned.
            if (!deck->IsUnLock() || deck->cost > item->star) continue;
            // The dearest one; the first in table order among equal costs.
            if (deck->cost > bestCost) {
                bestCost = deck->cost;
                best = deck->sid;
            }
        }
    }
    if (_cardNoti) SetActive(&_cardNoti->gameObject(), best >= 0);
    return best;
}

void BotUI::CheckAlmanacNoti() {
    if (!_almanacNoti) return;
    AppManager* app = AppManager::Existing();
    const UserCookData* cook = app ? app->UserCook() : nullptr;
    // Missing cook data turns the dot off instead of leaving its last state.
    SetActive(&_almanacNoti->gameObject(), cook && cook->IsGuestNewCollected());
}

// ---- Lobby buttons ----

bool BotUI::LobbyAcceptsTaps() const {
    const StageManager* stage = Stage();
    // StartCheck calls SetCanStart(false) on an accepted start tap, so this check keeps a lobby
    // popup from opening while the table is already on its way into a match.
    return stage && stage->CanStart();
}

void BotUI::OpenLobbyPopup(std::string_view tag) {
    PopOnClose(UIPopupBase::Push(tag, true));
}

void BotUI::PopOnClose(UIPopupBase* popup) {
    // Whatever message the popup sends, it is popped. This replaces the popup's earlier message
    // handler, so a popup whose reply matters needs its own, as in OnClickMission.
    if (popup) popup->onPopupMessage = [](UIPopupBase* p) { UIPopupBase::Pop(p); };
}

void BotUI::OnClickRecrod() {
    if (LobbyAcceptsTaps()) PopOnClose(PopupOpeners::Settings().OpenRecord());
}

void BotUI::OnClickMission() {
    if (!LobbyAcceptsTaps()) return;
    AppManager* app = AppManager::Existing();
    const UserDailyMissionData* today = app ? app->UserDailyMission() : nullptr;
    const bool badgeLit = _missionNoti && _missionNoti->gameObject().activeSelf();
    const bool dailyTaken = today && today->_isGetRewardDailyMission;
    UIPopupBase* popup =
        PopupOpeners::Missions().OpenMission(badgeLit || dailyTaken ? MISSION_KIND::MAIN : MISSION_KIND::DAILY, true);
    if (!popup) return;
    // The handler captures nothing and asks for the app's data again, so it works with the state
    // at closing time and does not need this bar to exist still.
    popup->onPopupMessage = [](UIPopupBase* p) {
        // Read before Pop, because the popup should not be touched once it has been popped.
        const bool tookReward = p->popupParam.msg == UIPopupMsg::Custom && p->popupParam.param == 1;
        UIPopupBase::Pop(p);
        AppManager* a = AppManager::Existing();
        const UserDailyMissionData* daily = a ? a->UserDailyMission() : nullptr;
        if (!tookReward || !daily || !daily->CanRewardDailyMission()) return;
        // A reward taken in the popup can complete the daily set: the popup opens again on its daily tab.
        PopOnClose(PopupOpeners::Missions().OpenMission(MISSION_KIND::DAILY, true));
    };
}

void BotUI::OnClickItemShop() {
    if (!LobbyAcceptsTaps()) return;
    AppManager* app = AppManager::Existing();
    if (UserDailyMissionData* daily = app ? app->UserDailyMission() : nullptr) {
        // The visit is reported before the shop opens, and the player's data is saved only when
        // the update returns true.
        if (daily->UpdateDailyMission3(0, 0, 0, 0, 0, 1, 0, 0, 0)) app->UserInfoSave();
    }
    PopOnClose(PopupOpeners::Shop().OpenShop(SHOP_KIND::PACKAGE, false, ITEM_SCROLL_FOCUS::NONE));
}

// A table skin still marked new is what the button points at first.
void BotUI::OnClickDeckShop() {
    if (!LobbyAcceptsTaps()) return;
    AppManager* app = AppManager::Existing();
    // Without an app the card tab is opened.
    const SHOP_KIND tab = app && app->IsNewTable() ? SHOP_KIND::BACKGROUND : SHOP_KIND::CARD;
    PopOnClose(PopupOpeners::Shop().OpenShop(tab, false, ITEM_SCROLL_FOCUS::NONE));
}

void BotUI::OnClickConfig() {
    const StageManager* stage = Stage();
    // The order matters: LobbyAcceptsTaps is true only with a stage, so the pointer is not
    // followed when it is null.
    if (!LobbyAcceptsTaps() || stage->GetGameStatus() == GAME_STATUS::MENU_PURCHASE) return;
    PopOnClose(PopupOpeners::Settings().OpenSettings());
}

void BotUI::OnClickAlmanac() {
    if (LobbyAcceptsTaps()) OpenLobbyPopup("ui_popup_guestbook");
}

void BotUI::OnClickQuenmarkGame() {
    if (!LobbyAcceptsTaps()) return;
    const FirebaseDatabaseManager* remote = FirebaseDatabaseManager::Existing();
    // The page's address comes from the remote data; until that is there, or while it is empty,
    // the tap does nothing.
    if (!remote || remote->_quenmarkPage.empty()) return;
    platform::AddressOpener::Current().Open(remote->_quenmarkPage);
}
