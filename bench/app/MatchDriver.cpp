/*
 * Brings a HeadlessGame to a known point in a match and lays out chosen tables for measuring. The
 * path is ReachLobbyAsReturningPlayer, then TapStartUntilDealt, whose CardManager goes to LayOut
 * with a layout from FourLinesOf13 or OneLine. LayOut works through the game's own save record: it
 * saves the dealt match, rewrites the record and starts from it. Waits are limited in frames of
 * 1/50 s, and a failure comes back as false or null.
 */
#include "MatchDriver.h"

#include <algorithm>

#include "ChildProcess.h"
#include "HeadlessGame.h"
#include "cards/CCard.h"
#include "cards/manager/CardManager.h"
#include "data/saves/GameSaveData.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/input/UICollider.h"
#include "match/StageManager.h"

namespace bench {

namespace {

// A face-up run from the King down to rank `lowest`, black and red in turn from `kingSuit`.
std::vector<PlacedCard> Run(CardSuit kingSuit, CardSuit otherSuit, int lowest) {
    std::vector<PlacedCard> run;
    // The distance from the King picks the suit: 13 and 11 take kingSuit, 12 takes otherSuit. With
    // lowest 11 the run has three cards.
    for (int rank = 13; rank >= lowest; --rank) run.push_back({(13 - rank) % 2 ? otherSuit : kingSuit, rank, true});
    return run;
}

std::vector<PlacedCard> WholeSuit(CardSuit suit) {
    std::vector<PlacedCard> cards;
    // Ace first, because LayOut puts each card on the one before it and a foundation is built up
    // from the Ace.
    for (int rank = 1; rank <= 13; ++rank) cards.push_back({suit, rank, true});
    return cards;
}

bool StartPromptTakesTouches() {
    engine::GameObject* prompt = engine::GameObject::Find("UI Root/IngameUI/TouchToStart");
    auto* collider = prompt ? prompt->GetComponent<engine::UICollider>() : nullptr;
    return collider && collider->enabled();
}

}  // namespace

TableLayout FourLinesOf13() {
    TableLayout layout;
    layout.lines[0] = Run(CardSuit::SPADE, CardSuit::HEART, 1);
    layout.lines[1] = Run(CardSuit::HEART, CardSuit::SPADE, 1);
    layout.lines[2] = Run(CardSuit::CLOVER, CardSuit::DIAMOND, 1);
    layout.lines[3] = Run(CardSuit::DIAMOND, CardSuit::CLOVER, 1);
    return layout;
}

// Places all 52 cards whatever the size. OneLine(15) has King to Ace face up, 2 cards face down
// under them, 11 in the stock and 26 on the foundations; OneLine(5) has King to 9 face up, none
// hidden and 21 in the stock.
TableLayout OneLine(int cards) {
    // The longest line is a full run of 13 over six face-down cards.
    cards = std::clamp(cards, 1, 19);
    const int faceUp = std::min(cards, 13);
    TableLayout layout;
    const std::vector<PlacedCard> run = Run(CardSuit::SPADE, CardSuit::HEART, 14 - faceUp);
    // The spades and hearts the run leaves, face down: the first of them under the run, the others in the stock.
    std::vector<PlacedCard> rest;
    for (CardSuit suit : {CardSuit::SPADE, CardSuit::HEART})
        for (int rank = 1; rank <= 13; ++rank) {
            const bool inRun = std::any_of(run.begin(), run.end(),
                                           [&](const PlacedCard& c) { return c.suit == suit && c.rank == rank; });
            if (!inRun) rest.push_back({suit, rank, false});
        }
    const auto hidden = static_cast<std::ptrdiff_t>(cards - faceUp);
    layout.lines[0].assign(rest.begin(), rest.begin() + hidden);
    layout.lines[0].insert(layout.lines[0].end(), run.begin(), run.end());
    layout.stock.assign(rest.begin() + hidden, rest.end());
    layout.foundations[0] = WholeSuit(CardSuit::CLOVER);
    layout.foundations[1] = WholeSuit(CardSuit::DIAMOND);
    return layout;
}

bool RunGameOnce(const std::filesystem::path& folder, int frames) {
#ifdef VT_GAME_EXECUTABLE
    // The game saves its preferences when its frames are up, so the folder afterwards holds the
    // data of an earlier launch.
    return RunChild(
               {VT_GAME_EXECUTABLE, "--headless", "--frames", std::to_string(frames), "--data-dir", folder.string()})
        .ok;
#else
    (void)folder;
    (void)frames;
    return false;
#endif
}

// The stage is looked up only after InLobby has held, since it may not exist before. Being in the
// lobby is not enough for a tap: CanStart must hold and the prompt's collider must be on, which
// gets up to 1500 frames, or 30 seconds.
bool ReachLobbyAsReturningPlayer(HeadlessGame& game) {
    if (!game.BecomeReturningPlayer()) return false;
    if (game.RunUntil(InLobby, 5000) < 0) return false;
    StageManager* stage = engine::FindObjectOfType<StageManager>();
    return stage && game.RunUntil([stage] { return stage->CanStart() && StartPromptTakesTouches(); }, 1500) >= 0;
}

CardManager* TapStartUntilDealt(HeadlessGame& game) {
    StageManager* stage = engine::FindObjectOfType<StageManager>();
    CardManager* cards = CardManager::Existing();
    if (!stage || !cards || !game.Tap("UI Root/IngameUI/TouchToStart")) return nullptr;
    // Dealt means that play has begun, no card processing is under way and no card is still at
    // CARD_UP_DEPTH or above.
    const auto dealt = [&] {
        if (stage->GetGameStatus() != GAME_STATUS::GAMEPLAY || cards->_isCardProcessing) return false;
        return std::all_of(cards->_wholeCardList.begin(), cards->_wholeCardList.end(),
                           [](const CCard* card) { return card && card->_depth < CCard::CARD_UP_DEPTH; });
    };
    if (game.RunUntil(dealt, 1500) < 0) return nullptr;
    // The table finishes sliding up into play.
    for (int i = 0; i < 50; ++i) game.Step();
    return cards;
}

// The layout must name each suit and rank once, as only the total of 52 is counted here. False
// means that the record could not be made or started, or that the table did not come to rest
// within 500 frames.
bool LayOut(HeadlessGame& game, CardManager& cards, const TableLayout& layout) {
    GameSaveData saved;
    if (!saved.SaveGamePlayData(cards)) return false;
    auto record = GameSaveData::LoadGamePlayData();
    if (!record || record->_wholeCardInfo.size() != 52) return false;
    GameSaveData& r = *record;
    // The record comes from the match in progress, so its piles, move history and drawn cards must
    // be emptied; fields not written here keep that match's values.
    r._lineCardList.assign(7, {});
    r._resultCardList.assign(4, {});
    r._appearCardList.clear();
    r._cardBaseList.clear();
    r._upCardBaseList.clear();
    r._moveInfoStack.clear();
    r._appear3Card.clear();
    r._appear1Card = r._appear2Card = -1;
    r._currentAppearIndex = 0;
    r._gameClear = false;

    int next = 0;
    // Places the pile's cards on the next indexes, each on the one before; false past 52 cards.
    const auto place = [&](const std::vector<PlacedCard>& pile, CARD_POSITION position, int line,
                           std::vector<int>& into, std::vector<int>* zone) {
        int below = -1;
        for (const PlacedCard& card : pile) {
            if (next >= 52) return false;
            const int index = next++;
            SAVE_CARD_INFO& info = r._wholeCardInfo[static_cast<std::size_t>(index)];
            info._index = index;
            // The cast relies on CardSuit and POOL_NAME numbering the suits alike.
            info._poolName = static_cast<POOL_NAME>(card.suit);
            info._cardNum = card.rank;
            info._status = card.faceUp ? CARD_STATUS::FRONT : CARD_STATUS::BACK;
            info._isActiveCard = card.faceUp;
            info._position = position;
            info._line = line < 0 ? CARD_LINE::NONE : static_cast<CARD_LINE>(line);
            info._parentCardIndex = position == CARD_POSITION::TOP ? -1 : below;
            // Only the lowest card of a line or foundation lies on the slot itself and records its
            // number; the cards above it are tied to their parent, and stock cards have neither.
            const bool onSlot = below < 0 && position != CARD_POSITION::TOP;
            info._basePosLine = onSlot && position == CARD_POSITION::BOTTOM ? info._line : CARD_LINE::NONE;
            info._resultPosLine = onSlot && position == CARD_POSITION::RESULT ? info._line : CARD_LINE::NONE;
            info._isGoldCardGain = false;
            into.push_back(index);
            if (zone) zone->push_back(index);
            below = index;
        }
        return true;
    };
    for (int line = 0; line < 7; ++line)
        if (!place(layout.lines[line], CARD_POSITION::BOTTOM, line, r._lineCardList[line], &r._cardBaseList))
            return false;
    for (int f = 0; f < 4; ++f)
        if (!place(layout.foundations[f], CARD_POSITION::RESULT, f, r._resultCardList[f], &r._upCardBaseList))
            return false;
    // The stock goes last and has no zone list. A layout of fewer than 52 cards is refused here,
    // one of more inside place.
    if (!place(layout.stock, CARD_POSITION::TOP, -1, r._appearCardList, nullptr) || next != 52) return false;
    r._cardLineCount.clear();
    r._botBaseCollider.clear();
    // Both lists are rebuilt from the new lines, one entry for each in order, with true in the
    // second marking an empty line.
    for (const auto& line : r._lineCardList) {
        r._cardLineCount.push_back(static_cast<int>(line.size()));
        r._botBaseCollider.push_back(line.empty());
    }
    // The record reaches the table only here, so a layout refused above is never dealt.
    if (!cards.StartSavedGame(r)) return false;
    if (game.RunUntil([&] { return cards.IsTableAtRest(); }, 500) < 0) return false;
    for (int i = 0; i < 50; ++i) game.Step();
    return true;
}

std::array<int, 7> LineSizes(const CardManager& cards) {
    std::array<int, 7> sizes{};
    for (int line = 0; line < 7; ++line) sizes[static_cast<std::size_t>(line)] = cards.Table().LineSize(line);
    return sizes;
}

}  // namespace bench
