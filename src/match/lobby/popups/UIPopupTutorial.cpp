/*
 * Shows the how-to pages of one category, one after another. Init picks the category, counts its
 * pages, lays out the dots and shows the first page; each tap on the next button shows another
 * until none is left, and then the popup replies through OnPopupCustom. _currentId ties these
 * steps together: outside ShowPage it is the index of the next page, not of the visible one.
 * OnAwake must have bound the widgets before Init fills them.
 */
#include "match/lobby/popups/UIPopupTutorial.h"

#include <algorithm>

#include "data/app/AppManager.h"
#include "data/tables/DataManager.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "framework/sound/SoundManager.h"

std::span<const engine::HandlerEntry> UIPopupTutorial::PopupHandlers() const {
    static const engine::HandlerEntry handlers[] = {VT_HANDLER(UIPopupTutorial, OnClickNextBtn)};
    return handlers;
}

void UIPopupTutorial::OnAwake() {
    UIPopupBase::OnAwake();
    _title = Bind<engine::UILabel>("Bg/Title");
    _desc = Bind<engine::UILabel>("Bg/Desc");
    _texture1 = Bind<engine::UITexture>("Bg/Texture1");
    _texture2 = Bind<engine::UITexture>("Bg/Texture2");
    _texture2Tr = _texture2 ? &_texture2->transform() : nullptr;
    _nextBtn = BindChild("Bg/NextBtn");
    for (int i = 0; i < kDotCount; ++i) _guageCountSpr[i] = Bind<engine::UISprite>("Bg/Guage/" + std::to_string(i));
}

void UIPopupTutorial::OnStart() {
    UIPopupBase::OnStart();
    // Skipped when Init has already run, otherwise a chosen category would be replaced by category
    // 0 and the sound played again.
    if (!_inited) Init(0);
}

void UIPopupTutorial::Init(int category) {
    _inited = true;
    if (SoundManager* sound = SoundManager::Existing()) sound->PlayEFT(SoundClip::TUTORIAL_POPUP, 1);
    _category = category;
    _currentId = 0;
    const DataManager* data = DataManager::Existing();
    // Without tables the count is 0: the dots are hidden, no page is drawn and the first tap on
    // the button ends the popup.
    _wholeCount = data ? std::max(0, data->GetHowtoCategoryIdCount(category)) : 0;
    LayOutDots();
    if (_wholeCount > 0) ShowPage();
}

// Only as many dots as the row has stand for pages; a page past the row lights none.
void UIPopupTutorial::LayOutDots() {
    const int n = std::min(_wholeCount, kDotCount);
    // Centres the row on x 0; n / 2 is an integer division. Three dots start at -30 and stand at
    // -30, 0, 30. Four start at -60 + 15 = -45 and stand at -45, -15, 15, 45.
    const float first = float(n / 2) * -kDotStep + (n % 2 == 0 ? kDotStep / 2 : 0);
    for (int i = 0; i < kDotCount; ++i) {
        engine::UISprite* dot = _guageCountSpr[i].Get();
        if (!dot) continue;
        dot->gameObject().SetActive(i < n);
        if (i >= n) continue;
        dot->SetColor(_countColor[i == 0 ? 0 : 1]);
        dot->transform().SetLocalPosition({first + kDotStep * float(i), 0, 0});
    }
}

void UIPopupTutorial::Picture(engine::UITexture* texture, const std::string& name) {
    if (!texture) return;
    // A page without this picture draws nothing there: an empty widget would draw the missing-picture mark.
    texture->SetEnabled(!name.empty());
    if (name.empty()) {
        texture->SetTexture(std::shared_ptr<const engine::Texture>{});
        texture->SetHeight(0);
        return;
    }
    texture->SetTexture("TutorialTexture/" + name);
    texture->MakePixelPerfect();
}

void UIPopupTutorial::ShowPage() {
    if (_currentId < 0 || _currentId >= _wholeCount) return;
    // Lit dots are not dimmed again while paging, so the row fills up as progress; only LayOutDots
    // resets it.
    if (_currentId < kDotCount && _guageCountSpr[_currentId]) _guageCountSpr[_currentId]->SetColor(_countColor[0]);
    const DataManager* data = DataManager::Existing();
    if (!data) return;
    if (_title) _title->SetText(data->GetTutorialTitle(_category, _currentId));
    const std::string& first = data->GetTutorialTexture1(_category, _currentId);
    const std::string& second = data->GetTutorialTexture2(_category, _currentId);
    // Both pictures must be set before the layout below, which reads the heights they end up with.
    Picture(_texture1.Get(), first);
    Picture(_texture2.Get(), second);
    // The pictures and the text hang from their top edges (the template's pivots): picture 1 from 308, picture 2
    // under it, the text under picture 2 (over an empty one's last 24 pixels).
    if (_texture2 && _texture2Tr) {
        // With pictures 200 and 100 high, picture 2 hangs from 308 - 200 = 108, its bottom is at 8
        // and the text starts at 8 - 17 = -9. Without picture 1 the top is 318.
        const float top = first.empty() ? 318 : 308 - float(_texture1 ? _texture1->height() : 0);
        _texture2Tr->SetLocalPosition({0, top, 0});
        if (_desc) {
            const float bottom = top - float(_texture2->height());
            _desc->transform().SetLocalPosition({0, bottom + (second.empty() ? 24.f : -17.f), 0});
        }
    }
    if (_desc) {
        _desc->SetFontSize(28);
        _desc->SetAlignment(AppManager::Language() == AppLanguage::JPN ? engine::UITextAlignment::Left
                                                                       : engine::UITextAlignment::Automatic);
        _desc->SetText(data->GetHowtoDesc(_category, _currentId));
    }
    // Comes last because the dot, the title, the pictures and the text above are all looked up by
    // the page being shown.
    ++_currentId;
}

void UIPopupTutorial::OnClickNextBtn() {
    // With three pages Init shows the first, two taps show the others and leave _currentId at 3,
    // and the third tap ends the popup.
    if (_currentId < _wholeCount) {
        ShowPage();
        return;
    }
    OnPopupCustom();
}

bool UIPopupTutorial::DotShown(int i) const {
    // The range is tested before the array is indexed, so DotColor and DotX can pass on any i.
    return i >= 0 && i < kDotCount && _guageCountSpr[i] && _guageCountSpr[i]->gameObject().activeSelf();
}

engine::Color UIPopupTutorial::DotColor(int i) const {
    return DotShown(i) ? _guageCountSpr[i]->color() : engine::Color::Clear();
}

float UIPopupTutorial::DotX(int i) const {
    // A hidden dot gives 0, as does the middle dot of an odd row; DotShown tells them apart.
    return DotShown(i) ? _guageCountSpr[i]->transform().localPosition().x : 0;
}
