/*
 * Shows a newly found gold card entering its band's collection. FlyingGoldCard launches the card,
 * SetGoldCardSlot fills the cells and saves the find, and OpenGoldCardSlot runs the slide in, the
 * hold and the slide back as a frame task with two tweens. SetGoldCardSlot has to come before
 * OpenGoldCardSlot, because it sets goldCardDescIndex and goldCardDescPos, which the slide reads.
 * StopGoldCardSlot breaks the sequence off at any stage and clears CardManager's
 * IsFlyingGoldCardPlay, as the normal end of the slide does.
 */
#include "match/lobby/GoldCardSlot.h"

#include "cards/effects/FlyingObjects.h"
#include "cards/manager/CardManager.h"
#include "data/app/AppManager.h"
#include "data/remote/WeekendEventRate.h"
#include "data/tables/DataManager.h"
#include "data/user/UserRecordSupport.h"
#include "data/user/UserWeekendEvent.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/timing/Time.h"
#include "engine/ui/UISprite.h"
#include "framework/core/ObjectPool.h"

namespace {

constexpr int kCells = 5;

// Bands count from 1; a number outside 1 to 4 gives nullptr. The second overload picks the
// player's collected counts in the same way, so rule and collection always come from the same
// band.
const OrderedMap<int, int>* Band(const WeekendEventRate& rule, int band) {
    switch (band) {
        case 1:
            return &rule.combination1;
        case 2:
            return &rule.combination2;
        case 3:
            return &rule.combination3;
        case 4:
            return &rule.combination4;
        default:
            return nullptr;
    }
}

OrderedMap<int, int>* Band(WeekendEventData& data, int band) {
    switch (band) {
        case 1:
            return &data.combination1;
        case 2:
            return &data.combination2;
        case 3:
            return &data.combination3;
        case 4:
            return &data.combination4;
        default:
            return nullptr;
    }
}

void SetDish(engine::UISprite* sprite, const WeekCardInfo& dish) {
    if (!sprite) return;
    sprite->SetSpriteName(dish.sprName);
    sprite->SetDimensions(dish.x, dish.y);
}

}  // namespace

std::array<std::optional<GoldCardCell>, 5> GoldCardCells(const OrderedMap<int, int>& rule,
                                                         const OrderedMap<int, int>& collected,
                                                         const std::function<WeekCardInfo(int)>& dishOf) {
    // With the rule {3: 2, 4: 4} and one card 3 collected, cell 0 is filled, cell 1 is an empty
    // cell of dish 3, and cells 2 to 4 are empty cells of dish 4; the fourth card of dish 4 is
    // cut.
    std::array<std::optional<GoldCardCell>, kCells> cells;
    int c = 0;
    for (const auto& [id, required] : rule) {
        if (required < 1) continue;
        const WeekCardInfo dish = dishOf ? dishOf(id) : WeekCardInfo{};
        auto found = collected.find(id);
        const int owned = found != collected.end() ? found->second : 0;
        // A remote rule may ask for more than a band's five cells; the slot has no more to show.
        for (int j = 0; j < required && c + j < kCells; ++j) cells[c + j] = GoldCardCell{dish, j < owned};
        // Moves on by the full required count, even past the last cell, so that the check below
        // ends the loop once the slot is full.
        c += required;
        if (c >= kCells) break;
    }
    return cells;
}

GoldCardSlot* GoldCardSlot::Find() {
    engine::GameObject* object = engine::GameObject::Find(std::string(kPath));
    return object ? object->GetComponent<GoldCardSlot>() : nullptr;
}

void GoldCardSlot::Awake() {
    _bgTr = BindChild("Bg");
    _goldCardSlotLine = Bind<engine::UISprite>("Bg/Line");
    for (int i = 0; i < kCells; ++i) {
        // Each cell is a "0_bg" to "4_bg" node with its own grey dish in "menu", and the covering
        // card in "card" with a second dish sprite on top.
        const std::string cell = "Bg/CardObj/" + std::to_string(i) + "_bg";
        _goldCardBgSprsList[i] = Bind<engine::UISprite>(cell);
        _goldCardBgMenuList[i] = Bind<engine::UISprite>(cell + "/menu");
        _goldCardSprsList[i] = Bind<engine::UISprite>(cell + "/card");
        _goldCardMenuList[i] = Bind<engine::UISprite>(cell + "/card/menu");
    }
}

engine::UISprite* GoldCardSlot::CardSprite(int cell) const {
    return cell >= 0 && cell < kCells ? _goldCardSprsList[cell].Get() : nullptr;
}
engine::UISprite* GoldCardSlot::CellDish(int cell) const {
    return cell >= 0 && cell < kCells ? _goldCardBgMenuList[cell].Get() : nullptr;
}
engine::UISprite* GoldCardSlot::CardDish(int cell) const {
    return cell >= 0 && cell < kCells ? _goldCardMenuList[cell].Get() : nullptr;
}

bool GoldCardSlot::FlyingGoldCard(int id, engine::Vector3 pos, bool isMagic, std::function<void()> onOver) {
    ObjectPool* pool = ObjectPool::Instance();
    CFlyingGoldCard* card = pool ? pool->GetObject<CFlyingGoldCard>(POOL_NAME::CFLYINGGOLDCARD) : nullptr;
    // Stored before the check, so a failed launch also drops the reference to an earlier card.
    goldCard = card;
    // onOver is not called in this case; the caller has to go on by itself when it gets false.
    if (!card) return false;
    // Under the overlay, which draws above the table the card was found on.
    card->transform().SetParent(transform().parent() ? transform().parent() : &transform(), false);
    card->transform().SetLocalScale({1, 1, 1});
    card->_onOver = std::move(onOver);
    card->Flying(id, pos, CFlyingGoldCard::kFindDelay, nullptr, false, isMagic);
    return true;
}

void GoldCardSlot::SetGoldCardSlot(int id) {
    // The band tables below have four entries, so kMaxCardId must not go beyond 20, the last id of
    // band 4.
    if (id < 1 || id > WeekendEventData::kMaxCardId) return;
    goldCardDescIndex = WeekendEventData::GoldCardPosIndex(id);
    goldCardDescPos = kOpenX;
    // Five ids make a band: 1 to 5 are band 1, 6 to 10 band 2, so id 7 gives (7 - 1) / 5 + 1 = 2.
    const int band = (id - 1) / kCells + 1;
    AppManager* app = AppManager::Existing();
    ::UserWeekendEvent* weekend = app ? app->UserWeekendEvent() : nullptr;
    WeekendEventData* data = weekend ? weekend->GetCurrentWeekendEventData() : nullptr;
    // The colours start at band 1, hence band - 1, while the sprite names keep "menunone" at index
    // 0 and are read with the band itself.
    if (engine::UISprite* line = _goldCardSlotLine.Get()) line->SetColor(_foreColors[band - 1]);
    if (data) data->SetNewGoldCardGet(band - 1, goldCardDescIndex);
    for (auto& card : _goldCardSprsList)
        if (card) card->SetSpriteName(std::string(_goldCardDishSprnames[band]));

    // Stands in for the collection when there is no event data, so that every cell the rule
    // reaches shows as not collected.
    static const OrderedMap<int, int> none;
    const OrderedMap<int, int>* rule = Band(user_records::WeekendRule(), band);
    const OrderedMap<int, int>* owned = data ? Band(*data, band) : nullptr;
    DataManager* tables = DataManager::Existing();
    const auto cells = GoldCardCells(*rule, owned ? *owned : none, [tables](int k) {
        return tables ? tables->GetWeekendMenuSprName(k) : WeekCardInfo{};
    });
    for (int i = 0; i < kCells; ++i) {
        if (!cells[i]) continue;
        if (engine::UISprite* grey = CellDish(i)) {
            SetDish(grey, cells[i]->dish);
            grey->GrayScale(true);
        }
        engine::UISprite* card = CardSprite(i);
        engine::UISprite* dish = CardDish(i);
        // Card and dish are switched together; an unfilled cell leaves only the grey dish beneath
        // visible.
        if (card) card->SetEnabled(cells[i]->filled);
        if (dish) dish->SetEnabled(cells[i]->filled);
        if (cells[i]->filled) SetDish(dish, cells[i]->dish);
    }
    // From here on app is known to exist, since data was reached through it.
    if (!data) return;
    // Counted and saved now; the slot shows the collection as it was before this card.
    data->SetGoldCard(id);
    app->UserInfoSave();
}

void GoldCardSlot::OpenGoldCardSlot(int /*cardNum*/, std::function<void(engine::Vector3)> onCompleteStart,
                                    std::function<void()> onCompleteEnd) {
    // A running sequence is ended first, task before tween, so that two runs never move the panel
    // at once.
    _openGoldCardSlotProc.Stop();
    _slide.Kill();
    // StopGoldCardSlot is the one place that clears this, so SequenceRegistered() stays true after
    // the panel has slid back.
    _sequenceRegistered = true;
    _openGoldCardSlotProc = StartTask(OpenProc(std::move(onCompleteStart), std::move(onCompleteEnd)));
}

engine::FrameTask GoldCardSlot::OpenProc(std::function<void(engine::Vector3)> onCompleteStart,
                                         std::function<void()> onCompleteEnd) {
    if (!_bgTr) {
        // Without a panel there is nothing to slide, so both callbacks run at once and in their
        // usual order, and the caller's chain still reaches its end.
        if (onCompleteStart) onCompleteStart(transform().position());
        if (onCompleteEnd) onCompleteEnd();
        SetFlyingGoldCardPlay(false);
        co_return;
    }
    _bgTr->SetLocalPosition({0, 0, 0});
    // The tween's completion sets this flag and the loop below polls it. It is shared because the
    // lambda can outlive the coroutine's frame when the task is stopped.
    auto open = std::make_shared<bool>(false);
    // The tween may complete after the slot is gone, so the lambda goes through a Ref and checks
    // it instead of using this.
    engine::Ref<GoldCardSlot> self(this);
    _slide = engine::Tweens::LocalMoveX(*_bgTr, goldCardDescPos, kSlideSeconds)
                 .SetEase(engine::Ease::InQuart)
                 .OnComplete([self, open, onCompleteStart] {
                     *open = true;
                     GoldCardSlot* slot = self.Get();
                     engine::UISprite* cell = slot ? slot->CardSprite(slot->goldCardDescIndex) : nullptr;
                     // The position is read only once the panel has arrived, so the card is sent
                     // to where the cell rests, not to where it was during the slide.
                     if (onCompleteStart && cell) onCompleteStart(cell->transform().position());
                 });
    while (!*open) co_await engine::NextFrame{};
    for (float held = 0; held < kHoldSeconds; held += engine::Time::deltaTime()) co_await engine::NextFrame{};
    // The task ends as soon as this tween is started. The slide back then runs on its own, and its
    // completion reports the end and clears the play flag.
    _slide =
        engine::Tweens::LocalMoveX(*_bgTr, 0, kSlideSeconds).SetEase(engine::Ease::InQuart).OnComplete([onCompleteEnd] {
            if (onCompleteEnd) onCompleteEnd();
            SetFlyingGoldCardPlay(false);
        });
}

void GoldCardSlot::StopGoldCardSlot() {
    // The card and the play flag are dealt with before the early return, because a card can be in
    // the air before the panel was ever opened.
    if (CFlyingGoldCard* card = goldCard.Get()) {
        card->CardFlyProcOff();
        card->ObjectOff();
    }
    goldCard = nullptr;
    SetFlyingGoldCardPlay(false);
    if (!_sequenceRegistered) return;
    _openGoldCardSlotProc.Stop();
    _slide.Kill();
    _sequenceRegistered = false;
    // Killing the tween leaves the panel wherever it was, so it is put back to its closed place, x
    // = 0.
    if (_bgTr) _bgTr->SetLocalPosition({0, 0, 0});
}

// Static, so that the closing tween can call it without holding the slot.
void GoldCardSlot::SetFlyingGoldCardPlay(bool value) {
    if (CardManager* cards = CardManager::Existing()) cards->IsFlyingGoldCardPlay = value;
}
