#pragma once
#include <array>
#include <optional>

#include "cards/CardEngineSeams.h"
#include "engine/objects/Component.h"
#include "engine/system/Math.h"
#include "engine/timing/FrameTask.h"
#include "engine/ui/input/UIInput.h"

class CardManager;
class CCard;

// The scene side of the card engine: the 52 card objects over the table's slots. Every call of the engine says
// what the table just did; the view lays the cards where the table says. Laying them at once (PlaceAllAtOnce)
// is the resting state and the fallback of every call; the animated forms of the deal, the moves and undo live
// in CardTableViewPlay.cpp and end by putting each card exactly where PlaceCard would.
class CardTableView : public ICardTableView {
public:
    explicit CardTableView(CardManager& cards) : _cards(cards) {}

    bool PlaysDealAnimation() const override;
    void OnDealt(bool isRetry) override;
    void OnRestored() override;
    bool AnimatesMoves() const override;
    void OnMoveApplied(const klondike::MoveRecord& record, bool isAuto) override;
    void OnUndoApplied(const klondike::MoveRecord& record) override;
    void OnShuffled() override;
    void ShowHint(int card, klondike::Pile to) override;
    int CardDepth(int card) const override;
    void SetIsComboCard(int card, bool value) override;
    void PlayTutorialComboAni(int card) override;
    void FlyingGoldCard(int goldCardId, int card, bool isMagic) override;
    void ReturnAllCards() override;
    // The win celebration (celebration/CelebrationSchedule.cpp).
    bool StartCelebration(CARD_DIRECT direct) override;
    void SkipCelebration() override;
    void EndCelebration() override;

    // Makes the 52 card objects when missing and gives each the face the table shows for its index.
    void EnsureCards();
    // Every card where the table says it lies, face, links, depth and movability, the slots' state with them.
    // A card the player holds keeps its place under the finger unless `includeHeld`.
    void PlaceAllAtOnce(bool includeHeld = true);
    void PlaceSlots();
    // The world position the table gives a card (where PlaceAllAtOnce puts it).
    engine::Vector3 RestPosition(int card) const;
    CCard* Card(int index) const;

    // The magic card's way home, as the table was before the move and is now.
    struct MagicFlight {
        int card = -1;
        int seenDepth = 1;         // its depth where it lay
        bool wasFaceUp = false;    // a hidden card turns up once it has risen
        engine::Vector3 endLocal;  // its resting place under its foundation parent
        int endDepth = 1;
        int preArrivals = 0;  // its foundation arrivals before this move
        int turnedUp = -1;    // the card under it that the move turned up, or -1
    };

private:
    // The magic move (CardTableViewMagic.cpp): the rise, the front tween, the flight over the dimmed table and the
    // landing; its end, or its task cut short, calls CardManager::MagicComplete once. Without its card the move
    // ends at once.
    void PlayMagic(std::optional<MagicFlight> flight);
    // Where a hint for the pile lands: its top card, or the empty slot.
    engine::Vector3 PileTarget(klondike::Pile to) const;
    void StopCompanions();
    void PlaceCard(int card);
    CardManager& _cards;
    engine::TaskHandle _playHintProc;
    engine::TaskHandle _shuffleProc;
    engine::TaskHandle _celebrationProc;
    engine::TaskHandle _magicProc;
};

// The stock's slot: a tap on the empty stock turns the waste back.
class BackCardButton : public engine::Component, public engine::IPointerHandler {
public:
    void OnClick() override;
};

// The card table's scene object: wires the card engine to its slots and card objects once the scene is built.
// A scene that drives the table from its match controller wires it as soon as it builds it (Wire); otherwise the
// table wires itself when it starts. Either way only once.
class CardTable : public engine::Component {
public:
    void Start() override;
    void Wire();

private:
    bool _wired = false;
};
