// The card object: identity, skin, depths, links and status.
#include "cards/CCard.h"

#include <string>

#include "cards/CardBasePos.h"
#include "cards/manager/CardManager.h"
#include "data/app/AppManager.h"
#include "data/tables/DataManager.h"
#include "engine/motion/Animation.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/input/UICollider.h"
#include "framework/core/ObjectPool.h"

// Dresses a pooled playing card, places it in the table's chain of cards and resets it for reuse.
// SetPosition (a fresh card) and SetSavedData (a stored one) record suit and rank, take the
// equipped deck's look through TakeEquippedDeck, then finish in ObjectOn; ObjectOff undoes the
// state and gives the card back to the pool. Piles are linked lists through _parentCard and
// _childCard that start at a CardBasePos, and depth and status changes walk down them. The static
// _cardManager is shared by all cards and supplies their common transform parent.
CardManager* CCard::_cardManager = nullptr;

namespace {

// Letter used in the face sprite names. A pool name that is no suit also yields 'S', so the name
// stays well formed.
char SuitLetter(POOL_NAME suit) {
    switch (suit) {
        case POOL_NAME::SPADE:
            return 'S';
        case POOL_NAME::DIAMOND:
            return 'D';
        case POOL_NAME::CLOVER:
            return 'C';
        case POOL_NAME::HEART:
            return 'H';
        default:
            return 'S';
    }
}

// Tests the enum by number, so reordering POOL_NAME changes which cards get number sprites and
// number colors.
bool IsSuit(POOL_NAME suit) {
    const int s = static_cast<int>(suit);
    return s >= 2 && s <= 5;
}

// Falls back to deck 0 while there is no app or no item record.
int EquippedDeck() {
    AppManager* app = AppManager::Instance();
    const UserItemData* items = app ? app->UserItem() : nullptr;
    return items ? items->currentCardDeck : 0;
}

}  // namespace

CCard::CCard() {
    _sb.reserve(24);
}

CCard::~CCard() = default;

void CCard::Awake() {
    CObject::Awake();
    // Every card of a world awakes under that world's card engine; a new world brings a new one.
    _cardManager = CardManager::Instance();
    BindTree();
}

// Looks the parts up by path in the card's own tree. The sprites, the animation and the collider
// may come back null, which is why the code below tests them before use.
void CCard::BindTree() {
    _pressTr = BindChild("PressTr");
    _cardTr = BindChild("PressTr/Card");
    _cardSprObject = _cardTr ? &_cardTr->gameObject() : nullptr;
    _ani = _cardTr ? _cardTr->gameObject().GetComponent<engine::Animation>() : nullptr;
    _cardSpr = Bind<engine::UISprite>("PressTr/Card/Sprite");
    _frontSpr = Bind<engine::UISprite>("PressTr/Card/Front");
    _backSpr = Bind<engine::UISprite>("PressTr/Card/Back");
    _numberSpr = Bind<engine::UISprite>("PressTr/Card/Number");
    _numberSpr2 = Bind<engine::UISprite>("PressTr/Card/Number2");
    _collider = GetComponent<engine::UICollider>();
}

// ---- Skin ----

bool CCard::isTwoNumber() const {
    // Deck 7 is the exception: it shows the second number for ranks 1 to 10 but not for 11 to 13.
    // The answer therefore depends on _cardNum, which must be set before this is asked.
    const DataManager* data = DataManager::Instance();
    if (!data || !data->IsTwoNumber(_currentCardId)) return false;
    return _currentCardId != 7 || _cardNum <= 10;
}
bool CCard::isDoubleFront() const {
    const DataManager* data = DataManager::Instance();
    return data && data->IsDoubleFront(_currentCardId);
}
bool CCard::isAcard() const {
    const DataManager* data = DataManager::Instance();
    return data && data->IsAcard(_currentCardId);
}
bool CCard::isNoJQK() const {
    const DataManager* data = DataManager::Instance();
    return data && data->IsNoJQK(_currentCardId);
}

// cardIndex is the deck's number style, not the deck id. Style 2 with rank 10 gives "2_10"; style
// 24 has separate art per color, so a red 10 gives "24_10_R". A card without a suit gets an empty
// name.
std::string CCard::GetNumberSprName(int cardIndex, int cardNum) const {
    if (!IsSuit(_poolName)) return {};
    std::string name = std::to_string(cardIndex) + "_" + std::to_string(cardNum);
    if (cardIndex == 24) name += IsRed() ? "_R" : "_B";
    return name;
}

void CCard::SetAtlas() {
    const std::string atlas = "Cards/" + std::to_string(_currentCardId);
    // Only the face sprite is compared, standing for all five, because they are switched together
    // here. Setting the atlas of one of them elsewhere would break this shortcut.
    if (_cardSpr && _cardSpr->atlasName() == atlas) return;
    for (engine::UISprite* s : {_cardSpr, _frontSpr, _backSpr, _numberSpr, _numberSpr2})
        if (s) s->SetAtlas(atlas);
}

// Computes where the two corner numbers sit. The lower one mirrors the upper one: both x values
// add up to -6 and both y values to k, which is 5 for deck 7, 3 for deck 12 and 0 otherwise. An
// upper number at (-40, 50) puts the lower one at (34, -50), or at (34, -45) on deck 7. Without
// table data the previous layout stays.
void CCard::ApplyRankLayout() {
    const DataManager* data = DataManager::Instance();
    if (!data) return;
    const engine::Vector3 p = data->GetCardNumberPos(_currentCardId);
    const float tx = data->GetTenXPos(_currentCardId);
    const float k = _currentCardId == 7 ? 5.f : _currentCardId == 12 ? 3.f : 0.f;
    _numberPos = p;
    _numberTenPos = {tx, p.y, p.z};
    _underNumberPos = {-6 - p.x, k - p.y, p.z};
    _underNumberTenPos = {-6 - tx, k - p.y, p.z};
    _numberDimension = data->GetCardNumDimension(_currentCardId);
}

// Needs _currentCardNumIndex, _isTwoNumber, the suit and the rank to be current. Both corners
// share one sprite name.
void CCard::SetNumberSprite() {
    _sb = GetNumberSprName(_currentCardNumIndex, _cardNum);
    if (_numberSpr) _numberSpr->SetSpriteName(_sb);
    if (_numberSpr2) {
        _numberSpr2->gameObject().SetActive(_isTwoNumber);
        _numberSpr2->SetSpriteName(_sb);
    }
}

// Builds the sprite names from deck, suit and rank, using the flags and positions cached by
// TakeEquippedDeck, which has to run first. On deck 3 a heart queen is "3_H_12", or "3_H" if the
// deck has no court art; an ace is "3_H_1" only when the deck has its own ace art; ranks 2 to 10
// use "3_H".
void CCard::ApplySkin() {
    const std::string id = std::to_string(_currentCardId);
    const std::string suit = id + "_" + SuitLetter(_poolName);
    if (_backSpr) _backSpr->SetSpriteName(id + "_back");
    if (_frontSpr) _frontSpr->SetSpriteName(_isDoubleFront ? id + (IsRed() ? "_front_R" : "_front_B") : id + "_front");
    if (_cardSpr) {
        if (_cardNum >= 11 && _cardNum <= 13)
            _cardSpr->SetSpriteName(_isNoJQK ? suit : suit + "_" + std::to_string(_cardNum));
        else if (_cardNum == 1)
            _cardSpr->SetSpriteName(_isAcard ? suit + "_1" : suit);
        else
            _cardSpr->SetSpriteName(suit);
        _cardSpr->SetColor(engine::Color::White());
    }
    const DataManager* data = DataManager::Instance();
    // A card without a suit, or missing table data, keeps the number color it had.
    if (data && IsSuit(_poolName)) {
        _numSprStartColor =
            data->GetCardColor(_currentCardId, IsRed() ? CARD_NUMBER_COLOR::RED : CARD_NUMBER_COLOR::BLACK);
    }
    // Rank 10 has two digits, so it takes its own x position; the y is the same as for the other
    // ranks.
    const bool ten = _cardNum == 10;
    for (auto [spr, pos] : {std::pair{_numberSpr, ten ? _numberTenPos : _numberPos},
                            std::pair{_numberSpr2, ten ? _underNumberTenPos : _underNumberPos}}) {
        if (!spr) continue;
        spr->SetColor(_numSprStartColor);
        spr->transform().SetLocalPosition(pos);
        // A table size that is zero or negative in either direction leaves the sprite's size
        // alone.
        if (_numberDimension.x > 0 && _numberDimension.y > 0)
            spr->SetDimensions(_numberDimension.x, _numberDimension.y);
    }
}

// ---- Pool ----

void CCard::ObjectOn() {
    _isOnPress = false;
    ApplySkin();
    if (_cardTr) _cardTr->SetLocalScale(_localScale);
    ShadowEnd(true);
    gameObject().SetActive(true);
}

// Returns the card to the pool with its match state wiped. Only this card's side of the links is
// cleared: a _childCard in a parent or a base position that points here is not touched. The return
// comes last, so the pool receives a card that is already reset.
void CCard::ObjectOff() {
    // A guided match left before its step took the highlight away: the pooled card does not keep it.
    RemoveTutorialComboAni();
    _parentCard = _childCard = nullptr;
    _cardBasePos = _cardResultPos = _checkBasePos = _checkResultBasePos = nullptr;
    _checkTriggerCard = _currentParentCard = nullptr;
    ForgetDropCandidates();
    _getComboProc.Stop();
    OffComboTimer();
    _comboStar = nullptr;
    _movdBackProc.Stop();
    OffShadow(true);
    Release(true);
    _isActive = _isActiveCard = _isOnDrag = _isOnPress = _isComboCard = false;
    _pressTouch = -1;
    _depth = _preDepth = 1;
    if (_collider) engine::UITriggers::SetTrigger(*_collider, false);
    transform().SetParent(nullptr, true);
    _cardLine = CARD_LINE::NONE;
    // Not a rank; SetPosition or SetSavedData gives the next one.
    _cardNum = -1;
    _status = CARD_STATUS::BACK;
    _position = CARD_POSITION::RESULT;
    _resultPosCount = 0;
    // A card pooled while its picture was hidden would otherwise come back invisible through
    // SetSavedData, which does not switch it on.
    if (_cardSprObject && !_cardSprObject->activeSelf()) _cardSprObject->SetActive(true);
    if (ObjectPool* pool = ObjectPool::Instance()) pool->ReturnObject(POOL_NAME::CARD, this);
}

// Rereads the equipped deck whenever a card is placed or restored, so cards already on the table
// keep their look until then. The order matters: the deck id feeds every lookup, and
// SetNumberSprite reads the flag and number index set just before it. Suit and rank must already
// be set by the caller.
void CCard::TakeEquippedDeck() {
    _currentCardId = EquippedDeck();
    SetAtlas();
    _isTwoNumber = isTwoNumber();
    _isDoubleFront = isDoubleFront();
    _isNoJQK = isNoJQK();
    _isAcard = isAcard();
    const DataManager* data = DataManager::Instance();
    _currentCardNumIndex = data ? data->CardNumberIndex(_currentCardId) : 2;
    ApplyRankLayout();
    SetNumberSprite();
}

// Does not set _status: a card that came through ObjectOff is still BACK, so it appears face down.
// Suit and rank are stored before TakeEquippedDeck because the number sprites depend on them.
CObject* CCard::SetPosition(engine::Vector3 position, int index, int cardNum, POOL_NAME poolName) {
    if (_cardSprObject && !_cardSprObject->activeSelf()) _cardSprObject->SetActive(true);
    _resultPosCount = 0;
    _isGoldCardGain = false;
    _poolName = poolName;
    if (_collider) engine::UITriggers::SetTrigger(*_collider, false);
    _speed = 10;
    _cardLine = CARD_LINE::NONE;
    SetDepth(1, true);
    if (_cardManager) transform().SetParent(&_cardManager->transform(), false);
    transform().SetLocalScale(_localScale);
    _parentCard = nullptr;
    _cardBasePos = _cardResultPos = nullptr;
    _index = index;
    _cardNum = cardNum;
    TakeEquippedDeck();
    transform().SetLocalPosition(position);
    InitRotation();
    _depth = _preDepth = 1;
    SetDepth(1, true);
    ObjectOn();
    return this;
}

// Restores the card's own values but no parent, child or base links, nor its position.
void CCard::SetSavedData(const SAVE_CARD_INFO& info) {
    _speed = 10;
    _poolName = info._poolName;
    if (_collider) engine::UITriggers::SetTrigger(*_collider, false);
    if (_cardManager) transform().SetParent(&_cardManager->transform(), false);
    transform().SetLocalScale(_localScale);
    _index = info._index;
    _isActive = info._isActive;
    _cardNum = info._cardNum;
    _depth = info._depth;
    _preDepth = info._preDepth;
    _status = info._status;
    _position = info._position;
    _cardLine = info._line;
    _isGoldCardGain = info._isGoldCardGain;
    _isActiveCard = info._isActiveCard;
    // The count of arrivals on a result pile is not restored: a card saved there starts at 1,
    // others at 0.
    _resultPosCount = _position == CARD_POSITION::RESULT ? 1 : 0;
    TakeEquippedDeck();
    SetSpriteDepths(_depth, _status == CARD_STATUS::BACK);
    ObjectOn();
}

// ---- Depth ----

void CCard::SetSpriteDepths(int depth, bool backOnTop) {
    if (_backSpr) _backSpr->SetDepth(backOnTop ? depth + 5 : depth);
    if (_frontSpr) _frontSpr->SetDepth(depth + 1);
    if (_cardSpr) _cardSpr->SetDepth(depth + 3);
    if (_numberSpr) _numberSpr->SetDepth(depth + 4);
    if (_numberSpr2) _numberSpr2->SetDepth(depth + 4);
}

// With calcChild the whole chain below follows, one _cardAddDepth further per card, so a child is
// drawn over its parent. Each shadow goes one below its own card. The chain must not loop, or this
// never ends.
void CCard::SetDepth(int depth, bool calcChild) {
    for (CCard* card = this; card; card = calcChild ? card->_childCard : nullptr) {
        if (CObject* shadow = card->_shadow.Get()) shadow->SetShadowDepth(depth - 1);
        card->_depth = depth;
        card->SetSpriteDepths(depth, card->_status == CARD_STATUS::BACK);
        depth += CardManager::_cardAddDepth;
    }
}

// Puts the back on top whatever _status says, and leaves children and shadow alone.
void CCard::FirstEventSetDepth(int depth) {
    _depth = depth;
    SetSpriteDepths(depth, true);
}

// Uses the layering of a face-down card at depth 0 without writing _depth, so
// OffAppearCardShuffleDepth can restore from it.
void CCard::OnAppearCardShuffleDepth() {
    if (_frontSpr) _frontSpr->SetDepth(1);
    if (_cardSpr) _cardSpr->SetDepth(3);
    if (_numberSpr) _numberSpr->SetDepth(4);
    if (_numberSpr2) _numberSpr2->SetDepth(4);
    if (_backSpr) _backSpr->SetDepth(5);
}

void CCard::OffAppearCardShuffleDepth() {
    SetSpriteDepths(_depth, true);
}

// Turns the card by moving only the back sprite: at depth 10 it goes to 10, behind the front at
// 11, or to 15, above everything.
void CCard::ShowFace(bool faceUp) {
    _status = faceUp ? CARD_STATUS::FRONT : CARD_STATUS::BACK;
    if (_backSpr) _backSpr->SetDepth(faceUp ? _depth : _depth + 5);
}

// ---- Links ----

int CCard::ParentDepth() const {
    return _parentCard ? _parentCard->_depth : 0;
}

// Hangs this card and its chain on another card. The former parent's _childCard is not cleared
// here; RemoveChild does that. Position, line and face are left to SetStatus.
void CCard::SetParent(CCard* card, bool setPos) {
    if (!card) return;
    _parentCard = card;
    card->_childCard = this;
    transform().SetParent(&card->transform(), true);
    // A card hangs either on another card or on a base position, so both base links go.
    _cardBasePos = _cardResultPos = nullptr;
    if (!setPos) return;
    if (card->_position == CARD_POSITION::RESULT) {
        transform().SetLocalPosition(_forwardRot);
        // A covered result card is no longer the active one; RemoveChild makes it active again.
        card->_isActiveCard = false;
    } else if (card->_position == CARD_POSITION::BOTTOM) {
        // The offset depends on the parent's face, not on this card's.
        transform().SetLocalPosition(card->_status == CARD_STATUS::FRONT ? _childPosition : _childBackPosition);
    }
    SetDepth(card->_depth + CardManager::_cardAddDepth, true);
}

// Puts the card at the bottom of a pile. With setPos false, place and depth stay as they are.
// Positions other than RESULT and BOTTOM only drop the parent card.
void CCard::SetParent(CardBasePos* basePos, CARD_POSITION position, bool setPos) {
    if (!basePos) return;
    if (_cardManager) transform().SetParent(&_cardManager->transform(), true);
    _parentCard = nullptr;
    if (position == CARD_POSITION::RESULT) {
        _cardResultPos = basePos;
        _cardBasePos = nullptr;
        basePos->_childCard = this;
        basePos->SetResultCard(true);
        if (setPos) {
            transform().SetPosition(basePos->transform().position());
            SetDepth(_DEFAULTDEPTH, true);
        }
    } else if (position == CARD_POSITION::BOTTOM) {
        _cardBasePos = basePos;
        _cardResultPos = nullptr;
        basePos->_childCard = this;
        if (setPos) {
            transform().SetPosition(basePos->transform().position());
            SetDepth(kBaseDepth, true);
        }
    }
}

// Relinks like SetParent but sets no local position and does not change the parent's
// _isActiveCard.
void CCard::UndoSetParent(CCard* card) {
    if (!card) return;
    _parentCard = card;
    card->_childCard = this;
    transform().SetParent(&card->transform(), true);
    SetDepth(card->_depth + CardManager::_cardAddDepth, true);
}

void CCard::UndoSetParent(CardBasePos* basePos, CARD_POSITION position) {
    if (!basePos) return;
    if (position == CARD_POSITION::RESULT) {
        basePos->_childCard = this;
        basePos->SetResultCard(true);
    } else if (position == CARD_POSITION::BOTTOM) {
        basePos->_childCard = this;
    } else {
        // Leaves before the depth is changed, since there is no pile to join.
        return;
    }
    SetDepth(_DEFAULTDEPTH, true);
}

// Links the card into its column while it still lies at the back-card position, so the links
// already describe the dealt table before the card gets there.
void CCard::SetStartGameParent(CCard* card) {
    if (!card) return;
    _parentCard = card;
    card->_childCard = this;
    if (_cardManager && _cardManager->_backCardPos) transform().SetPosition(_cardManager->_backCardPos->position());
    SetDepth(_DEFAULTDEPTH, true);
}

void CCard::SetStartGameParent(CardBasePos* basePos) {
    if (!basePos) return;
    _cardBasePos = basePos;
    basePos->_childCard = this;
    if (_cardManager && _cardManager->_backCardPos) transform().SetPosition(_cardManager->_backCardPos->position());
}

void CCard::RemoveChild() {
    RemoveChild(true);
}

// Called on the parent. The removed child keeps its own _parentCard until it is linked elsewhere
// or cleared.
void CCard::RemoveChild(bool isRotate) {
    _childCard = nullptr;
    if (_position == CARD_POSITION::RESULT) _isActiveCard = true;
    // The face-down card left on top turns up by the flip of the animations; without one it shows at once.
    if (isRotate && _status == CARD_STATUS::BACK) ShowFace(true);
}

// Clears this card's side only; neighbours still pointing here are not changed.
void CCard::ClearLinks() {
    _parentCard = _childCard = nullptr;
    _cardBasePos = _cardResultPos = nullptr;
}

void CCard::SetStatus(CARD_STATUS status, CARD_POSITION position, CARD_LINE cardLine, bool moveList,
                      bool IsSetSelfStatus, bool autoCompleteCheck, int preWasteIndex, int preParentIndex) {
    // The table has moved the cards in its piles already; the card only takes its new place and face.
    for (CCard* card = this; card; card = card->_childCard) {
        // With IsSetSelfStatus only this card takes the new status and the cards below keep
        // theirs; without it the whole chain takes it. The sprites are not touched here, so a
        // changed face shows only after ShowFace or SetDepth.
        const CARD_STATUS own = card == this || !IsSetSelfStatus ? status : card->_status;
        card->_position = position;
        card->_cardLine = cardLine;
        card->_status = own;
        if (position == CARD_POSITION::RESULT) ++card->_resultPosCount;
    }
    (void)moveList, (void)autoCompleteCheck, (void)preWasteIndex, (void)preParentIndex;
}

// Changes this card alone, not its chain, and takes the line only when checkCard is set.
void CCard::SetStatus(CARD_STATUS status, CARD_POSITION position, bool moveList, bool checkCard, CARD_LINE cardline,
                      bool currentmagicPluse) {
    if (checkCard) _cardLine = cardline;
    _status = status;
    _position = position;
    if (position == CARD_POSITION::RESULT) ++_resultPosCount;
    (void)moveList, (void)currentmagicPluse;
}

// Appends to the list without emptying it, nearest child first, and leaves this card out.
void CCard::GetChildTreeAll(std::vector<CCard*>& list) const {
    for (CCard* c = _childCard; c; c = c->_childCard) list.push_back(c);
}

std::vector<CCard*> CCard::GetChildTreeListAll() const {
    std::vector<CCard*> list;
    GetChildTreeAll(list);
    return list;
}

// Counts this card and all below it on top of the given count: 0 with two cards below gives 3.
int CCard::GetCardCountInChildren(int count) const {
    int n = count + 1;
    for (CCard* c = _childCard; c; c = c->_childCard) ++n;
    return n;
}

int CCard::GetPreIndex() const {
    if (_position == CARD_POSITION::TOP) return static_cast<int>(INDEX_KIND::APPEAR);
    const int line = static_cast<int>(_cardLine);
    if (_position == CARD_POSITION::BOTTOM && line >= 0 && line < 7) return static_cast<int>(INDEX_KIND::BOT_1) + line;
    return 0;
}

// Leaves the card face up, unrotated and without card links; base links stay, unlike in
// ClearLinks.
void CCard::SetClearCard() {
    _status = CARD_STATUS::FRONT;
    ShowFace(true);
    _parentCard = _childCard = nullptr;
    InitRotation();
}

void CCard::InitRotation() {
    transform().SetLocalEulerAngles(_forwardRot);
}
