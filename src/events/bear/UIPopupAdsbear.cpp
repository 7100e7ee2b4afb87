/*
 * Fills a two-button notice from localised texts and the player's star total, then turns each tap
 * into a message for the opener. Waking binds the child widgets and then fills them for the
 * two-button layout; Init can be run again to switch to the single OK. Both buttons and the back
 * key pass the same touch check, and no stars are spent here.
 */
#include "events/bear/UIPopupAdsbear.h"

#include <string>

#include "data/app/AppTexts.h"
#include "data/tables/DataManager.h"
#include "data/user/UserItemData.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/text/UILabel.h"
#include "framework/core/Culture.h"
#include "shop/ShopWidgets.h"

using namespace shop_ui;

namespace {

void Write(const engine::Ref<engine::UILabel>& label, const std::string& text) {
    if (engine::UILabel* l = label.Get()) l->SetText(text);
}

}  // namespace

std::span<const engine::HandlerEntry> UIPopupAdsbear::PopupHandlers() const {
    // Static, because the returned span only points at the table and must stay valid after the
    // call.
    static const engine::HandlerEntry table[] = {
        VT_HANDLER(UIPopupAdsbear, OnClickOk),
        VT_HANDLER(UIPopupAdsbear, OnClickCancel),
    };
    return table;
}

void UIPopupAdsbear::OnAwake() {
    const auto object = [this](std::string_view path) {
        engine::Transform* t = BindChild(path);
        return engine::Ref<engine::GameObject>(t ? &t->gameObject() : nullptr);
    };
    _btnOk = object("Bg/btn_ok");
    _btnCancel = object("Bg/btn_cancel");
    _desc = engine::Ref<engine::UILabel>(Bind<engine::UILabel>("Bg/ui_desc"));
    _okLabel = engine::Ref<engine::UILabel>(Bind<engine::UILabel>("Bg/btn_ok/Label"));
    _cancelLabel = engine::Ref<engine::UILabel>(Bind<engine::UILabel>("Bg/btn_cancel/Label"));
    _star = engine::Ref<engine::UILabel>(Bind<engine::UILabel>("Bg/btn_ok/Star"));
    Init(true);
}

void UIPopupAdsbear::Init(bool withCancel) {
    Write(_desc, Format::Text(app_data::TextOrKey("pellorbear"), {Format::Number(kGiftStars)}));
    const UserItemData* items = Items();
    Write(_star, Format::Number(items ? items->star : 0));
    Write(_okLabel, app_data::TextOrKey(withCancel ? "btn_yes" : "btn_confirm"));
    Write(_cancelLabel, app_data::TextOrKey("btn_no"));
    if (engine::GameObject* cancel = _btnCancel.Get()) cancel->SetActive(withCancel);
    if (engine::GameObject* ok = _btnOk.Get()) {
        const engine::Vector3 at = ok->transform().localPosition();
        // Only x depends on the layout: 100 beside Cancel, 0 when OK stands alone. y and z are
        // read back first, so repeated calls do not drift.
        ok->transform().SetLocalPosition({withCancel ? 100.0f : 0.0f, at.y, at.z});
    }
}

void UIPopupAdsbear::OnClickOk() {
    if (!IsCanTouch()) return;
    PlaySoundBtnClick();
    OnMessageParam(UIPopupMsg::Ok, 0);
}

void UIPopupAdsbear::OnClickCancel() {
    if (!IsCanTouch()) return;
    PlaySoundBtnClick();
    OnMessageParam(UIPopupMsg::Cancel, 0);
}

// Back counts as Cancel even when the Cancel button is hidden, and the key is used up even if the
// touch check refuses it.
bool UIPopupAdsbear::OnKeyBack() {
    OnClickCancel();
    return true;
}
