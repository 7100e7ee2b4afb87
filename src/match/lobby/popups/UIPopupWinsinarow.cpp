/*
 * Asks what becomes of a winning streak and hands the answer to its opener in two steps.
 * OnClickStar and OnClickOk go through Choose, which calls onChoice inside the tap's batch and
 * then sends the reply; closing or the back key sends kBack alone. Stars are taken only on the
 * keep path, after the price has been compared with the player's own count. Init supplies the
 * wording for leaving or for a new game.
 */
#include "match/lobby/popups/UIPopupWinsinarow.h"

#include "data/app/AppManager.h"
#include "data/remote/FirebaseDatabaseManager.h"
#include "data/tables/DataManager.h"
#include "engine/system/Log.h"
#include "engine/system/PlayerPrefs.h"
#include "framework/core/Culture.h"
#include "match/PopupOpeners.h"
#include "services/FireBaseAnalyticsManager.h"

namespace {

std::string Text(std::string_view key) {
    const DataManager* data = DataManager::Existing();
    return data ? data->GetGameText(key) : std::string(key);
}

int KeepPrice() {
    const FirebaseDatabaseManager* remote = FirebaseDatabaseManager::Existing();
    // Without the remote database manager the price counts as 0.
    return remote ? remote->GetWinsinarowKeepStarCount() : 0;
}

int OwnStars() {
    AppManager* app = AppManager::Existing();
    const UserItemData* item = app ? app->UserItem() : nullptr;
    return item ? item->star : 0;
}

}  // namespace

std::span<const engine::HandlerEntry> UIPopupWinsinarow::PopupHandlers() const {
    static const engine::HandlerEntry handlers[] = {
        VT_HANDLER(UIPopupWinsinarow, OnClickStar),
        VT_HANDLER(UIPopupWinsinarow, OnClickOk),
        VT_HANDLER(UIPopupWinsinarow, OnClickClose),
    };
    return handlers;
}

void UIPopupWinsinarow::OnAwake() {
    UIPopupBase::OnAwake();
    _title = Bind<engine::UILabel>("ui_bg/ui_title");
    _streak = Bind<engine::UILabel>("ui_bg/winsinarow");
    _info = Bind<engine::UILabel>("ui_bg/info");
    _myStar = Bind<engine::UILabel>("ui_bg/myStar/value");
    _keepCaption = Bind<engine::UILabel>("btn_group/btn_star/Label");
    _price = Bind<engine::UILabel>("btn_group/btn_star/ui_count");
    _giveUpCaption = Bind<engine::UILabel>("btn_group/btn_giveup/Label");
    BindChild("btn_close");
    if (_myStar) _myStar->SetText(Format::Number(OwnStars()));
}

void UIPopupWinsinarow::Init(EXITTYPE type) {
    // One word from the text table serves as the title and is put into the info, give-up and keep
    // texts, so a single layout asks both questions.
    std::string word;
    if (type == EXITTYPE::EXIT) word = Text("exit");
    if (type == EXITTYPE::NEWGAME) word = Text("newgame");
    if (_title) _title->SetText(word);
    if (_info) _info->SetText(Format::Text(Text("winsinarowinfo"), {word}));
    if (_giveUpCaption) _giveUpCaption->SetText(Format::Text(Text("winsinarowgiveup"), {word}));
    if (_keepCaption) _keepCaption->SetText(Format::Text(Text("winsinarowkeep"), {word}));
    AppManager* app = AppManager::Existing();
    const UserPlayData* play = app ? app->UserPlay() : nullptr;
    if (_streak) _streak->SetText(Format::Number(play ? play->winningStreak : 0));
    if (_price) _price->SetText(Format::Number(KeepPrice()));
}

void UIPopupWinsinarow::Reply(int param) {
    // The reply is stored in popupParam as well as sent, so both carry the same number; obj is
    // passed on as it stands.
    popupParam.param = param;
    OnMessageParam(UIPopupMsg::Custom, param, popupParam.obj);
}

void UIPopupWinsinarow::OnClickStar() {
    if (!IsCanTouch()) return;
    const int price = KeepPrice();
    const int stars = OwnStars();
    // A count equal to the price is enough. With a price of 10 and 7 stars the lack popup opens
    // for 3 and the streak question is still unanswered.
    if (stars < price) {
        ShowPopupStarLack(price - stars);
        return;
    }
    AppManager* app = AppManager::Existing();
    if (!app) return;
    // Lasts until the handler returns, so the payment, the kept streak and what onChoice stores
    // share one commit. Choose therefore has to stay within this scope.
    engine::PlayerPrefs::Batch batch;
    app->SetStarAdd(-price, false);
    app->AddWinsinarowKeep();
    app->UserInfoSave();
    FireBaseAnalyticsManager::SendCurrencyLog(Firebase_Currency_Type::continue_win, -price, 0);
    FireBaseAnalyticsManager::SendSpendVirtualCurrencyStar(price, VIRTUALCURRENCY_SPEND_DESCRIPTION::keep_winsinarow);
    Choose(kKeep);
}

void UIPopupWinsinarow::OnClickOk() {
    if (!IsCanTouch()) return;
    // Nothing is stored in this handler itself; the batch is there for the writes onChoice makes.
    engine::PlayerPrefs::Batch batch;
    Choose(kGiveUp);
}

void UIPopupWinsinarow::Choose(int param) {
    // Must precede Reply, whose message ends the question: the opener's consequences are then
    // stored before the popup starts to close.
    if (onChoice) onChoice(param);
    Reply(param);
}

void UIPopupWinsinarow::OnClickClose() {
    // Bypasses Choose on purpose: going back decides nothing, so onChoice is not called and no
    // stars are taken.
    if (IsCanTouch()) Reply(kBack);
}

bool UIPopupWinsinarow::OnKeyBack() {
    // The back key follows the same touch check as the close button, and true is returned even
    // when that check ignores it.
    OnClickClose();
    return true;
}

// The question stays open underneath with its own-stars label as it was.
void UIPopupWinsinarow::ShowPopupStarLack(int lack) {
    PopupOpeners::OpenTooFewStars(false, lack, true);
}
