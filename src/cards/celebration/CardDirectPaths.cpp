// The fireworks, the train, the shot and the speed runners: the card's part in the celebration's other paths.
#include <cmath>

#include "cards/CCard.h"
#include "cards/celebration/CardDirect.h"
#include "cards/celebration/CelebrationMath.h"
#include "cards/manager/CardManager.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/UISprite.h"

using celebration::Draw;
using celebration::Dt;
using celebration::Lerp;
using celebration::SmoothDt;
using engine::Vector3;

namespace {
constexpr float kRayDegrees = 27.692308f;  // 360 / 13: one ray per rank
}  // namespace

void CardDirect::Play_FireWorks(Vector3 point, int index, float speed, bool isRight, float delay, float waitDelay) {
    Start(FireWorksProc(point, index, speed, isRight, delay, waitDelay));
}

void CardDirect::Play_TrainRot(Vector3 point, float speed, bool isRight, float delay, int index, float waitDelay,
                               float moveWait, int cardIndex) {
    // The stagger is folded into a single wait: with moveWait 0.1, cardIndex 0 drops at once and
    // cardIndex 12 holds back for 1.2 seconds.
    Start(TrainRotProc(point, speed, isRight, delay, index, waitDelay, moveWait * float(cardIndex)));
}

void CardDirect::Play_Shot() {
    Start(ShotProc());
}

void CardDirect::Play_Speed(int endPosIndex) {
    Start(SpeedProc(endPosIndex));
}

// ---- FIREWORKS: a thirteen-ray star at the centre, a turn round it, then apart ----

engine::FrameTask CardDirect::FireWorksProc(Vector3 point, int index, float speed, bool isRight, float delay,
                                            float waitDelay) {
    // The ray turns a short arm of 0.05 about the point: index 0 lies along +x, and index 3 stands
    // at about 83 degrees, almost straight up.
    const engine::Quaternion ray = celebration::AngleAxis(float(index) * kRayDegrees, celebration::kForward);
    _endPos_1 = point + ray * Vector3{0.05f, 0, 0};
    _descUp = celebration::Normalized(_endPos_1 - point);
    _startPos_1 = Pos();
    _currentUp = celebration::Up(*_moveTransform);
    // The flight takes half a second, since p grows by twice the frame time. The spring covers
    // most of the way early: at p = 0.1 it gives 1 - 0.992^100, about 0.55, and at p = 1 it is
    // within a thousandth of the end.
    for (float p = 0; p < 1;) {
        p += 2 * Dt();
        const float s = celebration::Spring8(p);
        SetPos(_startPos_1 + (_endPos_1 - _startPos_1) * s);
        celebration::SetUp(*_moveTransform, _currentUp + (_descUp - _currentUp) * s);
        co_await engine::NextFrame{};
    }
    const Vector3 axis = isRight ? celebration::kForward : celebration::kBack;
    // The turn lasts for both delays together, so a ring that waits 2.1 seconds before spreading
    // still gets its full 2 seconds of spreading afterwards.
    const float total = delay + waitDelay;
    for (float t = 0; t < total;) {
        t += Dt();
        celebration::TurnAround(*_moveTransform, point, axis, speed * Dt());
        // The step is a share of the present distance from the point, so the ring widens
        // exponentially: over two seconds a radius of 0.05 grows about eightfold, to roughly 0.4.
        if (t >= waitDelay) SetPos(Pos() + (Pos() - point) * (1.05f * Dt()));
        speed += Dt() * 0.4f;
        co_await engine::NextFrame{};
    }
    // The report comes last, so this picture is counted as done only once its path has been run to
    // the end.
    Burst();
    Hide();
    Report();
}

// ---- TRAIN_ROT: the piles shunt slot by slot, then drop one by one to the middle and swirl into it ----

engine::FrameTask CardDirect::TrainRotProc(Vector3 point, float speed, bool isRight, float delay, int index,
                                           float waitDelay, float moveWait) {
    // The index is the number of shunts still to make: 3 moves through slots 2, 1 and 0, while 0
    // goes straight on to the drop. The piles therefore gather at slot 0.
    while (index > 0) {
        co_await Wait(waitDelay);
        CardManager* cards = CardManager::Existing();
        // Without a table or a slot the target becomes the present place. The picture then stays
        // put but spends the same time on the shunt, which keeps it in step with the other cards.
        engine::Transform* slot = cards && index - 1 < 4 ? cards->_upCardBasePoses[index - 1] : nullptr;
        const Vector3 from = Pos();
        const Vector3 to = slot ? slot->position() : from;
        for (float p = 0; p < 1;) {
            p += 5 * Dt();
            SetPos(Lerp(from, to, p));
            co_await engine::NextFrame{};
        }
        SetPos(to);
        --index;
    }
    co_await Wait(moveWait);
    // The height is tested before each step, so a picture already at or below the point skips the
    // fall, and one that falls may end slightly under it.
    while (Pos().y > point.y) {
        SetPos(Pos() - Vector3{0, 1.5f * Dt(), 0});
        co_await engine::NextFrame{};
    }
    // The sense is the reverse of the fireworks: here isRight turns clockwise on the screen.
    const Vector3 axis = isRight ? celebration::kBack : celebration::kForward;
    for (float t = 0; t < delay;) {
        t += Dt();
        celebration::TurnAround(*_moveTransform, point, axis, speed * Dt());
        // The offset shrinks by a share of itself while the picture turns, which draws a spiral.
        // Over 1.2 seconds about a fifth of the starting radius is left.
        SetPos(Pos() - (Pos() - point) * (1.3f * Dt()));
        speed += Dt();
        co_await engine::NextFrame{};
    }
    Burst();
    Hide();
    Report();
}

// ---- SHOT: bouncing round a box about the middle, shrinking as it slows ----

engine::FrameTask CardDirect::ShotProc() {
    // The added 1 keeps the root at 1 or more, so a draw of (0, 0) gives a zero heading instead of
    // a division by zero. Other headings come out slightly shorter than one: (3, 4) is divided by
    // about 5.1.
    auto heading = [](int x, int y) {
        const float length = std::sqrt(float(x * x + y * y + 1));
        return length < 0.00001f ? Vector3{} : Vector3{float(x), float(y), 0} / length;
    };
    Vector3 direction = heading(Draw(-10, 9), Draw(-10, 9));
    // The speed is between 2.0 and 4.9 and falls by one per second, so the number is also the life
    // of the shot in seconds. It cannot be zero, which the division for the scale relies on.
    const float baseSpeed = 0.1f * Draw(20, 49);
    float speed = baseSpeed;
    const float z = _moveTransform->localScale().z;
    while (speed > 0) {
        Vector3 p = Pos() + direction * (speed * Dt());
        speed -= Dt();
        // A picture past an edge is set back on it and gets a new heading whose part across that
        // edge is non-zero and points inward. The sides are tested after top and bottom, so in a
        // corner the side's heading wins.
        if (p.y > 0.2f) {
            p.y = 0.2f;
            direction = heading(Draw(-10, 9), Draw(-10, -1));
        } else if (p.y < -0.5f) {
            p.y = -0.5f;
            direction = heading(Draw(-10, 9), Draw(1, 9));
        }
        if (p.x < -0.5f) {
            p.x = -0.5f;
            direction = heading(Draw(1, 9), Draw(-10, 9));
        } else if (p.x > 0.5f) {
            p.x = 0.5f;
            direction = heading(Draw(-9, -1), Draw(-10, 9));
        }
        SetPos(p);
        // The last step can overshoot below zero; a picture never turns inside out.
        const float s = std::max(speed, 0.f) / baseSpeed;
        _moveTransform->SetLocalScale({s, s, z});
        co_await engine::NextFrame{};
    }
    Burst();
    Hide();
    Report();
}

// ---- SPEED: the foundation's pictures race through five points, near and far ----

engine::FrameTask CardDirect::SpeedProc(int endPosIndex) {
    // The double remainder folds negative numbers into 0 to 3 as well: -1 becomes 3.
    const int f = ((endPosIndex % 4) + 4) % 4;
    CCard* card = _card.Get();
    // The speed is set once and keeps growing by 0.6 per second through the whole path, so later
    // legs are run faster than earlier ones.
    _speed_3 = 1.2f;
    _startPos_3 = Pos();
    const engine::Color numberFrom = card && card->_numberSpr ? card->_numberSpr->color() : engine::Color::White();
    const engine::Color numberTo = card ? card->_numSprStartColor : engine::Color::White();
    constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};
    float p = 0, colour = 0;
    while (p < 1) {
        p += SmoothDt() * _speed_3;
        colour += SmoothDt() * _speed_3;
        SetPos(Lerp(_startPos_3, _endPos_3[f][0], p));
        const float c = engine::Mathf::Clamp01(colour);
        if (card && card->_cardSpr) card->_cardSpr->SetColor(engine::Color::Lerp(kGrey, engine::Color::White(), c));
        if (card && card->_numberSpr) card->_numberSpr->SetColor(engine::Color::Lerp(numberFrom, numberTo, c));
        _speed_3 += Dt() * 0.6f;
        co_await engine::NextFrame{};
    }
    SetWhite();
    // The remaining four points take their size and shade from the tables that the schedule fills
    // before the first card starts. Both change at once when a leg begins; only the place is
    // blended.
    for (int i = 1; i < 5; ++i) {
        const float s = _scale_3[f][i];
        _moveTransform->SetLocalScale({s, s, 1});
        SetShade(_alpha_3[f][i]);
        const Vector3 from = Pos();
        for (float q = 0; q < 1;) {
            q += SmoothDt() * _speed_3;
            SetPos(Lerp(from, _endPos_3[f][i], q));
            _speed_3 += Dt() * 0.6f;
            co_await engine::NextFrame{};
        }
        co_await engine::NextFrame{};
    }
    Hide();
    Report();
}
