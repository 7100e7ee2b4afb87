// The backup and ribbon tours the lobby queue runs: the chef talks over a dimmer that takes every touch, and the
// one element to tap next is lifted above it.
#include <memory>
#include <utility>
#include <vector>

#include "data/app/AppManager.h"
#include "data/tables/DataManager.h"
#include "data/tables/ExportRecords.h"
#include "engine/motion/Animation.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/timing/Time.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/input/UICollider.h"
#include "framework/popups/UIPopupBase.h"
#include "framework/ui/UIButtonEvent.h"
#include "match/hud/BotUI.h"
#include "match/tutorial/TutorialManager.h"

namespace {

// The tour gives the layer's own panel this depth outright, while a separate panel around the
// highlight box is shifted by it.
constexpr int kTourDepth = 10000;
// Added to each chef sprite's depth at the start and taken off at the end, so the sprites keep
// their order among themselves.
constexpr int kChefLift = 50;

// The two popup parts may be empty and are tested before each call; the tower is never null,
// because a do-nothing one stands in until another is registered.
struct Targets {
    TutorialManager::PopupPart dataSave, autoSync;
    std::shared_ptr<ITutorialRibbonTower> ribbon = std::make_shared<ITutorialRibbonTower>();
};
// A function-local static is built at the first call, so registration works at any point of
// start-up.
Targets& TourTargets() {
    static Targets targets;
    return targets;
}

// Depth first: a match anywhere under the first child wins over a direct second child of the same
// name. The root's own name is not tested, and no match gives null.
engine::Transform* FindDeep(engine::Transform& root, std::string_view name) {
    for (const auto& child : root.children()) {
        if (child->name == name) return &child->transform();
        if (engine::Transform* found = FindDeep(child->transform(), name)) return found;
    }
    return nullptr;
}

void SetChefDepth(engine::Transform* layer, int delta) {
    engine::Transform* chef = layer ? layer->Find("Character") : nullptr;
    if (!chef) return;
    std::vector<engine::UISprite*> sprites;
    chef->gameObject().GetComponentsInChildren<engine::UISprite>(sprites, true);
    for (engine::UISprite* s : sprites) s->SetDepth(s->depth() + delta);
}

void SetColliders(engine::Transform& root, bool on) {
    std::vector<engine::UICollider*> colliders;
    root.gameObject().GetComponentsInChildren<engine::UICollider>(colliders, true);
    for (engine::UICollider* c : colliders) c->SetEnabled(on);
}

engine::FrameTask Wait(float seconds) {
    co_await engine::WaitSeconds{seconds};
}

// A lifted element goes back where it was, even when the tour ends early.
struct Lift {
    engine::Transform* element = nullptr;
    engine::Transform* parent = nullptr;
    // Holds one element at a time, so Back must come before the next To. The parent is read before
    // the move, since afterwards it would be the layer. A null element makes the later Back do
    // nothing.
    void To(engine::Transform* e, engine::Transform* layer) {
        element = e;
        parent = e ? e->parent() : nullptr;
        if (e && layer) e->SetParent(layer, true);
    }
    // Clears both pointers, so a second call has no effect.
    void Back() {
        if (element && parent) element->SetParent(parent, true);
        element = parent = nullptr;
    }
};

// Every object under root put on one layer; answers the layers they had.
std::vector<std::pair<engine::GameObject*, int>> SetLayers(engine::Transform& root, int layer) {
    std::vector<std::pair<engine::GameObject*, int>> was;
    std::vector<engine::Transform*> stack{&root};
    while (!stack.empty()) {
        engine::Transform* t = stack.back();
        stack.pop_back();
        // The old layer is noted before it is overwritten, because children may have sat on other
        // layers than the root.
        was.emplace_back(&t->gameObject(), t->gameObject().layer);
        t->gameObject().layer = layer;
        for (int i = 0; i < t->childCount(); ++i) stack.push_back(t->GetChild(i));
    }
    return was;
}

// The ribbon tour's tall bubble hangs down from its top edge over the dimmed table, so that the tower above, where
// the plate is, stays in view; its text and next arrow keep their places within it. The first match's bubble comes
// back as it was.
struct BubbleShape {
    static constexpr int kHeight = 350;
    static constexpr float kTop = 475;

    engine::Transform* bubble = nullptr;
    // Non-null only between a Grow that found a sprite and the Restore after it; Restore takes
    // null as nothing to put back.
    engine::UISprite* sprite = nullptr;
    engine::UIPivot pivot = engine::UIPivot::Center;
    int height = 0;
    engine::Vector3 at;
    std::vector<std::pair<engine::Transform*, engine::Vector3>> children;

    // Saves the pivot, height, position and child positions before changing any of them. The child
    // list is only appended to, so one shape serves one Grow and one Restore.
    void Grow(engine::Transform* b) {
        bubble = b;
        sprite = b ? b->gameObject().GetComponent<engine::UISprite>() : nullptr;
        if (!sprite) return;
        pivot = sprite->pivot();
        height = sprite->height();
        at = b->localPosition();
        // Where the old rectangle's middle was, and where the new one's is, seen from the bubble's position.
        const float oldMiddle = (0.5f - sprite->pivotOffset().y) * float(height);
        // The new pivot is the top edge, so the middle lies half the new height below the
        // position: -175 for a height of 350.
        const float newMiddle = -0.5f * float(kHeight);
        for (int i = 0; i < b->childCount(); ++i) {
            engine::Transform* child = b->GetChild(i);
            const engine::Vector3 p = child->localPosition();
            children.emplace_back(child, p);
            // The text stays in the middle; the arrow and the skip button keep their distance from the bottom.
            const float bottomOld = oldMiddle - 0.5f * float(height);
            const float bottomNew = newMiddle - 0.5f * float(kHeight);
            // A child in the lowest quarter of the old height counts as near the bottom. With
            // height 200 and a pivot offset of 0.5, the old bottom is -100 and the new one -350: a
            // child at -80 is 20 above it, under the limit of 50, and goes to -330, while one at
            // 10 keeps its distance from the middle and goes to -165.
            const bool nearBottom = p.y - bottomOld < 0.25f * float(height);
            const float y = nearBottom ? bottomNew + (p.y - bottomOld) : newMiddle + (p.y - oldMiddle);
            child->SetLocalPosition({p.x, y, p.z});
        }
        sprite->SetPivot(engine::UIPivot::Top);
        sprite->SetHeight(kHeight);
        // Set after pivot and height, so the top edge ends at 475 whatever those calls do to the
        // position; the bottom edge is then at 125.
        b->SetLocalPosition({at.x, kTop, at.z});
        // The touch box has to follow the sprite, or taps would be tested against the old
        // rectangle.
        if (auto* box = b->gameObject().GetComponent<engine::UICollider>()) box->ResizeToWidget();
    }
    void Restore() {
        if (!sprite) return;
        for (const auto& [child, p] : children) child->SetLocalPosition(p);
        sprite->SetPivot(pivot);
        sprite->SetHeight(height);
        bubble->SetLocalPosition(at);
        if (auto* box = bubble->gameObject().GetComponent<engine::UICollider>()) box->ResizeToWidget();
        sprite = nullptr;
    }
};

}  // namespace

// Both are read when the tour reaches the popup in question, not when it starts, and a later call
// replaces both.
void TutorialManager::SetBackupTargets(PopupPart dataSave, PopupPart autoSync) {
    TourTargets().dataSave = std::move(dataSave);
    TourTargets().autoSync = std::move(autoSync);
}

// Null puts the do-nothing tower back, which keeps the dereference in RibbonTower valid.
void TutorialManager::SetRibbonTower(std::shared_ptr<ITutorialRibbonTower> tower) {
    TourTargets().ribbon = tower ? std::move(tower) : std::make_shared<ITutorialRibbonTower>();
}

// The reference holds only as long as something owns that tower. The ribbon tour keeps it across
// its waits, so the tower must not be replaced and destroyed while that tour runs.
ITutorialRibbonTower& TutorialManager::RibbonTower() {
    return *TourTargets().ribbon;
}

// Calls must come in pairs, on then off. The depth shifts are relative: a chef sprite at 5 goes to
// 55 and back to 5, but a second "on" would take it to 105 and also overwrite the saved layer
// depth with the tour's own.
void TutorialManager::TourLayer(bool on, engine::Vector3 at) {
    if (_bg) {
        engine::UICollider* box = _bg->gameObject().GetComponent<engine::UICollider>();
        if (!box) box = _bg->gameObject().AddComponent<engine::UICollider>();
        if (on) {
            _bg->SetHeight(2500);
            box->ResizeToWidget();
        }
        box->SetEnabled(on);
        // The first match leaves the table in full view; a tour dims everything but what it lifts.
        _bg->SetAlpha(on ? 0.55f : 0);
    }
    SetChefDepth(_popupTr, on ? kChefLift : -kChefLift);
    if (_popupTr) {
        engine::UIPanel* panel = _popupTr->gameObject().GetComponent<engine::UIPanel>();
        if (!panel) {
            panel = _popupTr->gameObject().AddComponent<engine::UIPanel>();
            _tourAddedPanel = true;
        }
        // Read before the next line overwrites it; "off" puts this value back.
        if (on) _layerDepth = panel->depth();
        panel->SetDepth(on ? kTourDepth : _layerDepth);
        // A highlight under a panel of its own does not follow the layer's depth, so that panel is
        // shifted too, say from 3 to 10003 and back. When it is the layer's panel it is left out,
        // as it would be raised twice.
        if (_dotRoundTr && _dotRoundTr->parent())
            if (auto* dotPanel = _dotRoundTr->parent()->gameObject().GetComponent<engine::UIPanel>();
                dotPanel && dotPanel != panel)
                dotPanel->SetDepth(dotPanel->depth() + (on ? kTourDepth : -kTourDepth));
        _popupTr->SetLocalPosition(at);
        // The tour's own panel goes with the tour; one the layer had stays, at its depth again.
        if (!on && _tourAddedPanel) {
            engine::GameObject::Destroy(panel);
            _tourAddedPanel = false;
        }
    }
    if (_popup) _popup->SetActive(on);
    // SetCircleAnimation places _fingerTr and not the circle itself, so the circle's own offset is
    // cleared first.
    if (on && _fingerCircle) _fingerCircle->transform().SetLocalPosition({0, 0, 0});
}

// Plays the texts in order and calls afterText with the index once a text is through, before any
// tap on the bubble. Without tapAfterLast it returns right after the last text, leaving the next
// tap to the lifted element. An empty list only hides the arrow. The arguments are taken by value
// because the coroutine outlives the call expression that made them.
engine::FrameTask TutorialManager::TalkGroup(std::vector<std::string> texts, bool tapAfterLast,
                                             std::function<void(std::size_t)> afterText) {
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (_nextObj) _nextObj->SetActive(false);
        // Cleared for each text, so that a tap on the one before cannot carry over.
        _isSkip = _isBubbleClick = _canBubbleClick = false;
        co_await TextAnimationProc(texts[i]);
        if (afterText) afterText(i);
        // With two texts and tapAfterLast false, a tap is awaited after text 0 only.
        if (i + 1 == texts.size() && !tapAfterLast) break;
        if (_nextObj) _nextObj->SetActive(true);
        _canBubbleClick = true;
        co_await WaitBubbleTap();
        _canBubbleClick = false;
    }
    if (_nextObj) _nextObj->SetActive(false);
}

engine::FrameTask TutorialManager::WaitOneShotClick(engine::Transform* button) {
    if (!button) co_return;
    // Shared with the click handler, which may outlive this coroutine and so must not point into
    // its frame.
    auto tapped = std::make_shared<bool>(false);
    UIButtonEvent* events = UIButtonEvent::Get(button->gameObject());
    if (!events) co_return;
    events->AddClickEvent([tapped] { *tapped = true; }, true);
    // A destroyed button ends the wait just as a tap does, so the tour cannot hang on a closed
    // popup. The caller is not told which of the two happened.
    engine::Ref<UIButtonEvent> alive(events);
    while (!*tapped && alive) co_await engine::NextFrame{};
}

// Runs through three text groups, for the settings button, the data-save button and the auto-sync
// part. A missing element skips its part and whatever is nested in it, and every path reaches the
// closing steps at the bottom.
engine::FrameTask TutorialManager::TutorialBackupProc() {
    _isTutorialOn = true;
    TourLayer(true, {0, 200, 0});
    DataManager* data = DataManager::Existing();
    // Without a DataManager each group comes back empty, and TalkGroup then returns without
    // waiting for a tap.
    auto texts = [data](int group) {
        std::vector<std::string> out;
        if (data)
            for (const ExportHowBackupText* row : data->GetHowBackupTextListByGoup(group))
                if (row) out.push_back(row->Desc());
        return out;
    };
    co_await TalkGroup(texts(1), false, {});

    // The settings button above the dimmer; its own handler opens the settings popup.
    BotUI* bar = BotUI::Instance();
    Lift lift;
    if (bar && bar->_settingTr) {
        lift.To(bar->_settingTr, _popupTr);
        SetCircleAnimation(true, bar->_settingTr->position());
        co_await WaitOneShotClick(bar->_settingTr);
        SetCircleAnimation(false, {});
        lift.Back();
        // The current popup is asked for only after this pause, which gives the one opened by the
        // tap time to appear.
        co_await Wait(0.5f);
    }

    // The data-save button of the settings popup; during a tutorial it opens the sign-in popup.
    UIPopupBase* settings = UIPopupBase::CurrentPopup();
    engine::Transform* dataSave = settings && TourTargets().dataSave ? TourTargets().dataSave(*settings) : nullptr;
    if (settings && dataSave) {
        settings->isKeyBackUsed = false;
        auto* box = dataSave->gameObject().GetComponent<engine::UICollider>();
        auto* sprite = dataSave->gameObject().GetComponentInChildren<engine::UISprite>(true);
        co_await TalkGroup(texts(2), false, [&](std::size_t i) {
            if (i != 0) return;
            // The button is lifted after the first text while the talk may go on. Its touch box
            // stays off until the group is done, since an earlier tap would reach the button's
            // handler with no wait registered for it.
            if (box) box->SetEnabled(false);
            lift.To(dataSave, _popupTr);
            // The frame stands 15 units off the sprite on each side: 160 by 60 gives 190 by 90.
            const engine::Vector2 size =
                sprite ? engine::Vector2{float(sprite->width() + 30), float(sprite->height() + 30)}
                       : engine::Vector2{200, 100};
            ShowHighlightAt(dataSave->position(), size);
        });
        if (box) box->SetEnabled(true);
        co_await WaitOneShotClick(dataSave);
        HideHighlight();
        lift.Back();
        co_await Wait(0.5f);

        UIPopupBase* signIn = UIPopupBase::CurrentPopup();
        // If the tap opened nothing new, the current popup is still the settings popup, and this
        // part is passed over.
        engine::Transform* autoSync =
            signIn && signIn != settings && TourTargets().autoSync ? TourTargets().autoSync(*signIn) : nullptr;
        if (autoSync) {
            signIn->isKeyBackUsed = false;
            // This element is only shown, not tapped, so its touch boxes stay off while it is
            // above the dimmer.
            SetColliders(*autoSync, false);
            const std::vector<std::string> group3 = texts(3);
            co_await TalkGroup(group3, true, [&](std::size_t i) {
                if (i == 0) {
                    lift.To(autoSync, _popupTr);
                    ShowHighlightAt(autoSync->position(), {420, 90});
                }
                // Runs before the closing tap on the bubble, so the element is already back in its
                // popup by then. With a single text both branches run in the same call.
                if (i + 1 == group3.size()) {
                    HideHighlight();
                    SetColliders(*autoSync, true);
                    lift.Back();
                }
            });
            // With no texts the callback never runs, so the touch boxes turned off above are
            // turned on here. After a full talk both calls change nothing.
            lift.Back();
            SetColliders(*autoSync, true);
        }
    }

    TourLayer(false, {0, 0, 0});
    _isTutorialOn = false;
    if (AppManager* app = AppManager::Existing()) {
        // The index is set before the save, so that the save comes after the change.
        app->SetTutorialIndex();
        app->UserInfoSave();
    }
}

// With no plate the tour still plays its texts, then goes straight to the closing steps.
engine::FrameTask TutorialManager::TutorialRibbonProc() {
    _isTutorialOn = true;
    engine::Transform* bubble = _bubbleTr;
    BubbleShape shape;
    shape.Grow(bubble);
    TourLayer(true, {0, -350, 0});
    ITutorialRibbonTower& tower = RibbonTower();
    // Not awaited: the talk starts without waiting for the camera.
    tower.ZoomInOnFirstStore(0.25f);

    DataManager* data = DataManager::Existing();
    std::vector<std::string> texts;
    if (data)
        for (const ExportHowRibbonText* row : data->GetHowRibbonTextListByGoup(1))
            if (row) texts.push_back(row->Desc());
    co_await TalkGroup(texts, false, {});

    // The plate, lifted out of the tower onto the interface layer where the tower shows it.
    engine::Transform* plate = tower.RibbonPlate();
    if (plate) {
        engine::Transform* parent = plate->parent();
        // Kept in tower coordinates, both to work out the interface point and to put the plate
        // back.
        const engine::Vector3 at = plate->position();
        tower.SetCameraDrag(false);
        tower.SetPlateTouch(true);
        plate->SetPosition(tower.TowerToInterface(at));
        plate->SetParent(_popupTr, true);
        // The tower's camera draws and touches the tower's layer only; lifted, the plate is the interface's.
        const std::vector<std::pair<engine::GameObject*, int>> layers = SetLayers(*plate, _popupTr->gameObject().layer);
        SetFingerAnimation(true, plate->position());
        co_await WaitOneShotClick(plate);
        tower.SetCameraDrag(true);
        tower.SetPlateTouch(true);
        for (const auto& [object, layer] : layers) object->layer = layer;
        // Asked for again because the plate may have gone or been replaced during the wait, which
        // ends on a destroyed button too.
        plate = tower.RibbonPlate();
        if (plate) {
            plate->SetParent(parent, true);
            // The plate still stands at its interface point, so its tower position has to be set
            // again.
            plate->SetPosition(at);
        }
        SetFingerAnimation(false, {});
        // Hidden while the ribbon popup is in use; the closing steps show chef and bubble again on
        // every path.
        if (_chef) _chef->SetActive(false);
        if (bubble) bubble->gameObject().SetActive(false);
        co_await Wait(0.5f);

        // The ribbon popup's Play button; its own handler starts the challenge.
        UIPopupBase* ribbon = UIPopupBase::CurrentPopup();
        engine::Transform* play = ribbon ? FindDeep(ribbon->transform(), "btn_play") : nullptr;
        if (play) {
            ribbon->isKeyBackUsed = false;
            Lift lift;
            lift.To(play, _popupTr);
            SetFingerAnimation(true, play->position());
            co_await WaitOneShotClick(play);
            lift.Back();
        }
    }

    // Also covers the path through the Play button, which leaves the finger on.
    SetFingerAnimation(false, {});
    if (_chef) _chef->SetActive(true);
    if (bubble) bubble->gameObject().SetActive(true);
    shape.Restore();
    TourLayer(false, {0, 0, 0});
    _isTutorialOn = false;
    if (AppManager* app = AppManager::Existing()) {
        app->SetTutorialIndex();
        app->UserInfoSave();
    }
}
