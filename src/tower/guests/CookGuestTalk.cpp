// What a guest says and pays: its line of the visit, the speech balloon, the tap and its coins.
#include <algorithm>
#include <cmath>

#include "data/app/AppManager.h"
#include "data/tables/DataManager.h"
#include "data/tables/ExportCookRecords.h"
#include "data/user/UserDailyMissionData.h"
#include "engine/motion/Tween.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Resources.h"
#include "engine/objects/Template.h"
#include "engine/objects/Transform.h"
#include "engine/system/Random.h"
#include "engine/timing/Time.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/input/UICamera.h"
#include "engine/ui/text/UILabel.h"
#include "framework/core/CObject.h"
#include "framework/core/Culture.h"
#include "framework/core/ObjectPool.h"
#include "framework/core/PoolName.h"
#include "framework/popups/UIPopupBase.h"
#include "framework/sound/SoundManager.h"
#include "match/StageManager.h"
#include "tower/UIVellotide.h"
#include "tower/guests/CookGuest.h"

namespace {
constexpr int kBaseTheme = 0;

// Draws one entry with equal chance. Range leaves out its upper bound, so a list of three gives
// index 0, 1 or 2. An empty list answers null, which callers take as nothing to say.
template <class T>
const T* Pick(const std::vector<T*>& list) {
    return list.empty() ? nullptr : list[size_t(engine::Random::Range(0, int(list.size())))];
}

IMatchTopBar* TopBar() {
    StageManager* stage = engine::FindObjectOfType<StageManager>();
    return stage ? stage->Neighbours().topBar.get() : nullptr;
}
}  // namespace

// ---- Lines ----

void CookGuest::LoadTalkRandomData() {
    // Cleared first, so that every early return and every empty draw leaves SayLineAt with nothing
    // to match.
    talkState = TalkState::None;
    cookGuestTalk = nullptr;
    // One moment is drawn for the single line kept here. The + 1 is needed because the upper bound
    // is left out; without it Exit would never come up.
    const TalkState moment = TalkState(engine::Random::Range(int(TalkState::Enter), int(TalkState::Exit) + 1));
    DataManager* data = DataManager::Existing();
    AppManager* app = AppManager::Existing();
    if (!data) return;
    const int theme = app ? app->ThemeID() : kBaseTheme;
    std::vector<ExportCookGuestTalk*> lines = data->GetCookGuestTalkListByState(theme, moment);
    if (theme == kBaseTheme && moment == TalkState::Enter) {
        // A seasonal greeting of the base tower while a seasonal tower runs; its state is the season's theme id.
        const ExportCookTheme* running = data->GetCookThemeCurrentEvent();
        if (running && running->theme_id != 0) {
            auto seasonal = data->GetCookGuestTalkListByState(kBaseTheme, TalkState(running->theme_id));
            // Both sets share one draw: three base greetings and two seasonal ones give a seasonal
            // line two times in five.
            lines.insert(lines.end(), seasonal.begin(), seasonal.end());
        }
    }
    if (const ExportCookGuestTalk* line = Pick(lines)) {
        // The line may be seasonal and carry its own state, while talkState keeps the plain moment
        // Enter. SayLineAt compares with the moment but passes the line's state on, and that state
        // picks the balloon's colours.
        cookGuestTalk = line;
        talkState = moment;
    }
}

void CookGuest::SayLineAt(TalkState moment) {
    if (talkState == moment && cookGuestTalk) ShowTalkBalloon(cookGuestTalk->state, cookGuestTalk->Text());
}

// ---- Balloon ----

void CookGuest::LoadTalkBalloon() {
    // Built when the guest first speaks and reused after that. If the template does not load,
    // nothing is stored, so the next line tries again.
    if (ui_talk_balloon) return;
    auto tmpl = engine::Resources::LoadTemplate(kBalloonTemplate);
    engine::GameObject* balloon = tmpl ? tmpl->Instantiate(&transform()) : nullptr;
    if (!balloon) return;
    balloon->SetLayerRecursively(gameObject().layer);
    ui_talk_balloon = balloon;
    ui_talk_text = balloon->GetComponentInChildren<engine::UILabel>(true);
    std::vector<engine::UISprite*> sprites;
    balloon->GetComponentsInChildren<engine::UISprite>(sprites, true);
    for (engine::UISprite* s : sprites) ui_talk_bg.emplace_back(s);
    const bool staff = cookGuestData && cookGuestData->kind == GuestKind::Staff;
    balloon->transform().SetLocalPosition({0, staff ? 132.f : 100.f, 0});
    // Above the figures of its floor; from here on only the difference of each new order moves it.
    std::vector<engine::UIWidget*> widgets;
    balloon->GetComponentsInChildren<engine::UIWidget>(widgets, true);
    // At order 3 a widget of template depth 5 lands on 5 + 300 + 100 = 405. talk_depth then
    // records the 3, so that LayerTalkBalloon can work out the difference.
    for (engine::UIWidget* w : widgets) w->SetDepth(w->depth() + orderDepth * 100 + 100);
    talk_depth = orderDepth;
    balloon->SetActive(false);
}

// Shifts by the change of order, which keeps the widgets' order among themselves: from 3 to 5 the
// widget at 405 gains 200 and stands at 605, just where a fresh load at order 5 would put it.
// Before the balloon exists there is nothing to do, since loading reads orderDepth itself.
void CookGuest::LayerTalkBalloon(int depth) {
    engine::GameObject* balloon = ui_talk_balloon.Get();
    if (!balloon || depth == talk_depth) return;
    std::vector<engine::UIWidget*> widgets;
    balloon->GetComponentsInChildren<engine::UIWidget>(widgets, true);
    for (engine::UIWidget* w : widgets) w->SetDepth(w->depth() + (depth - talk_depth) * 100);
    talk_depth = depth;
}

void CookGuest::ShowTalkBalloon(TalkState state, const std::string& text) {
    if (engine::GameObject* b = ui_talk_balloon.Get()) b->SetActive(false);
    // The running task must end first, or its closing hide would cut the new line short.
    TalkBalloonRoutine.Stop();
    TalkBalloonRoutine = StartTask(TalkBalloonTask(state, text));
}

void CookGuest::HideTalkBalloon() {
    engine::GameObject* b = ui_talk_balloon.Get();
    if (!b) return;
    b->SetActive(false);
    TalkBalloonRoutine.Stop();
}

// The text is taken by value because the task lives on across its wait, after the caller's string
// may be gone.
engine::FrameTask CookGuest::TalkBalloonTask(TalkState state, std::string text) {
    LoadTalkBalloon();
    engine::GameObject* balloon = ui_talk_balloon.Get();
    if (!balloon) co_return;
    engine::Color ink = engine::Color::Black(), paper = engine::Color::White();
    if (state == TalkState::ChristmasEnter) {
        ink = engine::Color::FromRgb(0xFFF6C6);
        paper = engine::Color::FromRgb(0xB6333A);
    } else if (state == TalkState::HalloweenEnter) {
        ink = engine::Color::FromRgb(0xFFD800);
        paper = engine::Color::FromRgb(0x480087);
    }
    // Colours are set for every line, plain ones too, since the balloon is reused and would
    // otherwise keep the colours of an earlier festive line.
    for (const auto& ref : ui_talk_bg)
        if (engine::UIWidget* w = ref.Get()) w->SetColor(paper);
    if (engine::UILabel* label = ui_talk_text.Get()) {
        label->SetColor(ink);
        label->SetText(text);
    }
    balloon->SetActive(true);
    // The line still shows while a popup is open, but without a voice.
    if (UIPopupBase::PopupCount() == 0)
        if (SoundManager* sound = SoundManager::Existing()) {
            const bool male = cookGuestData && cookGuestData->gender == ExportCookGuest::GenderType::Male;
            const int first = int(male ? SoundClip::MALE_1 : SoundClip::FEMALE_1);
            // The offset runs from 0 to 10 for a male guest and 0 to 2 for any other, so the clips
            // after MALE_1 and FEMALE_1 must stay consecutive in SoundClip. A guest without a row
            // gets a female voice.
            sound->PlayGuestEffect(SoundClip(first + engine::Random::Range(0, male ? 11 : 3)), 1);
        }
    co_await engine::WaitSeconds{kTalkSeconds};
    // Read again through the reference, as the balloon may have been destroyed during the wait.
    if (engine::GameObject* b = ui_talk_balloon.Get()) b->SetActive(false);
}

// ---- Tap ----

void CookGuest::OnClick() {
    // Taps in any other state are dropped before they touch the clock or the count.
    if (guestState != GuestState::MoveWait && guestState != GuestState::Wait && guestState != GuestState::MoveExit)
        return;
    UIVellotide* tower = UIVellotide::Instance();
    if (!tower) return;
    const double now = engine::Time::time();
    // The game clock sums single-precision frame times: a tap a whole second later may read a hair short of it.
    if (now + kTouchClockSlack < touch_time + kTouchInterval) return;
    // Stamped before a line is looked for, so a tap that finds nothing to say still starts the
    // interval.
    touch_time = now;
    ++click_count;
    DataManager* data = DataManager::Existing();
    AppManager* app = AppManager::Existing();
    const int theme = app ? app->ThemeID() : kBaseTheme;
    const auto lines =
        data ? data->GetCookGuestTalkListByState(theme, TalkState::Touch) : std::vector<ExportCookGuestTalk*>{};
    if (const ExportCookGuestTalk* line = Pick(lines)) {
        ShowTalkBalloon(line->state, line->Text());
        UserDailyMissionData* daily = app ? app->UserDailyMission() : nullptr;
        // Only the tap that brings click_count to 1 reports to the daily mission, and only if it
        // drew a line. The user info is saved only when the mission update answers true.
        if (click_count == 1 && daily && daily->UpdateDailyMission3(0, 0, 0, 0, 1, 0, 0, 0, 0)) app->UserInfoSave();
    }
    // Stands outside the line's branch: the coins do not depend on whether the guest had something
    // to say.
    if (tower->IsEnableTouch()) GuestBuffProc();
}

void CookGuest::GuestBuffProc() {
    // count_touchcoin lets the guest pay once. The refusals below leave it at 0, so a later tap
    // may still pay.
    if (!cookGuestData || count_touchcoin > 0 || cookGuestData->buff != ExportCookGuest::BuffKind::TouchCoin) return;
    AppManager* app = AppManager::Existing();
    UIVellotide* tower = UIVellotide::Instance();
    if (!app) return;
    // A seasonal tower with nothing left to build has no use for its coins.
    if (app->ThemeID() != kBaseTheme && (!tower || !tower->IsExistNextRestaurant())) return;
    const int add = cookGuestData->buff_val;
    if (add <= 0) return;
    count_touchcoin = 1;
    // Read before the coins are added, because the animation counts from this amount to old + add.
    // The balance itself changes at once; the routine only shows it.
    const int old = app->GetCoinTheme();
    app->SetCoinAdd(add, true);
    StartTask(GetCoinAniRoutine(old, add));
}

engine::FrameTask CookGuest::GetCoinAniRoutine(int old, int add) {
    // The balance already holds the new coins, so the bar is given the old amount to start from.
    if (IMatchTopBar* bar = TopBar()) bar->InitGameCoin(old);
    engine::Vector3 start = transform().position();
    UIVellotide* tower = UIVellotide::Instance();
    if (tower && tower->ViewCamera() && tower->targetCamera) {
        // Goes through screen space to carry the guest's position from the tower's view camera to
        // the target camera. With either camera absent the world position is used unchanged.
        const engine::Vector2 screen = tower->ViewCamera()->WorldToScreenPoint(start);
        start = tower->targetCamera->ScreenToWorldPoint(screen);
    }
    start.y += 0.1f;
    if (!ui_coin_count) {
        auto tmpl = engine::Resources::LoadTemplate(kCoinCountTemplate);
        if (engine::GameObject* label = tmpl ? tmpl->Instantiate(&transform()) : nullptr) {
            label->SetLayerRecursively(gameObject().layer);
            ui_coin_count = label;
        }
    }
    if (engine::GameObject* count = ui_coin_count.Get()) {
        count->SetActive(true);
        count->transform().SetLocalPosition({0, 95, 0});
        if (auto* label = count->GetComponentInChildren<engine::UILabel>(true)) {
            label->SetText(Format::Text("+ {0}", {Format::Number(add)}));
            label->SetDepth(orderDepth * 100 + 200);
            label->SetAlpha(1);
            // An earlier fade would go on lowering the alpha that was just set to 1.
            engine::Tweens::KillTweensOf(label);
            // The label fades half a second after a one-second delay; by then the object may be
            // gone, hence a reference and not a bare pointer.
            engine::Ref<engine::GameObject> ref(count);
            engine::Tweens::Fade(label, 0.f, 0.5f).SetDelay(1).OnComplete([ref] {
                if (engine::GameObject* g = ref.Get()) g->SetActive(false);
            });
        }
    }
    // One group for each 20 coins begun, from 1 to 10: 50 coins give 2.5, rounded up to 3, and 500
    // give 25, held to 10.
    const int groups = std::clamp(int(std::ceil(add / 20.0)), 1, 10);
    for (int i = 0; i < groups; ++i) {
        if (ObjectPool* pool = ObjectPool::Existing())
            if (CObject* coin = pool->GetObject(POOL_NAME::FLYINGCOINGROUP)) coin->SetPosition(nullptr, start);
        co_await engine::WaitSeconds{0.05f};
    }
    // Fills the flight up to one second whatever the number of groups: three groups have used 0.15
    // s and wait 0.85 s more.
    if (groups * 0.05f < 1) co_await engine::WaitSeconds{1 - groups * 0.05f};
    // Looked up again, since the bar found at the start may no longer be there after the waits.
    if (IMatchTopBar* bar = TopBar()) bar->RefreshCoinLerp(old, old + add);
}
