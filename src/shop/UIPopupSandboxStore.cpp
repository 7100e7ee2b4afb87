/*
 * Turns the dialog's outcome into an answer to the sandbox store. Each button sends a Custom
 * message with its answer as a number; AnswerSandbox reads it, closes the dialog and passes it on.
 * Open and OnDestoryPopup cover the cases without a choice by answering Cancel.
 */
#include "shop/UIPopupSandboxStore.h"

#include "framework/core/Culture.h"
#include "platform/SandboxStore.h"
#include "shop/InappTexts.h"

namespace {

// Only a Custom message with a number from Complete to LeavePending counts as a choice; any other
// message becomes Cancel. Message and number are read before Pop, after which the popup is not
// touched.
void AnswerSandbox(UIPopupBase* popup) {
    const bool custom = popup->popupParam.msg == UIPopupMsg::Custom;
    const int param = popup->popupParam.param;
    const bool known = custom && param >= int(platform::SandboxAnswer::Complete) &&
                       param <= int(platform::SandboxAnswer::LeavePending);
    const auto answer = known ? static_cast<platform::SandboxAnswer>(param) : platform::SandboxAnswer::Cancel;
    // Set before Pop, since OnDestoryPopup would otherwise send a Cancel ahead of the real answer.
    if (auto* dialog = dynamic_cast<UIPopupSandboxStore*>(popup)) dialog->answered = true;
    UIPopupBase::Pop(popup);
    if (auto* sandbox = platform::Store::Current().Sandbox()) sandbox->Answer(answer);
}

}  // namespace

UIPopupSandboxStore* UIPopupSandboxStore::Open(const platform::SandboxPurchaseRequest& request) {
    auto* popup = dynamic_cast<UIPopupSandboxStore*>(UIPopupBase::Push(kTag));
    if (!popup) {
        // Without its dialog the sandbox would wait for ever: the purchase is cancelled instead.
        if (auto* sandbox = platform::Store::Current().Sandbox()) sandbox->Answer(platform::SandboxAnswer::Cancel);
        return nullptr;
    }
    popup->popupTween = UIPopupTween::Tween;
    popup->SetPopupTitle(InappText("sandbox_title"));
    popup->SetPopupText(Format::Text(InappText("sandbox_info"), {request.productId, request.priceText}));
    popup->onPopupMessage = AnswerSandbox;
    return popup;
}

std::span<const engine::HandlerEntry> UIPopupSandboxStore::PopupHandlers() const {
    static const engine::HandlerEntry table[] = {
        VT_HANDLER(UIPopupSandboxStore, OnClickComplete),
        VT_HANDLER(UIPopupSandboxStore, OnClickCancel),
        VT_HANDLER(UIPopupSandboxStore, OnClickFail),
        VT_HANDLER(UIPopupSandboxStore, OnClickPending),
    };
    return table;
}

void UIPopupSandboxStore::OnClickComplete() {
    OnMessageParam(UIPopupMsg::Custom, static_cast<int>(platform::SandboxAnswer::Complete));
}

void UIPopupSandboxStore::OnClickCancel() {
    OnMessageParam(UIPopupMsg::Custom, static_cast<int>(platform::SandboxAnswer::Cancel));
}

void UIPopupSandboxStore::OnClickFail() {
    OnMessageParam(UIPopupMsg::Custom, static_cast<int>(platform::SandboxAnswer::Fail));
}

void UIPopupSandboxStore::OnClickPending() {
    OnMessageParam(UIPopupMsg::Custom, static_cast<int>(platform::SandboxAnswer::LeavePending));
}

void UIPopupSandboxStore::OnDestoryPopup() {
    // The flag keeps this from answering a second time after a button.
    if (answered) return;
    if (auto* sandbox = platform::Store::Current().Sandbox()) sandbox->Answer(platform::SandboxAnswer::Cancel);
}
