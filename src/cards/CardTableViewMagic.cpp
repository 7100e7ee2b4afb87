// The magic item's card on its way home. The table already holds the move: the card hangs under its foundation
// parent, put back where the player saw it. It rises where it lay, turns up when it was hidden, waits out the
// item's second, flies over the dimmed table to the screen's centre and pops there, then goes down onto its
// foundation. The combo steps of the move count on the way: a card it left turned up at once, the foundation
// as it sets off for it.
#include <memory>

#include "cards/CCard.h"
#include "cards/CCardAnimationEnd.h"
#include "cards/CardTableView.h"
#include "cards/manager/CardManager.h"
#include "engine/objects/Transform.h"
#include "engine/timing/FrameTask.h"
#include "engine/timing/Time.h"
#include "framework/sound/SoundManager.h"

namespace {

constexpr float kRise = 30;
constexpr float kRiseSeconds = 0.4f;
constexpr float kFrontSeconds = 0.15f;
// The card stays up at least this long, turned or not, before it flies.
constexpr float kHoldSeconds = 1;
constexpr float kLandSeconds = 0.4f;

using Flight = CardTableView::MagicFlight;

// Where the combo badge of the foundation shows: the card it goes onto, or the empty slot.
engine::Transform* Destination(CardManager& cards, const CCard& card) {
    if (card._parentCard) return &card._parentCard->transform();
    const klondike::Table& table = cards.Table();
    const int pile = table.PileOf(card._index);
    return pile >= 0 && pile < klondike::kFoundationCount ? cards._upCardBasePoses[pile] : nullptr;
}

void PlayLanding() {
    SoundManager* sound = SoundManager::Instance();
    if (!sound) return;
    sound->PlayEFT(SoundClip::CARD_MOVE, 1);
    sound->PlayEFT(sound->GetNoteClip(), 0.7f);
}

engine::FrameTask MagicProc(CardManager* cards, CCard* card, Flight f) {
    // Whatever ends the flight, the card engine hears of it once; a card cut short lies at its place.
    struct Rest {
        engine::Ref<CCard> card;
        Flight f;
        bool landed = false;
        ~Rest() {
            CCard* c = card.Get();
            if (landed || !c) return;
            c->_flyingCardProc.Stop();
            c->transform().SetLocalPosition(f.endLocal);
            c->transform().SetLocalScale(CCard::_localScale);
            c->InitRotation();
            c->ShowFace(true);
            c->SetDepth(f.endDepth, true);
        }
    };
    AnimationEnd report(*card, [] {
        if (CardManager* c = CardManager::Existing()) c->MagicComplete();
    });
    Rest rest{engine::Ref<CCard>(card), f};
    engine::Ref<CCard> ref(card);
    auto alive = [ref] {
        const CCard* c = ref.Get();
        return c && c->_cardNum >= 0 && c->gameObject().activeInHierarchy();
    };

    card->SetDepth(f.seenDepth, true);
    if (!f.wasFaceUp) card->ShowFace(false);
    // The card the move turned up counts its step as the magic card leaves it, at the arrivals it had then.
    if (f.turnedUp >= 0 && cards->_wholeCardList[f.turnedUp]) {
        const int arrivals = card->_resultPosCount;
        card->_resultPosCount = f.preArrivals;
        card->SetRotBack2Front(&cards->_wholeCardList[f.turnedUp]->transform());
        card->_resultPosCount = arrivals;
    }

    auto ready = std::make_shared<bool>(false);
    const bool turn = !f.wasFaceUp;
    card->TransLocalMove(
        card->transform().localPosition() + engine::Vector3{0, kRise, 0}, kRiseSeconds,
        [ready, turn](CCard* c) {
            if (turn) {
                c->SetCardFrontTween(CARD_STATUS::FRONT, kFrontSeconds, 0, [ready] { *ready = true; });
            } else {
                *ready = true;
            }
        },
        true, false);
    float held = 0;
    while (!*ready || held < kHoldSeconds) {
        co_await engine::NextFrame{};
        if (!alive()) co_return;
        held += engine::Time::deltaTime();
    }

    card->SetDepth(CCard::CARD_UP_DEPTH, true);
    auto flown = std::make_shared<bool>(false);
    card->FlyingCard([flown] { *flown = true; });
    while (!*flown) {
        co_await engine::NextFrame{};
        if (!alive() || (!*flown && !card->_flyingCardProc.IsRunning())) co_return;
    }

    card->SetMoveResult(Destination(*cards, *card));
    auto down = std::make_shared<bool>(false);
    engine::Transform* parent = card->transform().parent();
    const engine::Vector3 end = parent ? parent->TransformPoint(f.endLocal) : f.endLocal;
    card->TransMove(
        end, kLandSeconds, [down](CCard*) { *down = true; }, false, false);
    while (!*down) {
        co_await engine::NextFrame{};
        if (!alive()) co_return;
    }

    card->transform().SetLocalPosition(f.endLocal);
    card->SetDepth(f.endDepth, true);
    if (card->_isComboCard) card->SetIsComboCardComplete();
    rest.landed = true;
    PlayLanding();
}

}  // namespace

void CardTableView::PlayMagic(std::optional<MagicFlight> flight) {
    CCard* card = flight ? Card(flight->card) : nullptr;
    _magicProc.Stop();
    if (!card || !_cards.gameObject().activeInHierarchy()) {
        if (card) card->ShowFace(true);
        _cards.MagicComplete();
        return;
    }
    _magicProc = _cards.StartTask(MagicProc(&_cards, card, *flight));
}
