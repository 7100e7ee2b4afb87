/*
 * Small helpers for the purchase flow: text lookup, grant counts and the notice box. Without game
 * data they fall back to the key or to 0.
 */
#include "shop/InappTexts.h"

#include <algorithm>

#include "data/tables/DataManager.h"
#include "framework/popups/UIPopupBase.h"

std::string InappText(std::string_view key) {
    DataManager* data = DataManager::Existing();
    return data ? data->GetGameText(key) : std::string(key);
}

// Takes a wider type than it returns so the clamp comes before the narrowing: 250000 gives 100000,
// -3 gives 0.
int InappBoundedCount(long long count) {
    return static_cast<int>(std::clamp<long long>(count, 0, 100000));
}

int InappTableCount(PURCHASE_KIND kind) {
    DataManager* data = DataManager::Existing();
    const ExportIAB* row = data ? data->GetIabData(static_cast<int>(kind)) : nullptr;
    return row ? InappBoundedCount(row->count) : 0;
}

void ShowNotice(const std::string& text, std::function<void()> onClose) {
    UIPopupBase* box = UIPopupBase::Push(UIPopupPrefab::Ok);
    // If no box could be pushed, onClose is dropped and never runs.
    if (!box) return;
    box->popupTween = UIPopupTween::Tween;
    box->SetPopupTitle(InappText("notice"));
    box->SetPopupText(text);
    box->onPopupMessage = [onClose = std::move(onClose)](UIPopupBase* p) {
        UIPopupBase::Pop(p);
        if (onClose) onClose();
    };
}
