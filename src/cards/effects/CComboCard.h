#pragma once
#include "engine/objects/Ref.h"
#include "engine/timing/FrameTask.h"
#include "framework/core/CObject.h"

class CCard;
namespace engine {
class Animation;
class UISprite;
}  // namespace engine

// The combo timer laid over the combo target: a radial fill that drains from full to empty in 10 seconds of
// play. It holds still while a tutorial runs, while cards may not be clicked and while the tapped reward balloon
// is handled. Run out, it stays on the card until the card gives it back.
class CComboCard : public CObject {
public:
    static constexpr float kSpeed = 0.1f;  // of the fill per second of play

    void Awake() override;
    void ObjectOn() override;
    void ObjectOff() override;
    void InitComboCard(CCard* card);
    void Shake();
    bool IsExistComboTime() const { return _isExistComboTime; }
    float Fill() const;

    engine::UISprite* _sprite = nullptr;
    engine::Animation* _ani = nullptr;
    bool _isExistComboTime = false;
    engine::Ref<CCard> _targetCard;

private:
    engine::FrameTask ComboTimeCheck();
    bool Runs() const;
    engine::TaskHandle _comboTimeCheckProc;
};
