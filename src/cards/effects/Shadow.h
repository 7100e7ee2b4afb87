#pragma once
#include <string_view>

#include "data/tables/DataRecords.h"
#include "engine/objects/Ref.h"
#include "engine/system/Math.h"
#include "engine/timing/FrameTask.h"
#include "framework/core/CObject.h"

class CCard;
namespace engine {
class Transform;
class UISprite;
}  // namespace engine

// The shadow under a held card and the cards lying on it: it slides out from under the card as the card lifts
// and back as it is let go, in about 1/15 s each way.
class Shadow : public CObject {
public:
    static constexpr std::string_view _shadowName = "cardshadow";
    static inline const engine::Vector3 _start{0, 73, 0};
    static inline const engine::Vector3 _end{13, 63, 0};

    using CObject::SetPosition;
    void Awake() override;
    void ObjectOn() override;
    // Slides back under the card, then goes.
    void ObjectOff() override;
    CObject* SetPosition(CObject* card, int cardCount, int depth) override;
    void SetShadowDepth(int depth) override;
    void OffNow();
    void OffOnNewGmae();

    engine::Transform* _shadowTr = nullptr;
    engine::UISprite* _shadow = nullptr;
    Dimension _dimension{110, 150};
    float _speed = 15;
    engine::Ref<CCard> _parentCard;
    bool _isShadowProcessing = false;

private:
    engine::FrameTask Slide(engine::Vector3 to, bool thenGo);
    void Go(bool tellCard);
    engine::TaskHandle _moveProc;
    engine::TaskHandle _endMoveProc;
};
