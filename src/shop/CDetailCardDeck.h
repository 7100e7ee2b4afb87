#pragma once
#include <map>

#include "data/tables/CardRecords.h"
#include "data/tables/DataRecords.h"
#include "engine/objects/Component.h"
#include "engine/objects/Ref.h"
#include "engine/system/Math.h"
#include "engine/timing/FrameTask.h"

namespace engine {
class UITexture;
class UIWidget;
}  // namespace engine
struct ExportCardDeck;
class UIPopupShop;

// The look of a carousel card at a horizontal world position (0 the screen's centre): large and bright in the
// centre, small and darker from half a unit out.
struct DetailCardLook {
    bool inBand = false;
    Dimension front, back, shadow, touch;
    float brightness = 0.6f;
};
DetailCardLook DetailLookAt(float x);

// One deck of the card-deck carousel: its name, new badge and a card that flips between its faces when tapped.
class CDetailCardDeck : public engine::Component {
public:
    // Which face each deck's card shows (BACK or FRONT), kept while the carousel is open.
    static inline std::map<int, CARD_STATUS> _detailCardStatus;
    // Every deck of the table shows its front.
    static void DetailCardStatusInit();

    void Awake() override;
    void Update() override;
    void Init(ExportCardDeck* data);
    void InitPos();
    void SizeCheck();
    void CheckNewSpr();
    void OnClickCard();
    ExportCardDeck* Data() const { return _data; }
    bool IsSmall() const { return _isSmall; }
    engine::Color CurrentColor() const { return _color; }

    // The open shop the cards report to, looked up by its tag when not set or gone.
    static inline engine::Ref<UIPopupShop> _popupShop;
    static UIPopupShop* PopupShop();

private:
    void Apply(const DetailCardLook& look);
    engine::FrameTask Rotation();

    ExportCardDeck* _data = nullptr;
    bool _isOwn = false;
    float _x = 0;
    float _fs = 0;
    bool _isSmall = false;
    bool _updateDetailInfo = false;
    float _colorFs = 1;
    engine::Color _color{1, 1, 1, 1};             // the brightness tint
    engine::Color _currentCardColor{1, 1, 1, 1};  // the card's own colour, white from Init
    engine::Ref<engine::UITexture> _front, _back;
    engine::Ref<engine::UIWidget> _frontShadow, _backShadow, _touch;
    engine::Ref<engine::GameObject> _frontParent, _newSpr;
};
