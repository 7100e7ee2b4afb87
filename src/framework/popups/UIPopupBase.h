#pragma once
#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/motion/Tween.h"
#include "engine/objects/Component.h"
#include "engine/objects/Ref.h"
#include "engine/system/Math.h"
#include "engine/ui/text/UILabel.h"

namespace engine {
class UIRoot;
class UISprite;
class UIWidget;
}  // namespace engine

// How a popup closed. The numbers are what callers compare and store.
enum class UIPopupMsg : int { Ok = 0, Cancel = 1, Custom = 2 };
// Button layout of the message box.
enum class UIPopupPrefab : int { Ok = 0, OkCancel = 1 };
// Whether a popup animates its opening and closing.
enum class UIPopupTween : int { None = 0, Tween = 1 };

class UIPopupBase;
// The close callback: called once with the popup after its close animation. It reads popupParam and pops the popup;
// closing never takes a popup off the stack by itself.
using PopupMessage = std::function<void(UIPopupBase* popup)>;

// Base of every popup, and the owner of the one stack of open popups.
//
// A popup is opened by the tag of its template ("UIPopup/{tag}"), wrapped in a copy of the frame template
// "UIPopup/ui_popup_base" (a panel with the darkening sprite "ui_base_bg" and the full-screen touch blocker
// "ui_touch_block") under the interface root. Each stack level adds 1000 to the depth of the popup's panels, and the
// frame draws just below its popup, so level n covers every panel of level n-1 as long as a popup keeps its own
// panel depths within 0..999. Open and close animations run on real time, so a paused game (time scale 0) still
// opens its popups.
class UIPopupBase : public engine::Component {
public:
    // Drawing-depth step per stack level.
    static constexpr int PopupBaseDepth = 1000;
    static constexpr std::string_view kFrameTemplate = "UIPopup/ui_popup_base";
    static constexpr std::string_view kCommonTag = "ui_popup_common";
    // The layer an interface root made by the popup stack is put on (the layer named "UI").
    static constexpr int kUILayer = 5;
    static constexpr float kOpenSeconds = 0.3f;
    static constexpr float kBackgroundFadeSeconds = 0.2f;
    static constexpr float kCloseSeconds = 0.1f;
    static constexpr float kTweenScale = 0.9f;
    // Where the touch blocker goes once the popup is open.
    static constexpr int kTouchBlockLowDepth = -1000;

    // How the popup closed; one per popup, read by the close callback.
    struct PopupParameter {
        UIPopupMsg msg = UIPopupMsg::Ok;
        int param = 0;
        std::any obj;

        PopupParameter() = default;
        PopupParameter(UIPopupMsg msg, int param) : msg(msg), param(param) {}
        PopupParameter(UIPopupMsg msg, std::any obj) : msg(msg), obj(std::move(obj)) {}
        PopupParameter(UIPopupMsg msg, std::any obj, int param) : msg(msg), param(param), obj(std::move(obj)) {}
    };

    // ---- The stack ----
    // Opens the popup whose template lies at "UIPopup/{name}"; null (and one log line) when there is none. Every
    // push makes a fresh popup object. blur has no effect.
    static UIPopupBase* Push(std::string_view name, bool blur = false);
    // The message box "ui_popup_common" with that button layout.
    static UIPopupBase* Push(UIPopupPrefab type);
    // Puts an already made popup object into a new frame on top of the stack, adding a plain UIPopupBase when it has
    // none. Null for a null object; a popup already on the stack is answered as it is.
    static UIPopupBase* Push(engine::GameObject* popup_object);
    // Takes the popup off the stack and destroys its frame with everything in it; a popup not on the stack (or null)
    // is ignored.
    static void Pop(UIPopupBase* popBase);
    static void Pop();
    // Destroys the frames of every stacked popup and empties the stack.
    static void Clear();

    static UIPopupBase* CurrentPopup();
    // From the bottom; null outside 0..count-1.
    static UIPopupBase* CurrentPopupIndex(int index);
    // The lowest popup with that tag, or null.
    static UIPopupBase* GetPopupTagName(std::string_view tagName);
    static int PopupCount();
    // The open popups, bottom first.
    static std::vector<UIPopupBase*> listPopup();

    // The interface root every frame goes under: the first root of the toolkit, or one made on kUILayer.
    static engine::UIRoot* cacheUIRoot();
    static engine::UIRoot* InitPopupRoot();

    // ---- Fields ----
    int popDepth = 0;                               // stack level, 1 for the bottom popup
    engine::Ref<engine::GameObject> popupRoot;      // the frame; the popup's own object until it is pushed
    engine::Ref<engine::UISprite> popupBaseBG;      // the frame's "ui_base_bg"
    engine::Ref<engine::UIWidget> popupTouchBlcok;  // the frame's "ui_touch_block"
    engine::Ref<engine::UILabel> popupTitle;        // optional; template field "popupTitle" names its path
    engine::Ref<engine::UILabel> popupText;         // optional; template field "popupText" names its path
    PopupParameter popupParam;
    UIPopupTween popupTween = UIPopupTween::Tween;
    PopupMessage onPopupMessage;
    bool isCanTouch = true;  // false while opening or closing
    std::string popupTagName;
    engine::Ref<engine::GameObject> Center;   // free for subclasses
    bool isPopupTween = false;                // an open or close animation runs
    bool isKeyBackUsed = true;                // whether the back key cancels the popup
    std::function<void()> OnClickBackground;  // called by OnClickBackgroundPopup

    // ---- Overridable steps ----
    // The body and title texts; nullopt without a label.
    virtual std::optional<std::string> PopupText() const;
    virtual void SetPopupText(std::string text);
    virtual std::optional<std::string> PopupTitle() const;
    virtual void SetPopupTitle(std::string title);
    // When the popup object awakes (at instantiation, before it is pushed).
    virtual void OnAwake() {}
    // On the popup's first frame, before the open animation.
    virtual void OnStart() {}
    // When the popup object is destroyed; it is off the stack by then.
    virtual void OnDestoryPopup() {}
    virtual void OnOpenComplete() {}
    // After the close animation, before the close callback.
    virtual void OnCloseComplete() {}
    // A tap on the background; calls OnClickBackground if set.
    virtual void OnClickBackgroundPopup();
    // The back key while this is the top popup: cancels and answers true when isKeyBackUsed, else answers false.
    virtual bool OnKeyBack();
    virtual void SetButtonType(UIPopupPrefab type) {}
    virtual void OnPopupTweenOpen(std::function<void()> onFinish);
    virtual void OnPopupTweenClose(std::function<void()> onFinish);
    // Each is ignored while an animation runs; else sets popupParam.msg and closes.
    virtual void OnPopupOk();
    virtual void OnPopupCancel();
    virtual void OnPopupCustom();

    // ---- Operations ----
    // Ignored while an animation runs; else stores the three values in popupParam and closes.
    void OnMessageParam(UIPopupMsg msg, int param, std::any obj = {});
    // Calls the close callback at once, without animation.
    void OnExecuteMessage();
    // Blocks touches, runs the close animation, then OnCloseComplete and the close callback. popupParam keeps the
    // values last set.
    void PopupClose();
    // SoundManager::PlayButtonClick.
    void PlaySoundBtnClick();
    // Adds to the depth of the frame's panel and of every panel under the popup (inactive ones too), and sets each
    // one's sorting order to its new depth.
    void AddPopupBaseDepth(int add_depth);
    void SetTouchBlockLowDepth();

    // ---- Properties ----
    int popupDepthBase() const { return popDepth * PopupBaseDepth; }
    bool IsCanTouch() const { return !isPopupTween && isCanTouch; }
    bool IsPopupTweening() const { return isPopupTween; }
    // The frame's active flag.
    bool PopupEnable() const;
    void SetPopupEnable(bool enable);
    // 0 without a background.
    float BGAlpha() const;
    void SetBGAlpha(float alpha);
    // Opaque white without a background.
    engine::Color BGColor() const;
    void SetBGColor(engine::Color color);
    bool EnableBG() const;
    void SetEnableBG(bool enable);
    bool EnableText() const;
    void SetEnableText(bool enable);
    // Automatic without a body label.
    engine::UITextAlignment PopupTextAlign() const;
    void SetPopupTextAlign(engine::UITextAlignment alignment);
    const std::string& PopupTag() const { return popupTagName; }
    bool IsKeyBackUsed() const { return isKeyBackUsed; }
    void SetIsKeyBackUsed(bool used) { isKeyBackUsed = used; }
    // The touch blocker's click action (its UIButtonEvent's onClick); by default it calls OnClickBackgroundPopup.
    // Null, and setting it does nothing, without a blocker.
    std::function<void()> onClickBackground() const;
    void SetOnClickBackground(std::function<void()> action);

    // ---- Engine hooks ----
    // Template fields: popupTitle and popupText (child paths of the labels), popupTween ("None", "Tween"),
    // isKeyBackUsed.
    void ReadFields(const engine::Fields& fields) override;
    // OnPopupOk, OnPopupCancel, OnPopupCustom, PlaySoundBtnClick and OnClickBackgroundPopup, then PopupHandlers().
    std::span<const engine::HandlerEntry> Handlers() const final;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

protected:
    // Template handlers a subclass adds to the base ones.
    virtual std::span<const engine::HandlerEntry> PopupHandlers() const { return {}; }

private:
    static engine::GameObject* MakeFrame(engine::UIRoot& root);
    void BindFrame(engine::GameObject& frame);

    std::string _titlePath;
    std::string _textPath;
    engine::TweenHandle _scaleTween;
    engine::TweenHandle _bgFade;
    // A close asked for before the first frame: the popup then never runs its open animation.
    bool _closeStarted = false;
    mutable std::vector<engine::HandlerEntry> _handlerTable;
};
