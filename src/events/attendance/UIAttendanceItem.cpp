/*
 * Draws one day of the attendance board from rewardData and state, which the owner sets before
 * calling Refresh. Refresh binds the children if needed, picks the look of the reward, sets the
 * marks and starts the pulse only for a waiting day. A claim goes through PlayDone, which ends the
 * pulse and starts the check animation; that animation sets the state to Done, refreshes the cell
 * and then calls back.
 */
#include "events/attendance/UIAttendanceItem.h"

#include <string>

#include "engine/motion/Easing.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/timing/Time.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/text/UILabel.h"
#include "framework/core/Culture.h"

namespace {

// A child that was not found is skipped, so a cell lacking some parts still draws the rest.
void Show(engine::Component* c, bool on) {
    if (c) c->gameObject().SetActive(on);
}

void Show(engine::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

engine::GameObject* ObjectOf(engine::Transform* t) {
    return t ? &t->gameObject() : nullptr;
}

// The sprite and count text of each kind of reward, by RewardType.
struct KindLook {
    const char* sprite;
    const char* count;
};

// The reward's number is the index, so the rows must stay in numeric order. 6 gives
// "shop_ultimate" with "x {0}"; 0, 7 and numbers outside the table give null.
const KindLook* LookOf(int reward) {
    static const KindLook looks[] = {
        {nullptr, nullptr},          // None
        {"dailycoin", "{0}"},        // Coin
        {"dailystar", "x {0}"},      // Star
        {"dailyhint", "x {0}"},      // Hint
        {"dailyundo", "x {0}"},      // Undo
        {"dailyshuffle", "x {0}"},   // Shuffle
        {"shop_ultimate", "x {0}"},  // ItemSet
        {nullptr, nullptr},          // CardDeck
        {"dailymagic", "x {0}"},     // Magic
        {"dailybluestar", "x {0}"},  // BlueStar
    };
    if (reward < 0 || reward >= static_cast<int>(std::size(looks))) return nullptr;
    return looks[reward].sprite ? &looks[reward] : nullptr;
}

// Must equal the index of the CardDeck row above, whose null sprite leaves decks to their own
// branch in Refresh.
constexpr int kCardDeck = 7;

}  // namespace

void UIAttendanceItem::Bind() {
    // The board binds its cells on awake and Refresh binds again, so repeated calls must cost
    // nothing.
    if (_bound) return;
    _bound = true;
    // The qualifier is needed because this class's own Bind hides the one of Component.
    ui_bg = Component::Bind<engine::UISprite>("ui_bg");
    ui_bg_over = Component::Bind<engine::UISprite>("ui_bg_over");
    ui_check = Component::Bind<engine::UISprite>("ui_check");
    ui_day = Component::Bind<engine::UILabel>("ui_day");
    ui_count = Component::Bind<engine::UILabel>("ui_count");
    transGroup = ObjectOf(BindChild("transGroup"));
    ui_icon = Component::Bind<engine::UISprite>("transGroup/ui_icon");
    ui_card = ObjectOf(BindChild("transGroup/ui_card"));
    ui_front = Component::Bind<engine::UITexture>("transGroup/ui_card/ui_front");
    ui_back = Component::Bind<engine::UITexture>("transGroup/ui_card/ui_back");
}

bool UIAttendanceItem::ShowsCheck() const {
    const engine::UISprite* check = ui_check.Get();
    return check && check->gameObject().activeSelf();
}

void UIAttendanceItem::Refresh() {
    Bind();
    if (ui_day) ui_day->SetText(Format::Number(rewardData.day));
    // A deck shows its front and back pictures in place of icon and count: tid 12 loads
    // "CardShop/12_SHOP_F" and "CardShop/12_SHOP_B".
    if (static_cast<int>(rewardData.reward) == kCardDeck) {
        Show(ui_icon.Get(), false);
        Show(ui_count.Get(), false);
        Show(ui_card.Get(), true);
        const std::string id = std::to_string(rewardData.tid);
        if (ui_front) ui_front->SetTexture("CardShop/" + id + "_SHOP_F");
        if (ui_back) ui_back->SetTexture("CardShop/" + id + "_SHOP_B");
    } else if (const KindLook* look = LookOf(static_cast<int>(rewardData.reward))) {
        // A row that gives nothing (a count of 0 or below) shows only its day.
        const bool gives = rewardData.count > 0;
        Show(ui_card.Get(), false);
        Show(ui_icon.Get(), gives);
        Show(ui_count.Get(), gives);
        if (ui_icon) ui_icon->SetSpriteName(look->sprite);
        if (ui_count) ui_count->SetText(Format::Text(look->count, {Format::Number(rewardData.count)}));
    }
    // Days 5, 10 and 15 get the highlight. The test for a day above 0 is needed because 0 % 5 is
    // also 0.
    if (ui_bg) ui_bg->SetColor(rewardData.day > 0 && rewardData.day % 5 == 0 ? BgColor5Day : BgColorDefault);
    // Stopped before a new one may start, so a second Refresh never leaves two pulses scaling the
    // same group.
    StopPulse();
    const bool done = state == RewardState::Done;
    Show(ui_bg_over.Get(), done);
    Show(ui_check.Get(), done);
    if (state == RewardState::Waiting) tweenWait = StartTask(Pulse());
}

void UIAttendanceItem::StopPulse() {
    tweenWait.Stop();
    // A stopped pulse leaves the group at whatever scale it had reached, so it is put back to 1.
    if (engine::GameObject* group = transGroup.Get()) group->transform().SetLocalScale({1, 1, 1});
}

// From 1 to 1.25 and back over half a second each way, for as long as the day waits.
engine::FrameTask UIAttendanceItem::Pulse() {
    for (float t = 0;; t += engine::Time::deltaTime()) {
        const float phase = t / 0.5f;
        // Even legs grow and odd legs shrink. At t = 0.6 the phase is 1.2, so leg is 1 and k turns
        // from 0.2 into 0.8, on the way back down.
        const int leg = static_cast<int>(phase);
        float k = phase - static_cast<float>(leg);
        if (leg % 2 == 1) k = 1 - k;
        const float s = 1 + 0.25f * engine::Easing::Evaluate(engine::Ease::InBack, k);
        if (engine::GameObject* group = transGroup.Get()) group->transform().SetLocalScale({s, s, 1});
        co_await engine::NextFrame{};
    }
}

void UIAttendanceItem::PlayDone(std::function<void()> onDone) {
    StopPulse();
    Show(ui_bg_over.Get(), true);
    Show(ui_check.Get(), true);
    StartTask(CheckIn(std::move(onDone)));
}

// Takes the callback by value so that it lives in the coroutine across the frames.
engine::FrameTask UIAttendanceItem::CheckIn(std::function<void()> onDone) {
    for (float t = 0; t < 0.35f; t += engine::Time::deltaTime()) {
        const float s = 1.5f - 0.5f * engine::Easing::Evaluate(engine::Ease::InBack, t / 0.35f);
        if (ui_check) ui_check->transform().SetLocalScale({s, s, 1});
        co_await engine::NextFrame{};
    }
    // The loop's last step falls short of 0.35 seconds, so the exact final scale is set here.
    if (ui_check) ui_check->transform().SetLocalScale({1, 1, 1});
    // The state changes before Refresh, which would otherwise start the pulse again. The callback
    // comes last and finds the cell already drawn as done.
    state = RewardState::Done;
    Refresh();
    if (onDone) onDone();
}
