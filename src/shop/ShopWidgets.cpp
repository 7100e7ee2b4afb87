/*
 * Null-tolerant helpers through which the shop's screens reach child objects, player records, the
 * match state and message boxes. The lookups build on Child, so a null root or a path that is not
 * found ends as a null result or a call without effect.
 */
#include "shop/ShopWidgets.h"

#include <functional>

#include "data/app/AppManager.h"
#include "data/app/AppTexts.h"
#include "data/tables/DataPlayer.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/input/UICollider.h"
#include "engine/ui/text/UILabel.h"
#include "framework/popups/UIPopupBase.h"
#include "match/StageManager.h"

namespace shop_ui {

engine::Transform* Child(engine::Transform* root, std::string_view path) {
    if (!root) return nullptr;
    // An empty path stands for the root, which lets Label and Sprite read a component of the root
    // object itself.
    return path.empty() ? root : root->Find(path);
}

void Show(engine::Transform* t, bool on) {
    if (t) t->gameObject().SetActive(on);
}

void Show(engine::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

bool Shown(engine::Transform* t) {
    // True only when the parents are active too, so an object switched on by Show can still count
    // as not shown.
    return t && t->gameObject().activeInHierarchy();
}

engine::UILabel* Label(engine::Transform* root, std::string_view path) {
    engine::Transform* t = Child(root, path);
    return t ? t->gameObject().GetComponent<engine::UILabel>() : nullptr;
}

engine::UISprite* Sprite(engine::Transform* root, std::string_view path) {
    engine::Transform* t = Child(root, path);
    return t ? t->gameObject().GetComponent<engine::UISprite>() : nullptr;
}

void SetText(engine::Transform* root, std::string_view path, const std::string& text) {
    if (engine::UILabel* label = Label(root, path)) label->SetText(text);
}

void SetTouchable(engine::Transform* t, bool on) {
    auto* collider = t ? t->gameObject().GetComponent<engine::UICollider>() : nullptr;
    if (collider) collider->SetEnabled(on);
}

void SetColor(engine::Transform* t, engine::Color color) {
    auto* widget = t ? t->gameObject().GetComponent<engine::UIWidget>() : nullptr;
    if (widget) widget->SetColor(color);
}

UserItemData* Items() {
    return data_player::Item();
}

UserOptionData* Options() {
    AppManager* app = AppManager::Existing();
    return app ? app->UserOption() : nullptr;
}

StageManager* Stage() {
    AppManager* app = AppManager::Existing();
    return app ? app->GetStageManager() : nullptr;
}

bool InMatch() {
    const StageManager* stage = Stage();
    if (!stage) return false;
    const GAME_STATUS status = stage->GetGameStatus();
    // MENU_PURCHASE counts as outside a match, like NONE and LOBBY; every other status, RESULT
    // included, counts as inside.
    return status != GAME_STATUS::NONE && status != GAME_STATUS::LOBBY && status != GAME_STATUS::MENU_PURCHASE;
}

bool OnResult() {
    const StageManager* stage = Stage();
    return stage && stage->GetGameStatus() == GAME_STATUS::RESULT;
}

namespace {
// Shared body of both boxes. If the popup cannot be pushed, onOk is dropped and never runs.
void Message(UIPopupPrefab prefab, const std::string& text, std::function<void()> onOk) {
    UIPopupBase* box = UIPopupBase::Push(prefab);
    if (!box) return;
    box->SetPopupTitle(app_data::GameText("notice"));
    box->SetPopupText(text);
    box->onPopupMessage = [onOk = std::move(onOk)](UIPopupBase* p) {
        // The answer is read before Pop, since the popup should not be touched after it has been
        // popped.
        const bool ok = p->popupParam.msg == UIPopupMsg::Ok;
        UIPopupBase::Pop(p);
        // Runs last, so a popup that onOk opens is not the one being popped. Any message other
        // than Ok just closes the box.
        if (ok && onOk) onOk();
    };
}
}  // namespace

void MessageOk(const std::string& text, std::function<void()> onOk) {
    Message(UIPopupPrefab::Ok, text, std::move(onOk));
}

void MessageOkCancel(const std::string& text, std::function<void()> onOk) {
    Message(UIPopupPrefab::OkCancel, text, std::move(onOk));
}

}  // namespace shop_ui
