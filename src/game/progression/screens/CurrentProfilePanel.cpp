/*
 * Shows the head the prefs point at: portrait, boot, name and three skill bars.
 * BuildCurrentProfilePanel creates the widgets and passes their pointers to the constructor, which
 * rejects a missing required one; a roster must then be connected before Start runs. From there
 * on, raising isChange makes the next Update call Redraw and lower the flag. Redraw takes the
 * index from the prefs and the list from the roster's previewed group, so both must be up to date
 * by that Update.
 */
#include "game/progression/screens/CurrentProfilePanel.h"

#include "engine/art/ArtCache.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/ContentDatabase.h"
#include "game/progression/AllPrefsScript.h"
#include "game/progression/screens/ScreenUi.h"

#include <stdexcept>
#include <string>

namespace game
{

namespace
{

constexpr engine::Color k_speedColour = engine::Color::Hex(0x4cc25a);
constexpr engine::Color k_kickColour = engine::Color::Hex(0xf0493e);
constexpr engine::Color k_jumpColour = engine::Color::Hex(0x3a8ef0);
constexpr float k_barWidth = 36.0f;
constexpr float k_barBase = 300.0f; ///< y of the bars' foot in the panel

// Changes only the height, and the bar's pivot at its foot turns that into upward growth. A skill
// of 80 gives 80 * 1.5 = 120 units; the value is not clamped, so a skill above 100 makes a taller
// bar.
void SetBar(engine::ui::Image& bar, float skill)
{
    auto* rect = bar.gameObject().GetComponent<engine::ui::RectTransform>();
    if (rect)
    {
        rect->SetSizeDelta({rect->SizeDelta().x, skill * CurrentProfilePanel::k_barUnitsPerPercent});
    }
}

} // namespace

CurrentProfilePanel::CurrentProfilePanel(Setup setup) : m_setup(setup)
{
    // The first missing link in this order is the one reported. nameText is left out because
    // Redraw tests it before use.
    const char* missing = !m_setup.content                                            ? "content"
                          : !m_setup.prefs                                            ? "prefs"
                          : !m_setup.playerImage                                      ? "playerImage"
                          : !m_setup.legIm                                            ? "legIm"
                          : !m_setup.im_Speed || !m_setup.im_Kick || !m_setup.im_Jump ? "the three skill bars"
                                                                                      : nullptr;
    if (missing)
    {
        throw std::invalid_argument(std::string("CurrentProfilePanel::Setup needs ") + missing);
    }
}

void CurrentProfilePanel::Start()
{
    // The builder returns the panel without a roster, so this can't be checked in the constructor.
    if (!m_roster)
    {
        throw std::logic_error("CurrentProfilePanel: no roster connected; the menu's builder must call "
                               "Connect with the scene's ProfileManager");
    }
}

void CurrentProfilePanel::Update()
{
    // Without a roster the flag stays up, so the change is drawn once one is connected.
    if (isChange && m_roster)
    {
        Redraw();
        isChange = false;
    }
}

void CurrentProfilePanel::Redraw()
{
    const ContentDatabase& content = *m_setup.content;
    ind = m_setup.prefs->playerIndex;
    const bool legend = m_roster->previewPlayerLg == ProfileManager::k_legend;
    auto* cache = world().Service<engine::art::ArtCache>();
    // Generic because the two lists are separate members whose items need only share field names.
    // An index outside the list leaves the widgets as they were.
    auto show = [&](const auto& items)
    {
        if (ind < 0 || static_cast<std::size_t>(ind) >= items.size())
        {
            return;
        }
        const auto& item = items[static_cast<std::size_t>(ind)];
        cntrInd = item.cntrInd;
        // cntrInd is used unchecked, so each item must name an existing entry of
        // content.countries.
        const Countries& country = content.countries[static_cast<std::size_t>(cntrInd)];
        // Without an art cache the pictures keep their sprites while the bars and the name still
        // update.
        if (cache)
        {
            m_setup.playerImage->SetSprite(cache->Get(engine::art::HeadRequest{item.look, k_headPx, true}));
            m_setup.legIm->SetSprite(
                cache->Get(engine::art::BootRequest{country.stCol, country.endCol, k_bootPx}));
        }
        SetBar(*m_setup.im_Speed, item.skill_Speed);
        SetBar(*m_setup.im_Kick, item.skill_Kick);
        SetBar(*m_setup.im_Jump, item.skill_Jump);
        if (m_setup.nameText)
        {
            m_setup.nameText->SetText(item.name);
        }
    };
    if (legend)
    {
        show(content.itemList_2);
    }
    else
    {
        show(content.itemList);
    }
}

CurrentProfilePanel& BuildCurrentProfilePanel(engine::Scene& scene, engine::GameObject& parent,
                                              const ContentDatabase& content, AllPrefsScript& prefs)
{
    using namespace screen_ui;
    CurrentProfilePanel::Setup setup;
    setup.content = &content;
    setup.prefs = &prefs;
    auto& head = Solid(Node(scene, parent, "CurrentHead", {0.0f, 0.0f}, {95.0f, 125.0f}, {170.0f, 170.0f}),
                       engine::Color{});
    setup.playerImage = &head;
    setup.legIm = &Solid(Node(scene, parent, "CurrentBoot", {0.0f, 0.0f}, {95.0f, 262.0f}, {76.0f, 76.0f}),
                         engine::Color{});
    TextStyle nameStyle;
    nameStyle.size = 22.0f;
    setup.nameText = &Label(
        Node(scene, parent, "CurrentName", {0.0f, 0.0f}, {170.0f, 12.0f}, {340.0f, 28.0f}), "", nameStyle);
    const char* captions[] = {"SPD", "KCK", "JMP"};
    const engine::Color colours[] = {k_speedColour, k_kickColour, k_jumpColour};
    // Points at the Setup fields so that the loop can fill them. The three arrays must keep the
    // same order, or a bar gets another skill's colour and caption.
    engine::ui::Image** bars[] = {&setup.im_Speed, &setup.im_Kick, &setup.im_Jump};
    for (int i = 0; i < 3; ++i)
    {
        // Gives bar centres at 232, 272 and 312.
        const float x = 232.0f + 40.0f * static_cast<float>(i);
        // Bars grow upwards from their foot.
        engine::GameObject& bar = Node(scene, parent, std::string("Bar") + captions[i], {0.0f, 0.0f},
                                       {x, k_barBase}, {k_barWidth * 0.7f, 150.0f}, {0.5f, 1.0f});
        *bars[i] = &Solid(bar, colours[i]);
        TextStyle small;
        small.size = 14.0f;
        Label(Node(scene, parent, std::string("Caption") + captions[i], {0.0f, 0.0f}, {x, k_barBase + 14.0f},
                   {40.0f, 20.0f}),
              captions[i], small);
    }
    // Added last because the constructor throws if the image pointers are not yet filled in.
    return parent.AddComponent<CurrentProfilePanel>(setup);
}

} // namespace game
