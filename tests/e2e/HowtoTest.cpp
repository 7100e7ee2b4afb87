// The how-to popup as a player finds it: opened from the match's bottom bar and paged through with its next
// button to the end, every page's picture and text filling the panel, and not one picture missing on the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameLaunch.h"
#include "ScreenPicture.h"
#include "Screenshot.h"
#include "cards/manager/CardManager.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/World.h"
#include "engine/system/Log.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/text/UILabel.h"
#include "framework/popups/UIPopupBase.h"
#include "match/StageManager.h"
#include "match/lobby/popups/UIPopupTutorial.h"

namespace {

// Walks the how-to popup page by page and measures what was really drawn. Widgets are looked up by
// object path, their bounds come from the world's draw list, and the colours between them from a
// picture of the screen, so layout and pixels are checked together. Heights grow upwards here: a
// rectangle's y is its lower edge. A log sink gathers warnings from before the launch until the
// final check.
constexpr const char* kHowto = "UI Root/BotPanel/ItemIcons/HowTo";
constexpr const char* kBg = "UI Root/ui_popup_base/ui_popup_tutorial/Bg";

// Every warning of a missing picture while the test runs.
class MissingPictures {
public:
    MissingPictures() {
        // The sink holds this object's address and ignores the log level, matching on the text
        // alone. Lines are copied into strings because the view belongs to the logger.
        _sink = engine::Log::AddSink([this](engine::LogLevel, std::string_view line) {
            if (line.find("is missing") != std::string_view::npos) _lines.emplace_back(line);
        });
    }
    // Runs before _lines is destroyed, so no later log line can reach a dead list.
    ~MissingPictures() { engine::Log::RemoveSink(_sink); }
    const std::vector<std::string>& lines() const { return _lines; }

private:
    int _sink = 0;
    std::vector<std::string> _lines;
};

// Null when either the object or its component is absent; Drawn turns that null into an empty
// optional, so a lost widget fails an assertion instead of being dereferenced.
template <class T>
T* At(const std::string& path) {
    engine::GameObject* obj = engine::GameObject::Find(path);
    return obj ? obj->GetComponent<T>() : nullptr;
}

std::optional<engine::Rect> Drawn(test::TestWorld& world, const engine::Object* widget) {
    return widget ? test::DrawnBounds(world.world().drawList(), *widget) : std::nullopt;
}

// The tallest band of rows across the panel's inside, between two heights, with nothing but the panel drawn.
int TallestEmptyBand(const test::ScreenPicture& shot, const engine::Rect& panel, float bottom, float top,
                     engine::Color paper) {
    int tallest = 0, run = 0;
    // One differing spot resets the run: with rows 100 to 104 and something drawn only in 102, the
    // runs go 1, 2, 0, 1, 2 and the result is 2. If top is not above bottom, the result is 0.
    for (int y = int(bottom); y < int(top); ++y) {
        // The 24 pixel inset on both sides keeps the panel's own border from counting as content.
        const engine::Rect row{panel.x + 24, float(y), panel.width - 48, 1};
        run = shot.ShareUnlike(row, paper) == 0 ? run + 1 : 0;
        tallest = std::max(tallest, run);
    }
    return tallest;
}

TEST(Howto, EveryPageFillsThePanelWithItsPictureAndText) {
    // Declared before the game so that warnings logged during its construction and launch are
    // gathered too.
    MissingPictures missing;
    test::GameLaunch game;
    test::TestWorld& world = game.world();
    game.LaunchReturningPlayer();
    StageManager* stage = game.RunUntilStartTap();
    ASSERT_NE(stage, nullptr);
    world.RunFrames(30);  // the start prompt's own entrance
    CardManager* cards = CardManager::Existing();
    ASSERT_TRUE(world.Tap("UI Root/IngameUI/TouchToStart"));
    ASSERT_TRUE(world.RunUntil([&] { return test::GameLaunch::Dealt(stage, cards); }, 1500));
    world.RunFrames(40);

    ASSERT_TRUE(world.Tap(kHowto));
    ASSERT_TRUE(world.RunUntil([] { return UIPopupBase::GetPopupTagName(UIPopupTutorial::kTag) != nullptr; }, 60));
    auto* popup = dynamic_cast<UIPopupTutorial*>(UIPopupBase::GetPopupTagName(UIPopupTutorial::kTag));
    ASSERT_NE(popup, nullptr);
    world.RunFrames(40);  // the popup's opening tween
    const int pages = popup->WholeCount();
    // An expectation, not an assertion: with another count the loop still visits the pages the
    // popup reports.
    EXPECT_EQ(pages, 6);
    const std::string next = std::string(kBg) + "/NextBtn";
    for (int page = 1; page <= pages; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        test::WriteScreenshot(world, "howto_page_" + std::to_string(page) + ".png");
        const test::ScreenPicture shot = test::TakeScreenPicture(world);
        const auto panel = Drawn(world, At<engine::UISprite>(kBg));
        const auto picture = Drawn(world, At<engine::UITexture>(std::string(kBg) + "/Texture1"));
        const auto text = Drawn(world, At<engine::UILabel>(std::string(kBg) + "/Desc"));
        const auto title = Drawn(world, At<engine::UILabel>(std::string(kBg) + "/Title"));
        const auto dots = Drawn(world, At<engine::UISprite>(std::string(kBg) + "/Guage/0"));
        ASSERT_TRUE(panel && picture && text && title && dots);
        const float middle = panel->y + panel->height / 2;
        // The bare panel colour is sampled 20 pixels in from the left edge, just outside the strip
        // the checks scan, which begins at 24.
        const engine::Color paper = shot.At(int(panel->x + 20), int(middle));

        EXPECT_LT(picture->y, middle) << "the picture reaches into the panel's lower half";
        // From the top of the page dots to the panel's middle: with the panel at 100 and 800 high,
        // and the dots ending at 180, it spans 180 to 500.
        const engine::Rect lower{panel->x + 24, dots->y + dots->height, panel->width - 48,
                                 middle - (dots->y + dots->height)};
        EXPECT_GT(shot.ShareUnlike(lower, paper), 0.3f) << "the lower half holds more than the panel";
        // Up to 40 pixels of overlap are allowed between the two bounds: with the picture's lower
        // edge at 400, the text may reach 440.
        EXPECT_LE(text->y + text->height, picture->y + 40) << "the text stands under the picture";
        EXPECT_GT(text->y, dots->y + dots->height) << "the text ends above the page dots";
        // For a panel 800 high, an empty band must stay under 160 rows.
        EXPECT_LT(TallestEmptyBand(shot, *panel, dots->y + dots->height, title->y, paper), panel->height / 5)
            << "no wide empty band between the title and the dots";
        // Also tapped on the last page, where it closes the popup, as the wait after the loop
        // expects.
        ASSERT_TRUE(world.Tap(next));
        world.RunFrames(5);
    }
    EXPECT_TRUE(world.RunUntil([] { return UIPopupBase::GetPopupTagName(UIPopupTutorial::kTag) == nullptr; }, 120))
        << "the last page's button closes it";
    // Compared with an empty list so that a failure prints the gathered lines.
    EXPECT_EQ(missing.lines(), std::vector<std::string>{});
}

}  // namespace
