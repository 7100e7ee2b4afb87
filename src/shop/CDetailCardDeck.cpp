/*
 * Shows one card deck in the shop as a card that grows and brightens as it nears x = 0 and flips
 * on a click. Awake binds the widgets and Init fills them for a deck; Update then turns the card's
 * x into a look with DetailLookAt, which Apply writes to the widgets. _isSmall and
 * _updateDetailInfo keep the shrinking and the shop's button refresh to once per passage through
 * the band. The side a deck shows is kept by its sid in _detailCardStatus, where Init reads it and
 * Rotation toggles it.
 */
#include "shop/CDetailCardDeck.h"

#include "shop/CardFlip.h"

#include <algorithm>
#include <cmath>

#include "data/app/AppManager.h"
#include "data/tables/DataManager.h"
#include "data/tables/ExportSkinRecords.h"
#include "data/user/UserItemData.h"
#include "engine/objects/Transform.h"
#include "engine/timing/Time.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/text/UILabel.h"
#include "framework/ui/UIButtonEvent.h"
#include "shop/ShopSkinItems.h"
#include "shop/ShopWidgets.h"
#include "shop/UIPopupShop.h"

using namespace shop_ui;

namespace {

// In each pair the small size belongs to a card outside the band and the large one to a card at x
// = 0.
const Dimension kFrontSmall{150, 206}, kFrontLarge{214, 294};
const Dimension kBackSmall{150, 206}, kBackLarge{220, 304};
const Dimension kShadowSmall{162, 218}, kShadowLarge{242, 316};
const Dimension kTouchSmall{100, 100}, kTouchLarge{306, 380};
const engine::Vector3 kDown{0, 0, 0};
const engine::Vector3 kShadowDown{-13.6f, 0.9f, 0};

// Goes linearly from small at c = 0 to large at c = 1. The cast drops the fraction: the back at c
// = 0.25 would be 167.5 by 230.5 and becomes 167 by 230.
Dimension Between(Dimension small, Dimension large, float c) {
    return {int(small.x + (large.x - small.x) * c), int(small.y + (large.y - small.y) * c)};
}

void Size(engine::UIWidget* widget, Dimension d) {
    if (widget) widget->SetDimensions(d.x, d.y);
}

}  // namespace

// c is the closeness to the centre: 1 at x = 0, falling to 0 at the band's edges, so the size
// meets the small one without a jump. At x = 0.25, c is 0.5, the front 182 by 250 and the
// brightness 0.8. The bounds are exclusive: x = 0.5 is already outside.
DetailCardLook DetailLookAt(float x) {
    DetailCardLook look;
    look.inBand = x > -0.5f && x < 0.5f;
    const float c = look.inBand ? std::clamp(1 - 2 * std::abs(x), 0.f, 1.f) : 0.f;
    look.front = Between(kFrontSmall, kFrontLarge, c);
    look.back = Between(kBackSmall, kBackLarge, c);
    look.shadow = Between(kShadowSmall, kShadowLarge, c);
    look.touch = Between(kTouchSmall, kTouchLarge, c);
    look.brightness = 0.6f + 0.4f * c;
    return look;
}

UIPopupShop* CDetailCardDeck::PopupShop() {
    // The shop is looked up on first need and again once the held reference is empty. The result
    // can still be null, so callers test it.
    if (!_popupShop) _popupShop = OpenShop();
    return _popupShop.Get();
}

void CDetailCardDeck::DetailCardStatusInit() {
    DataManager* data = DataManager::Live();
    if (!data) return;
    // Turns the decks of the tables back to their front; without live tables the stored sides stay
    // as they are.
    for (const ExportCardDeck* deck : data->GetAllCardDeckDataToList())
        if (deck) _detailCardStatus[deck->sid] = CARD_STATUS::FRONT;
}

void CDetailCardDeck::Awake() {
    auto texture = [this](const char* path) {
        engine::Transform* t = BindChild(path);
        // A path that finds no child gives null here, and the code that uses these pictures tests
        // them first.
        return t ? t->gameObject().GetComponent<engine::UITexture>() : nullptr;
    };
    _front = texture("CardParent/Card_F_Parent/Card_F");
    _back = texture("CardParent/Card_B");
    _frontShadow = Bind<engine::UIWidget>("CardParent/Shadow");
    _backShadow = Bind<engine::UIWidget>("CardParent/Card_B/Shadow");
    _touch = gameObject().GetComponent<engine::UIWidget>();
    if (engine::Transform* t = BindChild("CardParent/Card_F_Parent")) _frontParent = &t->gameObject();
    if (engine::Transform* t = BindChild("NewSpr")) _newSpr = &t->gameObject();
    // The click handler holds a Ref rather than this, so a click that arrives after the card is
    // gone does nothing.
    engine::Ref<CDetailCardDeck> self(this);
    UIButtonEvent::Get(gameObject())->onClick = [self] {
        if (CDetailCardDeck* card = self.Get()) card->OnClickCard();
    };
}

void CDetailCardDeck::Init(ExportCardDeck* data) {
    // Stored before the null test on purpose of the later checks: after Init(nullptr) Update
    // refreshes no buttons and a click does not flip, while the title and pictures stay as they
    // were.
    _data = data;
    if (_front) _front->transform().SetLocalRotation(engine::Quaternion::Identity());
    // Makes the next Update outside the band apply the small look once more, even if the card was
    // already at rest.
    _isSmall = false;
    if (!data) return;
    DataManager* tables = DataManager::Live();
    SetText(&transform(), "Title", tables ? tables->GetCardName(data->sid) : std::string());
    if (_back) _back->SetTexture("CardShop/" + data->text_id + "_B");
    const UserItemData* item = Items();
    _isOwn = item && item->IsCardDeckOwn(data->sid);
    _currentCardColor = engine::Color::White();
    if (_frontParent) _frontParent->transform().SetLocalPosition(kDown);
    if (_frontShadow) _frontShadow->transform().SetLocalPosition(kShadowDown);
    // Looked up with find so that reading adds no entry; a deck without one shows its front.
    const auto status = _detailCardStatus.find(data->sid);
    const bool back = status != _detailCardStatus.end() && status->second == CARD_STATUS::BACK;
    if (_front) _front->SetTexture("CardShop/" + data->text_id + (back ? "_B" : "_F"));
    CheckNewSpr();
}

void CDetailCardDeck::InitPos() {
    if (_front) _front->transform().SetLocalRotation(engine::Quaternion::Identity());
    if (_frontParent) _frontParent->transform().SetLocalPosition(kDown);
    if (_frontShadow) _frontShadow->transform().SetLocalPosition(kShadowDown);
    if (_front && _data) _front->SetTexture("CardShop/" + _data->text_id + "_F");
}

void CDetailCardDeck::CheckNewSpr() {
    AppManager* app = AppManager::Existing();
    Show(_newSpr.Get(), app && _data && app->IsNewCard(_data->sid));
}

void CDetailCardDeck::Apply(const DetailCardLook& look) {
    Size(_front.Get(), look.front);
    Size(_back.Get(), look.back);
    Size(_frontShadow.Get(), look.shadow);
    Size(_backShadow.Get(), look.shadow);
    Size(_touch.Get(), look.touch);
    const float v = look.brightness;
    // The look changes brightness only; the alpha already in _color is kept and multiplied into
    // both pictures below.
    _color = {v, v, v, _color.a};
    const engine::Color& own = _currentCardColor;
    // Brightness scales the card's own colour: white at brightness 0.8 gives 0.8 in red, green and
    // blue.
    if (_front) _front->SetColor({v * own.r, v * own.g, v * own.b, own.a * _color.a});
    if (_back) _back->SetColor({_color.r * own.r, _color.g * own.g, _color.b * own.b, _color.a * own.a});
}

void CDetailCardDeck::SizeCheck() {
    // 1 lies outside the band, so this is the resting look: the small sizes at brightness 0.6.
    Apply(DetailLookAt(1));
}

void CDetailCardDeck::Update() {
    _x = transform().position().x;
    const DetailCardLook look = DetailLookAt(_x);
    if (!look.inBand) {
        // Shrinks once on leaving the band, then rests.
        if (_isSmall) return;
        SizeCheck();
        _isSmall = true;
        // Cleared on leaving, so that the next entry into the band refreshes the shop's buttons
        // again.
        _updateDetailInfo = false;
        return;
    }
    _isSmall = false;
    _fs = 1 - 2 * std::abs(_x);
    _colorFs = look.brightness;
    Apply(look);
    if (_updateDetailInfo) return;
    // Set before the shop is looked up: if there is no shop now, the refresh is not tried again
    // until the card has left the band and come back.
    _updateDetailInfo = true;
    if (UIPopupShop* shop = PopupShop(); shop && _data) shop->RefreshDetailBtnInfo(_data->sid);
}

void CDetailCardDeck::OnClickCard() {
    if (UIPopupShop* shop = PopupShop()) shop->PlaySoundBtnClick();
    StartTask(Rotation());
}

engine::FrameTask CDetailCardDeck::Rotation() {
    // Without a deck or a front picture the click leaves the stored side unchanged too.
    if (!_data || !_front) co_return;
    CARD_STATUS& status = _detailCardStatus[_data->sid];
    // The new side is stored before the flip is awaited, so an Init for the same deck during the
    // flip already picks it. The picture follows the new value: from FRONT the status becomes BACK
    // and the name ends in "_B".
    status = status == CARD_STATUS::BACK ? CARD_STATUS::FRONT : CARD_STATUS::BACK;
    co_await FlipShopCard(_front, _frontParent, _frontShadow,
                          _data->text_id + (status == CARD_STATUS::BACK ? "_B" : "_F"));
}
