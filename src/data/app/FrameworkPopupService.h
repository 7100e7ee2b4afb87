#pragma once
#include <string>

#include "data/app/AppServices.h"
#include "framework/popups/UIPopupNoads.h"

// AppManager's popup seam served by the popup stack of the framework: message boxes are real UIPopupCommon boxes,
// and "any popup open" is the stack's count. The busy popup is found by its tag; its own class belongs to a later
// room, which may derive from this service. The no-ads notice is the framework's toast, placed for its caller.
class FrameworkPopupService : public IPopupService {
public:
    static constexpr const char* kProgressTag = "ui_popup_progress";
    static constexpr const char* kNoAdsTag = UIPopupNoads::kTag;

    void OpenMessageOk(const std::string& title, const std::string& text, bool tweenOpen) override;
    bool IsProgressOpen() const override;
    void OpenProgress() override;
    void CloseProgress() override;
    float ProgressAlpha() const override;
    void SetProgressAlpha(float alpha) override;
    void OpenNoAds(NOADS_CALL_FROM where) override;
    bool IsPopupOpen() const override;
};

// Registers the service with AppServices and DataManager's game texts as the framework's text lookup. The
// executable calls it once the world exists; tests call it when they want real popups behind AppManager.
void RegisterFrameworkPopups();
