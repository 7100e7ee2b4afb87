/*
 * Opens the message boxes that the account popups share and ties their answers to callbacks. Box
 * pushes the prefab and fills in its texts, OkText and OkCancel attach the handler, and the named
 * notices pass fixed text keys to them. A handler pops its box first and runs the callback
 * afterwards.
 */
#include <utility>

#include "account/sync/UIPopupDatasync.h"
#include "data/app/AppTexts.h"
#include "framework/core/Culture.h"

namespace sync_boxes {

namespace {
UIPopupBase* Box(UIPopupPrefab type, std::string_view titleKey, const std::string& text) {
    UIPopupBase* box = UIPopupBase::Push(type);
    if (!box) return nullptr;
    // An empty key means a box without a title, so no text is looked up for it.
    box->SetPopupTitle(titleKey.empty() ? std::string() : app_data::GameText(titleKey));
    box->SetPopupText(text);
    return box;
}

}  // namespace

void OkText(std::string_view titleKey, const std::string& text, std::function<void()> then) {
    UIPopupBase* box = Box(UIPopupPrefab::Ok, titleKey, text);
    if (!box) {
        // Without a box nobody can acknowledge it: carry on as if it had been closed.
        if (then) then();
        return;
    }
    box->onPopupMessage = [then = std::move(then)](UIPopupBase* popup) {
        UIPopupBase::Pop(popup);
        if (then) then();
    };
}

void Ok(std::string_view titleKey, std::string_view textKey, std::function<void()> then) {
    OkText(titleKey, app_data::GameText(textKey), std::move(then));
}

void OkCancel(std::string_view titleKey, std::string_view textKey, std::function<void()> onOk) {
    UIPopupBase* box = Box(UIPopupPrefab::OkCancel, titleKey, app_data::GameText(textKey));
    if (!box) return;  // an unanswered question counts as declined
    box->onPopupMessage = [onOk = std::move(onOk)](UIPopupBase* popup) {
        // The answer is read before Pop, so nothing is read from the box once it has been removed.
        const bool ok = popup->popupParam.msg == UIPopupMsg::Ok;
        UIPopupBase::Pop(popup);
        if (ok && onOk) onOk();
    };
}

void OpenOnlyRemoved(std::string_view tag) {
    // Whatever message the popup sends, the handler only removes it. Acting on the answer is left
    // to the popup, as UIPopupDatasync does in OnCloseComplete.
    if (UIPopupBase* popup = UIPopupBase::Push(tag))
        popup->onPopupMessage = [](UIPopupBase* p) { UIPopupBase::Pop(p); };
}

void ShowPopupCheckNetwork(std::function<void()> then) {
    Ok("notice", "checkinternet", std::move(then));
}

void ShowPopupFailConnect(int code, std::function<void()> then) {
    // The code follows the translated text in parentheses, so code 500 ends the message with
    // "(500)".
    const std::string text = Format::Text("{0}({1})", {app_data::GameText("fail_connection"), std::to_string(code)});
    OkText("", text, std::move(then));
}

void ShowPopupSyncMessage(std::function<void()> then) {
    Ok("", "server_in_sync", std::move(then));
}

}  // namespace sync_boxes
