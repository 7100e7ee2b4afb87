// Every popup's title reads on what it is drawn on: each template is opened, and each title's ink is measured
// against the picture behind its words, drawn once more with the title hidden.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "ScreenPicture.h"
#include "Screenshot.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/World.h"
#include "engine/ui/text/UILabel.h"
#include "framework/popups/UIPopupBase.h"
#include "match/lobby/FirstLobbyFixture.h"

namespace {

// The frame every popup opens in, not a popup of its own.
constexpr const char* kFrame = "ui_popup_base";
// Large print (a title) wants a contrast ratio of 3 to 1 at least to be read.
constexpr double kLeastContrast = 3.0;

double Channel(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(double r, double g, double b) {
    return 0.2126 * Channel(r) + 0.7152 * Channel(g) + 0.0722 * Channel(b);
}

double Contrast(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

bool IsTitle(const std::string& name) {
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return lower.find("title") != std::string::npos;
}

std::vector<std::string> PopupTemplates() {
    std::vector<std::string> tags;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(VT_ASSETS_DIR) + "/UIPopup"))
        if (entry.path().extension() == ".json" && entry.path().stem() != kFrame)
            tags.push_back(entry.path().stem().string());
    std::sort(tags.begin(), tags.end());
    return tags;
}

struct Measured {
    double ink = 0, behind = 0;
    bool inkDrawn = false;
    // A title laid out off the screen (a picture a popup renders for sharing) is not shown to the player.
    bool offScreen = false;
};

// The title's ink (its colour over what lies behind it) and the mean of the picture behind its words.
Measured Measure(test::TestWorld& world, engine::UILabel& title) {
    world.RunFrames(1);
    const auto words = test::DrawnBounds(world.world().drawList(), title);
    if (!words) return {};
    const test::ScreenPicture with = test::TakeScreenPicture(world);
    if (words->x + words->width <= 0 || words->y + words->height <= 0 || words->x >= float(with.width) ||
        words->y >= float(with.height)) {
        Measured off;
        off.offScreen = true;
        return off;
    }
    title.SetEnabled(false);
    world.RunFrames(1);
    const test::ScreenPicture without = test::TakeScreenPicture(world);
    title.SetEnabled(true);

    double sum[3] = {0, 0, 0};
    int count = 0;
    for (int y = int(words->y); y < int(words->y + words->height); ++y)
        for (int x = int(words->x); x < int(words->x + words->width); ++x) {
            const engine::Color c = without.At(x, y);
            if (c.a == 0) continue;
            sum[0] += c.r, sum[1] += c.g, sum[2] += c.b;
            ++count;
        }
    if (count == 0) {
        // No pixel under the words is on the screen.
        Measured off;
        off.offScreen = true;
        return off;
    }
    const double bg[3] = {sum[0] / count, sum[1] / count, sum[2] / count};
    const engine::Color own = title.color();
    const double a = own.a;
    const double ink[3] = {own.r * a + bg[0] * (1 - a), own.g * a + bg[1] * (1 - a), own.b * a + bg[2] * (1 - a)};
    Measured m;
    m.ink = Luminance(ink[0], ink[1], ink[2]);
    m.behind = Luminance(bg[0], bg[1], bg[2]);
    // The ink is on screen where the words are: some pixel of the words shows the title's own colour.
    const engine::Rect area = *words;
    const float share = with.ShareUnlike(area, {float(ink[0]), float(ink[1]), float(ink[2]), 1});
    m.inkDrawn = share < 1;
    return m;
}

class PopupTitlesTest : public test::FirstLobbyFixture {};

TEST_F(PopupTitlesTest, EveryTitleStandsOutFromWhatItIsDrawnOn) {
    const std::vector<std::string> tags = PopupTemplates();
    ASSERT_GE(tags.size(), 10u);
    int titles = 0;
    for (const std::string& tag : tags) {
        SCOPED_TRACE(tag);
        UIPopupBase::Clear();
        world.RunFrames(2);
        // The Christmas sale shows only while an event theme runs; outside one it closes as it opens.
        if (tag == "ui_popup_christmassale") world.clock().SetLocal(engine::MakeTicks(2026, 12, 10, 10));
        UIPopupBase* popup =
            tag == "ui_popup_common" ? UIPopupBase::Push(UIPopupPrefab::OkCancel) : UIPopupBase::Push(tag);
        ASSERT_NE(popup, nullptr) << "the template opens as a popup";
        // A title the popup fills in later is shown with words of its own, so that its ink is drawn.
        if (popup->PopupTitle().value_or("").empty()) popup->SetPopupTitle("Title");
        world.RunFrames(40);  // the opening tween
        // A popup that answers its opening with a notice (data sync offline) is measured once the notice is gone.
        while (UIPopupBase::CurrentPopup() && UIPopupBase::CurrentPopup() != popup) {
            UIPopupBase::Pop(UIPopupBase::CurrentPopup());
            world.RunFrames(20);
        }
        std::vector<engine::UILabel*> labels;
        popup->gameObject().GetComponentsInChildren(labels);
        for (engine::UILabel* label : labels) {
            if (!IsTitle(label->gameObject().name) || !label->gameObject().activeInHierarchy()) continue;
            // The picture a popup lays out off the screen for sharing is not what the player sees, and the rows of
            // a scrolled list (clipped by its panel, some of them out of view) name their items, not the popup.
            const std::string path = label->gameObject().Path();
            if (path.find("/ShareTexture/") != std::string::npos || path.find("/Scroll View/") != std::string::npos)
                continue;
            SCOPED_TRACE(label->gameObject().Path());
            if (label->text().empty()) label->SetText("Title");
            const Measured m = Measure(world, *label);
            if (m.offScreen) continue;
            EXPECT_TRUE(m.inkDrawn) << "the title is drawn in its own ink";
            EXPECT_GE(Contrast(m.ink, m.behind), kLeastContrast)
                << "ink luminance " << m.ink << " on " << m.behind << " behind it";
            ++titles;
        }
        test::SaveScreenshot(world, "title_" + tag + ".png");
    }
    UIPopupBase::Clear();
    EXPECT_GE(titles, 10) << "the titles of the popups were found and measured";
}

}  // namespace
