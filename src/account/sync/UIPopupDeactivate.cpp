#include "account/sync/UIPopupDeactivate.h"

#include "account/server/NetworkManager.h"
#include "account/sync/DataSyncRules.h"
#include "account/sync/UIPopupDatasync.h"
#include "data/app/AppManager.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/input/UITextInput.h"
#include "engine/ui/text/UILabel.h"

namespace {
AppManager* App() {
    return AppManager::Existing();
}
}  // namespace

std::span<const engine::HandlerEntry> UIPopupDeactivate::PopupHandlers() const {
    static const engine::HandlerEntry table[] = {
        VT_HANDLER(UIPopupDeactivate, OnInputSubmit),
        VT_HANDLER(UIPopupDeactivate, OnClickOk),
        VT_HANDLER(UIPopupDeactivate, OnClickClose),
    };
    return table;
}

void UIPopupDeactivate::OnAwake() {
    _valueLabel = Bind<engine::UILabel>("InputBg/value");
    _input = Bind<engine::UITextInput>("InputBg");
    if (engine::UITextInput* input = _input.Get()) input->Select();
}

void UIPopupDeactivate::SetValue(std::string value) {
    _value = std::move(value);
    if (engine::UITextInput* input = _input.Get(); input && input->value() != _value) input->SetValue(_value);
    if (engine::UILabel* label = _valueLabel.Get()) label->SetText(_value);
}

void UIPopupDeactivate::OnInputSubmit() {
    if (const engine::UITextInput* input = _input.Get()) SetValue(input->value());
}

void UIPopupDeactivate::OnClickOk() {
    PlaySoundBtnClick();
    if (!IsCanTouch() || _deleting || _value.empty()) return;
    if (data_sync::IsTypedOk(_value))
        Delete();
    else
        sync_boxes::Ok("notice", "wrong_world_ok");
}

void UIPopupDeactivate::Delete() {
    if (_deleting) return;
    _deleting = true;
    isCanTouch = false;
    AppManager* app = App();
    if (app) app->SetShowProgress(true);
    // An automatic upload still on its way would put the copy back after the server deleted it: it ends first.
    if (app && app->autoSyncFlag.isSyncing) {
        _waitingForUpload = true;
        return;
    }
    SendDelete();
}

void UIPopupDeactivate::Update() {
    if (!_waitingForUpload) return;
    AppManager* app = App();
    if (app && app->autoSyncFlag.isSyncing) return;
    _waitingForUpload = false;
    SendDelete();
}

void UIPopupDeactivate::SendDelete() {
    AppManager* app = App();
    const std::string uid = app && app->UserSystem() ? app->UserSystem()->syncID : std::string();
    if (uid.empty()) {
        // No linked account: the server knows nothing to delete, and an empty id must never be sent for it.
        OnDeleteAnswer(false);
        return;
    }
    ApiUserDataDeleteRequest request;
    request.uid = uid;
    engine::Ref<UIPopupDeactivate> self(this);
    NetworkManager::Instance()->ApiUserDataDelete(std::move(request),
                                                  [self](const ApiResult& result, const std::optional<BaseNotify>&) {
                                                      if (UIPopupDeactivate* popup = self.Get()) {
                                                          popup->OnDeleteAnswer(result.success);
                                                          return;
                                                      }
                                                      AppManager* running = App();
                                                      if (!running) return;
                                                      running->SetShowProgress(false);
                                                      // The popup went while the answer travelled; the server copy is
                                                      // gone all the same, and local records left behind would bring
                                                      // the account back with the next start or automatic upload.
                                                      if (result.success) running->UserDataDelete(false);
                                                  });
}

void UIPopupDeactivate::OnDeleteAnswer(bool success) {
    if (AppManager* app = App()) app->SetShowProgress(false);
    _deleting = false;
    isCanTouch = true;
    if (!success) {
        sync_boxes::Ok("notice", "fail_connect_server");
        return;
    }
    // The server copy is gone: the local records go now, so that a kill while the box shows cannot bring the
    // account back, and nothing saves or uploads them before the restart.
    if (AppManager* app = App()) app->UserDataDelete(false);
    isCanTouch = false;
    sync_boxes::Ok("notice", "complete_deactive", [] {
        if (AppManager* running = App()) running->AppRestart(false);
    });
}

void UIPopupDeactivate::OnClickClose() {
    PlaySoundBtnClick();
    if (!IsCanTouch() || _deleting) return;
    OnPopupCancel();
}

bool UIPopupDeactivate::OnKeyBack() {
    if (!IsCanTouch() || _deleting) return true;
    return UIPopupBase::OnKeyBack();
}
