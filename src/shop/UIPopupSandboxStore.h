#pragma once
#include "framework/popups/UIPopupBase.h"

namespace platform {
struct SandboxPurchaseRequest;
}

// The sandbox store's purchase dialog ("ui_popup_sandbox_store"): it says that this is a test store taking no
// payment, names the product and its test price, and answers the sandbox with Complete, Cancel, Fail or Leave
// pending. The back key cancels.
class UIPopupSandboxStore : public UIPopupBase {
public:
    static constexpr const char* kTag = "ui_popup_sandbox_store";

    // Opens the dialog for the request; its close answers the sandbox.
    static UIPopupSandboxStore* Open(const platform::SandboxPurchaseRequest& request);

    void OnClickComplete();
    void OnClickCancel();
    void OnClickFail();
    void OnClickPending();
    // A dialog destroyed unanswered (a restart, a quit) cancels, so the purchase does not wait for ever.
    void OnDestoryPopup() override;

    bool answered = false;

protected:
    std::span<const engine::HandlerEntry> PopupHandlers() const override;
};
