// The card's part in the win celebration: the jump, the rain, the corner run and the butterfly, and the start,
// stop and report every direction shares. The four further directions are in CardDirectPaths.cpp.
#include "cards/celebration/CardDirect.h"

#include "cards/CCard.h"
#include "cards/celebration/CButterFly.h"
#include "cards/celebration/CardDirEff.h"
#include "cards/celebration/CelebrationMath.h"
#include "cards/manager/CardManager.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "framework/core/ObjectPool.h"

using celebration::Draw;
using celebration::Dt;
using celebration::Lerp;
using celebration::SmoothDt;
using engine::Vector3;

CardPanelPoints CardPanelPoints::Find() {
    CardPanelPoints points;
    // These values stand when there is no card table or widget, so the paths have somewhere to go.
    points.center = {0, 0, 0};
    points.corners = {Vector3{-0.5f, 0.8f, 0}, Vector3{0.5f, 0.8f, 0}, Vector3{0.5f, -0.8f, 0},
                      Vector3{-0.5f, -0.8f, 0}};
    CardManager* cards = CardManager::Existing();
    engine::UIWidget* panel = cards ? cards->_widget : nullptr;
    if (!panel) return points;
    engine::Transform& t = panel->transform();
    // A card's half size in from each edge, so a card at a corner stays on the panel.
    const float hw = panel->width() * 0.5f - 45, hh = panel->height() * 0.5f - 63;
    // The points pass through the panel's transform, so its place and scale count. A panel 720
    // wide and 1280 high gives hw 315 and hh 577, putting corner 0 at local (-315, 577).
    points.center = t.TransformPoint({0, 0, 0});
    points.corners = {t.TransformPoint({-hw, hh, 0}), t.TransformPoint({hw, hh, 0}), t.TransformPoint({hw, -hh, 0}),
                      t.TransformPoint({-hw, -hh, 0})};
    return points;
}

CardDirect& CardDirect::Of(CCard& card) {
    // An existing component is returned as it is; Init runs only when one has just been added, so
    // a call during a direction does not disturb it.
    if (CardDirect* direct = card.GetComponent<CardDirect>()) return *direct;
    CardDirect* direct = card.gameObject().AddComponent<CardDirect>();
    direct->Init(&card, card.CardTr());
    return *direct;
}

void CardDirect::Init(CCard* card, engine::Transform* moveTransform) {
    _transform = &transform();
    _card = card;
    _moveTransform = moveTransform;
}

void CardDirect::OnEnable() {
    // The card is being placed again: its picture comes back from wherever the last celebration left it.
    if (_moveTransform && _card && _moveTransform->parent() == _card->PressTr()) Reset();
}

void CardDirect::OnDisable() {
    Stop();
}

void CardDirect::Reset() {
    if (!_moveTransform) return;
    _moveTransform->gameObject().SetActive(true);
    _moveTransform->SetLocalPosition({0, 0, 0});
    // The rotation is set in world space, unlike the position, so the picture stands upright even
    // if its card is turned.
    _moveTransform->SetRotation(engine::Quaternion::Identity());
}

void CardDirect::PlayDirect(CARD_DIRECT direct, const CardDirectArgs& args) {
    // Stored first, because Play chooses the direction from this field.
    _currentDirect = direct;
    Play(args);
}

void CardDirect::Play(const CardDirectArgs& a) {
    switch (_currentDirect) {
        case CARD_DIRECT::JUMP_DISAPPEAR:
            return Play_JumpDisappear();
        case CARD_DIRECT::RAIN_SHOWER:
            return Play_RainShower();
        case CARD_DIRECT::ROT_CORNER:
            return Play_RotCorner(a.index);
        case CARD_DIRECT::BUTTERFLY:
            return Play_ButterFly(a.left, a.right);
        case CARD_DIRECT::FIREWORKS:
            return Play_FireWorks(a.point, a.index, a.speed, a.isRight, a.delay, a.waitDelay);
        case CARD_DIRECT::TRAIN_ROT:
            return Play_TrainRot(a.point, a.speed, a.isRight, a.delay, a.index, a.waitDelay, a.moveWait, a.cardIndex);
        case CARD_DIRECT::SHOT:
            return Play_Shot();
        case CARD_DIRECT::SPEED:
            return Play_Speed(a.endPosIndex);
    }
}

void CardDirect::Start(engine::FrameTask task) {
    // Stop has to come first: it sets _reported to true, and the new direction needs it false. If
    // the check below refuses the start, _reported stays true and this card sends no report.
    Stop();
    if (!_moveTransform || !isActiveAndEnabled()) return;
    _reported = false;
    // Stamps the direction with the current celebration, which Report compares when the direction
    // ends.
    _reportFor = _celebration;
    _directProc = StartTask(std::move(task));
}

void CardDirect::Stop() {
    // Silences the ended direction: a Report reached after this returns at once.
    _reported = true;
    if (_directProc.IsRunning()) _directProc.Stop();
    _directProc = {};
    if (CObject* butterFly = _butterFly.Get()) {
        // Cleared before ObjectOff, so a Stop reached from inside that call would find no
        // butterfly to return twice.
        _butterFly.Reset();
        if (!butterFly->gameObject().IsDestroyPending()) butterFly->ObjectOff();
    }
}

void CardDirect::Play_JumpDisappear() {
    Start(JumpDisappearProc());
}
void CardDirect::Play_RainShower() {
    Start(RainShowerProc());
}
void CardDirect::Play_RotCorner(int index) {
    Start(RotCornerProc(index));
}
void CardDirect::Play_ButterFly(engine::Transform* left, engine::Transform* right) {
    // Set before Start because FlyProc takes no arguments and reads the pair from these fields.
    _left = left;
    _right = right;
    Start(FlyProc());
}

// ---- Shared steps ----

Vector3 CardDirect::Pos() const {
    return _moveTransform->position();
}

void CardDirect::SetPos(Vector3 p) {
    _moveTransform->SetPosition(p);
}

void CardDirect::Hide() {
    if (_moveTransform) _moveTransform->gameObject().SetActive(false);
}

void CardDirect::Burst() {
    CardDirEff::PlaySmallBurst(Pos());
}

void CardDirect::Report() {
    if (_reported) return;
    // Marked before the call, so a path from CheckDirectComplete back to here cannot count the
    // card twice.
    _reported = true;
    // A direction started in celebration 4 that ends during celebration 5 is dropped here and does
    // not count toward the new one.
    if (_reportFor != _celebration) return;
    if (CardManager* cards = CardManager::Existing()) cards->CheckDirectComplete();
}

void CardDirect::SetShade(float v) {
    CCard* card = _card.Get();
    if (!card) return;
    if (card->_cardSpr) card->_cardSpr->SetColor({v, v, v, 1});
    // Shading starts from the stored colour and not the current one, so repeated calls do not
    // darken the number further. At v = 0.7 a red part of 1 becomes 0.7 and a green part of 0.2
    // becomes 0.14.
    const engine::Color n = card->_numSprStartColor;
    if (card->_numberSpr) card->_numberSpr->SetColor({n.r * v, n.g * v, n.b * v, 1});
}

void CardDirect::SetWhite() {
    CCard* card = _card.Get();
    if (!card) return;
    if (card->_cardSpr) card->_cardSpr->SetColor(engine::Color::White());
    if (card->_numberSpr) card->_numberSpr->SetColor(card->_numSprStartColor);
}

engine::FrameTask CardDirect::Wait(float seconds) {
    // Zero or negative seconds finish without waiting a frame.
    for (float t = 0; t < seconds; t += Dt()) co_await engine::NextFrame{};
}

// ---- JUMP_DISAPPEAR: up, then down toward the middle, spinning; then a burst ----

engine::FrameTask CardDirect::JumpDisappearProc() {
    const Vector3 start = Pos();
    // With a = 5, b = -4 and c = 12 the picture ends at (0.5, -0.4), is drawn toward (0.2, 1.2) on
    // the way, and has a _rotSpeed of about 1.17. Lower ends spin faster: b = -6 gives about 1.83,
    // b = -2 gives 0.5.
    const int a = Draw(-6, 6), b = Draw(-6, -2), c = Draw(10, 17);
    _endPos_1 = {0.1f * a, 0.1f * b, 0};
    _midPos_1 = {0.04f * a, 0.1f * c, 0};
    _speed = 0.5f;
    _rotSpeed = float(-5 - b) / 3.f + 1.5f;
    const float sense = Draw(0, 1) == 0 ? 1.f : -1.f;
    float p = 0;
    while (p < 1) {
        p += SmoothDt() * _speed;
        _speed += Dt() * 0.5f;
        // Two nested blends bend the path: the first heads for the high point, the second draws
        // that result to the end. At p = 0.5 the weights are a quarter start, a quarter middle and
        // half end.
        _tempVector = Lerp(start, _midPos_1, p);
        SetPos(Lerp(_tempVector, _endPos_1, p));
        celebration::TurnSelf(*_moveTransform, celebration::kForward, sense * SmoothDt() * 360 * _rotSpeed);
        co_await engine::NextFrame{};
    }
    Burst();
    Hide();
    // Comes last, so the picture is already hidden when CardManager counts the card.
    Report();
}

// ---- RAIN_SHOWER: a rise of one unit, then a fall at a random place, larger pictures in front ----

engine::FrameTask CardDirect::RainShowerProc() {
    const int r = Draw(-5, 5);
    const float s = 1 + 0.1f * r;
    // r = 3 gives scale 1.3 and slot 8. The largest size, r = 5, would give 10 and is held to slot
    // 9, which it shares with r = 4.
    const int k = std::min(r + 5, 9);
    // The table is shared by the cards: slots 0 to 9 serve the rise, 10 to 19 the fall. Each slot
    // drops by 5 once read, so the next card of the same size gets a lower depth. Both are taken
    // before the first wait, so the order in which cards start decides the layering.
    const int depth1 = _depth_2[k];
    _depth_2[k] -= 5;
    const int depth2 = _depth_2[k + 10];
    _depth_2[k + 10] -= 5;
    // Advancing at 1.5 a second, this holds the card for about 0.67 s. The rise that follows, at
    // speed 5, takes about 0.2 s.
    for (float t = 0; t < 1; t += 1.5f * Dt()) co_await engine::NextFrame{};

    _speed_2 = 5;
    _startPos_2 = Pos();
    _endPos_2 = _startPos_2 + Vector3{0, 1, 0};
    if (CCard* card = _card.Get()) card->SetDepth(depth1, false);
    for (float p = 0; p < 1;) {
        p += SmoothDt() * _speed_2;
        SetPos(Lerp(_startPos_2, _endPos_2, p));
        co_await engine::NextFrame{};
    }

    if (CCard* card = _card.Get()) card->SetDepth(depth2, false);
    // Speeds from 1 to 1.4 make the fall last between 1 s and about 0.7 s.
    _speed_2 = 1 + 0.1f * Draw(0, 4);
    SetShade(_alpha_2[k]);
    const Vector3 risen = Pos();
    // The picture jumps sideways to a new x at the top of its rise and keeps the height it
    // reached. Scale and shade change at the same moment, so the fall begins with its new look.
    _startPos_2 = {0.1f * Draw(-5, 5), risen.y, risen.z};
    _endPos_2 = {_startPos_2.x, 0.1f * Draw(-6, -2), _startPos_2.z};
    _moveTransform->SetLocalScale({s, s, 1});
    SetPos(_startPos_2);
    for (float p = 0; p < 1;) {
        p += SmoothDt() * _speed_2;
        SetPos(Lerp(_startPos_2, _endPos_2, p));
        co_await engine::NextFrame{};
    }
    Burst();
    Hide();
    Report();
}

// ---- ROT_CORNER: round the panel's corners on a shrinking square, spinning, to the middle ----

engine::FrameTask CardDirect::RotCornerLeg(Vector3 to, Vector3 spinAxis) {
    const Vector3 from = Pos();
    _startPos_4 = from;
    _endPos_4 = to;
    // Each leg starts again at the base speed and gains 1.27 a second, so it takes about 0.6 s
    // whatever its length.
    _speed_4 = _tempSpeed;
    for (float p = 0; p < 1;) {
        p += SmoothDt() * _speed_4;
        SetPos(Lerp(from, to, p));
        // The angle uses the same step as p, so one leg makes about one full turn.
        celebration::TurnSelf(*_moveTransform, spinAxis, SmoothDt() * _speed_4 * 360);
        _speed_4 += Dt() * 1.27f;
        co_await engine::NextFrame{};
    }
}

engine::FrameTask CardDirect::RotCornerProc(int index) {
    // A copy of its own, because shrink changes it and _panel is shared by the cards.
    _tempEndPos = _panel.corners;
    // Wraps any index into 0 to 3, negative ones too: -1 becomes 3 and 6 becomes 2.
    _index_4 = ((index % 4) + 4) % 4;
    const Vector3 axis = _isRight ? celebration::kForward : celebration::kBack;
    auto shrink = [this] {
        // Runs after each corner is reached. A corner coordinate of 0.5 is visited at 0.5, then
        // the next corners lie at 0.4, 0.32, 0.256 and about 0.205.
        for (Vector3& p : _tempEndPos) p = p * 0.8f;
    };
    Vector3 corner = _tempEndPos[_index_4];
    co_await RotCornerLeg(corner, axis);
    shrink();
    SetWhite();
    _moveTransform->SetRotation(_startRot_4);
    SetPos(corner);
    co_await Wait(0.1f);
    for (int leg = 0; leg < 4; ++leg) {
        // Adding 3 steps back one corner without going negative. From corner 1 the order is 2, 3,
        // 0, 1 to the right and 0, 3, 2, 1 to the left, so the fourth leg ends at the starting
        // corner.
        _index_4 = _isRight ? (_index_4 + 1) % 4 : (_index_4 + 3) % 4;
        corner = _tempEndPos[_index_4];
        co_await RotCornerLeg(corner, axis);
        // Sets the picture upright and exactly on the corner, whatever the last frame's step left
        // over.
        _moveTransform->SetRotation(engine::Quaternion::Identity());
        SetPos(corner);
        shrink();
        co_await Wait(0.1f);
    }
    co_await RotCornerLeg(_panel.center, axis);
    const CCard* card = _card.Get();
    const int rank = card ? card->_cardNum : 0;
    // Ranks 4, 8 and 12 burst here, and so does a picture whose card is gone, since it counts as
    // 0.
    if (rank % 4 == 0) Burst();
    Hide();
    // The card of rank 1 that was given index 3 bursts too, and holds its report back for half a
    // second so the burst can be seen first.
    if (index == 3 && rank == 1) {
        Burst();
        co_await Wait(0.5f);
    }
    Report();
}

// ---- BUTTERFLY: two pictures flutter on a butterfly for 2.5 s and burst ----

engine::FrameTask CardDirect::FlyProc() {
    ObjectPool* pool = ObjectPool::Instance();
    CButterFly* butterFly = pool ? pool->GetObject<CButterFly>(POOL_NAME::BUTTERFLY) : nullptr;
    engine::Transform* left = _left;
    engine::Transform* right = _right;
    if (butterFly && left && right) {
        // Held before the pictures are handed over, so a Stop during the flight can send the
        // butterfly and both pictures back.
        _butterFly = butterFly;
        // The flight starts at once without waiting for IsReady, so the pictures slide onto the
        // wings during its first second.
        butterFly->SetPosition((left->position() + right->position()) * 0.5f, left, right);
        engine::Transform& bf = butterFly->transform();
        float v = 0.1f * Draw(5, 9), elapsed = 0, blend = 0, rate = 1;
        bool bounced = false;
        Vector3 fromHeading, toHeading;
        // Starts a turn from the present heading toward a random point. x runs from -5 to 5.9 and
        // y from -6 up to 0.9 for a limit of 10, or up to 6.9 for 70, so the first target lies
        // lower than later ones may.
        auto pick = [&](int yLimit) {
            fromHeading = celebration::Up(bf);
            const Vector3 target{0.1f * Draw(-50, 59), 0.1f * Draw(-60, yLimit - 1), 1};
            toHeading = celebration::Normalized(target - bf.position());
        };
        pick(10);
        while (elapsed < 2.5f) {
            bf.SetPosition(bf.position() + celebration::Up(bf) * (v * Dt()));
            // The butterfly flies along its own up direction, so turning that direction is what
            // steers it.
            celebration::SetUp(bf, engine::Vector3::Lerp(fromHeading, toHeading, engine::Mathf::Clamp01(blend)));
            elapsed += Dt();
            blend += Dt() * rate;
            // A start of 0.5 falls to about 0.25 over the 2.5 s, just above the floor.
            v = std::max(v - 0.1f * Dt(), 0.2f);
            if (blend >= 1) {
                // Keeps the surplus, so 1.02 starts the next turn at 0.02. The first turn takes 1
                // s, later ones 2 s at rate 0.5.
                blend -= 1;
                pick(70);
                rate = 0.5f;
            }
            // Only one frame of a flight may turn the heading back. Without the flag, a butterfly
            // still outside the bounds would flip its heading every frame. Leaving by both x and y
            // in that frame mirrors both.
            if (!bounced) {
                const Vector3 at = bf.position();
                if (at.x < -0.6f || at.x > 0.6f) {
                    blend = 0;
                    fromHeading = celebration::Up(bf);
                    toHeading.x = -toHeading.x;
                    bounced = true;
                }
                if (at.y < -6 || at.y > 5) {
                    blend = 0;
                    fromHeading = celebration::Up(bf);
                    toHeading.y = -toHeading.y;
                    bounced = true;
                }
            }
            co_await engine::NextFrame{};
        }
        Report();
        CardDirEff::PlaySmallBurst(bf.position());
    } else {
        // No butterfly to ride (its template is missing): the pair bursts where it lies, so the count still
        // completes.
        if (butterFly) butterFly->ObjectOff();
        Report();
        Burst();
    }
    if (CObject* held = _butterFly.Get()) {
        _butterFly.Reset();
        // Gives the pictures back to their own cards before they are hidden below. Hide would
        // reach only this card's picture, so both are switched off by hand.
        held->ObjectOff();
    }
    if (left) left->gameObject().SetActive(false);
    if (right) right->gameObject().SetActive(false);
}
