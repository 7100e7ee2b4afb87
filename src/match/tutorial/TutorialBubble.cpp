// The tutorial's bubble: the typewriter, the skip button's place and width, and what its layer shows.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "data/tables/DataManager.h"
#include "engine/motion/Animation.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/text/UILabel.h"
#include "framework/core/CObject.h"
#include "match/tutorial/TutorialManager.h"

namespace {

// The skip button keeps the width the bubble's layout gives it unless its caption needs more: then it grows to
// the caption and a margin on either side, up to a width that still leaves the bubble's text and arrow clear.
constexpr int kSkipMaxWidth = 200;
constexpr int kSkipCaptionMargin = 24;
constexpr int kSkipCaptionInset = 10;  // the caption's rectangle is this much narrower than the button

bool IsMarkupAt(const std::string& text, std::size_t p, std::size_t& end) {
    if (text[p] != '[') return false;
    const std::size_t close = text.find(']', p);
    if (close == std::string::npos) return false;
    const std::string code = text.substr(p + 1, close - p - 1);
    const bool colour = code.size() == 6 && std::all_of(code.begin(), code.end(), ::isxdigit);
    const bool style = code == "-" || code == "b" || code == "/b" || code == "i" || code == "/i" || code == "u" ||
                       code == "/u" || code == "s" || code == "/s";
    if (!colour && !style) return false;
    end = close + 1;
    return true;
}

// The length of the UTF-8 character starting at p, so the typewriter never cuts one in half.
std::size_t CharLength(const std::string& text, std::size_t p) {
    const auto c = static_cast<unsigned char>(text[p]);
    const std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    return std::min(n, text.size() - p);
}

}  // namespace

engine::FrameTask TutorialManager::TextAnimation(std::string text) {
    std::size_t p = 0;
    const std::size_t length = text.size();
    // A move made while the words still type needs them no more: they show whole at once.
    while (p < length && !_isSkip && !ArmedMoveDone()) {
        std::size_t end = 0;
        while (p < length && IsMarkupAt(text, p, end)) p = end;
        if (_message) _message->SetText(text.substr(0, p));
        if (p < length) p += CharLength(text, p);
        co_await engine::NextFrame{};
    }
    if (_message) _message->SetText(text);
    SetTalking(false);
}

engine::FrameTask TutorialManager::TextAnimationProc(std::string text) {
    SetTalking(true);
    if (_bubbleAni) _bubbleAni->Play();
    co_await TextAnimation(std::move(text));
}

std::string TutorialManager::BubbleText() const {
    return _message ? _message->text() : std::string();
}

void TutorialManager::SetTalking(bool talking) {
    if (_chefAnimator) _chefAnimator->SetBool(_chefAniParam, talking);
}

void TutorialManager::PlaceSkip(float leftFromRight, float rightFromRight) {
    if (!_skipObj) return;
    _skipObj->SetActive(true);
    const float right = _bubbleTr && _bubbleTr->gameObject().GetComponent<engine::UIWidget>()
                            ? float(_bubbleTr->gameObject().GetComponent<engine::UIWidget>()->width()) / 2
                            : 0;
    // The right edge stays where the layout puts it; a longer caption widens the button to the left.
    leftFromRight = rightFromRight - float(SkipWidth(int(rightFromRight - leftFromRight)));
    if (_skipWidget) _skipWidget->SetWidth(int(rightFromRight - leftFromRight));
    engine::Vector3 at = _skipObj->transform().localPosition();
    at.x = right + (leftFromRight + rightFromRight) / 2;
    _skipObj->transform().SetLocalPosition(at);
}

int TutorialManager::SkipWidth(int laidOut) {
    if (!_skipLabel) return laidOut;
    // In the language chosen now: the player may have switched it since the tutorial's layer was made.
    if (const DataManager* data = DataManager::Existing()) _skipLabel->SetText(data->GetGameText("tutorial_skip"));
    // Measured in the widest rectangle: a caption that fits there prints at its full size, so its printed width
    // is the width it needs.
    _skipLabel->SetWidth(kSkipMaxWidth - kSkipCaptionInset);
    const int caption = int(std::ceil(_skipLabel->printedSize().x));
    const int width = std::clamp(caption + kSkipCaptionMargin, laidOut, std::max(laidOut, kSkipMaxWidth));
    _skipLabel->SetWidth(width - kSkipCaptionInset);
    return width;
}

bool TutorialManager::LayerShown() const {
    return _popup && _popup->activeSelf();
}

bool TutorialManager::SkipShown() const {
    return _skipObj && _skipObj->activeInHierarchy();
}

bool TutorialManager::FingerShown() const {
    return (_fingerSpr && _fingerSpr->gameObject().activeInHierarchy()) ||
           (_fingerCircle && _fingerCircle->gameObject().activeInHierarchy());
}

engine::Vector3 TutorialManager::PointerPosition() const {
    return _fingerTr ? _fingerTr->position() : engine::Vector3{};
}

bool TutorialManager::GhostSliding() const {
    const CObject* ghost = _hintCard.Get();
    return isHintCardOn && ghost && ghost->gameObject().activeSelf();
}

bool TutorialManager::HighlightShown() const {
    return _dotRoundSpr && _dotRoundSpr->gameObject().activeInHierarchy();
}

engine::Vector3 TutorialManager::HighlightPosition() const {
    return _dotRoundTr ? _dotRoundTr->position() : engine::Vector3{};
}
