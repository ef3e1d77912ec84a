/*
 * Loads the real menu scene once per screen size and language and fails when a visible label is
 * drawn larger than its rectangle. Each parameter gets its own application and temporary data
 * folder. The test seeds the preferences, loads the menu a second time so that this visit starts
 * from them, then opens one view after another and measures each. The views share one application,
 * so their order matters: each one starts from the state the one before has left.
 */
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/ContentDatabase.h"
#include "game/content/ContentFolder.h"
#include "game/progression/PrefKeys.h"
#include "game/progression/menu/AllAwardsScript.h"
#include "game/progression/menu/CareerManager.h"
#include "game/progression/menu/EverydayReward.h"
#include "game/progression/menu/Objects_Menu.h"
#include "scenes/GameScenes.h"
#include "support/TempDir.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace
{

// One test parameter. The name ends up in failure messages, screenshot file names and the test's
// own name, so two rows must not share one.
struct Screen
{
    int width;
    int height;
    // Stored under the language preference; 0 is the value that goes through all four views, the
    // others stop after the main menu.
    int language;
    const char* name;
};

/// Every label shown fits its box: a line within its width, a wrapped block within its height
/// (2 px of slack for rounding). Returns the ones that do not, for the message.
std::string Overflowing(engine::World& world, float scale)
{
    // One entry per failing label, each starting with a line break so the message lists them one
    // below another. Empty means that everything fits.
    std::string bad;
    for (const auto& object : world.scenes().ActiveScene()->Objects())
    {
        auto* text = object->GetComponent<engine::ui::Text>();
        // Hidden labels are passed over, so a view has to be open when this runs; a label that is
        // not shown can never fail.
        if (!text || !object->ActiveInHierarchy() || text->GetText().empty() || text->PixelWidth() == 0)
        {
            continue;
        }
        // The box is in canvas units while the text is measured in pixels, so the box is
        // multiplied by the scale. At scale 1.5 a box 200 wide is 300 px: text of 302 px passes,
        // 303 px is reported.
        const engine::RectF r = engine::ui::RectTransform::LayoutOf(*object).CanvasRect();
        if (static_cast<float>(text->PixelWidth()) > r.w * scale + 2.0f ||
            static_cast<float>(text->PixelHeight()) > r.h * scale + 2.0f)
        {
            bad += "\n  " + object->Name() + " \"" + text->GetText() +
                   "\": " + std::to_string(text->PixelWidth()) + "x" + std::to_string(text->PixelHeight()) +
                   " px in " + std::to_string(r.w * scale) + "x" + std::to_string(r.h * scale);
        }
    }
    return bad;
}

class MenuLayout : public ::testing::TestWithParam<Screen>
{
};

/// The main menu, the career, the unlock dialog and the daily reward at each screen size (and the
/// main menu in Russian) draw every label inside its box. With NOGGIN_MENU_SHOTS set to a folder,
/// each screen is also written there as a PNG, for looking at.
TEST_P(MenuLayout, EveryLabelFitsItsBox)
{
    const Screen screen = GetParam();
    testing_support::TempDir dir;
    // Declared before the application so that it is destroyed after it; the world is handed a
    // pointer to this local.
    game::ContentDatabase content = game::ContentDatabase::Load(content_test::ShippedContentFolder());
    engine::AppConfig config;
    config.mode = engine::AppMode::Test;
    config.seed = 1;
    config.dataDir = dir.path();
    config.logToFile = false;
    config.width = screen.width;
    config.height = screen.height;
    engine::Application app(config);
    app.world().SetService<game::ContentDatabase>(&content);
    scenes::RegisterGameScenes(app);
    app.renderer().SetDrawHeadless(true);
    const char* shots = std::getenv("NOGGIN_MENU_SHOTS");

    const auto open = [&]
    {
        app.world().scenes().LoadScene(scenes::k_menuName);
        app.world().ApplyPendingLoad();
    };
    open(); // a fresh profile's first visit
    app.prefs().SetInt(game::PrefKeys::k_language, screen.language);
    app.prefs().SetInt(game::PrefKeys::k_moneyCount, 250000);
    app.prefs().SetInt(game::PrefKeys::k_day, 1); // today's reward offered: the page comes later
    app.prefs().SetInt(game::EverydayReward::k_dateKey, 20260101);
    open();
    const auto check = [&](const std::string& view)
    {
        // Gives a view that was just opened 45 frames to move into place before its labels are
        // measured.
        for (int i = 0; i < 45; ++i)
        {
            app.Step();
        }
        const float scale = app.canvases().Scale();
        EXPECT_EQ(Overflowing(app.world(), scale), "") << screen.name << " " << view;
        if (shots)
        {
            // The request names the frame after the current one, so the extra step below is what
            // draws the picture.
            app.renderer().RequestScreenshot(std::filesystem::path(shots) /
                                                 (std::string(screen.name) + "-" + view + ".png"),
                                             app.renderer().FrameIndex() + 1);
            app.Step();
        }
    };
    // Found once and used to the end: no scene is loaded after this point, so the pointer stays
    // good.
    auto* awards = app.world().FindObjectOfType<game::AllAwardsScript>(true);
    ASSERT_NE(awards, nullptr);
    check("main");
    if (screen.language != 0)
    {
        return;
    }
    app.world().FindObjectOfType<game::Objects_Menu>(true)->Menu_Tournaments(true);
    check("career");
    app.world().FindObjectOfType<game::CareerManager>(true)->PreviewLeague(2);
    check("unlock");
    awards->CloseAllAwardsPanel_0();
    awards->CallAwardPanel_1();
    check("reward");
}

INSTANTIATE_TEST_SUITE_P(
    Screens, MenuLayout,
    ::testing::Values(Screen{1280, 720, 0, "1280x720"}, Screen{1920, 1200, 0, "1920x1200"},
                      Screen{1024, 768, 0, "1024x768"}, Screen{1280, 720, 11, "ru-1280x720"},
                      Screen{1024, 768, 11, "ru-1024x768"}, Screen{1280, 720, 1, "pt-1280x720"},
                      Screen{1280, 720, 3, "it-1280x720"}),
    [](const auto& info)
    {
        std::string name = info.param.name;
        // GoogleTest accepts only letters, digits and underscores here, so "ru-1280x720" becomes
        // "ru_1280x720"; messages and picture files keep the hyphen.
        for (char& c : name)
        {
            c = c == '-' ? '_' : c;
        }
        return name;
    });

} // namespace
