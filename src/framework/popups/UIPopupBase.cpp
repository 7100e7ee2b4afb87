/*
 * Keeps popups on one shared stack, each inside a frame object that carries the dim and the touch
 * blocker. Push finds or makes the UI root, builds the frame, raises the popup's panels above the
 * previous popup and parents the popup to the frame. Start then plays the opening, and the message
 * handlers record a result and start the closing, whose end reports through onPopupMessage.
 * Closing does not itself remove the stack entry: Pop does that and destroys the frame, taking the
 * popup with it.
 */
#include "framework/popups/UIPopupBase.h"

#include <algorithm>
#include <climits>

#include "engine/motion/Easing.h"
#include "engine/objects/Fields.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Template.h"
#include "engine/objects/Transform.h"
#include "engine/objects/World.h"
#include "engine/system/Log.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "framework/core/ResourceHelper.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/UIButtonEvent.h"

using engine::GameObject;
using engine::Ref;
using engine::Tweens;
using engine::UIPanel;
using engine::Vector3;

namespace {

// Bottom first. Entries of a torn-down world read null and are dropped on the next look.
std::vector<Ref<UIPopupBase>>& Stack() {
    static std::vector<Ref<UIPopupBase>> stack;
    std::erase_if(stack, [](const Ref<UIPopupBase>& p) { return !p; });
    return stack;
}

// Held as a Ref so that a destroyed root reads null and cacheUIRoot looks for another.
Ref<engine::UIRoot>& CachedRoot() {
    static Ref<engine::UIRoot> root;
    return root;
}

// Loaded once and kept for the rest of the run; a failed load is tried again at the next push.
std::shared_ptr<const engine::Template>& FrameTemplate() {
    static std::shared_ptr<const engine::Template> frame;
    return frame;
}

bool IsOnStack(const UIPopupBase* popup) {
    auto& stack = Stack();
    return std::any_of(stack.begin(), stack.end(), [popup](const Ref<UIPopupBase>& p) { return p.Get() == popup; });
}

// Answers null both when the path finds no child and when the child lacks the component, so
// callers need a single check.
template <class T>
T* ChildComponent(GameObject& parent, std::string_view path) {
    engine::Transform* t = parent.transform().Find(path);
    return t ? t->gameObject().GetComponent<T>() : nullptr;
}

std::vector<UIPanel*> PanelsUnder(GameObject& object) {
    std::vector<UIPanel*> panels;
    object.GetComponentsInChildren<UIPanel>(panels, true);
    return panels;
}

}  // namespace

// ---- The stack ----

UIPopupBase* UIPopupBase::Push(std::string_view name, bool /*blur*/) {
    const std::string path = "UIPopup/" + std::string(name);
    auto tmpl = ResourceHelper::LoadAssetPrefab(path);
    if (!tmpl) {
        engine::Log::Warning("popup " + std::string(name) + ": no template at " + path);
        return nullptr;
    }
    GameObject* object = tmpl->Instantiate(nullptr);
    // The copy is named after the template's path, not its root node, so the tag is what the caller asked for.
    object->name = std::string(name);
    engine::Transform& t = object->transform();
    t.SetLocalPosition(Vector3::Zero());
    t.SetLocalRotation(engine::Quaternion::Identity());
    t.SetLocalScale(Vector3::One());
    return Push(object);
}

UIPopupBase* UIPopupBase::Push(UIPopupPrefab type) {
    // The buttons are chosen after the push, when the popup already has its frame and depths.
    UIPopupBase* popup = Push(kCommonTag);
    if (popup) popup->SetButtonType(type);
    return popup;
}

UIPopupBase* UIPopupBase::Push(GameObject* popup_object) {
    if (!popup_object) return nullptr;
    UIPopupBase* popup = popup_object->GetComponent<UIPopupBase>();
    // A popup already stacked is returned untouched; going on would build a second frame and add
    // the depth offset again.
    if (popup && IsOnStack(popup)) return popup;
    // Resolved before anything is changed, so without a root the object gets neither a component
    // nor new depths. The caller still owns the object then.
    engine::UIRoot* root = cacheUIRoot();
    if (!root) return nullptr;
    GameObject* frame = MakeFrame(*root);
    if (!popup) popup = popup_object->AddComponent<UIPopupBase>();

    popup->popupTagName = popup_object->name;
    // Replaces the popup's own object, which Awake puts here when no root is set. From now on
    // hiding or popping acts on the whole frame.
    popup->popupRoot = frame;
    popup->BindFrame(*frame);

    auto& stack = Stack();
    // Counts from the top popup's depth, not from the stack size. With depths 1, 2 and 3, removing
    // the middle one leaves two entries, yet the next push gets 4 and still lies above 3.
    popup->popDepth = stack.empty() ? 1 : stack.back()->popDepth + 1;
    const int offset = popup->popDepth * PopupBaseDepth;
    int lowest = INT_MAX;
    for (UIPanel* panel : PanelsUnder(*popup_object)) {
        // The offset is added to each panel's own depth, so the order among the popup's panels is
        // kept. With an offset of 200, panels at 0 and 5 become 200 and 205.
        panel->SetDepth(panel->depth() + offset);
        panel->SetSortingOrder(panel->depth());
        lowest = std::min(lowest, panel->depth());
    }
    // Just below the popup's lowest panel, so the dim covers the levels below but not the popup itself.
    const int frameDepth = lowest == INT_MAX ? offset : std::min(lowest - 1, offset);
    if (auto* framePanel = frame->GetComponent<UIPanel>()) {
        framePanel->SetDepth(frameDepth);
        framePanel->SetSortingOrder(frameDepth);
    }
    stack.push_back(popup);

    popup_object->transform().SetParent(&frame->transform(), false);
    // The frame took its layer from the root in MakeFrame, so the popup ends up on the root's
    // layer too.
    popup_object->SetLayerRecursively(frame->layer);
    // The toolkit finds a widget's panel when it draws, so the move needs no further notice.
    return popup;
}

// Always returns a frame that has a UIPanel, because Push writes the frame's depth there. The
// frame hangs under the root and lives until Pop or Clear destroys it.
GameObject* UIPopupBase::MakeFrame(engine::UIRoot& root) {
    auto& tmpl = FrameTemplate();
    if (!tmpl) tmpl = ResourceHelper::LoadAssetPrefab(kFrameTemplate);
    GameObject* frame = nullptr;
    if (tmpl) {
        frame = tmpl->Instantiate(&root.transform());
    } else {
        // Without its art a popup still stacks and draws in order; it only lacks the dim and the blocker.
        static bool warned = false;
        // Warns once per run, although the load is tried again at each push while it keeps
        // failing.
        if (!warned) engine::Log::Warning("popup frame template " + std::string(kFrameTemplate) + " not found");
        warned = true;
        frame = GameObject::Create(std::string("ui_popup_base"), &root.transform());
    }
    // The frame, its dim and its blocker draw and take touches with the root's cameras, whatever the template says.
    frame->SetLayerRecursively(root.gameObject().layer);
    if (!frame->GetComponent<UIPanel>()) frame->AddComponent<UIPanel>();
    return frame;
}

// Either part may be absent from the frame. The references then stay empty and the background
// accessors fall back to defaults or do nothing.
void UIPopupBase::BindFrame(GameObject& frame) {
    popupBaseBG = ChildComponent<engine::UISprite>(frame, "ui_base_bg");
    popupTouchBlcok = ChildComponent<engine::UIWidget>(frame, "ui_touch_block");
    engine::UIWidget* blocker = popupTouchBlcok.Get();
    if (!blocker) return;
    Ref<UIPopupBase> self(this);
    // The handler lives on the blocker, so it holds a Ref and checks it instead of keeping a bare
    // pointer to the popup. SetOnClickBackground writes this same slot and thereby replaces the
    // route to OnClickBackgroundPopup.
    UIButtonEvent::Get(blocker->gameObject())->onClick = [self] {
        if (self) self->OnClickBackgroundPopup();
    };
}

void UIPopupBase::Pop(UIPopupBase* popBase) {
    if (!popBase) return;
    auto& stack = Stack();
    auto it =
        std::find_if(stack.begin(), stack.end(), [popBase](const Ref<UIPopupBase>& p) { return p.Get() == popBase; });
    // A popup that is not on the stack, such as one popped before, is left alone, which makes a
    // repeated Pop harmless.
    if (it == stack.end()) return;
    // The entry goes before the frame is touched, so CurrentPopup already names the next popup
    // when deactivation triggers other code.
    stack.erase(it);
    if (GameObject* frame = popBase->popupRoot.Get()) {
        frame->SetActive(false);
        GameObject::Destroy(frame);
    }
}

void UIPopupBase::Pop() {
    // On an empty stack CurrentPopup gives null, which the other overload ignores.
    Pop(CurrentPopup());
}

void UIPopupBase::Clear() {
    // The list is copied first because the stack is emptied before the frames are destroyed; each
    // popup's OnDestroy then finds no entry left to remove.
    auto popups = listPopup();
    Stack().clear();
    for (UIPopupBase* popup : popups) {
        if (GameObject* frame = popup->popupRoot.Get()) GameObject::Destroy(frame);
    }
}

UIPopupBase* UIPopupBase::CurrentPopup() {
    auto& stack = Stack();
    return stack.empty() ? nullptr : stack.back().Get();
}

UIPopupBase* UIPopupBase::CurrentPopupIndex(int index) {
    auto& stack = Stack();
    // Index 0 is the bottom popup; the top one is PopupCount() - 1.
    if (index < 0 || index >= int(stack.size())) return nullptr;
    return stack[size_t(index)].Get();
}

UIPopupBase* UIPopupBase::GetPopupTagName(std::string_view tagName) {
    // The search runs from the bottom, so of two popups with the same tag the lower one is
    // returned.
    for (auto& popup : Stack())
        if (popup->popupTagName == tagName) return popup.Get();
    return nullptr;
}

int UIPopupBase::PopupCount() {
    return int(Stack().size());
}

// A snapshot of bare pointers: pushing or popping does not change the list, but a pointer in it
// must not be used after its popup is destroyed.
std::vector<UIPopupBase*> UIPopupBase::listPopup() {
    std::vector<UIPopupBase*> out;
    for (auto& popup : Stack()) out.push_back(popup.Get());
    return out;
}

engine::UIRoot* UIPopupBase::cacheUIRoot() {
    if (!CachedRoot()) CachedRoot() = InitPopupRoot();
    return CachedRoot().Get();
}

// An existing root is preferred to a new one. A created root gets its layer here, and MakeFrame
// passes that layer on to the frames.
engine::UIRoot* UIPopupBase::InitPopupRoot() {
    if (!engine::World::Exists()) return nullptr;
    if (engine::UIRoot* first = engine::UIRoot::First()) return first;
    GameObject* object = GameObject::Create("UI Root");
    object->layer = kUILayer;
    return object->AddComponent<engine::UIRoot>();
}

// ---- Texts and background ----

std::optional<std::string> UIPopupBase::PopupText() const {
    // std::nullopt means no label is bound, which differs from a label with empty text.
    if (auto* label = popupText.Get()) return label->text();
    return std::nullopt;
}

void UIPopupBase::SetPopupText(std::string text) {
    if (auto* label = popupText.Get()) label->SetText(std::move(text));
}

std::optional<std::string> UIPopupBase::PopupTitle() const {
    if (auto* label = popupTitle.Get()) return label->text();
    return std::nullopt;
}

void UIPopupBase::SetPopupTitle(std::string title) {
    if (auto* label = popupTitle.Get()) label->SetText(std::move(title));
}

bool UIPopupBase::PopupEnable() const {
    GameObject* root = popupRoot.Get();
    // Reads the frame's own switch, or that of the popup's object while it has not been pushed.
    return root && root->activeSelf();
}

void UIPopupBase::SetPopupEnable(bool enable) {
    if (GameObject* root = popupRoot.Get()) root->SetActive(enable);
}

float UIPopupBase::BGAlpha() const {
    auto* bg = popupBaseBG.Get();
    // Without a dim sprite the answer is 0, the same as for a fully transparent one.
    return bg ? bg->alpha() : 0.0f;
}

void UIPopupBase::SetBGAlpha(float alpha) {
    if (auto* bg = popupBaseBG.Get()) bg->SetAlpha(alpha);
}

engine::Color UIPopupBase::BGColor() const {
    auto* bg = popupBaseBG.Get();
    return bg ? bg->color() : engine::Color::White();
}

void UIPopupBase::SetBGColor(engine::Color color) {
    if (auto* bg = popupBaseBG.Get()) bg->SetColor(color);
}

bool UIPopupBase::EnableBG() const {
    auto* bg = popupBaseBG.Get();
    return bg && bg->enabled();
}

void UIPopupBase::SetEnableBG(bool enable) {
    if (auto* bg = popupBaseBG.Get()) bg->SetEnabled(enable);
}

bool UIPopupBase::EnableText() const {
    auto* label = popupText.Get();
    return label && label->enabled();
}

void UIPopupBase::SetEnableText(bool enable) {
    if (auto* label = popupText.Get()) label->SetEnabled(enable);
}

engine::UITextAlignment UIPopupBase::PopupTextAlign() const {
    auto* label = popupText.Get();
    return label ? label->alignment() : engine::UITextAlignment::Automatic;
}

void UIPopupBase::SetPopupTextAlign(engine::UITextAlignment alignment) {
    if (auto* label = popupText.Get()) label->SetAlignment(alignment);
}

// Reads the blocker's click slot, not the OnClickBackground member. After BindFrame it therefore
// answers the forwarding handler until SetOnClickBackground replaces it.
std::function<void()> UIPopupBase::onClickBackground() const {
    engine::UIWidget* blocker = popupTouchBlcok.Get();
    if (!blocker) return nullptr;
    auto* events = blocker->GetComponent<UIButtonEvent>();
    return events ? events->onClick : nullptr;
}

void UIPopupBase::SetOnClickBackground(std::function<void()> action) {
    if (engine::UIWidget* blocker = popupTouchBlcok.Get())
        UIButtonEvent::Get(blocker->gameObject())->onClick = std::move(action);
}

void UIPopupBase::OnClickBackgroundPopup() {
    // Runs a copy, so the action may reassign OnClickBackground while it is still executing.
    if (auto action = OnClickBackground) action();
}

// ---- Depths ----

void UIPopupBase::AddPopupBaseDepth(int add_depth) {
    std::vector<UIPanel*> panels;
    // The frame lies above the popup in the hierarchy, so its panel has to be added separately.
    // When the popup is its own root the check keeps that panel from being listed, and shifted,
    // twice.
    if (GameObject* frame = popupRoot.Get(); frame && frame != &gameObject())
        if (auto* framePanel = frame->GetComponent<UIPanel>()) panels.push_back(framePanel);
    for (UIPanel* panel : PanelsUnder(gameObject())) panels.push_back(panel);
    for (UIPanel* panel : panels) {
        // Frame and popup move by the same amount: 199 and 200 plus 10 become 209 and 210, so the
        // dim stays just below.
        panel->SetDepth(panel->depth() + add_depth);
        panel->SetSortingOrder(panel->depth());
    }
}

void UIPopupBase::SetTouchBlockLowDepth() {
    if (auto* blocker = popupTouchBlcok.Get()) blocker->SetDepth(kTouchBlockLowDepth);
}

// ---- Opening and closing ----

void UIPopupBase::Awake() {
    // Covers a popup that has no frame yet; a root that is already set is kept.
    if (!popupRoot) popupRoot = &gameObject();
    if (!_titlePath.empty()) popupTitle = Bind<engine::UILabel>(_titlePath);
    if (!_textPath.empty()) popupText = Bind<engine::UILabel>(_textPath);
    // Called after the labels are bound, so the hook can already set the title and text.
    OnAwake();
}

void UIPopupBase::Start() {
    OnStart();
    // OnStart may already have closed the popup. Opening it now would restart the scale animation
    // and lock touches again over that close.
    if (_closeStarted) return;
    isCanTouch = false;
    Ref<UIPopupBase> self(this);
    OnPopupTweenOpen([self] {
        if (!self) return;
        self->isCanTouch = true;
        self->OnOpenComplete();
        // Checked again because OnOpenComplete may have destroyed the popup.
        if (self) self->SetTouchBlockLowDepth();
    });
}

void UIPopupBase::OnDestroy() {
    auto& stack = Stack();
    // Covers a popup destroyed without Pop; after a Pop nothing is left to erase. It comes before
    // OnDestoryPopup, so that hook sees a stack without this popup.
    std::erase_if(stack, [this](const Ref<UIPopupBase>& p) { return p.RawUnchecked() == this; });
    OnDestoryPopup();
}

void UIPopupBase::OnPopupTweenOpen(std::function<void()> onFinish) {
    // Without a tween onFinish runs inside this call, so Start finishes the opening before it
    // returns.
    if (popupTween == UIPopupTween::None) {
        if (onFinish) onFinish();
        return;
    }
    // While this is set, the Ok, Cancel, Custom and OnMessageParam handlers ignore their calls.
    isPopupTween = true;
    if (auto* bg = popupBaseBG.Get()) {
        // Remembered before the sprite is cleared, so the fade ends at the alpha that was set and
        // not at a fixed one.
        const float alpha = bg->alpha();
        bg->SetAlpha(0);
        _bgFade = Tweens::Fade(bg, alpha, kBackgroundFadeSeconds).SetEase(engine::Ease::Linear).SetUnscaledTime();
    }
    engine::Transform& t = transform();
    t.SetLocalScale({kTweenScale, kTweenScale, 0});
    Ref<UIPopupBase> self(this);
    _scaleTween = Tweens::Scale(t, {1, 1, 0}, kOpenSeconds)
                      .SetEase(engine::Ease::OutSine)
                      .SetUnscaledTime()
                      .OnComplete([self, onFinish = std::move(onFinish)] {
                          if (!self) return;
                          self->isPopupTween = false;
                          // The tween runs with z at 0, so the full scale, z included, is restored
                          // at the end.
                          self->transform().SetLocalScale(Vector3::One());
                          if (onFinish) onFinish();
                      });
}

void UIPopupBase::OnPopupTweenClose(std::function<void()> onFinish) {
    if (popupTween == UIPopupTween::None) {
        if (onFinish) onFinish();
        return;
    }
    // A direct PopupClose may cut an opening short: the dim takes its full alpha, the opening never reports.
    _scaleTween.Kill();
    _bgFade.Complete();
    // Set again for the closing: it may be false after a finished opening, or still true from one
    // that was killed before it could clear it.
    isPopupTween = true;
    engine::Transform& t = transform();
    // Starts from full size even when the opening was stopped halfway.
    t.SetLocalScale(Vector3::One());
    Ref<UIPopupBase> self(this);
    _scaleTween = Tweens::Scale(t, {kTweenScale, kTweenScale, 0}, kCloseSeconds)
                      .SetEase(engine::Ease::InSine)
                      .SetUnscaledTime()
                      .OnComplete([self, onFinish = std::move(onFinish)] {
                          if (!self) return;
                          self->isPopupTween = false;
                          // Leaves the popup at zero size, so it does not reappear in the time
                          // before it is popped.
                          self->transform().SetLocalScale(Vector3::Zero());
                          if (onFinish) onFinish();
                      });
}

void UIPopupBase::PopupClose() {
    // Tells Start to skip the opening when the close came first.
    _closeStarted = true;
    isCanTouch = false;
    Ref<UIPopupBase> self(this);
    // Once the tween ends, or at once without one, the hook runs first and then the message
    // callback, which can read the result from popupParam.
    OnPopupTweenClose([self] {
        if (!self) return;
        self->isCanTouch = true;
        self->OnCloseComplete();
        // OnCloseComplete may destroy the popup, and its callback must not be read after that.
        if (!self) return;
        // A copy: the callback pops the popup and may reset its own slot.
        if (auto callback = self->onPopupMessage) callback(self.Get());
    });
}

void UIPopupBase::OnPopupOk() {
    // A second press during the closing tween is dropped, so it can neither change the recorded
    // message nor report twice. The message is stored before PopupClose because without a tween
    // the callback runs inside that call.
    if (isPopupTween) return;
    popupParam.msg = UIPopupMsg::Ok;
    PopupClose();
}

void UIPopupBase::OnPopupCancel() {
    if (isPopupTween) return;
    popupParam.msg = UIPopupMsg::Cancel;
    PopupClose();
}

void UIPopupBase::OnPopupCustom() {
    if (isPopupTween) return;
    popupParam.msg = UIPopupMsg::Custom;
    PopupClose();
}

void UIPopupBase::OnMessageParam(UIPopupMsg msg, int param, std::any obj) {
    if (isPopupTween) return;
    // Replaces the whole parameter, while the plain Ok, Cancel and Custom handlers change only msg
    // and leave the rest as it was.
    popupParam = PopupParameter(msg, std::move(obj), param);
    PopupClose();
}

// Reports to the callback without closing, with popupParam as it currently stands.
void UIPopupBase::OnExecuteMessage() {
    if (auto callback = onPopupMessage) callback(this);
}

bool UIPopupBase::OnKeyBack() {
    if (!isKeyBackUsed) return false;
    OnPopupCancel();
    // The key counts as used even when OnPopupCancel ignored it because a tween was running, so it
    // is not offered further.
    return true;
}

// ---- Sound ----

void UIPopupBase::PlaySoundBtnClick() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClick();
}

// ---- Templates ----

void UIPopupBase::ReadFields(const engine::Fields& fields) {
    // Only the paths are stored; Awake turns them into labels, so fields read after it leave the
    // labels unbound.
    if (auto path = fields.String("popupTitle")) _titlePath = *path;
    if (auto path = fields.String("popupText")) _textPath = *path;
    // Any text but "None" selects the tween, and a missing field keeps the current setting.
    if (auto tween = fields.String("popupTween"))
        popupTween = *tween == "None" ? UIPopupTween::None : UIPopupTween::Tween;
    if (auto used = fields.Bool("isKeyBackUsed")) isKeyBackUsed = *used;
}

std::span<const engine::HandlerEntry> UIPopupBase::Handlers() const {
    // Built at the first call and kept. The base entries come first, then those of PopupHandlers.
    // The returned span points into this member, so it must not outlive the popup.
    if (_handlerTable.empty()) {
        static const engine::HandlerEntry base[] = {
            VT_HANDLER(UIPopupBase, OnPopupOk),
            VT_HANDLER(UIPopupBase, OnPopupCancel),
            VT_HANDLER(UIPopupBase, OnPopupCustom),
            VT_HANDLER(UIPopupBase, PlaySoundBtnClick),
            VT_HANDLER(UIPopupBase, OnClickBackgroundPopup),
        };
        _handlerTable.assign(std::begin(base), std::end(base));
        auto own = PopupHandlers();
        _handlerTable.insert(_handlerTable.end(), own.begin(), own.end());
    }
    return _handlerTable;
}
