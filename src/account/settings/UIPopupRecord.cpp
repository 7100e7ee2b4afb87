/*
 * Shows the player's match statistics with a bar graph by day, and shares a picture of them.
 * OnAwake writes the figures twice, into the visible popup and into the copy under Bg/ShareTexture
 * that has its own camera; InitGraph then prepares the bars and GraphProc raises them. A share tap
 * runs from StartShare through RenderToTexture and Crop to AppManager::ShareScreenshot and ends in
 * ShareResult. Sharing has to wait for the graph, because the copy's bars get their heights only
 * when the rise is over.
 */
#include "account/settings/UIPopupRecord.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "account/settings/SettingsText.h"
#include "data/app/AppManager.h"
#include "data/user/UserOptionData.h"
#include "data/user/UserPlayData.h"
#include "engine/objects/Fields.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/timing/Time.h"
#include "engine/ui/Texture.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/input/UICamera.h"
#include "engine/ui/text/UILabel.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/UtilityTools.h"
#include "match/lobby/IngameUIController.h"
#include "services/AdsManager.h"
#include "services/SocialManager.h"

namespace {
// The share copy repeats the popup's own paths one level deeper, so one relative path serves both.
std::string ShareTexturePath(std::string_view path) {
    return "Bg/ShareTexture/" + std::string(path);
}

// The capture as read from its target: the rectangle kept inside the picture.
std::shared_ptr<engine::Texture> Crop(const std::shared_ptr<engine::Texture>& picture, int x, int y, int width,
                                      int height) {
    if (!picture) return nullptr;
    // The row copy below has no bounds check of its own and relies on this rectangle lying inside
    // the picture.
    const record_figures::CaptureRect rect =
        record_figures::ClampCapture(x, y, width, height, picture->width, picture->height);
    // When the rectangle covers the whole picture, the picture itself is returned and no pixels
    // are copied.
    if (rect.x == 0 && rect.y == 0 && rect.width == picture->width && rect.height == picture->height) return picture;
    auto out = std::make_shared<engine::Texture>();
    out->width = rect.width;
    out->height = rect.height;
    out->name = picture->name;
    out->pixels.resize(std::size_t(rect.width) * std::size_t(rect.height) * 4);
    const std::vector<uint8_t>& from = engine::TextureCache::Pixels(*picture);
    // Four bytes per pixel are expected. With fewer than the size calls for, nothing is read and
    // the result keeps the zeros that resize gave it.
    if (from.size() < std::size_t(picture->width) * std::size_t(picture->height) * 4) return out;
    // Copied row by row because a source row can be longer than a target row. In a picture 100
    // wide with the rectangle at x 10, y 20, the first row starts at byte (20 * 100 + 10) * 4 =
    // 8040.
    for (int row = 0; row < rect.height; ++row)
        std::memcpy(out->pixels.data() + std::size_t(row) * std::size_t(rect.width) * 4,
                    from.data() + (std::size_t(rect.y + row) * std::size_t(picture->width) + std::size_t(rect.x)) * 4,
                    std::size_t(rect.width) * 4);
    return out;
}

// The close button's interstitial, by the advertising rules (never for a paid player, skipped once after a
// rewarded video closed the gate).
void AskInterstitial() {
    if (AdsManager* ads = AdsManager::Existing()) ads->ShowFullBanner(false);
}
}  // namespace

std::string UIPopupRecord::GetTime(int64_t ticks) {
    return record_figures::DurationText(
        ticks, {settings_text::Text("hour"), settings_text::Text("min"), settings_text::Text("sec")});
}

std::span<const engine::HandlerEntry> UIPopupRecord::PopupHandlers() const {
    static const engine::HandlerEntry table[] = {
        VT_HANDLER(UIPopupRecord, OnClickRanking),  VT_HANDLER(UIPopupRecord, OnClickTwitter),
        VT_HANDLER(UIPopupRecord, OnClickFacebook), VT_HANDLER(UIPopupRecord, OnClickInsta),
        VT_HANDLER(UIPopupRecord, OnClickClose),
    };
    return table;
}

void UIPopupRecord::ReadFields(const engine::Fields& fields) {
    UIPopupBase::ReadFields(fields);
    // The two sizes become the render target's, so they are held to 1..4096: 0 turns into 1 and
    // 5000 into 4096. rectx and recty are taken as they come, since ClampCapture fits them to the
    // picture later. A field that is absent keeps its present value.
    if (auto v = fields.Int("renderx")) renderx = std::clamp(*v, 1, 4096);
    if (auto v = fields.Int("rendery")) rendery = std::clamp(*v, 1, 4096);
    if (auto v = fields.Int("rectx")) rectx = *v;
    if (auto v = fields.Int("recty")) recty = *v;
}

void UIPopupRecord::SetFigure(std::string_view path, const std::string& text) {
    // The two labels are looked up and tested separately, so a layout lacking one of them still
    // fills the other.
    if (engine::UILabel* label = Bind<engine::UILabel>("Bg/" + std::string(path))) label->SetText(text);
    if (engine::UILabel* label = Bind<engine::UILabel>(ShareTexturePath(path))) label->SetText(text);
}

void UIPopupRecord::OnAwake() {
    AppManager* app = AppManager::Existing();
    const UserPlayData* play = app ? app->UserPlay() : nullptr;
    // Stands in when there is no play record. It needs a name and this scope because record is a
    // reference that may point at it until the end of the method.
    const UserPlayData none;
    const UserPlayData& record = play ? *play : none;
    using namespace record_figures;
    // Values and labels are matched by position in kFigurePaths alone, so a change in that table's
    // order has to be repeated here.
    SetFigure(kFigurePaths[0], RateText(record.winGameCount, record.totalGameCount));
    SetFigure(kFigurePaths[1], CountText(record.bestWinningStreak));
    SetFigure(kFigurePaths[2], CountText(record.totalGameCount));
    SetFigure(kFigurePaths[3], CountText(record.winGameCount));
    SetFigure(kFigurePaths[4], CountText(record.bestCoinCount));
    SetFigure(kFigurePaths[5], GetTime(record.totalGameTime));
    SetFigure(kFigurePaths[6], GetTime(record.bestWinTime));
    SetFigure(kFigurePaths[7], GetTime(AverageWinTime(record.avgWinTime, record.winGameCount)));

    if (engine::UISprite* icon = Bind<engine::UISprite>("Bg/Ranking/icon")) {
        icon->SetSpriteName("AOS_leaderboard");
        icon->MakePixelPerfect();
    }
    for (int k = 0; k < kGraphDays; ++k) {
        const std::string slot = "Graph/" + std::to_string(k) + "/";
        for (int share = 0; share < 2; ++share) {
            // For k = 2 the two bases are Bg/Graph/2/ and Bg/ShareTexture/Graph/2/.
            const std::string base = (share ? "Bg/ShareTexture/" : "Bg/") + slot;
            Slot& s = share ? _shareSlots[k] : _slots[k];
            s.date = Bind<engine::UILabel>(base + "Label");
            s.bar = Bind<engine::UISprite>(base + "Graph");
            s.bubble = Bind<engine::UISprite>(base + "Bubble");
            s.count = Bind<engine::UILabel>(base + "Bubble/Label");
        }
    }
    if (engine::Transform* camera = BindChild("Bg/ShareTexture/Camera"))
        _shareCamera = camera->gameObject().GetComponent<engine::UICamera>();
    _ingameUIController = IngameUIController::Find();
    // Comes after the loop above, because it writes into the slots bound there.
    InitGraph();
}

void UIPopupRecord::InitGraph() {
    AppManager* app = AppManager::Existing();
    const UserPlayData* play = app ? app->UserPlay() : nullptr;
    const std::vector<PlayCountGraph> none;
    const std::vector<PlayCountGraph>& entries = play && play->playCountGraph ? *play->playCountGraph : none;
    // Kept in a member because GraphProc goes on reading the targets and counts over later frames.
    _graph = record_figures::BuildGraph(entries, AppManager::Now());
    for (int k = 0; k < record_figures::kGraphDays; ++k) {
        const record_figures::GraphDay& day = _graph[k];
        Slot* slots[2] = {&_slots[k], &_shareSlots[k]};
        for (Slot* s : slots) {
            if (s->date) {
                s->date->SetText(record_figures::DateText(day.date));
                s->date->SetColor(day.dateLabel);
            }
            if (s->count) {
                // Counts start at 0 and bars hidden at height 0, so the rise begins from an empty
                // graph. The colours are set once here; SetBarHeights changes only sizes, texts
                // and visibility.
                s->count->SetText(record_figures::CountText(0));
                s->count->SetColor(day.countLabel);
            }
            if (s->bar) {
                s->bar->SetColor(day.bar);
                s->bar->SetDimensions(_baseDimension.x, 0);
                s->bar->gameObject().SetActive(false);
            }
            if (s->bubble) s->bubble->SetColor(day.bar);
        }
    }
    // The handle is kept so that OnClickClose can stop the rise halfway.
    _graphProc = StartTask(GraphProc());
}

void UIPopupRecord::SetBarHeights(float factor, bool share) {
    // The last step of GraphProc can overshoot: 0.95 plus 0.1 gives 1.05. Without the clamp the
    // bars would end up above their targets.
    const float f = std::clamp(factor, 0.f, 1.f);
    for (int k = 0; k < record_figures::kGraphDays; ++k) {
        const record_figures::GraphDay& day = _graph[k];
        // The share copy is left out while share is false, which saves updating it on each frame
        // of the rise.
        Slot* slots[2] = {&_slots[k], share ? &_shareSlots[k] : nullptr};
        for (Slot* s : slots) {
            if (!s) continue;
            if (s->bar) {
                // Rounding up gives a day with games a visible bar from the first step above zero.
                // At half way a target of 90 gives 45 and a count of 3 shows 2; at 1 both reach
                // their exact values.
                const int height = int(std::ceil(f * float(day.target)));
                s->bar->SetDimensions(_baseDimension.x, height);
                // A rounded bar cannot be drawn lower than its corners: a day without games shows none.
                s->bar->gameObject().SetActive(height > 0);
            }
            if (s->count) s->count->SetText(record_figures::CountText(int64_t(std::ceil(f * float(day.count)))));
        }
    }
}

engine::FrameTask UIPopupRecord::GraphProc() {
    float f = 0;
    if (SoundManager* sound = SoundManager::Existing()) sound->PlayEFT(SoundClip::DATA_BAR, 1);
    while (f < 1) {
        // The rise lasts half a second of real time, so a paused game still shows it.
        f += 2 * engine::Time::unscaledDeltaTime();
        SetBarHeights(f, false);
        co_await engine::NextFrame{};
    }
    // Sets the exact end state and, with share on, fills the copy the camera renders. Until this
    // call the copy's bars are hidden, and a capture would show an empty graph.
    SetBarHeights(1, true);
}

engine::UISprite* UIPopupRecord::Bar(int slot) const {
    // Looks at the visible graph only. A slot number outside the graph gives null instead of an
    // out-of-range read.
    return slot >= 0 && slot < record_figures::kGraphDays ? _slots[slot].bar.Get() : nullptr;
}

void UIPopupRecord::OnClickRanking() {
    PlaySoundBtnClick();
    // Tested first so that an offline player reads about the connection and not about a failed
    // sign-in.
    if (!AppManager::IsNetworkConnected()) {
        settings_text::Notice("checkinternet");
        return;
    }
    // The leaderboards belong to the game-services account: a signed-out player is asked to sign in first, and a
    // screen that cannot come up says why instead of leaving the tap unanswered.
    SocialManager::Instance()->ShowLeaderBoard([self = engine::Ref<UIPopupRecord>(this)](bool shown) {
        // The answer may arrive after the popup has closed. The Ref is then empty and no notice is
        // shown.
        if (!shown && self) settings_text::Notice("login_fail");
    });
}

void UIPopupRecord::OnClickTwitter() {
    StartShare(SHARE_KIND::TWITTER);
}

void UIPopupRecord::OnClickFacebook() {
    StartShare(SHARE_KIND::FACEBOOK);
}

void UIPopupRecord::OnClickInsta() {
    StartShare(SHARE_KIND::INSTA);
}

void UIPopupRecord::StartShare(SHARE_KIND kind) {
    // A tap during the rise is dropped, not queued; the player has to tap again once the bars
    // stand.
    if (GraphRunning()) return;
    _shareKind = kind;
    CaptureScreen();
}

void UIPopupRecord::CaptureScreen() {
    if (!_shareCamera) {
        // A failed share also ends in ShareResult, so that _shareKind goes back to NONE.
        ShareResult(false);
        return;
    }
    RenderToTexture();
}

void UIPopupRecord::RenderToTexture() {
    engine::UICamera* camera = _shareCamera.Get();
    if (!camera) return;
    const engine::UIRoot* root = camera->gameObject().GetComponentInParent<engine::UIRoot>();
    const float activeHeight = root ? root->activeHeight() : float(engine::UIRoot::kDesignHeight);
    // The view grows with the height of the capture: a rendery of 640 on an active height of 1280
    // gives 0.5. Without a UIRoot above the camera the design height is used instead.
    camera->SetOrthographicSize(float(rendery) / activeHeight);
    ++_captures;
    // The capture and the share both answer through callbacks, and the popup may be closed by
    // then, so they hold a Ref and test it. The kind is copied too, so a later change of
    // _shareKind cannot redirect this picture.
    engine::Ref<UIPopupRecord> self(this);
    const SHARE_KIND kind = _shareKind;
    StartTask(UtilityTools::ScreenCaptureCamera(
        camera, renderx, rendery, [self, kind](std::shared_ptr<engine::Texture> picture) {
            UIPopupRecord* popup = self.Get();
            AppManager* app = AppManager::Existing();
            if (!popup) return;
            picture = Crop(picture, popup->rectx, popup->recty, popup->renderx, popup->rendery);
            if (!app || !picture) {
                popup->ShareResult(false);
                return;
            }
            app->ShareScreenshot(kind, picture, SHARE_CALL::STAT, [self](bool success) {
                if (UIPopupRecord* p = self.Get()) p->ShareResult(success);
            });
        }));
}

void UIPopupRecord::ShareResult(bool /*success*/) {
    // Success and failure end alike: the pending kind is cleared and the player is told nothing
    // here.
    _shareKind = SHARE_KIND::NONE;
}

void UIPopupRecord::OnClickClose() {
    PlaySoundBtnClick();
    // Stopped before the close message goes out, because GraphProc writes into this popup's labels
    // and bars on each frame.
    _graphProc.Stop();
    _graphProc = {};
    AskInterstitial();
    OnMessageParam(UIPopupMsg::Custom, 0);
}
