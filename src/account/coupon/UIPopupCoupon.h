#pragma once
#include <optional>
#include <span>
#include <string_view>

#include "account/server/ApiRecords.h"
#include "engine/objects/Ref.h"
#include "framework/popups/UIPopupBase.h"

class AppManager;
namespace engine {
class Transform;
class UILabel;
class UITextInput;
}  // namespace engine

// The coupon popup ("ui_popup_coupon"): the player types a code, the server answers with its grants, which are
// credited and saved as the answer arrives and then shown in the gift popup. Closing it leads back to settings.
class UIPopupCoupon : public UIPopupBase {
public:
    static constexpr std::string_view kTag = "ui_popup_coupon";

    std::optional<ApiCouponRewardNotify> coupon_notify;
    // Taken when the popup awakes.
    engine::Ref<AppManager> appManager;
    engine::Transform* transCache = nullptr;

    void OnInputChange();
    void OnClickOk();
    void OnClickClose();
    // The typed code as it will be sent.
    std::string Code() const;
    void SetCode(std::string_view typed);
    bool IsRedeeming() const { return _redeeming; }

    void OnAwake() override;
    void OnCloseComplete() override;

protected:
    std::span<const engine::HandlerEntry> PopupHandlers() const override;

private:
    void OnReply(const ApiResult& result, const std::optional<ApiCouponRewardNotify>& notify);

    engine::Ref<engine::UILabel> _couponLabel;
    engine::Ref<engine::UITextInput> _couponInput;
    bool _redeeming = false;
};
