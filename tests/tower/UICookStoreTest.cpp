// A restaurant floor in the lobby: its clerk out of view, the hired manager's entrance sound, where the clerk stands
// beside the dishes, and the sizes its menu slots draw their icons at.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ScreenPlace.h"
#include "TowerPopupsFixture.h"
#include "engine/audio/VirtualMixer.h"
#include "engine/motion/Animation.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "framework/sound/SoundManager.h"
#include "tower/UICookMenu.h"
#include "tower/UICookRibbon.h"
#include "tower/UICookStore.h"
#include "tower/guests/CookGuest.h"
#include "tower/manager/UIPopupResManager.h"

namespace {

using test::Overlap;

using Floor = test::TowerPopups;

std::string ClerkClip(UICookStore& floor) {
    CookGuest* clerk = floor.ClerkGuest();
    CookUnitAnimator* unit = clerk ? clerk->UnitAnimator() : nullptr;
    return unit && unit->Controller() ? unit->Controller()->currentState() : "no clerk";
}

// A floor's clerk stays in the scene while the floor is out of view: only its figure stops drawing, so what it is
// told to do meanwhile (the purchase celebration's jump) it does, and it shows doing it once scrolled back.
TEST_F(Floor, AClerkOutOfViewKeepsDoingWhatItIsToldAndShowsItWhenBackInView) {
    BuyStores(0, 8);
    ASSERT_EQ(tower().Floors().size(), 8u);
    tower().SetCameraZoomIn(true, true, 0);
    tower().SetCameraViewStore(tower().Floors().front().Get(), true, 0);
    world().RunFrames(2);
    UICookStore& top = *tower().Floors().back();
    ASSERT_FALSE(top.VisibleRender()) << "the eighth floor is far above the view";
    ASSERT_NE(top.ClerkGuest(), nullptr);
    EXPECT_TRUE(top.ClerkGuest()->gameObject().activeInHierarchy());
    EXPECT_FALSE(top.ClerkGuest()->VisibleRender());

    tower().ShowGeustCeremonyAll(true);
    world().RunFrames(5);
    EXPECT_EQ(top.ClerkGuest()->state(), CookGuest::GuestState::JumpEvent);
    EXPECT_EQ(ClerkClip(top), "Jump") << "the clerk celebrates out of view too";

    tower().SetCameraViewStore(&top, true, 0);
    world().RunFrames(5);
    ASSERT_TRUE(top.VisibleRender());
    EXPECT_TRUE(top.ClerkGuest()->VisibleRender());
    EXPECT_EQ(ClerkClip(top), "Jump");
    tower().ShowGeustCeremonyAll(false);
}

// The manager, hired in its popup, enters to its own sound a quarter second after the tap, once, with the extra
// music silenced; afterwards the lobby's music plays on at its full level.
TEST_F(Floor, TheHiredManagerEntersToItsOwnSound) {
    auto* mixer = dynamic_cast<engine::VirtualMixer*>(&engine::Audio::Mixer());
    ASSERT_NE(mixer, nullptr);
    SoundManager* sound = SoundManager::Existing();
    SoundData* entrance = sound->GetSoundData("BRAVIK_ENTER");
    ASSERT_TRUE(entrance && entrance->clip);
    UIPopupBase* popup = Open("ui_popup_resmanager");
    ASSERT_NE(popup, nullptr);
    world().RunSeconds(1);  // the popup's own jingle
    mixer->ClearHistory();
    ASSERT_TRUE(TapIn(popup, "btn_group/btn_free"));
    auto entered = [&] {
        const auto& history = mixer->History();
        return std::count_if(history.begin(), history.end(), [](const engine::VirtualMixer::Sound& s) {
            return s.clip == "BRAVIK_ENTER" && s.oneShot;
        });
    };
    world().RunSeconds(0.15f);
    EXPECT_EQ(entered(), 0) << "not before a quarter second";
    ASSERT_TRUE(world().RunUntil([&] { return entered() > 0; }, 30));
    EXPECT_FALSE(sound->audioSourceETCBGM->isPlaying());
    world().RunSeconds(entrance->clip->length() + 1);
    EXPECT_EQ(entered(), 1);
    EXPECT_FALSE(sound->audioSourceETCBGM->isPlaying());
    EXPECT_EQ(sound->SysVolumeBGM(), 1);
}

// Where a widget lies in the floor's plane.
engine::Rect PlaneRect(const engine::UIWidget& widget) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const engine::Vector3& c : widget.worldCorners())
        x0 = std::min(x0, c.x), y0 = std::min(y0, c.y), x1 = std::max(x1, c.x), y1 = std::max(y1, c.y);
    return {x0, y0, x1 - x0, y1 - y0};
}

TEST_F(Floor, EveryClerkStandsClearOfItsFloorsDishes) {
    for (int theme : {0, 1000, 2000}) {
        app().SetThemeID(theme);
        BuyStores(theme, 100000);
        for (const auto& floor : tower().Floors()) {
            const std::string name = floor->CookStoreData()->Name();
            ASSERT_NE(floor->ClerkGuest(), nullptr) << name;
            const auto* body = floor->ClerkGuest()->GetComponentInChildren<engine::UISprite>(true);
            ASSERT_NE(body, nullptr) << name;
            for (const auto& slot : floor->CookMenuList()) {
                const auto* dish = slot->transform().Find("ui_menu")->gameObject().GetComponent<engine::UIWidget>();
                EXPECT_FALSE(Overlap(PlaneRect(*body), PlaneRect(*dish)))
                    << name << ": the clerk over " << slot->gameObject().name;
            }
        }
    }
}

// The left edge of the emblem plaque in every floor's art, from the floor's middle (tools/artgen/tower).
constexpr float kEmblemLeft = 47;

// Beside an open ribbon plate the floor's name starts further right; it still ends on its sign board, before the
// restaurant's emblem drawn beside the board, closed plate or open.
TEST_F(Floor, TheNameEndsBeforeTheEmblemWithTheRibbonPlateOpenOrClosed) {
    BuyStores(0, 3);
    ASSERT_GE(tower().Floors().size(), 3u);
    bool sawOpen = false, sawClosed = false;
    for (const auto& floor : tower().Floors()) {
        const UICookRibbon* plate = floor->transform().Find("ui_ribbon")->gameObject().GetComponent<UICookRibbon>();
        ASSERT_NE(plate, nullptr);
        (plate->IsUIPlateOpen() ? sawOpen : sawClosed) = true;
        const auto* title = floor->transform().Find("ui_title")->gameObject().GetComponent<engine::UIWidget>();
        const engine::Vector3 emblem = floor->transform().TransformPoint({kEmblemLeft, 0, 0});
        const engine::Rect name = PlaneRect(*title);
        EXPECT_LE(name.x + name.width, emblem.x)
            << floor->CookStoreData()->Name() << (plate->IsUIPlateOpen() ? ", plate open" : ", plate closed");
    }
    EXPECT_TRUE(sawOpen && sawClosed);
}

// The dish of a bought menu and the coming-soon mark of a locked one are drawn at their sprites' own sizes.
TEST_F(Floor, MenuIconsTakeTheirSpritesOwnSizes) {
    BuyStores(0, 2);
    ASSERT_EQ(tower().Floors().size(), 2u);
    for (const auto& floor : tower().Floors())
        for (const auto& slot : floor->CookMenuList()) {
            const ExportCookMenu* menu = slot->CookMenuData();
            const auto* icon = slot->transform().Find("ui_menu/ui_icon")->gameObject().GetComponent<engine::UISprite>();
            if (!menu || !icon->gameObject().activeSelf()) continue;
            EXPECT_EQ(icon->spriteName(), menu->isClear ? menu->res_icon : std::string("menu_comingsoon"));
            EXPECT_EQ(icon->width(), int(icon->naturalSize().x)) << menu->mid;
            EXPECT_EQ(icon->height(), int(icon->naturalSize().y)) << menu->mid;
        }
}

}  // namespace
