#pragma once
#include <array>
#include <string_view>

#include "cards/klondike/KlondikeTypes.h"
#include "data/tables/CardRecords.h"
#include "engine/backend/Input.h"
#include "engine/objects/Ref.h"
#include "engine/system/Math.h"
#include "engine/timing/FrameTask.h"
#include "engine/ui/input/UIInput.h"
#include "framework/core/CObject.h"

class CardManager;
class CardSuccessMark;
namespace engine {
class Animation;
class UICollider;
class UISprite;
}  // namespace engine

// One card of the match-card mini game: flies onto the board face down, turns on a tap, on the board's show and on
// the match hint, shrinks and dims with an O mark when its pair is found, shakes with an X mark when the pair is
// wrong and waves when the board is cleared. It reports each finished animation to the board (CardManager).
class CMatchCard : public CObject, public engine::IPointerHandler {
public:
    static constexpr std::array<std::string_view, 3> _aniName{"CardShake", "CardWave", "CardHintShake"};
    static constexpr float _rotSpeed = 7;
    static constexpr engine::Vector3 _forwardRot{0, 0, 0};
    static constexpr engine::Vector3 _backRot{0, 180, 0};
    static constexpr engine::Vector3 _bigScale{1.7f, 1.7f, 1.7f};
    static constexpr engine::Vector3 _normalScale{1, 1, 1};
    static constexpr engine::Vector3 _smallSize{0.9f, 0.9f, 0.9f};
    static constexpr engine::Color _original{1, 1, 1, 1};
    static constexpr engine::Color _correct{0.9f, 0.9f, 0.9f, 1};
    // Seconds the board's show and the hint keep the faces turned.
    static constexpr float kShowSeconds = 5;
    // The widest a dish picture is drawn on the face.
    static constexpr int kMenuMaxWidth = 86;

    void Awake() override;
    void ObjectOn() override;
    void ObjectOff() override;
    using CObject::InitEventCard;
    CObject* InitEventCard(engine::Transform* parent, engine::Vector3 localPos, int id, int x, int y, int index,
                           int cardIndex) override;

    void ShowCard();
    void PlayHintAni();
    void StopHintAni();
    void ReturnCard();
    void CorrectCard();
    void CorrectOff();
    void PlayAni();
    void WaveAni();
    void StopAni();
    void EditorCorrectCard();

    void OnClick() override;

    int _id = 0;
    int _index = 0;
    CARD_STATUS _status = CARD_STATUS::BACK;
    bool _isCorrectCard = false;
    engine::Vector3 _descPos;
    engine::Vector3 _scale{1, 1, 1};
    bool IsTurning() const { return _rotateProc.IsRunning(); }
    bool IsHinting() const { return _hinitProc.IsRunning(); }
    engine::UISprite* MenuSprite() const { return _menu; }
    engine::UISprite* FrontSprite() const { return _front; }
    engine::UISprite* BackSprite() const { return _back; }

private:
    engine::FrameTask FlyingProc();
    engine::FrameTask Rotate(bool isForward, bool isClick);
    engine::FrameTask ShowProc();
    engine::FrameTask HintProc();
    engine::FrameTask CorrectProc();
    engine::FrameTask CorrectOffProc();
    void SetSideDepths(bool faceOnTop, int base);
    void SetMenuSprite(int id);
    void ReturnMark();
    static CardManager* Board();

    engine::UISprite* _front = nullptr;
    engine::UISprite* _back = nullptr;
    engine::UISprite* _shadow = nullptr;
    engine::UISprite* _menu = nullptr;
    engine::UICollider* _collider = nullptr;
    engine::Transform* _aniTransform = nullptr;
    engine::Animation* _ani = nullptr;
    engine::TaskHandle _flyingProc;
    engine::TaskHandle _rotateProc;
    engine::TaskHandle _correctProc;
    engine::TaskHandle _colorProc;
    engine::TaskHandle _hinitProc;
    engine::TaskHandle _showProc;
    engine::Ref<CardSuccessMark> _successO;
    int _successSerial = 0;
};
