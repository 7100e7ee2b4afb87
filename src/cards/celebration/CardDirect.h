#pragma once
#include <array>
#include <cstdint>

#include "cards/CardEngineSeams.h"
#include "engine/objects/Component.h"
#include "engine/objects/Ref.h"
#include "engine/system/Math.h"
#include "engine/timing/FrameTask.h"

class CCard;
class CardManager;
class CObject;
class ObjectPool;
namespace engine {
class Transform;
}

// What the card engine hands one card for its direction; each direction reads only its own entries.
struct CardDirectArgs {
    int index = 0;        // ROT_CORNER: first corner; FIREWORKS: height in the foundation; TRAIN_ROT: hops
    int endPosIndex = 0;  // SPEED: the foundation
    engine::Transform* left = nullptr;  // BUTTERFLY: the two pictures carried
    engine::Transform* right = nullptr;
    engine::Vector3 point;  // FIREWORKS, TRAIN_ROT: the card panel's centre
    float speed = 0;        // degrees a second
    bool isRight = false;
    float delay = 0;
    float waitDelay = 0;
    float moveWait = 0;
    int cardIndex = 0;  // TRAIN_ROT: 0 for the King up to 12 for the Ace
};

// Where the celebration's paths go on the card panel: its centre and its four corners (0 top left, 1 top right,
// 2 bottom right, 3 bottom left), a card's half size inside the panel's edges, in world space.
struct CardPanelPoints {
    engine::Vector3 center;
    std::array<engine::Vector3, 4> corners{};
    // From the card table's panel in the scene; the screen's middle and a 1 x 1.6 box without one.
    static CardPanelPoints Find();
};

// One card's part in the win celebration. It moves, turns, scales and recolours only the card's picture (its
// child "Card"), bursts it, hides it and reports once to CardManager::CheckDirectComplete; the card object itself
// stays where it lies. The picture is put back when the card is next switched on or placed.
class CardDirect : public engine::Component {
public:
    // The card's own, added on first use.
    static CardDirect& Of(CCard& card);

    void Init(CCard* card, engine::Transform* moveTransform);
    void OnEnable() override;
    void OnDisable() override;
    // Picture on, at the card's origin, upright.
    void Reset();
    void PlayDirect(CARD_DIRECT direct, const CardDirectArgs& args);
    void Play(const CardDirectArgs& args);
    // Ends the running direction without a report; a butterfly held goes back with the pictures it carries.
    void Stop();
    bool IsPlaying() const { return _directProc.IsRunning(); }
    CARD_DIRECT CurrentDirect() const { return _currentDirect; }

    void Play_JumpDisappear();
    void Play_RainShower();
    void Play_RotCorner(int index);
    void Play_ButterFly(engine::Transform* left, engine::Transform* right);
    void Play_FireWorks(engine::Vector3 point, int index, float speed, bool isRight, float delay, float waitDelay);
    void Play_TrainRot(engine::Vector3 point, float speed, bool isRight, float delay, int index, float waitDelay,
                       float moveWait, int cardIndex);
    void Play_Shot();
    void Play_Speed(int endPosIndex);

    // ---- Shared tables, filled by the card engine before the first card of a celebration ----
    static inline std::array<int, 20> _depth_2{};
    static constexpr std::array<float, 10> _alpha_2{0.70f, 0.74f, 0.77f, 0.80f, 0.84f,
                                                    0.87f, 0.90f, 0.94f, 0.97f, 1.0f};
    static inline bool _isRight = false;
    static inline const engine::Quaternion _startRot_4 = engine::Quaternion::Identity();
    static inline std::array<std::array<engine::Vector3, 5>, 4> _endPos_3{};
    static inline std::array<std::array<float, 5>, 4> _scale_3{};
    static inline std::array<std::array<float, 5>, 4> _alpha_3{};
    static inline CardPanelPoints _panel;
    // Every report of this celebration carries its number; the card engine starts a new one per celebration, so a
    // report from an earlier celebration (or an earlier table) is dropped.
    static inline uint64_t _celebration = 0;

    static constexpr float _tempSpeed = 1.27f;

private:
    engine::FrameTask JumpDisappearProc();
    engine::FrameTask RainShowerProc();
    engine::FrameTask RotCornerProc(int index);
    engine::FrameTask FlyProc();
    engine::FrameTask FireWorksProc(engine::Vector3 point, int index, float speed, bool isRight, float delay,
                                    float waitDelay);
    engine::FrameTask TrainRotProc(engine::Vector3 point, float speed, bool isRight, float delay, int index,
                                   float waitDelay, float moveWait);
    engine::FrameTask ShotProc();
    engine::FrameTask SpeedProc(int endPosIndex);
    engine::FrameTask RotCornerLeg(engine::Vector3 to, engine::Vector3 spinAxis);
    engine::FrameTask Wait(float seconds);

    void Start(engine::FrameTask task);
    // The picture bursts (one small burst where it is), hides, and the card engine hears of it.
    void Burst();
    void Hide();
    void Report();
    void SetShade(float v);
    void SetWhite();
    engine::Vector3 Pos() const;
    void SetPos(engine::Vector3 p);

    engine::Transform* _transform = nullptr;
    engine::Transform* _moveTransform = nullptr;
    engine::Ref<CCard> _card;
    CARD_DIRECT _currentDirect = CARD_DIRECT::JUMP_DISAPPEAR;
    engine::TaskHandle _directProc;
    uint64_t _reportFor = 0;
    bool _reported = true;

    // Jump
    engine::Vector3 _tempVector;
    float _speed = 0;
    float _rotSpeed = 0;
    // Jump, fireworks, train
    engine::Vector3 _startPos_1, _midPos_1, _endPos_1, _descUp, _currentUp;
    // Rain
    engine::Vector3 _startPos_2, _endPos_2;
    float _speed_2 = 0;
    // Rot corner
    engine::Vector3 _startPos_4, _endPos_4;
    float _speed_4 = 0;
    int _index_4 = 0;
    std::array<engine::Vector3, 4> _tempEndPos{};
    // Speed
    engine::Vector3 _startPos_3;
    float _speed_3 = 0;
    // Butterfly
    engine::Transform* _left = nullptr;
    engine::Transform* _right = nullptr;
    engine::Ref<CObject> _butterFly;
};
