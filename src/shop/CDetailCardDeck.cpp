#include "shop/CDetailCardDeck.h"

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

const Dimension kFrontSmall{150, 206}, kFrontLarge{214, 294};
const Dimension kBackSmall{150, 206}, kBackLarge{220, 304};
const Dimension kShadowSmall{162, 218}, kShadowLarge{242, 316};
const Dimension kTouchSmall{100, 100}, kTouchLarge{306, 380};
const engine::Vector3 kDown{0, 0, 0}, kUp{-20, 20, 0};
const engine::Vector3 kShadowDown{-13.6f, 0.9f, 0}, kShadowUp{5, -18, 0};

Dimension Between(Dimension small, Dimension large, float c) {
    return {int(small.x + (large.x - small.x) * c), int(small.y + (large.y - small.y) * c)};
}

void Size(engine::UIWidget* widget, Dimension d) {
    if (widget) widget->SetDimensions(d.x, d.y);
}

engine::Vector3 Lerp(engine::Vector3 a, engine::Vector3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

}  // namespace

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

void CDetailCardDeck::DetailCardStatusInit() {
    DataManager* data = DataManager::Live();
    if (!data) return;
    for (const ExportCardDeck* deck : data->GetAllCardDeckDataToList())
        if (deck) _detailCardStatus[deck->sid] = CARD_STATUS::FRONT;
}

void CDetailCardDeck::Awake() {
    auto texture = [this](const char* path) {
        engine::Transform* t = BindChild(path);
        return t ? t->gameObject().GetComponent<engine::UITexture>() : nullptr;
    };
    _front = texture("CardParent/Card_F_Parent/Card_F");
    _back = texture("CardParent/Card_B");
    _frontShadow = Bind<engine::UIWidget>("CardParent/Shadow");
    _backShadow = Bind<engine::UIWidget>("CardParent/Card_B/Shadow");
    _touch = gameObject().GetComponent<engine::UIWidget>();
    if (engine::Transform* t = BindChild("CardParent/Card_F_Parent")) _frontParent = &t->gameObject();
    if (engine::Transform* t = BindChild("NewSpr")) _newSpr = &t->gameObject();
    engine::Ref<CDetailCardDeck> self(this);
    UIButtonEvent::Get(gameObject())->onClick = [self] {
        if (CDetailCardDeck* card = self.Get()) card->OnClickCard();
    };
}

void CDetailCardDeck::Init(ExportCardDeck* data) {
    _data = data;
    if (_front) _front->transform().SetLocalRotation(engine::Quaternion::Identity());
    _isSmall = false;
    if (!data) return;
    DataManager* tables = DataManager::Live();
    SetText(&transform(), "Title", tables ? tables->GetCardName(data->sid) : std::string());
    if (_back) _back->SetTexture("CardShop/" + data->text_id + "_B");
    const UserItemData* item = Items();
    _isOwn = item && item->IsCardDeckOwn(data->sid);
    if (_frontParent) _frontParent->transform().SetLocalPosition(kDown);
    if (_frontShadow) _frontShadow->transform().SetLocalPosition(kShadowDown);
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
    if (_front) _front->SetColor({v, v, v, 1});
    if (_back) _back->SetColor({v, v, v, 1});
}

void CDetailCardDeck::SizeCheck() {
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
        _updateDetailInfo = false;
        return;
    }
    _isSmall = false;
    _fs = 1 - 2 * std::abs(_x);
    _colorFs = look.brightness;
    Apply(look);
    if (_updateDetailInfo) return;
    _updateDetailInfo = true;
    if (UIPopupShop* shop = OpenShop(); shop && _data) shop->RefreshDetailBtnInfo(_data->sid);
}

void CDetailCardDeck::OnClickCard() {
    if (UIPopupShop* shop = OpenShop()) shop->PlaySoundBtnClick();
    StartTask(Rotation());
}

engine::FrameTask CDetailCardDeck::Rotation() {
    if (!_data || !_front) co_return;
    CARD_STATUS& status = _detailCardStatus[_data->sid];
    status = status == CARD_STATUS::BACK ? CARD_STATUS::FRONT : CARD_STATUS::BACK;
    const std::string target = _data->text_id + (status == CARD_STATUS::BACK ? "_B" : "_F");
    const engine::Vector3 forward{0, 0, 0}, back{0, 180, 0}, base{1, 1, 1}, big{2, 2, 2};
    float t = 0;
    bool swapped = false;
    while (t < 1) {
        t += engine::Time::deltaTime() * 10;
        const float k = std::clamp(t, 0.f, 1.f);
        if (!swapped && t > 0.5f) {
            swapped = true;
            if (_front) _front->SetTexture("CardShop/" + target);
        }
        // The first half turns the card edge-on, growing and lifting; the second half runs every pair back.
        const float u = swapped ? 1 - k : k;
        if (engine::UITexture* front = _front.Get()) {
            front->transform().SetLocalEulerAngles(Lerp(forward, back, u));
            front->transform().SetLocalScale(Lerp(base, big, u));
        }
        if (_frontParent) _frontParent->transform().SetLocalPosition(Lerp(kDown, kUp, u));
        if (_frontShadow) _frontShadow->transform().SetLocalPosition(Lerp(kShadowDown, kShadowUp, u));
        if (t >= 1) break;
        co_await engine::NextFrame{};
    }
    if (engine::UITexture* front = _front.Get()) {
        front->transform().SetLocalRotation(engine::Quaternion::Identity());
        front->transform().SetLocalScale(base);
    }
    if (_frontParent) _frontParent->transform().SetLocalPosition(kDown);
    if (_frontShadow) _frontShadow->transform().SetLocalPosition(kShadowDown);
}
